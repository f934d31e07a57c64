/*
 * Holds the sound and music volumes, passes changes to listeners and then to the profile, and
 * starts one-shot clips at the level their kind has now. Value setters and mute setters meet in
 * SetSoundValue and SetMusicValue, so a mute change re-sends the unchanged stored value, with 0 in
 * its place for a muted kind.
 */
#include "core/SoundManager.h"

#include "core/BaseProfile.h"
#include "engine/audio/AudioSystem.h"

SoundManager::SoundManager()
    : _soundValue(BaseProfile::SoundVolume()), _musicValue(BaseProfile::MusicVolume()) {}

SoundManager& SoundManager::instance() {
    engine::World& world = engine::World::Current();
    if (auto* found = world.FindSystem<SoundManager>()) return *found;
    return world.AdoptSystem(std::make_unique<SoundManager>(), {});
}

float SoundManager::GetValueByType(SoundType type) const {
    return type == SoundType::Music ? _musicValue : _soundValue;
}

void SoundManager::SetSoundValue(float value) {
    // One stored value feeds two events with separate mutes: setting 0.7 while only game sounds
    // are muted sends 0.7 here and 0 to GameSoundChanged, and stores 0.7.
    SoundChanged.Invoke(_soundMuted ? 0.f : value);
    GameSoundChanged.Invoke(_gameSoundMuted ? 0.f : value);
    _soundValue = value;
    BaseProfile::SetSoundVolume(value);
}

void SoundManager::SetMusicValue(float value) {
    MusicChanged.Invoke(_musicMuted ? 0.f : value);
    _musicValue = value;
    BaseProfile::SetMusicVolume(value);
}

void SoundManager::SetValueByType(float value, SoundType type) {
    if (type == SoundType::Music) return SetMusicValue(value);
    SetSoundValue(value);
}

void SoundManager::AddValueChangeByType(SoundType type, ValueChanged callback) {
    switch (type) {
        case SoundType::GameSound:
            GameSoundChanged.Add(std::move(callback));
            break;
        case SoundType::Music:
            MusicChanged.Add(std::move(callback));
            break;
        case SoundType::Sound:
            SoundChanged.Add(std::move(callback));
            break;
    }
}

void SoundManager::SetSoundMuted(bool muted) {
    // The flag must be set before the value is re-sent, because SetSoundValue reads it. Unmuting
    // brings the old level back since the stored value was never zeroed.
    _soundMuted = muted;
    SetSoundValue(_soundValue);
}

void SoundManager::SetGameSoundMuted(bool muted) {
    _gameSoundMuted = muted;
    Group(GameSoundGroup).paused = muted;
    SetSoundValue(_soundValue);
}

void SoundManager::SetMusicMuted(bool muted) {
    _musicMuted = muted;
    SetMusicValue(_musicValue);
}

float SoundManager::AudibleSoundValue(SoundType type) const {
    // Music would fall through to the sound mute and sound volume here, so music callers use
    // AudibleMusicValue instead.
    bool muted = type == SoundType::GameSound ? _gameSoundMuted : _soundMuted;
    return muted ? 0.f : _soundValue;
}

void SoundManager::PlaySoundAtPosition(const engine::ClipRef& clip, const engine::Vector3& position,
                                       SoundType soundType) {
    SoundManager& manager = instance();
    bool music = soundType == SoundType::Music;
    float volume = music ? manager.AudibleMusicValue() : manager.AudibleSoundValue(soundType);
    const char* group = music                               ? MusicGroup
                        : soundType == SoundType::GameSound ? GameSoundGroup
                                                            : InterfaceGroup;
    engine::AudioSystem::Current().PlayClipAtPoint(clip, position, volume, &Group(group));
}

engine::AudioMixerGroup& SoundManager::Group(const char* name) {
    return engine::AudioSystem::Current().Group(name);
}
