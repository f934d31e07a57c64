/*
 * Creates the manager components that scenes and test worlds run on, grouped into functions that
 * each build one set. BuildGameServices checks for an existing instance of several managers before
 * adding them, while the other functions add theirs unconditionally. The death manager is added
 * first and then given its screen timing and respawn points. BuildPlayerRegistry finds the hero by
 * tag and so must run after he exists, whereas BuildPlayerServices is handed the player directly.
 */
#include "content/core/GameServices.h"

#include "camera/effects/EffectManager.h"
#include "character/FactionsManager.h"
#include "character/LevelManager.h"
#include "character/PlayerInfoManager.h"
#include "content/character/Ragdoll.h"
#include "content/world/City.h"
#include "core/BaseAnalyticsManager.h"
#include "core/PoolManager.h"
#include "core/QualityManager.h"
#include "core/WaitingPanelController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "hud/UIGame.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "player/TargetManager.h"
#include "quests/GameEventManager.h"
#include "weapons/BaseHitEffect.h"

namespace content {
namespace {

using engine::GameObject;

/// Street corners around the centre where a resurrected hero may stand.
void AddRespawnPoints(GameObject& services, Game::GlobalComponent::PlayerDieManager& deaths) {
    // Half a street plus one whole block: a street 10 wide with blocks of 40 would give 45. The
    // points form a cross, the centre and one point each way along x and z, so they follow the
    // city when its layout changes.
    constexpr float kCorner = CityLayout::StreetWidth / 2.f + CityLayout::BlockSize;
    const engine::Vector3 points[] = {{0.f, 0.f, 0.f},
                                      {kCorner, 0.f, 0.f},
                                      {-kCorner, 0.f, 0.f},
                                      {0.f, 0.f, kCorner},
                                      {0.f, 0.f, -kCorner}};
    GameObject& root = services.CreateChild("RessurectPoints");
    for (const engine::Vector3& at : points) {
        GameObject& point = root.CreateChild("RessurectPoint");
        point.transform().SetPosition(at);
        deaths.RessurectPoints.emplace_back(point.transform());
    }
}

/// The pace of the death screen: a dimmed city, the message typed, a pause, then black.
void SetUpDeathScreen(Game::GlobalComponent::PlayerDieManager& deaths) {
    deaths.BlackScreenLevel = 0.8f;
    deaths.FadeSpeed = 0.1f;
    // Chinese for "You have fallen": four characters but twelve bytes in UTF-8, so its byte length
    // is not the number of characters shown.
    deaths.DeadMessage = "你倒下了";
    deaths.TextTypingDelay = 0.2f;
    deaths.WaitingTime = 1.f;
}

// T needs a static TryInstance() whose result tests false while there is no instance. An instance
// found on another object counts as well; it stays where it is and `host` gets nothing.
template <class T>
void AddUnlessPresent(GameObject& host) {
    if (!T::TryInstance()) host.AddComponent<T>();
}

}  // namespace

void BuildCoreServices(engine::World& world) {
    world.CreateObject("PlayerInfoManager").AddComponent<Game::Character::PlayerInfoManager>();
    world.CreateObject("AnalyticsManager").AddComponent<Quelmark::Analytics::BaseAnalyticsManager>();
}

void BuildQualityServices(engine::World& world) {
    GameObject& quality = world.CreateObject("QualityManager");
    quality.AddComponent<Game::GlobalComponent::Quality::QualityManager>();
    quality.AddComponent<Game::GlobalComponent::Quality::WaitingPanelController>();
}

void BuildGameServices(engine::World& world) {
    GameObject& services = world.CreateObject("GameServices");
    AddUnlessPresent<Game::GlobalComponent::Qwest::GameEventManager>(services);
    // Pools made earlier by BuildPools are kept, so objects already using them are not split
    // between two managers.
    AddUnlessPresent<PoolManager>(services);
    AddUnlessPresent<Game::Character::FactionsManager>(services);
    AddUnlessPresent<Game::Character::LevelManager>(services);
    AddUnlessPresent<Game::GlobalComponent::TargetManager>(services);
    AddUnlessPresent<Game::GlobalComponent::PlayerInteractionsManager>(services);
    world.CreateObject("CameraEffects").AddComponent<Game::Character::EffectManager>();
    BuildHitEffects(world);
    // Added without an instance check, like the camera and hit effects above, so this function is
    // meant to run once per world.
    auto& deaths = services.AddComponent<Game::GlobalComponent::PlayerDieManager>();
    SetUpDeathScreen(deaths);
    AddRespawnPoints(services, deaths);
}

void BuildPlayerRegistry(engine::World& world) {
    // The template is made whether or not a hero is found.
    GameObject& wakeUper = CreateWakeUperTemplate(world, "HeroWakeUper");
    // The Player must sit on the tagged object itself. If either lookup finds nothing, the
    // template stays unassigned and the registry is still built.
    if (GameObject* hero = world.FindWithTag("Player"))
        if (auto* player = hero->GetComponent<Game::Character::Player>()) player->RagdollWakeUper = &wakeUper;
    // Comes last because the registry sets the hero up, and by then he should already have his
    // wake-up template.
    world.CreateObject("PlayerManager").AddComponent<Game::GlobalComponent::PlayerManager>();
}

PoolManager& BuildPools(engine::World& world) {
    return world.CreateObject("Pool").AddComponent<PoolManager>();
}

void BuildHitEffects(engine::World& world) {
    world.CreateObject("BloodHitEffect").AddComponent<Game::Weapons::BloodHitEffect>();
    world.CreateObject("SparksHitEffect").AddComponent<Game::Weapons::SparksHitEffect>();
}

// Makes every service afresh with no check for existing ones, so it expects a world that has none
// of them yet. The returned pointers refer to components owned by their objects in the world, and
// the caller must not delete them.
NpcServices BuildNpcServices(engine::World& world) {
    NpcServices made;
    world.CreateObject("UI").AddComponent<UIGame>();
    world.CreateObject("PlayerInfoManager").AddComponent<Game::Character::PlayerInfoManager>();
    world.CreateObject("LevelManager").AddComponent<Game::Character::LevelManager>();
    made.pool = &BuildPools(world);
    world.CreateObject("Events").AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    BuildHitEffects(world);
    made.factions = &world.CreateObject("Factions").AddComponent<Game::Character::FactionsManager>();
    return made;
}

Game::GlobalComponent::PlayerManager& BuildPlayerServices(engine::World& world,
                                                          Game::Character::Player& player) {
    GameObject& services = world.CreateObject("Services");
    auto& registry = services.AddComponent<Game::GlobalComponent::PlayerManager>();
    // Set before the interaction manager is added, so the registry already knows the player when
    // that component is created.
    registry.Player = &player;
    services.AddComponent<Game::GlobalComponent::PlayerInteractionsManager>();
    return registry;
}

}  // namespace content
