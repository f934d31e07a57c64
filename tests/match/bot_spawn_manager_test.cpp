// The bot spawner: where a bot may appear around the player, which body and weapon set its level
// draws, that each spawned body carries the set chosen for it, and the match's list of live bots.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/PoolManager.h"
#include "core/SectorManager.h"
#include "engine/scene/GameObject.h"
#include "match/BotSpawnManager.h"
#include "match/GameplayFlowManager.h"
#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/NpcLinks.h"
#include "npc/NpcServices.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "player/Player.h"
#include "support/GameScene.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;
using Game::Enemy::BaseControllerNPC;
using Game::Enemy::BaseNPC;
using Game::Enemy::NPCControllerType;
using Game::Enemy::SpecificNPCLinks;
using Game::Enemy::WeaponForSmartHumanoidNPC;
using Game::GlobalComponent::BotSpawnManager;
using Game::GlobalComponent::GameplayFlowManager;
using testing_support::TestWorld;

namespace {

/// A bot body that notes the weapon set its links hold when it takes the bot brain, which is
/// when a real brain arms itself; as a real body, a switch to the kind it has changes nothing.
class ArmingBody : public BaseNPC {
  public:
    // Points at the set itself, so tests can compare it with an entry of the spawner's Weapons by
    // address. It is null until the body takes the bot brain, or if it had no links then.
    const WeaponForSmartHumanoidNPC* armedWith = nullptr;
    int botSwitches = 0;
    BaseControllerNPC* ChangeController(NPCControllerType type, BaseControllerNPC*& controller) override {
        controller = nullptr;
        // Asking for the kind the body already has returns before anything is noted. A reused body
        // that was still on the bot brain would keep the old set here, which is what the reuse
        // test would catch.
        if (type == currentControllerType) return nullptr;
        currentControllerType = type;
        if (type == NPCControllerType::Bot) {
            ++botSwitches;
            // Read at the moment of the switch, so the spawner must write UsingWeapons before it
            // changes the brain; a set written later would not be seen.
            armedWith = SpecificNpcLinks ? SpecificNpcLinks->UsingWeapons.Get() : nullptr;
        }
        return nullptr;
    }
    // Forwards to the overload above, so a switch is noted whichever of the two the caller uses.
    void ChangeController(NPCControllerType type) override {
        BaseControllerNPC* unused = nullptr;
        ChangeController(type, unused);
    }
};

/// A match scene: one 1000 m sector round the origin, the player at the origin, the match's
/// manager, and a spawner with `models` bodies and `sets` weapon sets, all pooled.
struct BotSpawnTest : ::testing::Test {
    testing_support::GameScene scene;
    TestWorld* world = &scene.world;
    PoolManager* pool = nullptr;
    Game::Character::Player* player = nullptr;
    GameplayFlowManager* match = nullptr;
    BotSpawnManager* spawner = nullptr;

    // Only builds the objects. The spawner starts with the first world step, which leaves room for
    // Wire and Start to fill it in before then.
    BotSpawnTest() {
        const npc_test::NpcServices made = npc_test::BuildNpcServices(*world);
        pool = made.pool;
        player = made.player;
        auto& sectors = world->CreateObject("Sectors").AddComponent<Game::GlobalComponent::SectorManager>();
        sectors.SectorSize = 1000.f;
        sectors.SectorLineCount = 1;
        // The sectors are centred on the player, who stands at the origin, so the 50 m positions
        // used below lie well inside the single 1000 m sector.
        sectors.dynamicWorldCenter = player->transform();
        match = &world->CreateObject("Match").AddComponent<GameplayFlowManager>();
        spawner = &world->CreateObject("Spawner").AddComponent<BotSpawnManager>();
    }

    // Call before Start. Templates and sets are added in index order, and that order is their
    // strength: a low level draws from the front of the list, a high one from the back.
    void Wire(int models, int sets) {
        for (int i = 0; i < models; ++i) {
            GameObject& body = world->CreateTemplate("Bot" + std::to_string(i), [](GameObject& root) {
                auto& links = root.AddComponent<SpecificNPCLinks>();
                auto& npc = root.AddComponent<ArmingBody>();
                npc.SpecificNpcLinks = links;
                npc.StatusNpc = root.AddComponent<Game::Enemy::BaseStatusNPC>();
            });
            pool->InitPoolingPrefab(body, 1);
            spawner->BotTemplates.emplace_back(body);
        }
        for (int i = 0; i < sets; ++i) {
            GameObject& set = world->CreateTemplate("Set" + std::to_string(i), [](GameObject& root) {
                root.AddComponent<WeaponForSmartHumanoidNPC>();
            });
            spawner->Weapons.emplace_back(set.GetComponent<WeaponForSmartHumanoidNPC>());
        }
    }
    /// Gives the spawn positions and lets the spawner start.
    void Start(std::vector<Vector3> positions) {
        // The positions have to be in place before the step, because that step is the one that
        // starts the spawner.
        spawner->RespawnersPositions = std::move(positions);
        world->Step(1);
    }
    // Relies on the spawner adding new bots at the end of the match's list; gives null when the
    // list is empty.
    GameObject* LastBot() const {
        return match->HitEntities.empty() ? nullptr : &match->HitEntities.back()->gameObject();
    }
};

struct RangeRow {
    std::string name;
    int level, count;
    bool models;
    // `first` is included and `last` is not: 11 and 12 with twelve sets means index 11 alone, as
    // there is no set 12.
    int first, last;
};

class LevelRange : public ::testing::TestWithParam<RangeRow> {};

TEST_P(LevelRange, DrawsFromTheLevelsIndexRange) {
    const RangeRow& row = GetParam();
    // Start at -1, which no row expects, so a range function that leaves an output unwritten
    // fails.
    int first = -1, last = -1;
    if (row.models)
        BotSpawnManager::ModelRange(row.level, row.count, first, last);
    else
        BotSpawnManager::WeaponRange(row.level, row.count, first, last);
    EXPECT_EQ(first, row.first);
    EXPECT_EQ(last, row.last);
}

// Levels past the end of the list stay on its last entry: with ten models, level 9 and level 20
// both give 9 to 10, which is index 9 only. At level 0 twelve sets give 0 to 4, so one of the four
// weakest is drawn.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRange,
                         ::testing::Values(RangeRow{"Level0TenModels", 0, 10, true, 0, 3},
                                           RangeRow{"Level0TwelveSets", 0, 12, false, 0, 4},
                                           RangeRow{"Level9TenModels", 9, 10, true, 9, 10},
                                           RangeRow{"Level9TwelveSets", 9, 12, false, 8, 12},
                                           RangeRow{"Level20TenModels", 20, 10, true, 9, 10},
                                           RangeRow{"Level20TwelveSets", 20, 12, false, 11, 12}),
                         [](const ::testing::TestParamInfo<RangeRow>& info) { return info.param.name; });

TEST_F(BotSpawnTest, ASpawnedBotIsOnTheBotBrainAndListedInTheMatch) {
    Wire(1, 1);
    Start({{50.f, 0.f, 0.f}});
    ASSERT_TRUE(spawner->SpawnCall(0));
    ASSERT_EQ(match->HitEntities.size(), 1u);
    GameObject* bot = LastBot();
    auto* body = bot->GetComponent<ArmingBody>();
    EXPECT_EQ(body->QuietControllerType, NPCControllerType::Bot);
    // Exactly one switch, so the body was armed once for this spawn.
    EXPECT_EQ(body->botSwitches, 1);
    EXPECT_EQ(bot->transform().position(), Vector3(50.f, 0.f, 0.f));
}

TEST_F(BotSpawnTest, AReusedBotCarriesTheWeaponsChosenForItThisTime) {
    Wire(1, 12);
    // No candidate positions are needed, as the test calls Spawn with a place and level of its own
    // and skips the choice SpawnCall makes.
    Start({});
    // Level 20 with twelve sets gives the range 11 to 12, so the draw has one possible result and
    // the test does not depend on chance.
    spawner->Spawn({50.f, 0.f, 0.f}, 20);  // the strongest set, always
    GameObject* first = LastBot();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<ArmingBody>()->armedWith, spawner->Weapons[11].Get());
    ASSERT_TRUE(pool->ReturnToPool(first));

    spawner->Spawn({60.f, 0.f, 0.f}, -10);  // the weakest set, always
    GameObject* again = LastBot();
    // Without the same body coming back, the weapon check below would say nothing about reuse.
    ASSERT_EQ(again, first) << "the pool hands out the same body";
    EXPECT_EQ(again->GetComponent<ArmingBody>()->armedWith, spawner->Weapons[0].Get());
    const auto* templateLinks = spawner->BotTemplates[0]->GetComponent<SpecificNPCLinks>();
    EXPECT_EQ(templateLinks->UsingWeapons.Get(), nullptr) << "the template is never written";
}

TEST_F(BotSpawnTest, NeverUsesAPositionTwiceInThreeSpawns) {
    Wire(1, 1);
    // Six bots are alive at once here. The raised pool limit keeps the pool from being the one
    // that refuses a spawn.
    pool->GetConfig(*spawner->BotTemplates[0])->MaximumCount = 20;
    // With the last two positions barred, three candidates leave exactly one free each time, so
    // every later spawn must come back to the oldest.
    Start({{50.f, 0.f, 0.f}, {0.f, 0.f, 50.f}, {-50.f, 0.f, 0.f}});
    std::vector<Vector3> used;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(spawner->SpawnCall(0));
        used.push_back(LastBot()->transform().position());
    }
    for (std::size_t i = 2; i < used.size(); ++i) {
        EXPECT_NE(used[i], used[i - 1]);
        EXPECT_NE(used[i], used[i - 2]);
    }
}

// The first two spawns use both positions, and both are still barred at the third. It returns
// false and adds nothing to the list, and does not fall back on a recent place.
TEST_F(BotSpawnTest, TwoCandidatesLeaveTheThirdSpawnWithout) {
    Wire(1, 1);
    Start({{50.f, 0.f, 0.f}, {0.f, 0.f, 50.f}});
    EXPECT_TRUE(spawner->SpawnCall(0));
    EXPECT_TRUE(spawner->SpawnCall(0));
    EXPECT_FALSE(spawner->SpawnCall(0));
    EXPECT_EQ(match->HitEntities.size(), 2u);
}

TEST_F(BotSpawnTest, APositionExactlyAtTheMinimumDistanceIsRefused) {
    Wire(1, 1);
    // One candidate is exactly 40 m from the player and the other only 12 m, so a bot needs
    // strictly more than 40 m. Together with the next test, at 40.01 m, this fixes the limit from
    // both sides.
    Start({{40.f, 0.f, 0.f}, {0.f, 0.f, -12.f}});
    EXPECT_FALSE(spawner->SpawnCall(0));
}

TEST_F(BotSpawnTest, APositionJustBeyondTheMinimumDistanceIsTaken) {
    Wire(1, 1);
    Start({{40.01f, 0.f, 0.f}});
    EXPECT_TRUE(spawner->SpawnCall(0));
}

TEST_F(BotSpawnTest, StopsAtTheMostLiveBots) {
    Wire(1, 1);
    pool->GetConfig(*spawner->BotTemplates[0])->MaximumCount = 20;
    spawner->MaxBotSpawnValue = 2;
    // Four positions leave two free at the third call, so the refusal comes from MaxBotSpawnValue
    // and not from a lack of places.
    Start({{50.f, 0.f, 0.f}, {0.f, 0.f, 50.f}, {-50.f, 0.f, 0.f}, {0.f, 0.f, -50.f}});
    EXPECT_TRUE(spawner->SpawnCall(0));
    EXPECT_TRUE(spawner->SpawnCall(0));
    EXPECT_FALSE(spawner->SpawnCall(0));
}

TEST_F(BotSpawnTest, ADeadBotWaitingForItsPoolCountsTowardTheMostAndAGoneOneDoesNot) {
    Wire(1, 1);
    pool->GetConfig(*spawner->BotTemplates[0])->MaximumCount = 20;
    spawner->MaxBotSpawnValue = 2;
    Start({{50.f, 0.f, 0.f}, {0.f, 0.f, 50.f}, {-50.f, 0.f, 0.f}, {0.f, 0.f, -50.f}});
    ASSERT_TRUE(spawner->SpawnCall(0));
    ASSERT_TRUE(spawner->SpawnCall(0));
    // This test body goes back to its pool the moment it dies; a street body lies dead a while
    // first, which is this: dead, and still out of the pool.
    match->HitEntities[0]->Dead = true;
    EXPECT_FALSE(spawner->SpawnCall(0)) << "a dead bot still in the street is one of the most";

    // The object is gone only after the step. Its entry then stays in the list but is empty, so
    // the live count cannot simply be the size of the list.
    world->Destroy(match->HitEntities[1]->gameObject());
    world->Step(1);
    ASSERT_FALSE(match->HitEntities[1]);
    EXPECT_TRUE(spawner->SpawnCall(0)) << "a bot whose object is gone is not";
    // The three entries are the dead bot, the empty one and the new bot; only the first and last
    // count toward the limit of 2.
    EXPECT_EQ(match->HitEntities.size(), 3u) << "spawning leaves the list's other entries as they were";
}

TEST_F(BotSpawnTest, AReturnedBotLeavesTheListOnceAndAStrangerLogsError) {
    Wire(1, 1);
    pool->GetConfig(*spawner->BotTemplates[0])->MaximumCount = 20;
    Start({});
    testing_support::LogCapture log;
    // Reused bodies: every take registers its return once, never piling up over the takes.
    for (int i = 0; i < 5; ++i) {
        spawner->Spawn({50.f + float(i), 0.f, 0.f}, 0);
        ASSERT_EQ(match->HitEntities.size(), 1u);
        // The return itself takes the bot off the match's list at once, with no world step in
        // between.
        ASSERT_TRUE(pool->ReturnToPool(LastBot()));
        EXPECT_TRUE(match->HitEntities.empty());
    }
    // If each take registered another return, the second call would come for a bot no longer
    // listed and log an error, as the stranger does below.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    spawner->Spawn({50.f, 0.f, 0.f}, 0);
    // The player is a HitEntity too, but was not put on the match's list.
    Game::Character::HitEntity* stranger = player;
    spawner->ReturnedToPool(stranger);
    EXPECT_TRUE(log.Contains("error"));
    EXPECT_EQ(match->HitEntities.size(), 1u) << "nothing changes";
}

TEST_F(BotSpawnTest, WithoutTemplatesOrWeaponSetsNothingSpawns) {
    Wire(1, 0);
    Start({{50.f, 0.f, 0.f}});
    // Made after Start, so the one error counted belongs to the direct Spawn call. The body
    // template and the position are sound; only the weapon sets are lacking.
    testing_support::LogCapture log;
    spawner->Spawn({50.f, 0.f, 0.f}, 0);
    EXPECT_TRUE(match->HitEntities.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
