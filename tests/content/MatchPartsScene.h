#pragma once
// The real "Game" scene with its safe zone and aircraft: when the match's own recipe does not
// build them yet, they are added at the end of the scene's recipe, where the match builds them.
#include "content/Scenes.h"
#include "content/match/DropShip.h"
#include "content/match/SafeZone.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace content_test {

inline void RegisterGameWithZoneAndDrop(engine::SceneRegistry& registry) {
    content::RegisterScenes(registry);
    engine::SceneRecipe game = *registry.Find("Game");
    registry.Add("Game", [game](engine::World& world, engine::Scene& scene) {
        game(world, scene);
        if (!world.Find("Zone")) content::BuildSafeZone(world);
        if (!world.Find("DropShip")) content::BuildDropShip(world);
    });
}

}  // namespace content_test
