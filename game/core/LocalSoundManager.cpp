/*
 * Reads the sound and music values from the sound manager at scene start and sets the same values
 * again through its own setters.
 */
#include "core/LocalSoundManager.h"

#include "core/SoundManager.h"

void LocalSoundManager::OnStart() {
    SoundManager& manager = SoundManager::instance();
    SetSoundVolume(manager.GetSoundValue());
    SetMusicVolume(manager.GetMusicValue());
}

void LocalSoundManager::SetSoundVolume(float value) {
    SoundManager::instance().SetSoundValue(value);
}

void LocalSoundManager::SetMusicVolume(float value) {
    SoundManager::instance().SetMusicValue(value);
}
