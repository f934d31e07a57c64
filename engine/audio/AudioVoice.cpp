/*
 * Keeps a clip's playhead in its own fields and mirrors it onto an OpenAL source. Each Update
 * either counts down a delay or advances the playhead, works out the effective volume and ends in
 * Push, which acquires, sets up or releases the source. Start and SetTime don't play anything on
 * the device: they clear sourceRunning_, and the next Push restarts the source from time_.
 */
#include "engine/audio/AudioVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

AudioVoice::~AudioVoice() {
    Release();
}

void AudioVoice::Play() {
    delay_ = 0.f;
    Start();
}

void AudioVoice::PlayDelayed(float delay) {
    // Without a positive delay the voice starts at once from the playhead already set; a real
    // delay goes through Stop, which rewinds it to 0.
    if (delay <= 0.f) return Play();
    Stop();
    delay_ = delay;
}

void AudioVoice::Start() {
    playing_ = true;
    paused_ = false;
    sourceRunning_ = false;  // restarts the device source from the playhead
    if (source_ != 0) alSourceStop(source_);
}

void AudioVoice::Stop() {
    playing_ = false;
    paused_ = false;
    delay_ = 0.f;
    time_ = 0.f;
    effective_ = 0.f;
    Release();
}

void AudioVoice::Pause() {
    if (playing_) paused_ = true;
}

void AudioVoice::UnPause() {
    paused_ = false;
}

void AudioVoice::SetTime(float seconds) {
    float length = clip ? clip->length() : 0.f;
    time_ = std::clamp(seconds, 0.f, length);
    sourceRunning_ = false;
    if (source_ != 0) alSourceStop(source_);
}

bool AudioVoice::GroupPaused() const {
    return group && group->EffectivePaused();
}

// With minDistance 1 and maxDistance 5, a distance of 2 gives 0.5 on the logarithmic curve and 1 -
// 1/4 = 0.75 on the linear one.
float AudioVoice::Attenuation(float distance) const {
    if (!spatial) return 1.f;
    if (distance > maxDistance) return 0.f;
    if (distance <= minDistance) return 1.f;
    if (rolloffMode == AudioRolloffMode::Linear)
        return maxDistance > minDistance ? 1.f - (distance - minDistance) / (maxDistance - minDistance) : 0.f;
    return minDistance / distance;
}

void AudioVoice::Update(float realSeconds, const ListenerPose& listener) {
    if (delay_ > 0.f && !GroupPaused()) {
        delay_ -= realSeconds;
        if (delay_ <= 0.f) {
            // The frame's time beyond the delay goes into the clip, so starts don't slip to the
            // next frame: 0.010 s left in a 0.016 s frame puts the playhead at 0.006 s at pitch 1.
            float carried = -delay_;
            delay_ = 0.f;
            time_ = 0.f;
            Start();
            Advance(carried * pitch);
        }
    } else if (playing_ && !paused_ && !GroupPaused()) {
        Advance(realSeconds * pitch);
    }
    // Evaluated after the advance, which may have just ended the voice.
    bool sounding = playing_ && !paused_ && !GroupPaused() && clip;
    float groupVolume = group ? group->EffectiveVolume() : 1.f;
    effective_ =
        sounding ? volume * groupVolume * Attenuation(glm::distance(position, listener.position)) : 0.f;
    Push(listener);
}

void AudioVoice::Advance(float seconds) {
    float length = clip ? clip->length() : 0.f;
    time_ += seconds;
    if (time_ < length) return;
    // The remainder is kept so a loop stays in time: 1.9 s plus 0.3 s in a 2 s clip gives 0.2 s. A
    // missing or zero-length clip stops instead, even when looping, which also keeps fmod from
    // dividing by zero.
    if (loop && length > 0.f) {
        time_ = std::fmod(time_, length);
        return;
    }
    Stop();
}

void AudioVoice::Push(const ListenerPose&) {
    if (!AudioDevice::Live()) return;
    bool sounding = playing_ && !paused_ && !GroupPaused() && clip;
    if (!sounding) {
        // A voice that has ended gives its source back; a paused one keeps it, stopped, and
        // resumes from time_.
        if (!playing_) return Release();
        if (sourceRunning_) alSourceStop(source_);
        sourceRunning_ = false;
        return;
    }
    Acquire();
    if (source_ == 0) return;  // the device has no free source: this voice stays silent
    alSourcef(source_, AL_GAIN, effective_);
    alSourcef(source_, AL_PITCH, pitch);
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(source_, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    // A non-spatial voice sits at the origin relative to the listener, so moving the listener
    // doesn't change it.
    Vector3 at = spatial ? position : Vector3(0.f);
    // Our frame is left-handed (z forward, x right); OpenAL's is right-handed.
    alSource3f(source_, AL_POSITION, at.x, at.y, -at.z);
    if (sourceRunning_) return;
    ALuint buffer = clip->DeviceBuffer();
    if (buffer == 0) return;
    alSourcei(source_, AL_BUFFER, ALint(buffer));
    alSourcef(source_, AL_SEC_OFFSET, time_);
    alSourcePlay(source_);
    sourceRunning_ = true;
}

void AudioVoice::Acquire() {
    if (source_ != 0) return;
    // Clears any earlier error, so the check below sees only the result of alGenSources.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return;
    source_ = id;
    sourceRunning_ = false;
}

void AudioVoice::Release() {
    // Without a live device the id is just forgotten, with no OpenAL calls.
    if (source_ != 0 && AudioDevice::Live()) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
    source_ = 0;
    sourceRunning_ = false;
}

}  // namespace engine
