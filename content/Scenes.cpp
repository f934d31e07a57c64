#include "content/Scenes.h"

#include "content/Arsenal.h"
#include "content/CameraVolumes.h"
#include "content/City.h"
#include "content/CityNavigation.h"
#include "content/Consent.h"
#include "content/Controls.h"
#include "content/GameCamera.h"
#include "content/GameServices.h"
#include "content/HelpOffers.h"
#include "content/HeroAbilities.h"
#include "content/Match.h"
#include "content/Menu.h"
#include "content/Npcs.h"
#include "content/PerformanceScene.h"
#include "content/Pickups.h"
#include "content/SaveMigration.h"
#include "content/SceneSounds.h"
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
    if (engine::GameObject* hero = world.FindWithTag("Player")) {
        WireRopeButtons(world, *hero);
        WireFlyButtons(world, *hero);
        WireKickButton(world, *hero);
        ArmTheHero(world, *hero);
    }
    BuildMatch(world);
    BuildHelpOffers(world);
}

void Empty(engine::World&, engine::Scene&) {}

}  // namespace

void RegisterScenes(engine::SceneRegistry& registry) {
    registry.Add(kPrivacyPolicyScene, PrivacyPolicy);
    registry.Add("Menu", Menu);
    registry.Add("Game", GameScene);
    registry.Add("PerformanceDetecting", Benchmark);
    registry.Add("ShopRoom", Empty);
}

}  // namespace content
