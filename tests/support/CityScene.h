#pragma once
// The "Game" scene's city for tests of what lives in it (the hero, weapons, townspeople, camera,
// sounds): loaded with its match switched off before anything starts, so the hero stays where
// the city puts him, and no drop, zone or bot takes part.
#include "camera/CameraManager.h"
#include "engine/scene/World.h"

namespace testing_support {

/// Switches off the match of a "Game" scene that is loaded but has not taken its first step yet
/// (right after LoadSceneNow, or after the frame that ran a LoadScene), and starts the camera the
/// match's air drop would have started.
inline void SwitchMatchOff(engine::World& world) {
    for (const char* name : {"GameplayFlowManager", "Zone", "DropShip", "BotSpawnManager"})
        if (engine::GameObject* part = world.Find(name)) part->SetActive(false);
    if (auto* camera = Game::Character::CameraManager::TryInstance()) camera->OuterTrigger();
}

inline void LoadCityWithoutMatch(engine::World& world) {
    world.LoadSceneNow("Game");
    SwitchMatchOff(world);
}

}  // namespace testing_support
