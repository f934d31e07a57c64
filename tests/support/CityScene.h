#pragma once
// The "Game" scene's city for tests of what lives in it (the hero, weapons, townspeople, camera,
// sounds): loaded with its match switched off before anything starts, so the hero stays where
// the city puts him, and no drop, zone or bot takes part.
#include "engine/scene/World.h"

namespace testing_support {

inline void LoadCityWithoutMatch(engine::World& world) {
    world.LoadSceneNow("Game");
    if (engine::GameObject* match = world.Find("GameplayFlowManager")) match->SetActive(false);
}

}  // namespace testing_support
