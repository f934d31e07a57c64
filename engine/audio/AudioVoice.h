#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace engine {

class AudioMixerGroup;

/// How a 3D sound fades with distance from the listener.
enum class AudioRolloffMode {
    /// Full volume up to minDistance, then minDistance / distance, silent beyond maxDistance.
    Logarithmic,
    /// Full volume up to minDistance, falling in a straight line to silence at maxDistance.
    Linear,
};

/// Where the listener is, for the 3D attenuation.
struct ListenerPose {
    Vector3 position{0.f, 0.f, 0.f};
    Vector3 forward{0.f, 0.f, 1.f};
    Vector3 up{0.f, 1.f, 0.f};
};

/// One playing voice: a clip with its settings and its playhead. The playhead is kept here (moved
/// on by real time x pitch each frame), so the state is the same with a device, a loopback device
/// or no device at all; OpenAL only renders it. Used by AudioSource and by the one-shot pool.
class AudioVoice {
  public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    ClipRef clip;
    /// 0..1; default 1.
    float volume = 1.f;
    /// Playback speed factor, above 0; default 1.
    float pitch = 1.f;
    bool loop = false;
    /// 3D: attenuated and panned by the position; otherwise heard as it is. Default off.
    bool spatial = false;
    Vector3 position{0.f, 0.f, 0.f};
    /// Metres within which a 3D voice is at full volume; default 1.
    float minDistance = 1.f;
    /// Metres beyond which a 3D voice is silent; default 500.
    float maxDistance = 500.f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    /// The group that scales it, or null; the group outlives the voice (both belong to the world).
    AudioMixerGroup* group = nullptr;

    /// Starts the clip from the start (or from the time set while stopped).
    void Play();
    /// Starts after `delay` seconds of real time.
    void PlayDelayed(float delay);
    void Stop();
    void Pause();
    void UnPause();
    /// Playing, or waiting for a scheduled start; paused voices count as playing.
    bool isPlaying() const { return playing_ || delay_ > 0.f; }
    bool isPaused() const { return paused_; }
    /// Seconds into the clip.
    float time() const { return time_; }
    /// Moves the playhead (clamped to the clip).
    void SetTime(float seconds);

    /// The volume, group and distance scale applied at the last Update.
    float effectiveVolume() const { return effective_; }
    /// The distance scale of a 3D voice at `distance` metres.
    float Attenuation(float distance) const;

    /// Moves the playhead by `realSeconds` and passes the settings to the device.
    void Update(float realSeconds, const ListenerPose& listener);

  private:
    void Start();
    void Advance(float seconds);
    void Push(const ListenerPose& listener);
    void Acquire();
    void Release();
    bool GroupPaused() const;

    bool playing_ = false;
    bool paused_ = false;
    float delay_ = 0.f;
    float time_ = 0.f;
    float effective_ = 0.f;
    unsigned source_ = 0;
    bool sourceRunning_ = false;
};

}  // namespace engine
