// What the townspeople put into the city's physics step: a walker far from the hero and off his
// screen walks on its capsule alone, its obstacle sensor off until the frame it comes near or
// into view, and is shot and blasted as any other; a fighter's side sensors are in the world only
// while it steers its way round what they report; a lying body's ragdoll bones are held together
// by its joints, never by pairs of one another, and still lie on the street and take the hits;
// a fighter's sight meets a lying body by its hips alone.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "NpcInCity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "npc/DummyNPCSensor.h"
#include "npc/NPCSensor.h"
#include "npc/NpcDistanceLevels.h"
#include "npc/RagdollMark.h"
#include "npc/SmartHumanoidCollisionTrigger.h"
#include "support/TestNames.h"
#include "weapons/Explosion.h"

namespace content_test {
namespace {

using engine::Collider;
using engine::Vector3;
using Game::Enemy::HumanoidNPC;
using Game::Enemy::SimpleHumanoidController;
using Game::Enemy::SmartHumanoidController;

constexpr Vector3 kNorth{0.f, 0.f, 1.f};
constexpr Vector3 kSouth{0.f, 0.f, -1.f};
/// A walker behind the hero's back, 60 m from him: far and off screen.
constexpr Vector3 kFarStart{2.f, 0.f, -40.f};
/// How far the walker goes along its street, metres.
constexpr float kWalk = 12.f;

class NpcFarWalker : public NpcInCity {
  public:
    using NpcInCity::Frame;
    using NpcInCity::kHeroAt;
    using NpcInCity::Place;
    using NpcInCity::player;
    using NpcInCity::PositionOf;
    using NpcInCity::rig;
    using NpcInCity::Run;
    using NpcInCity::StatusOf;

    /// A citizen walking south from kFarStart, far behind the hero, once it steps at the far rate.
    HumanoidNPC& FarWalker() {
        StandOnTheStreet(kHeroAt);
        HumanoidNPC& npc = Spawn(NpcKind::Citizen, kFarStart, kSouth);
        if (SimpleHumanoidController* brain = SimpleBrainOf(npc))
            brain->MoveToPoint(kFarStart + kSouth * kWalk);
        Run(0.5f);
        return npc;
    }
    static int FarRate() {
        const auto* levels = Game::Enemy::NpcDistanceLevels::TryInstance();
        return levels ? levels->Levels.FarStepEvery : 1;
    }
    static int RateOf(const HumanoidNPC& npc) { return npc.NPCAnimator->stepEvery(); }
    /// The walker's obstacle sensor is in the physics world and holds it.
    static bool Senses(const HumanoidNPC& npc) {
        const SimpleHumanoidController* brain = SimpleBrainOf(npc);
        const Game::Enemy::DummyNPCSensor* sensor = brain ? brain->ObstacleSensor.Get() : nullptr;
        const auto* volume = sensor ? sensor->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
        EXPECT_EQ(brain && brain->SensesObstacles(), volume && volume->inWorld());
        return volume && volume->inWorld();
    }
};

struct ComesNearCase {
    std::string name;
    /// What brings the far walker near the hero, into his view or into play.
    std::function<void(NpcFarWalker&, HumanoidNPC&)> happen;
    /// It still walks on its quiet brain afterwards (an alarm or a hit hands it the combat brain).
    bool staysQuiet;
    friend void PrintTo(const ComesNearCase& c, std::ostream* os) { *os << c.name; }
};

class NpcFarWalkerComesNear : public NpcFarWalker, public ::testing::WithParamInterface<ComesNearCase> {};

TEST_P(NpcFarWalkerComesNear, ItsObstacleSensorIsOffWhileFarAndBackTheFrameItComesNear) {
    HumanoidNPC& npc = FarWalker();
    ASSERT_GT(FarRate(), 1);
    ASSERT_EQ(RateOf(npc), FarRate());
    EXPECT_FALSE(Senses(npc)) << "far behind the hero it walks on its capsule alone";

    GetParam().happen(*this, npc);
    Frame();
    EXPECT_EQ(RateOf(npc), 1);
    if (GetParam().staysQuiet) {
        EXPECT_TRUE(Senses(npc)) << "its sensor is back in the frame it steps in full";
    } else {
        EXPECT_NE(SmartBrainOf(npc), nullptr) << "it fights or flees on its combat brain";
    }
}

INSTANTIATE_TEST_SUITE_P(
    City, NpcFarWalkerComesNear,
    ::testing::Values(
        ComesNearCase{"TheHeroComesWithinReach",
                      [](NpcFarWalker& self, HumanoidNPC& npc) {
                          self.Place(NpcFarWalker::PositionOf(npc) + Vector3{-2.f, 0.f, 10.f}, kNorth);
                      },
                      true},
        ComesNearCase{"ItComesIntoViewBeyondTheNearReach",
                      [](NpcFarWalker&, HumanoidNPC& npc) {
                          const auto* levels = Game::Enemy::NpcDistanceLevels::TryInstance();
                          ASSERT_NE(levels, nullptr);
                          npc.NPCRigidbody->SetPosition(NpcFarWalker::kHeroAt +
                                                        Vector3{2.f, 0.f, levels->Levels.NearDistance + 5.f});
                      },
                      true},
        ComesNearCase{"ItIsAlarmed", [](NpcFarWalker& self, HumanoidNPC& npc) { npc.OnAlarm(self.player); },
                      false},
        ComesNearCase{
            "ItIsHit",
            [](NpcFarWalker&, HumanoidNPC& npc) { NpcFarWalker::StatusOf(npc).OnHitEvent(nullptr); }, false}),
    testing_support::ByName());

TEST_F(NpcFarWalker, BackNearItsSensorHoldsItAtOnceBeforeWhatStandsInItsWay) {
    HumanoidNPC& npc = FarWalker();
    ASSERT_FALSE(Senses(npc));
    // A crate right in front of it, as the hero comes near.
    PlaceCrate(PositionOf(npc) + npc.transform().forward() * 0.9f);
    Place(PositionOf(npc) + Vector3{-2.f, 0.f, 10.f}, kNorth);
    Frame();
    ASSERT_TRUE(Senses(npc));
    Frame();
    Frame();
    const SimpleHumanoidController* brain = SimpleBrainOf(npc);
    ASSERT_NE(brain, nullptr);
    EXPECT_FALSE(brain->IsMoving()) << "it waits for the way to clear";
}

TEST_F(NpcFarWalker, ItWalksToItsPointOnItsCapsuleAloneAndStandsThere) {
    HumanoidNPC& npc = FarWalker();
    const SimpleHumanoidController* brain = SimpleBrainOf(npc);
    ASSERT_NE(brain, nullptr);
    bool sensedOnTheWay = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            sensedOnTheWay |= Senses(npc);
            return !brain->IsMoving();
        },
        20.f));
    Run(1.f);
    EXPECT_FALSE(sensedOnTheWay) << "far all the way, it never needed its sensor";
    const Vector3 movePoint = kFarStart + kSouth * kWalk;
    EXPECT_LT(FlatDistance(PositionOf(npc), movePoint), brain->StoppingDistance + 0.5f)
        << "it stands at its point";
    EXPECT_NEAR(PositionOf(npc).x, kFarStart.x, 0.5f) << "along its street";
    EXPECT_NEAR(PositionOf(npc).y, 0.f, 0.3f) << "on the ground";
}

struct FarHitCase {
    std::string name;
    /// Hits the walker; true when it did reach it.
    std::function<void(NpcFarWalker&, HumanoidNPC&)> hit;
    friend void PrintTo(const FarHitCase& c, std::ostream* os) { *os << c.name; }
};

class NpcFarWalkerIsHit : public NpcFarWalker, public ::testing::WithParamInterface<FarHitCase> {};

TEST_P(NpcFarWalkerIsHit, ItIsReachedAndHurtAsANearOneWouldBe) {
    HumanoidNPC& npc = FarWalker();
    ASSERT_EQ(RateOf(npc), FarRate());
    StatusOf(npc).Health.Setup(1000.f, 1000.f);
    GetParam().hit(*this, npc);
    EXPECT_LT(StatusOf(npc).Health.Current, 1000.f) << "it was hurt";
    Frame();
    EXPECT_EQ(RateOf(npc), 1) << "and acts at once";
}

INSTANTIATE_TEST_SUITE_P(
    City, NpcFarWalkerIsHit,
    ::testing::Values(
        FarHitCase{"ByAShot",
                   [](NpcFarWalker& self, HumanoidNPC& npc) {
                       // A shot along the street from 20 m behind it, at its chest.
                       const Vector3 chest = NpcFarWalker::PositionOf(npc) + Vector3{0.f, 1.2f, 0.f};
                       const Vector3 from = chest - kSouth * 20.f;
                       engine::RaycastHit hit;
                       ASSERT_TRUE(engine::Physics::Raycast(from, kSouth, hit, 30.f,
                                                            engine::Physics::kDefaultRaycastLayers,
                                                            engine::QueryTriggerInteraction::Ignore));
                       ASSERT_NE(hit.collider, nullptr);
                       auto* entity = hit.collider->GetComponentInParent<Game::Character::HitEntity>();
                       ASSERT_EQ(entity, &NpcFarWalker::StatusOf(npc))
                           << "the ray hits " << hit.collider->gameObject().name();
                       entity->OnHit(Game::Character::DamageType::Bullet, self.player, 20.f, hit.point,
                                     kSouth, 0.f);
                   }},
        FarHitCase{"ByABlast",
                   [](NpcFarWalker& self, HumanoidNPC& npc) {
                       engine::GameObject& blast = self.rig.world.CreateObject("Blast");
                       blast.transform().SetPosition(NpcFarWalker::PositionOf(npc) + Vector3{2.f, 0.5f, 0.f});
                       blast.AddComponent<Game::Weapons::Explosion>().Init(self.player, {});
                   }}),
    testing_support::ByName());

TEST_F(NpcFarWalker, ABlastHurtsAFightingTownspersonByHisBodyNotByTheSightReachingFarRoundHim) {
    StandOnTheStreet(kHeroAt);
    HumanoidNPC& npc = Spawn(NpcKind::Thug, kHeroAt + Vector3{0.f, 0.f, 8.f});
    npc.OnAlarm(player);
    Run(0.2f);
    ASSERT_NE(SmartBrainOf(npc), nullptr);
    StatusOf(npc).Health.Setup(1000.f, 1000.f);
    // Beyond the blast's reach of his body, well inside his sight.
    engine::GameObject& blast = rig.world.CreateObject("Blast");
    blast.transform().SetPosition(PositionOf(npc) + Vector3{12.f, 1.f, 0.f});
    auto& explosion = blast.AddComponent<Game::Weapons::Explosion>();
    explosion.ExplosionRange = 10.f;
    explosion.Init(player, {});
    EXPECT_FLOAT_EQ(StatusOf(npc).Health.Current, 1000.f);
}

/// The side sensors of `npc`'s combat brain in the physics world now.
int SideSensorsInWorld(const HumanoidNPC& npc) {
    const auto* brain = dynamic_cast<const Game::Enemy::SmartHumanoidController*>(npc.CurrentController());
    if (!brain) return -1;
    int inWorld = 0;
    for (const auto* side :
         brain->gameObject().GetComponentsInChildren<Game::Enemy::SmartHumanoidCollisionTrigger>(true))
        inWorld += side->GetComponent<Collider>()->inWorld();
    return inWorld;
}

TEST_F(NpcFarWalker, AFightersSideSensorsAreOnWhileItRunsItsWayAndOffWhileItStandsAndFights) {
    StandOnTheStreet(kHeroAt);
    HumanoidNPC& npc = Spawn(NpcKind::Thug, kHeroAt + Vector3{0.f, 0.f, 14.f});
    Run(0.3f);
    EXPECT_EQ(SideSensorsInWorld(npc), -1) << "a quiet walker has none";
    npc.OnAlarm(player);
    const SmartHumanoidController* brain = SmartBrainOf(npc);
    ASSERT_NE(brain, nullptr);
    ASSERT_TRUE(RunUntil([&] { return brain->AvoidsObstacles(); }, 5.f)) << "it never set off for the hero";
    Frame();
    EXPECT_EQ(SideSensorsInWorld(npc), 3) << "on its way all three sides feel what stands there";
    // Come to the hero, it fights where it stands.
    EXPECT_TRUE(RunUntil([&] { return !brain->AvoidsObstacles() && SideSensorsInWorld(npc) == 0; }, 10.f))
        << "fighting, it steers round nothing and its sensors are out of the world";
}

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

/// Bones of `ragdoll` that pair now with the collider of `sight`.
std::vector<std::string> BonesPairedWith(engine::World& world, const engine::GameObject& ragdoll,
                                         const Collider& sight) {
    auto colliderOf = [](const btBroadphaseProxy* proxy) {
        return Collider::FromBullet(static_cast<const btCollisionObject*>(proxy->m_clientObject), 0);
    };
    btBroadphasePairArray& pairs =
        engine::PhysicsWorld::Of(world).dynamicsWorld().getPairCache()->getOverlappingPairArray();
    std::vector<std::string> bones;
    for (int i = 0; i < pairs.size(); ++i) {
        const Collider* a = colliderOf(pairs[i].m_pProxy0);
        const Collider* b = colliderOf(pairs[i].m_pProxy1);
        if (b == &sight) std::swap(a, b);
        if (a == &sight && b && b->transform().IsChildOf(ragdoll.transform()))
            bones.push_back(b->gameObject().name());
    }
    return bones;
}

TEST_P(NpcLyingBody, AFightersSightMeetsItByItsHipsAlone) {
    HumanoidNPC& body = FaceAnNpc(NpcKind::Citizen, 6.f);
    HumanoidNPC& fighter = Spawn(NpcKind::Thug, PositionOf(body) + Vector3{3.f, 0.f, 0.f});
    fighter.OnAlarm(player);
    Run(0.2f);
    const SmartHumanoidController* brain = SmartBrainOf(fighter);
    ASSERT_NE(brain, nullptr);
    const auto* sensor = brain->gameObject().GetComponentInChildren<Game::Enemy::NPCSensor>(true);
    ASSERT_NE(sensor, nullptr);
    const Collider* sight = sensor->GetComponent<Collider>();
    ASSERT_NE(sight, nullptr);

    StatusOf(body).ReplaceOnRagdoll(GetParam().canWakeUp);
    engine::GameObject* ragdoll = StatusOf(body).CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    Run(0.5f);
    EXPECT_EQ(BonesPairedWith(rig.world, *ragdoll, *sight), std::vector<std::string>{"hips"})
        << "eleven limbs in a sight sphere are one body to the brain";
}

INSTANTIATE_TEST_SUITE_P(City, NpcLyingBody,
                         ::testing::Values(LyingCase{"KnockedDown", true}, LyingCase{"Dead", false}),
                         testing_support::ByName());

}  // namespace
}  // namespace content_test
