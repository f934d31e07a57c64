// A blast throws the hero's ragdoll about: every simulated bone is marked as a ragdoll part, so
// its heavy bones are pushed away while the light ones only follow through their joints.
#include <gtest/gtest.h>

#include "content/character/HumanoidModel.h"
#include "content/character/Ragdoll.h"
#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "npc/RagdollMark.h"
#include "support/TestWorld.h"
#include "weapons/Explosion.h"

namespace ragdoll_blast_test {
namespace {

TEST(RagdollBlast, EveryBoneIsMarkedAndTheHeavyOnesAreThrownAway) {
    testing_support::TestWorld world;
    content::BuildPools(world);
    engine::GameObject& ragdollTemplate = content::CreateHeroRagdollTemplate(world, content::HumanoidLook{});
    engine::GameObject& ragdoll = world.Instantiate(ragdollTemplate, {3.f, 0.f, 0.f});
    for (auto* body : ragdoll.GetComponentsInChildren<engine::Rigidbody>()) body->SetUseGravity(false);
    const auto bodies = ragdoll.GetComponentsInChildren<engine::Rigidbody>();
    ASSERT_EQ(bodies.size(), content::RagdollParts().size());

    engine::GameObject& blast = world.CreateObject("Blast");
    blast.AddComponent<Game::Weapons::Explosion>().Init(nullptr, {});

    for (const engine::Rigidbody* body : bodies) {
        SCOPED_TRACE(body->gameObject().name());
        EXPECT_NE(body->gameObject().GetComponent<Game::Enemy::RagdollMark>(), nullptr);
        if (body->mass() >= Game::Weapons::Explosion::MinMassToBeExploded)
            EXPECT_GT(body->velocity().x, 0.f);
        else
            EXPECT_EQ(body->velocity(), engine::Vector3(0.f));
    }
}

}  // namespace
}  // namespace ragdoll_blast_test
