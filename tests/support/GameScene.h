#pragma once
// A game scene for a test: an in-memory profile that outlives the world, a test world with the
// game's subsystems registered, the input its on-screen controls register with, and its scenes:
// the game's own recipes, or a test's own recipe in place of one. Nothing is loaded before the
// test asks, so a recipe may fill in members of the test that are declared after the scene.
#include <functional>
#include <string>
#include <utility>

#include "content/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/World.h"
#include "support/CityScene.h"
#include "support/Profile.h"
#include "support/TestWorld.h"

namespace testing_support {

struct GameScene {
    using Recipe = std::function<void(engine::World&, engine::Scene&)>;

    /// Registers the game's own scene recipes.
    void UseGameScenes() { content::RegisterScenes(world.sceneRegistry()); }
    /// Registers a test's own recipe for the scene `name`.
    void Override(const std::string& name, Recipe recipe) {
        world.sceneRegistry().Add(name, std::move(recipe));
    }
    void Load(const std::string& name = "Game") { world.LoadSceneNow(name, engine::LoadSceneMode::Single); }
    /// The game's own "Game" scene with its match switched off (see CityScene.h).
    void LoadCity() {
        UseGameScenes();
        LoadCityWithoutMatch(world);
    }

    Profile profile;
    TestWorld world;
    /// Queue touches and keys here, then run a frame to see them.
    engine::ScriptedInput script;
    engine::Input input{world, script};
    engine::VirtualInput virtuals;
};

}  // namespace testing_support
