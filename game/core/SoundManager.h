#pragma once
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/World.h"

namespace engine {
class AudioMixerGroup;
}

/// The game's two volumes (sounds and music, 1 full, 0 silence), stored in the profile under
/// "SoundVolume" and "MusicVolume", and the mute flags that silence in-game sounds during a pause
/// and the music during a consent page without touching the stored values.
///
/// One manager lives as long as its World (the run), made on first use; it reads both volumes
/// from the profile then. Listeners are told of every change before the value is stored, with 0
/// while their kind is muted. Listeners are never removed: those of destroyed objects hold weak
/// handles and do nothing.
///
/// In-game sources (one-shots, ambient zones, in-game sound controllers) output to the mixer group
/// GameSoundGroup; while GameSoundMuted is set that group is held, so what was playing stops
/// sounding and goes on from the same place after the pause.
class SoundManager : public engine::WorldSystem {
  public:
    /// Which volume a widget or listener follows; every value but Music selects the sound volume.
    enum class SoundType { Sound = 0, Music = 1, GameSound = 2 };
    using ValueChanged = std::function<void(float)>;

    /// The mixer groups of the game's sources.
    static constexpr const char* GameSoundGroup = "GameSound";
    static constexpr const char* MusicGroup = "Music";
    static constexpr const char* InterfaceGroup = "Interface";

    SoundManager();

    /// The manager of the current world, made on first use; throws std::logic_error without a world.
    static SoundManager& instance();

    /// Listeners of the sound volume.
    engine::Event<void(float)> SoundChanged;
    /// Listeners of the sound volume for in-game sounds.
    engine::Event<void(float)> GameSoundChanged;
    /// Listeners of the music volume.
    engine::Event<void(float)> MusicChanged;

    /// The stored values; mute flags not applied.
    float GetSoundValue() const { return _soundValue; }
    float GetMusicValue() const { return _musicValue; }
    float GetValueByType(SoundType type) const;

    /// Tells SoundChanged (0 when SoundMuted) and GameSoundChanged (0 when GameSoundMuted), then
    /// stores the value here and in the profile.
    void SetSoundValue(float value);
    /// Tells MusicChanged (0 when MusicMuted), then stores the value here and in the profile.
    void SetMusicValue(float value);
    void SetValueByType(float value, SoundType type);
    void AddValueChangeByType(SoundType type, ValueChanged callback);

    bool SoundMuted() const { return _soundMuted; }
    bool GameSoundMuted() const { return _gameSoundMuted; }
    bool MusicMuted() const { return _musicMuted; }
    /// Each setter stores the flag and re-sends the current value of its kind.
    void SetSoundMuted(bool muted);
    void SetGameSoundMuted(bool muted);
    void SetMusicMuted(bool muted);

    /// The sound volume as sounds hear it now: 0 while `type`'s mute is set.
    float AudibleSoundValue(SoundType type) const;
    /// The music volume as music hears it now: 0 while MusicMuted.
    float AudibleMusicValue() const { return _musicMuted ? 0.f : _musicValue; }

    /// Plays a clip once at a world position through the engine's one-shot voices at the music
    /// value (Music) or the sound value (otherwise), muted like the sources of that kind.
    static void PlaySoundAtPosition(const engine::ClipRef& clip, const engine::Vector3& position,
                                    SoundType soundType);

    /// The mixer group of a kind of source in the current world.
    static engine::AudioMixerGroup& Group(const char* name);

  private:
    bool _soundMuted = false;
    bool _gameSoundMuted = false;
    bool _musicMuted = false;
    float _soundValue = 1.f;
    float _musicValue = 1.f;
};
