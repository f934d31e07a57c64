/*
 * Exercises the drowning and the wake-up of a ragdoll without an NPC around them: a single box
 * with a rigid body serves as the hips. Drowning is bound to the hips and a water height and then
 * steers the body as the world steps. A wake-up is bound with Init to a hidden entity and the
 * health it is to get back, watches the hips until they lie still, then hands the body back and
 * lets go of it. The wake-up needs Init before the stepping starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "character/HitEntity.h"
#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "npc/RagdollDrowning.h"
#include "npc/RagdollWakeUper.h"
#include "quests/GameEventManager.h"
#include "support/TestWorld.h"

using namespace Game::Character;
using engine::GameObject;
using engine::Vector3;
using Game::Enemy::RagdollDrowning;
using Game::Enemy::RagdollState;
using Game::Enemy::RagdollWakeUper;
using testing_support::TestWorld;

namespace {

/// A ground with its top at y = 0, a pool, the event hub, and a loose "hips" bone.
struct RagdollTest : ::testing::Test {
    // The order matters: the pools and the event hub are both built from the world, so it has to
    // be declared first.
    TestWorld world;
    PoolManager& pool = content::BuildPools(world);
    Game::GlobalComponent::Qwest::GameEventManager& events =
        world.CreateObject("Events").AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();

    // A box 1 m high centred at -0.5 has its top at 0, which is the height a body that got up is
    // checked against.
    RagdollTest() {
        GameObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0.f, -0.5f, 0.f});
        ground.AddComponent<engine::BoxCollider>().SetSize({100.f, 1.f, 100.f});
    }

    engine::Rigidbody& Hips(Vector3 at) {
        GameObject& hips = world.CreateObject("hips");
        hips.transform().SetPosition(at);
        hips.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        auto& body = hips.AddComponent<engine::Rigidbody>();
        body.SetMass(10.f);
        return body;
    }
};

TEST_F(RagdollTest, ADrowningRagdollSettlesJustBelowTheWaterHeightAndDriftsSlowly) {
    engine::Rigidbody& hips = Hips({0.f, 6.f, 0.f});
    auto& drowning = hips.gameObject().AddComponent<RagdollDrowning>();
    drowning.Init(&hips.transform(), 3.f);
    ASSERT_TRUE(drowning.IsInit());
    hips.SetVelocity({5.f, 0.f, -4.f});
    // One step is enough for the sideways speeds of 5 and -4 to be cut down to the clamp.
    world.Step(1);
    Vector3 v = hips.velocity();
    EXPECT_LE(std::abs(v.x), RagdollDrowning::ClampVelocity + 1e-4f);
    EXPECT_LE(std::abs(v.z), RagdollDrowning::ClampVelocity + 1e-4f);

    world.RunFor(6.f);
    float y = hips.transform().position().y;
    EXPECT_LT(y, 3.f) << "below the water height";
    // Together with the check above, the hips must end within half a metre below the water height
    // of 3, having dropped in from 6.
    EXPECT_GT(y, 2.5f) << "held there instead of sinking to the bottom";

    hips.gameObject().SetActive(false);
    EXPECT_FALSE(drowning.IsInit()) << "switching it off ends it";
}

TEST_F(RagdollTest, AWakeUpCarriesTheBodysValuesAndHandsThemBackWhenTheHipsLieStill) {
    GameObject& wakeTemplate =
        world.CreateTemplate("WakeUper", [](GameObject& root) { root.AddComponent<RagdollWakeUper>(); });
    GameObject& npc = world.CreateObject("Npc");
    HitEntity& entity = npc.AddComponent<HitEntity>();
    entity.Initialization(true);
    npc.SetActive(false);
    engine::Rigidbody& hips = Hips({2.f, 1.f, 3.f});
    auto* wakeUper = pool.GetFromPool<RagdollWakeUper>(wakeTemplate);
    ASSERT_NE(wakeUper, nullptr);
    wakeUper->transform().SetParent(&hips.transform());
    Defence defence;
    defence.Init(10);
    defence.SetValue(DamageType::Bullet, 0.25f);
    // The third argument is the health the body will have when it stands up: 30 of 100, not what
    // the entity holds now.
    wakeUper->Init(npc, 100.f, 30.f, defence, Faction::Mafia);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    EXPECT_EQ(wakeUper->MainObject(), &npc);

    world.RunFor(0.5f);
    EXPECT_FALSE(npc.activeSelf()) << "falling";
    world.RunFor(3.f);

    EXPECT_TRUE(npc.activeSelf());
    EXPECT_FLOAT_EQ(entity.Health.Current, 30.f);
    // The hips come to rest above the ground, but the body must be put on the ground itself.
    EXPECT_NEAR(npc.transform().position().y, 0.f, 0.01f);
    EXPECT_NEAR(npc.transform().position().x, 2.f, 0.1f);
    EXPECT_EQ(wakeUper->MainObject(), nullptr);
    EXPECT_EQ(pool.GetConfig(wakeTemplate)->ItemsInUse(), 0);
}

TEST_F(RagdollTest, ADeadBodysRagdollNeverWakesAndItsDeathIsAnnouncedOnHandBack) {
    GameObject& npc = world.CreateObject("Npc");
    HitEntity& entity = npc.AddComponent<HitEntity>();
    entity.Initialization(true);
    npc.SetActive(false);
    // Half the height of the 0.3 m box, so the hips rest on the ground from the start and nothing
    // but the death keeps the body down.
    engine::Rigidbody& hips = Hips({0.f, 0.15f, 0.f});
    auto& wakeUper = hips.gameObject().CreateChild("WakeUp").AddComponent<RagdollWakeUper>();
    wakeUper.Init(npc, 100.f, 10.f, Defence(), Faction::Gang);
    entity.Dead = true;
    world.RunFor(3.f);
    EXPECT_FALSE(npc.activeSelf()) << "a dead body does not get up";

    // Taken back so that the death seen below can only come from the hand-back itself.
    entity.Dead = false;
    wakeUper.DeInitRagdoll(true, true);
    EXPECT_TRUE(entity.IsDead());
    EXPECT_FALSE(npc.activeSelf());
    EXPECT_EQ(wakeUper.MainObject(), nullptr);
    wakeUper.DeInitRagdoll(false, false);  // nothing left to hand back
    EXPECT_FALSE(npc.activeSelf());
}

}  // namespace
