/*
 * Maps scene names to functions that fill a world with that scene's objects. RegisterScenes hands
 * the functions to the registry, and each one calls the builders of other modules in a fixed
 * order. The scenes that are not empty all build the core services, and where save migration is
 * added it comes before them.
 */
#include "content/Scenes.h"

#include "content/camera/CameraVolumes.h"
#include "content/camera/GameCamera.h"
#include "content/core/Consent.h"
#include "content/core/GameServices.h"
#include "content/core/PerformanceScene.h"
#include "content/core/SaveMigration.h"
#include "content/core/SceneSounds.h"
#include "content/input/Controls.h"
#include "content/match/Match.h"
#include "content/match/Menu.h"
#include "content/npc/Npcs.h"
#include "content/player/HeroAbilities.h"
#include "content/shop/HelpOffers.h"
#include "content/weapons/Arsenal.h"
#include "content/weapons/Pickups.h"
#include "content/world/City.h"
#include "content/world/CityNavigation.h"
#include "core/GameManager.h"
#include "engine/scene/World.h"
#include "hud/UIGame.h"

namespace content {
namespace {

void PrivacyPolicy(engine::World& world, engine::Scene&) {
    AddSaveMigration(world);
    BuildCoreServices(world);
    BuildConsentGate(world);
}

void Menu(engine::World& world, engine::Scene& scene) {
    AddSaveMigration(world);
    BuildCoreServices(world);
    BuildQualityServices(world);
    AddSceneSounds(world, scene);
    AddPerformanceCheck(world);
    BuildMenu(world);
}

// Leaves out the quality services and sounds that the menu and game add, so the measured load is
// the benchmark's own objects plus the core services.
void Benchmark(engine::World& world, engine::Scene& scene) {
    BuildCoreServices(world);
    PerformanceScene(world, scene);
}

void GameScene(engine::World& world, engine::Scene& scene) {
    BuildCoreServices(world);
    BuildQualityServices(world);
    world.CreateObject("GameManager").AddComponent<GameManager>();
    AddSceneSounds(world, scene);
    world.CreateObject("UIGame").AddComponent<UIGame>();
    BuildGameServices(world);
    BuildArsenal(world);
    BuildPickups(world);
    BuildCity(world);
    BuildCityNavigation(world);
    BuildNpcs(world);
    // The match's air drop starts the camera when the hero boards the drop ship.
    BuildGameCamera(world, CameraStart::OnOuterTrigger);
    BuildControls(world);
    BuildPlayerRegistry(world);
    BuildCameraVolumes(world);
    // The lookup comes after the world's builders, so a hero made by them can be found. With no
    // object tagged Player, the wiring and arming are skipped and the rest of the scene is still
    // built.
    if (engine::GameObject* hero = world.FindWithTag("Player")) {
        WireRopeButtons(world, *hero);
        WireFlyButtons(world, *hero);
        WireKickButton(world, *hero);
        ArmTheHero(world, *hero);
    }
    BuildMatch(world);
    BuildHelpOffers(world);
}

// Lets a scene name be registered although its world gets no objects here.
void Empty(engine::World&, engine::Scene&) {}

}  // namespace

// The strings are the keys of the scenes, so renaming one means changing the code that asks for it
// too; AddSceneSounds, for one, treats "Game" specially.
void RegisterScenes(engine::SceneRegistry& registry) {
    registry.Add(kPrivacyPolicyScene, PrivacyPolicy);
    registry.Add("Menu", Menu);
    registry.Add("Game", GameScene);
    registry.Add("PerformanceDetecting", Benchmark);
    registry.Add("ShopRoom", Empty);
}

}  // namespace content
