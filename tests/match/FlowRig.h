#pragma once
// A small match: the manager with a placeholder zone and drop ship on its object, a player
// stand-in (a Player component that takes no steps), the player registry and, on request, the
// death screen's parts wired to a death manager.
#include <gtest/gtest.h>

#include "character/HitEntity.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/DropShip.h"
#include "match/GameplayFlowManager.h"
#include "match/LoadSceneController.h"
#include "match/MenuPanelManager.h"
#include "match/ResultPanel.h"
#include "match/Zone.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "support/Profile.h"
#include "support/TestWorld.h"

namespace flow_test {

using engine::GameObject;
using Game::Character::HitEntity;
using Game::Character::Player;
using Game::GlobalComponent::DropShip;
using Game::GlobalComponent::GameplayFlowManager;
using Game::GlobalComponent::PlayerDieManager;
using Game::GlobalComponent::PlayerRespawnOptions;
using Game::GlobalComponent::Zone;

/// The manager with its once-a-second roll open to the test.
struct OpenFlowManager : GameplayFlowManager {
    using GameplayFlowManager::SlowUpdate;
};

/// The parts of a death screen a test looks at.
struct DeathScreen {
    Game::UI::MenuPanelManager* switcher = nullptr;
    GameObject* deadPanel = nullptr;
    engine::Image* first = nullptr;
    engine::Image* second = nullptr;
    engine::Text* message = nullptr;
    Game::UI::LoadSceneController* loader = nullptr;
};

struct FlowRig : ::testing::Test {
    testing_support::Profile profile;
    testing_support::TestWorld world;
    Player* hero = nullptr;
    GameObject* host = nullptr;
    Zone* zone = nullptr;
    DropShip* ship = nullptr;
    OpenFlowManager* match = nullptr;

    FlowRig() {
        GameObject& heroObject = world.CreateObject("Hero");
        hero = &heroObject.AddComponent<Player>();
        hero->SetEnabled(false);
        GameObject& services = world.CreateObject("Services");
        services.AddComponent<Game::GlobalComponent::PlayerManager>();
        services.AddComponent<Game::GlobalComponent::PlayerInteractionsManager>();
        ship = &world.CreateObject("DropShip").AddComponent<DropShip>();
    }

    /// The match, made with `mode`, rolling no spawns or drop-outs; it starts with the next frame.
    OpenFlowManager& MakeMatch(PlayerRespawnOptions mode) {
        host = &world.CreateObject("GameplayFlowManager");
        zone = &host->AddComponent<Zone>();
        match = &host->AddComponent<OpenFlowManager>();
        match->ProbabilityOfSpawnMultiplier = 0.f;
        match->PlayerRespawn = mode;
        match->DropShip = ship;
        return *match;
    }

    /// A live match bot listed in the match.
    HitEntity& Bot(const char* name = "Bot") {
        auto& bot = world.CreateObject(name).AddComponent<HitEntity>();
        bot.Initialization(true);
        match->HitEntities.emplace_back(bot);
        return bot;
    }

    /// The death screen on a death manager: a switcher with no first panel, the hidden panel, the
    /// two transparent black screens, the message and a loader that waits long before loading.
    DeathScreen MakeDeathScreen(PlayerDieManager& deaths) {
        DeathScreen screen;
        GameObject& root = world.CreateObject("DeathScreen");
        screen.switcher = &root.AddComponent<Game::UI::MenuPanelManager>();
        screen.deadPanel = &world.CreateObject("DeadPanel");
        screen.deadPanel->SetActive(false);
        screen.first = &world.CreateObject("BlackScreen").AddComponent<engine::Image>();
        screen.second = &world.CreateObject("BlackScreen2").AddComponent<engine::Image>();
        screen.first->color = screen.second->color = engine::Color{0.f, 0.f, 0.f, 0.f};
        screen.message = &world.CreateObject("DeadMessage").AddComponent<engine::Text>();
        screen.loader = &root.AddComponent<Game::UI::LoadSceneController>();
        screen.loader->Delay = 1000.f;
        deaths.Links = {screen.switcher, screen.deadPanel, screen.first, screen.message, screen.second};
        deaths.LoadSceneController = screen.loader;
        return screen;
    }
};

}  // namespace flow_test
