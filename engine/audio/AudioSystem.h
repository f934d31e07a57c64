#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/World.h"

namespace engine {

class AudioSource;

/// The sound of one World, joined to its frame as a WorldSystem: made on first use (the first
/// enabled AudioSource, group or one-shot) and kept until the world ends.
///
/// Each frame, after OnLateFrame, it puts the listener on the view camera (Camera::main(); the
/// origin looking along +z when there is none), moves every playing voice on by the frame's real
/// time and hands the settings to OpenAL. On a loopback device it then mixes the frame's samples
/// itself, so the same code runs with and without speakers and the last frame's mix can be read.
class AudioSystem : public WorldSystem {
  public:
    /// Voices in the one-shot pool; a one-shot beyond them takes the voice nearest its end.
    static constexpr std::size_t kOneShotVoices = 64;

    AudioSystem();
    ~AudioSystem() override;

    /// The sound of `world`, made and joined to its frame on first use.
    static AudioSystem& Of(World& world);
    /// The sound of the current world.
    static AudioSystem& Current();

    /// The volume group of that name, made on first use under `parent` (ignored once made).
    AudioMixerGroup& Group(const std::string& name, AudioMixerGroup* parent = nullptr);
    /// The group of that name, or null.
    AudioMixerGroup* FindGroup(const std::string& name) const;

    /// Plays `clip` once as a 3D sound at `position` from the one-shot pool; a null clip plays
    /// nothing. Returns the voice, valid until its clip ends.
    AudioVoice* PlayClipAtPoint(const ClipRef& clip, const Vector3& position, float volume = 1.f,
                                AudioMixerGroup* group = nullptr);
    /// One-shots now sounding.
    std::size_t PlayingOneShots() const;

    /// Where the listener was put at the last frame.
    const ListenerPose& listener() const { return listener_; }
    /// The stereo samples mixed in the last frame (Loopback only; empty otherwise).
    const std::vector<float>& lastMix() const { return lastMix_; }
    /// Root mean square of the last frame's mix; 0 for silence.
    float lastLevel() const { return AudioDevice::Level(lastMix_); }

    /// Moves every voice on by `realSeconds` and mixes them (what the frame does).
    void Update(float realSeconds);
    void RunPhase(FramePhase phase) override;
    /// Puts the listener on the view camera (done every frame).
    void PlaceListener();

    // ---- Registration, used by AudioSource ----
    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);

  private:
    void Mix(float realSeconds);

    std::vector<AudioSource*> sources_;
    std::vector<std::unique_ptr<AudioVoice>> oneShots_;
    std::unordered_map<std::string, std::unique_ptr<AudioMixerGroup>> groups_;
    ListenerPose listener_;
    std::vector<float> lastMix_;
    double pendingFrames_ = 0.0;
};

}  // namespace engine
