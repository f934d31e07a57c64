// Match bots in the "Game" city: the spawner's bodies come from their pools on the streets
// around the hero, hunt him, fight each other whatever their faction, and a dead bot goes back
// to its pool and leaves the match's list.
#include <gtest/gtest.h>

#include <algorithm>

#include "NpcInCity.h"
#include "content/npc/Bots.h"
#include "match/BotSpawnManager.h"
#include "match/GameplayFlowManager.h"
#include "npc/BotHumanoidController.h"
#include "player/SuperKick.h"
#include "support/LogCapture.h"
#include "weapons/PickUpManager.h"

namespace content_test {
namespace {

using Game::Character::DamageType;
using Game::Enemy::BotHumanoidController;
using Game::GlobalComponent::BotSpawnManager;
using Game::GlobalComponent::GameplayFlowManager;

class BotsInCity : public NpcInCity {
  protected:
    // The city exists by now, because the base class is constructed first. The match is looked up
    // after BuildBots and may come back null, which the first test checks.
    BotsInCity() {
        spawner = &content::BuildBots(rig.world);
        match = GameplayFlowManager::TryInstance();
        StandOnTheStreet(kHeroAt);
    }
    // Relies on the spawner adding the new participant at the end of HitEntities: the last entry
    // is taken as the bot just made. The reference stays usable for reading after the bot's death,
    // since the body is parked and not destroyed.
    HumanoidNPC& Bot(engine::Vector3 at, int level) {
        spawner->Spawn(at, level);
        return *match->HitEntities.back()->GetComponent<HumanoidNPC>();
    }
    static BotHumanoidController* BrainOf(const HumanoidNPC& npc) {
        return dynamic_cast<BotHumanoidController*>(npc.CurrentController());
    }
    // HitEntities holds statuses and not bodies, so the bot's status is what gets compared.
    bool Listed(const HumanoidNPC& npc) const {
        return std::any_of(match->HitEntities.begin(), match->HitEntities.end(),
                           [&](const auto& e) { return e.Get() == npc.StatusNpc.Get(); });
    }

    /// Bot bodies and bot brains in the scene, parked or in use.
    std::size_t Bodies() const { return rig.world.FindObjectsOfType<HumanoidNPC>(true).size(); }
    std::size_t Brains() const { return rig.world.FindObjectsOfType<BotHumanoidController>(true).size(); }

    BotSpawnManager* spawner = nullptr;
    GameplayFlowManager* match = nullptr;
};

TEST_F(BotsInCity, SpawnsComeFromThePoolsOnStreetPointsAroundTheHeroOnTheBotBrain) {
    ASSERT_NE(match, nullptr);
    const auto points = content::BotStreetPoints();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(spawner->SpawnCall(i));
        const auto& bot = *match->HitEntities.back()->GetComponent<HumanoidNPC>();
        const engine::Vector3 at = bot.transform().position();
        // Near enough to matter but not on top of him: more than 40 m away, and less than 300 m
        // measured along the ground.
        EXPECT_GT(glm::length(at - Position()), 40.f);
        EXPECT_LT(FlatDistance(at, Position()), 300.f);
        // Matched within 1 cm on the ground plane. Height is left out, as the body need not stand
        // at exactly the height of the listed point.
        EXPECT_TRUE(
            std::any_of(points.begin(), points.end(), [&](auto p) { return FlatDistance(p, at) < 0.01f; }));
        ASSERT_NE(BrainOf(bot), nullptr);
        EXPECT_TRUE(BackInPool(bot.gameObject()) == false);
    }
}

TEST_F(BotsInCity, ABotClosesInOnTheHeroAndHurtsHim) {
    HumanoidNPC& bot = Bot(kHeroAt + engine::Vector3{0.f, 0.f, 30.f}, 20);
    const float before = FlatDistance(PositionOf(bot), Position());
    Run(1.2f);
    EXPECT_EQ(BrainOf(bot)->EnemyTarget(), player);
    Run(5.f);
    // Either outcome proves the hunt. A bot that starts 30 m away must come within 25 m, or it may
    // hold its distance and wound the hero from there.
    EXPECT_TRUE(FlatDistance(PositionOf(bot), Position()) < before - 5.f || Health() < 100.f)
        << "the bot neither came nearer nor hurt the hero";
}

TEST_F(BotsInCity, AChasingBotTurnsItsWayToWhereTheHeroWentAtOnce) {
    HumanoidNPC& bot = Bot(kHeroAt + engine::Vector3{0.f, 0.f, 30.f}, 20);
    Run(1.2f);
    ASSERT_EQ(BrainOf(bot)->EnemyTarget(), player);
    const engine::NavMeshAgent* agent = BrainOf(bot)->NavMeshAgent.Get();
    ASSERT_NE(agent, nullptr);
    // There must be a path already, otherwise the check would only show a first path being made
    // and not an old one being renewed.
    ASSERT_TRUE(agent->hasPath());
    // Well inside the time the bot may keep a way it found: only the hero's move may renew it.
    const engine::Vector3 away = kHeroAt - engine::Vector3{0.f, 0.f, 12.f};
    // Moves the hero 12 m back, from z 20 to z 8. A destination left at his old place would be 12
    // m off, far outside the 2 m allowed below.
    Place(away, {0.f, 0.f, 1.f});
    Run(0.06f);
    EXPECT_LT(FlatDistance(agent->destination(), Position()), 2.f)
        << "the bot still runs to where the hero stood";
}

TEST_F(BotsInCity, TwoBotsOfOneFactionFightEachOther) {
    // The pair stands 60 m from the hero and 4 m apart, so each bot has the other as a much nearer
    // target than him.
    const engine::Vector3 away = kHeroAt + engine::Vector3{0.f, 0.f, 60.f};
    HumanoidNPC& a = Bot(away, 0);
    HumanoidNPC& b = Bot(away + engine::Vector3{0.f, 0.f, 4.f}, 0);
    // The test means something only if both share a faction, so this is made sure of first.
    ASSERT_EQ(StatusOf(a).Faction, StatusOf(b).Faction);
    Run(1.2f);
    EXPECT_EQ(BrainOf(a)->EnemyTarget(), b.StatusNpc.Get());
    EXPECT_EQ(BrainOf(b)->EnemyTarget(), a.StatusNpc.Get());
    Run(6.f);
    // One wounded bot is enough, as either may win the exchange.
    EXPECT_TRUE(StatusOf(a).Health.Current < StatusOf(a).Health.Max ||
                StatusOf(b).Health.Current < StatusOf(b).Health.Max);
}

TEST_F(BotsInCity, ADeadBotGoesBackToItsPoolAndLeavesTheList) {
    HumanoidNPC& bot = Bot(kHeroAt + engine::Vector3{0.f, 0.f, 50.f}, 3);
    ASSERT_TRUE(Listed(bot));
    StatusOf(bot).OnHit(DamageType::Bullet, player, 10000.f, PositionOf(bot), {0.f, 0.f, 1.f}, 0.f);
    Run(0.1f);
    EXPECT_TRUE(BackInPool(bot.gameObject()));
    // The list can be expected empty because this bot was the only one spawned.
    EXPECT_TRUE(match->HitEntities.empty());
}

TEST_F(BotsInCity, ABotsDeathLogsNoErrorAndLeavesItsAmmunitionAndGunOnTheStreet) {
    HumanoidNPC& bot = Bot(kHeroAt + engine::Vector3{0.f, 0.f, 50.f}, 3);
    Run(0.1f);
    const auto* brain = BrainOf(bot);
    ASSERT_NE(brain, nullptr);
    // The gun and its pick-up templates are noted while the bot lives, since death sends the body
    // back to its pool.
    const Game::Weapons::Weapon* gun = brain->WeaponController->CurrentWeapon();
    ASSERT_NE(gun, nullptr);
    // A melee weapon would leave no bullets, and the counts below would not apply.
    ASSERT_EQ(gun->Archetype, Game::Weapons::WeaponArchetype::Ranged);
    auto& pickups = PickUpManager::Instance();
    const engine::GameObject* bullets = pickups.bulletsPickupTemplates[gun->AmmoType].Get();
    const engine::GameObject* weapon = pickups.weaponPackTemplates[gun->WeaponNameInList].Get();
    ASSERT_NE(bullets, nullptr) << "the scene has bullets of the bot's gun";
    ASSERT_NE(weapon, nullptr) << "and the gun";
    // Kept as a copy, because the body's own position is no longer a reliable record once it has
    // been returned to the pool.
    const engine::Vector3 fell = PositionOf(bot);

    testing_support::LogCapture log;
    StatusOf(bot).OnHit(DamageType::Bullet, player, 10000.f, fell, {0.f, 0.f, 1.f}, 0.f);
    Run(0.1f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front());
    int bulletsLying = 0, gunsLying = 0;
    for (const auto& placed : pickups.DropedPickup()) {
        const engine::GameObject* pickup = placed.Get();
        ASSERT_NE(pickup, nullptr);
        EXPECT_LT(FlatDistance(pickup->transform().position(), fell), 2.f) << "where the bot fell";
        // PrefabOf gives the template a pick-up was made from, which tells bullets and guns apart.
        // Each comparison adds 1 or 0.
        bulletsLying += Pools().PrefabOf(pickup) == bullets;
        gunsLying += Pools().PrefabOf(pickup) == weapon;
    }
    // The status drops bullets and the gun, the brain's death drop bullets once more.
    EXPECT_EQ(bulletsLying, 2);
    EXPECT_EQ(gunsLying, 1);
}

TEST_F(BotsInCity, AKickedBotKeepsItsBotBrainAndTurnsOnTheHero) {
    HumanoidNPC& bot = Bot(kHeroAt + engine::Vector3{0.f, 0.f, 1.3f}, 3);
    Run(0.1f);
    const BotHumanoidController* brain = BrainOf(bot);
    ASSERT_NE(brain, nullptr);
    auto* kick = hero->GetComponentInChildren<Game::Character::SuperKick>();
    ASSERT_NE(kick, nullptr);
    // The target is set by hand and the kick called directly, so the test depends on neither
    // aiming nor input.
    kick->lastTarget = bot.RootModel.Get();
    kick->Kick();
    // The flag is static and outlives this hero, so it is cleared here to keep it from reaching
    // later tests.
    Game::Character::SuperKick::isInKickState = false;

    EXPECT_EQ(bot.CurrentControllerType(), NPCControllerType::Bot) << "still a participant of the match";
    // The same pointer as before the kick: the bot was not given a fresh brain of the same type.
    EXPECT_EQ(BrainOf(bot), brain);
    const auto& targets = brain->PersonalTargets();
    EXPECT_TRUE(
        std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.Get() == player; }));
    EXPECT_LT(StatusOf(bot).Health.Current, StatusOf(bot).Health.Max) << "and took the blow";
}

TEST_F(BotsInCity, AHundredSpawnsAndDeathsKeepThePoolsSizes) {
    auto& pools = PoolManager::Instance();
    // The strongest level always draws the same body and set, so both rounds need the same copies.
    auto cycle = [&] {
        HumanoidNPC& bot = Bot(kHeroAt + engine::Vector3{0.f, 0.f, 50.f}, 20);
        StatusOf(bot).OnHit(DamageType::Bullet, player, 10000.f, PositionOf(bot), {0.f, 0.f, 1.f}, 0.f);
        Frame();
    };
    // The first hundred rounds let the pools grow to the size this load needs. Sizes are compared
    // only after that, so ordinary growth does not count as a leak.
    for (int i = 0; i < 100; ++i) cycle();
    Run(12.f);  // the ragdolls go back too
    const int inUse = pools.ItemInUseCount;
    const std::size_t bodies = Bodies(), brains = Brains();
    // The same load again. If each death left one body behind, the count would end up to 100
    // higher than the one noted above.
    for (int i = 0; i < 100; ++i) cycle();
    // The same wait as after the first round, so both counts are taken with the ragdolls back in
    // their pools.
    Run(12.f);
    EXPECT_EQ(pools.ItemInUseCount, inUse);
    EXPECT_EQ(Bodies(), bodies);
    EXPECT_EQ(Brains(), brains);
    EXPECT_TRUE(match->HitEntities.empty());
}

}  // namespace
}  // namespace content_test
