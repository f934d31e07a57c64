#include "engine/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

/// A world that draws to a real screen may open the speakers; a headless one (null back end, or
/// no drawing at all) mixes in memory only.
bool DrawsToScreen(const World& world) {
    auto* render = world.FindSystem<RenderSystem>();
    return render && !dynamic_cast<const NullBackend*>(&render->backend());
}

}  // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    for (AudioSource* source : sources_) source->Stop();
}

// The one place the sound joins the frame: its phase runs after OnLateFrame, when the camera has
// been placed, and before the frame is drawn.
AudioSystem& AudioSystem::Of(World& world) {
    if (auto* found = world.FindSystem<AudioSystem>()) return *found;
    AudioDevice::Open(DrawsToScreen(world));
    AudioSystem& made = world.AdoptSystem(std::make_unique<AudioSystem>(), {FramePhase::Audio});
    made.PlaceListener();  // so the listener is where the camera is before the first frame mixes
    return made;
}

AudioSystem& AudioSystem::Current() {
    return Of(World::Current());
}

AudioMixerGroup& AudioSystem::Group(const std::string& name, AudioMixerGroup* parent) {
    auto& slot = groups_[name];
    if (!slot) slot = std::make_unique<AudioMixerGroup>(name, parent);
    return *slot;
}

AudioMixerGroup* AudioSystem::FindGroup(const std::string& name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second.get();
}

AudioVoice* AudioSystem::PlayClipAtPoint(const ClipRef& clip, const Vector3& position, float volume,
                                         AudioMixerGroup* group) {
    if (!clip) return nullptr;
    AudioVoice* voice = nullptr;
    for (auto& v : oneShots_)
        if (!v->isPlaying()) {
            voice = v.get();
            break;
        }
    if (!voice && oneShots_.size() < kOneShotVoices)
        voice = oneShots_.emplace_back(std::make_unique<AudioVoice>()).get();
    if (!voice) {
        auto remaining = [](const auto& v) { return v->clip->length() - v->time(); };
        voice = std::min_element(oneShots_.begin(), oneShots_.end(), [&](const auto& a, const auto& b) {
                    return remaining(a) < remaining(b);
                })->get();
        // Play() below restarts it on the device source it already holds: no source is freed and made again.
    }
    voice->clip = clip;
    voice->volume = volume;
    voice->spatial = true;
    voice->position = position;
    voice->group = group;
    voice->Play();
    return voice;
}

std::size_t AudioSystem::PlayingOneShots() const {
    return std::size_t(
        std::count_if(oneShots_.begin(), oneShots_.end(), [](const auto& v) { return v->isPlaying(); }));
}

void AudioSystem::AddSource(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::RunPhase(FramePhase) {
    Update(Time::UnscaledDeltaTime());
}

void AudioSystem::Update(float realSeconds) {
    PlaceListener();
    for (AudioSource* source : sources_) {
        source->position = source->transform().position();
        source->AudioVoice::Update(realSeconds, listener_);
    }
    for (auto& voice : oneShots_) voice->Update(realSeconds, listener_);
    Mix(realSeconds);
}

void AudioSystem::PlaceListener() {
    if (Camera* camera = Camera::main()) {
        const Transform& t = camera->transform();
        listener_ = ListenerPose{t.position(), t.forward(), t.up()};
    } else {
        listener_ = ListenerPose{};
    }
    if (!AudioDevice::Live()) return;
    const Vector3& p = listener_.position;
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    const float orientation[] = {listener_.forward.x, listener_.forward.y, -listener_.forward.z,
                                 listener_.up.x,      listener_.up.y,      -listener_.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::Mix(float realSeconds) {
    if (AudioDevice::output() != AudioOutput::Loopback) return lastMix_.clear();
    pendingFrames_ += double(realSeconds) * AudioDevice::kRate;
    // Rounded, so 0.02 s at 22050 Hz is 441 frames, not 440 and a carried 0.99999.
    int frames = int(std::floor(pendingFrames_ + 0.5));
    pendingFrames_ -= frames;
    AudioDevice::Render(frames, lastMix_);
}

}  // namespace engine
