// Deaths that go wrong at the edges: a blow that kills while it knocks down, and a ragdoll pool
// that has nothing left to give.
#include <gtest/gtest.h>

#include "RagdollFixture.h"
#include "engine/physics/Contact.h"
#include "npc/EntityManager.h"
#include "support/LogCapture.h"

namespace ragdoll_fixture {
namespace {

using Game::Character::Extras::EntityManager;

/// A blow from a car along the NPC's facing at `speed`, as the physics reports it.
engine::Contact CarBlow(engine::Collider& car, float speed) {
    engine::Contact contact;
    contact.collider = &car;
    contact.relativeVelocity = {0.f, 0.f, -speed};
    contact.contacts.push_back({{0.f, 1.f, 0.5f}, {0.f, 0.f, -1.f}, 0.f, nullptr, &car});
    return contact;
}

struct NpcDeathTest : RagdollCycleTest {
    engine::BoxCollider& car = world.CreateObject("Car").AddComponent<engine::BoxCollider>();
    GameObject* npcPrefab = nullptr;

    /// An NPC taken from its pool, as the game's are: its death sends it back there.
    HumanoidStatusNPC& PooledNpc() {
        GameObject& npcTemplate = world.CreateTemplate("PooledNpc", [this](GameObject& go) {
            GameObject& model = go.CreateChild("Model");
            content::BuildHumanoidModel(model);
            auto& status = go.AddComponent<HumanoidStatusNPC>();
            status.Ragdoll = ragdollTemplate;
            status.RagdollWakeUper = wakeUperTemplate;
            status.Faction = Game::Character::Faction::Gang;
            auto& body = go.AddComponent<Game::Enemy::BaseNPC>();
            body.RootModel = model;
            body.QuietControllerType = Game::Enemy::NPCControllerType::None;  // no brain needed here
        });
        pool.InitPoolingPrefab(npcTemplate, 1);
        npcPrefab = &npcTemplate;
        return *pool.GetFromPool<HumanoidStatusNPC>(npcTemplate);
    }
};

TEST_F(NpcDeathTest, AKillingBlowLaysTheBodyInOneRagdollOnly) {
    HumanoidStatusNPC& npc = PooledNpc();
    npc.Health.Setup(5.f, 100.f);
    world.Step(1);

    npc.OnContactEnter(CarBlow(car, 20.f));

    EXPECT_TRUE(npc.IsDead());
    EXPECT_EQ(InUse(ragdollTemplate), 1) << "the death's ragdoll, and no second one for the knock-down";
}

TEST_F(NpcDeathTest, WithNoRagdollLeftTheDeathStillCountsAndTheBodyIsGone) {
    pool.InitPoolingPrefab(ragdollTemplate, 0);
    pool.GetConfig(ragdollTemplate)->MaximumCount = 0;
    HumanoidStatusNPC& npc = PooledNpc();
    world.Step(1);
    testing_support::LogCapture log;

    npc.OnHit(Game::Character::DamageType::Bullet, nullptr, 500.f, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}, 0.f);

    EXPECT_TRUE(npc.IsDead());
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(npc)) << "the kill is counted";
    EXPECT_FALSE(EntityManager::Instance().IsRegistered(npc));
    EXPECT_TRUE(log.Contains("not inited")) << "the missing ragdoll is logged";
}

TEST_F(NpcDeathTest, ARagdollTakenBackWhileItsBodyWaitsToGetUpTakesTheBodyWithIt) {
    HumanoidStatusNPC& npc = PooledNpc();
    world.Step(1);
    npc.ReplaceOnRagdoll(true);
    GameObject* ragdoll = npc.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_NE(npc.CurrentWakeUper(), nullptr);

    // What a body sunk out of the player's sight gets: its ragdoll goes back to the pool.
    pool.ReturnToPool(ragdoll);

    EXPECT_EQ(InUse(*npcPrefab), 0) << "the hidden body went back to its pool too";
    EXPECT_EQ(InUse(wakeUperTemplate), 0);
    EXPECT_TRUE(EntityManager::Instance().LivingRagdolls().empty());
}

}  // namespace
}  // namespace ragdoll_fixture
