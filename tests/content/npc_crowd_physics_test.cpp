// What the townspeople put into the city's physics step: a lying body's ragdoll bones are held
// together by its joints, never by pairs of one another, and still lie on the street and take
// the hits.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "NpcInCity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "npc/RagdollMark.h"
#include "support/TestNames.h"

namespace content_test {
namespace {

using engine::Collider;
using engine::Vector3;

/// Pairs in the broadphase now whose two ends are both bones of `ragdoll`.
int PairsWithinRagdoll(engine::World& world, const engine::GameObject& ragdoll) {
    auto boneOf = [&ragdoll](const btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* collider = Collider::FromBullet(object, 0);
        return collider && !collider->isTrigger() &&
               collider->GetComponentInParent<Game::Enemy::RagdollMark>() &&
               collider->transform().IsChildOf(ragdoll.transform());
    };
    btBroadphasePairArray& pairs =
        engine::PhysicsWorld::Of(world).dynamicsWorld().getPairCache()->getOverlappingPairArray();
    int within = 0;
    for (int i = 0; i < pairs.size(); ++i) within += boneOf(pairs[i].m_pProxy0) && boneOf(pairs[i].m_pProxy1);
    return within;
}

struct LyingCase {
    std::string name;
    /// Knocked down (gets up later) or dead.
    bool canWakeUp;
    friend void PrintTo(const LyingCase& c, std::ostream* os) { *os << c.name; }
};

class NpcLyingBody : public NpcInCity, public ::testing::WithParamInterface<LyingCase> {};

TEST_P(NpcLyingBody, ItsBonesNeverPairWithEachOtherYetItLiesOnTheStreetAndIsHit) {
    HumanoidNPC& npc = FaceAnNpc(NpcKind::Thug, 6.f);
    StatusOf(npc).ReplaceOnRagdoll(GetParam().canWakeUp);
    engine::GameObject* ragdoll = StatusOf(npc).CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    engine::Transform* hips = StatusOf(npc).GetRagdollHips();
    ASSERT_NE(hips, nullptr);

    // Falling, the limbs fold over one another; lying, they rest side by side.
    for (int step = 0; step < 50; ++step) {
        Frame();
        ASSERT_EQ(PairsWithinRagdoll(rig.world, *ragdoll), 0) << "at step " << step;
    }
    EXPECT_GT(hips->position().y, 0.f) << "it lies on the street, not under it";
    EXPECT_LT(hips->position().y, 0.6f) << "it fell";

    // The hero's shots still reach the lying body's bones.
    engine::RaycastHit hit;
    const Vector3 above = hips->position() + Vector3{0.f, 3.f, 0.f};
    ASSERT_TRUE(engine::Physics::Raycast(above, {0.f, -1.f, 0.f}, hit, 5.f,
                                         engine::Physics::kDefaultRaycastLayers,
                                         engine::QueryTriggerInteraction::Ignore));
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_TRUE(hit.collider->transform().IsChildOf(ragdoll->transform()))
        << "a ray from above hits " << hit.collider->gameObject().name();
}

INSTANTIATE_TEST_SUITE_P(City, NpcLyingBody,
                         ::testing::Values(LyingCase{"KnockedDown", true}, LyingCase{"Dead", false}),
                         testing_support::ByName());

}  // namespace
}  // namespace content_test
