/*
 * Keeps the last sound and music values and recomputes the volume from both on every change, so
 * the order in which changes arrive does not matter.
 */
#include "core/BaseSoundController.h"

#include "core/SoundManager.h"

void BaseSoundController::OnCreate() {
    source_ = GetComponent<engine::AudioSource>();
    if (!source_) return;
    SoundManager& manager = SoundManager::instance();
    sound_ = manager.GetSoundValue();
    music_ = manager.GetMusicValue();
    if (IsInGameSound) source_->group = &SoundManager::Group(SoundManager::GameSoundGroup);
    Apply();
    // The handlers are not removed when the controller goes, so each tests this reference before
    // touching it.
    engine::Ref<BaseSoundController> self(this);
    auto onSound = [self](float value) {
        if (!self) return;
        self->sound_ = value;
        self->Apply();
    };
    if (IsInGameSound)
        manager.GameSoundChanged.Add(onSound);
    else
        manager.SoundChanged.Add(onSound);
    if (IsMusicPlayer)
        manager.MusicChanged.Add([self](float value) {
            if (!self) return;
            self->music_ = value;
            self->Apply();
        });
}

void BaseSoundController::Apply() {
    if (!source_) return;
    // With VolumeEffect 0.5, sound 0.8 and music 0.5, a music player gets 0.2 and any other source
    // 0.4.
    source_->volume = VolumeEffect * sound_ * (IsMusicPlayer ? music_ : 1.f);
}
