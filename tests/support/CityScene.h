#pragma once
// The "Game" scene's city for tests of what lives in it (the hero, weapons, townspeople, camera,
// sounds): loaded with its match switched off before anything starts, so the hero stays where
// the city puts him, and no drop, zone or bot takes part.
#include "camera/CameraManager.h"
#include "engine/scene/World.h"

namespace testing_support {

inline void LoadCityWithoutMatch(engine::World& world) {
    world.LoadSceneNow("Game");
    for (const char* name : {"GameplayFlowManager", "Zone", "DropShip", "BotSpawnManager"})
        if (engine::GameObject* part = world.Find(name)) part->SetActive(false);
    // The match's air drop is what starts the camera; without the match it starts at once.
    if (auto* camera = Game::Character::CameraManager::TryInstance()) camera->OuterTrigger();
}

}  // namespace testing_support
