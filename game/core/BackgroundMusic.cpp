/*
 * Drives one audio source from several sides: OnPhysicsStep polls it and starts another playlist
 * clip when it falls silent, the quest methods put a looping clip on it, and music volume changes
 * rescale it. Each scene load decides again whether the playlist may run and stops the source, so
 * outside the menu the polling leaves it silent.
 */
#include "core/BackgroundMusic.h"

#include "core/BaseProfile.h"
#include "core/RadioManager.h"
#include "core/SoundManager.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

// The profile is read only in the menu scene; there a missing or unreadable flag is also stored as
// false by ResolveValue.
bool BackgroundMusic::PlaylistScene() {
    engine::Scene* scene = engine::World::Current().activeScene();
    return scene && scene->name() == "Menu" && BaseProfile::ResolveValue<bool>("PerformanceDetected", false);
}

void BackgroundMusic::OnCreate() {
    playClips = PlaylistScene();
    if (TryInstance()) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    _thisAudio = GetComponent<engine::AudioSource>();
    SoundManager& manager = SoundManager::instance();
    if (_thisAudio) {
        _thisAudio->volume = manager.GetMusicValue();
        _thisAudio->group = &SoundManager::Group(SoundManager::MusicGroup);
    }
    engine::Ref<BackgroundMusic> self(this);
    manager.MusicChanged.Add([self](float value) {
        if (self && self->_thisAudio) self->_thisAudio->volume = self->MusicVolumeFactor * value;
    });
    sceneLoadedToken_ = world().sceneLoaded.Add([self](engine::Scene&, engine::LoadSceneMode) {
        if (self) self->OnSceneLoaded();
    });
    RegisterInstance(*this);
}

void BackgroundMusic::OnDestroy() {
    // A duplicate destroyed by OnCreate returned before subscribing or registering, so it has
    // nothing to undo and must leave the survivor's registration alone.
    if (!IsInstance(*this)) return;
    world().sceneLoaded.Remove(sceneLoadedToken_);
    UnregisterInstance(*this);
}

void BackgroundMusic::OnSceneLoaded() {
    playClips = PlaylistScene();
    if (_thisAudio) _thisAudio->Stop();
}

void BackgroundMusic::OnPhysicsStep() {
    if (playClips && _thisAudio && !_thisAudio->isPlaying()) PlayOther();
}

engine::AudioSource* BackgroundMusic::GetAudioSource() const {
    return _thisAudio ? _thisAudio.Get() : GetComponent<engine::AudioSource>();
}

void BackgroundMusic::PlayOther() {
    engine::AudioSource* source = GetAudioSource();
    // With nothing to choose from there is nothing to play; an index into an empty list is not taken.
    if (!source || Clips.empty()) return;
    int count = int(Clips.size());
    int index = engine::Random::Range(0, count);
    // Stepping to the next index avoids an immediate repeat: with three clips and index 2 already
    // current, (2 + 1) % 3 gives 0. With one clip the result is 0 again, so it replays.
    if (Clips[std::size_t(index)] == source->clip) index = (index + 1) % count;
    source->clip = Clips[std::size_t(index)];
    source->Play();
}

void BackgroundMusic::PlayTimeQuestClip() {
    if (RadioManager* radio = RadioManager::Instance()) {
        radio->DisableRadio();
        radio->BlockRadio = true;
    }
    engine::AudioSource* source = GetAudioSource();
    if (!source) return;
    source->clip = TimeQuestClip;
    source->loop = true;
    if (!source->isPlaying()) source->Play();
}

void BackgroundMusic::StopTimeQuestClip() {
    RadioManager* radio = RadioManager::Instance();
    if (radio) radio->BlockRadio = false;
    // The quest loop stops before the radio is turned on, because both use this source and a later
    // Stop would cut the radio off.
    if (engine::AudioSource* source = GetAudioSource()) {
        source->Stop();
        source->loop = false;
    }
    if (radio && radio->PlayerInRadioVehicle) radio->EnableRadio();
}
