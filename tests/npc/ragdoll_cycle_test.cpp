// The knock-down cycle of an NPC: the ragdoll takes the body's place with the blow's speed,
// lies until still, blends into a get-up clip and hands the body back with the health it kept;
// a dead body's ragdoll lies until its pool takes it back.
#include <cmath>

#include "RagdollFixture.h"
#include "npc/EntityManager.h"
#include "npc/RagdollDrowning.h"
#include "support/TestNames.h"

namespace ragdoll_cycle_test {
namespace {

using namespace ragdoll_fixture;
using Game::Character::Extras::EntityManager;

// One knock-down case. The damage and direction go onto the body before the fall; the start
// velocity and last damage are what must come out of it.
struct Blow {
    const char* name;
    float damage;
    Vector3 direction;
    // Expected speed of the bones: in these rows it is the capped damage divided by 5, along the
    // direction. A blow of 50 counts as 30 and gives 6; a blow of 20 gives 4.
    Vector3 startVelocity;
    // What LastDamage must read afterwards: the cap is written back to the body, so 50 becomes 30
    // while 20 stays.
    float lastDamage;
};

class RagdollStartTest : public RagdollCycleTest, public ::testing::WithParamInterface<Blow> {};

TEST_P(RagdollStartTest, EveryBoneStartsWithTheBlowsCappedSpeed) {
    HumanoidStatusNPC& npc = Npc({1.f, 0.f, 2.f});
    npc.LastDamage = GetParam().damage;
    npc.LastHitVector = GetParam().direction;

    // No step runs between this call and the checks, because a step would let the simulation
    // change the speeds and the pose that the ragdoll was given.
    GameObject* ragdoll = npc.ReplaceOnRagdollObject(true);

    ASSERT_NE(ragdoll, nullptr);
    EXPECT_FALSE(npc.gameObject().activeSelf()) << "the animated body is hidden";
    EXPECT_TRUE(ragdoll->activeSelf());
    // With no parent, the ragdoll cannot be switched off along with the hidden body.
    EXPECT_EQ(ragdoll->transform().parent(), nullptr) << "detached";
    EXPECT_FLOAT_EQ(npc.LastDamage, GetParam().lastDamage);
    const auto bodies = ragdoll->GetComponentsInChildren<engine::Rigidbody>();
    // The count is asserted first, since the loop below would pass without checking anything if no
    // rigid body were found.
    ASSERT_EQ(bodies.size(), content::RagdollParts().size());
    for (const engine::Rigidbody* body : bodies) {
        SCOPED_TRACE(body->gameObject().name());
        // The length of the difference is compared, so a right speed in the wrong direction fails
        // too.
        EXPECT_NEAR(glm::length(body->velocity() - GetParam().startVelocity), 0.f, 1e-4f);
        EXPECT_EQ(body->gameObject().layer(), engine::LayerMask::NameToLayer("SmallDynamic"));
    }
    // Posed like the model: the hips lie where the model's hips stand.
    EXPECT_NEAR(glm::length(npc.GetRagdollHips()->position() - Vector3(1.f, 0.92f, 2.f)), 0.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Blows, RagdollStartTest,
    ::testing::Values(Blow{"HardBlowIsCappedAtThirty", 50.f, {0.f, 0.f, 1.f}, {0.f, 0.f, 6.f}, 30.f},
                      Blow{"LightBlowKeepsItsDamage", 20.f, {1.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, 20.f},
                      Blow{"NoBlowNoSpeed", 0.f, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 0.f}),
    testing_support::ByName());

// Both refusals return null, but they leave the body differently: one is already down, the other
// must not be hidden at all, as nothing would take its place.
TEST_F(RagdollCycleTest, AKnockDownNeedsATemplateAndHappensOnceAtATime) {
    HumanoidStatusNPC& npc = Npc();
    GameObject* first = npc.ReplaceOnRagdollObject(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(npc.ReplaceOnRagdollObject(true), nullptr) << "already lying";
    // The refused call must not draw a second ragdoll from the pool either, so the count stays at
    // 1.
    EXPECT_EQ(InUse(ragdollTemplate), 1);

    HumanoidStatusNPC& bare = Npc({5.f, 0.f, 0.f});
    bare.Ragdoll.Reset();
    EXPECT_EQ(bare.ReplaceOnRagdollObject(true), nullptr);
    EXPECT_TRUE(bare.gameObject().activeSelf()) << "no template: it stays on its feet";
}

// Follows one whole cycle. The hit of 15 is taken by the ragdoll's status and reaches the body
// only at the hand-back, so the body reads 100 while it lies and 85 once it stands.
TEST_F(RagdollCycleTest, AKnockedDownNpcGetsUpWhereItLayWithTheHealthItKept) {
    HumanoidStatusNPC& npc = Npc({2.f, 0.f, 3.f});
    npc.LastDamage = 30.f;
    npc.LastHitVector = {1.f, 0.f, 0.f};
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr);
    // Kept in a local because the last checks need it after the hand-back, when the NPC no longer
    // leads to its ragdoll.
    RagdollStatus* status = wakeUper->Status();
    ASSERT_NE(status, nullptr);
    // As a child of the hips, the wake-up moves with them while the ragdoll falls and slides.
    EXPECT_EQ(wakeUper->transform().parent(), npc.GetRagdollHips());
    EXPECT_TRUE(EntityManager::Instance().IsLivingRagdoll(*status)) << "listed while it may get up";
    EXPECT_EQ(status->DamageRecievers().size(), std::size(RagdollStatus::SourcedBonesNames));
    for (const auto& ref : status->DamageRecievers())
        EXPECT_NE(ref->RecieverSensor.Get(), nullptr) << ref->gameObject().name() << " has its hit sensor";

    world.RunFor(0.5f);
    // The chest passes a hit on unmultiplied, so exactly 15 must be missing at the end.
    Reciever(npc, "chest")
        ->OnHit(Game::Character::DamageType::Bullet, nullptr, 15.f, {}, {0.f, 0.f, 1.f}, 0.f);
    EXPECT_FLOAT_EQ(npc.Health.Current, 100.f) << "the body's health waits for the hand-back";
    ASSERT_TRUE(RunUntil(3.f, [&] { return wakeUper->CurrentState == RagdollState::BlendToAnim; }))
        << "still enough to get up";
    // Taken while the ragdoll still lies there; after the hand-back the NPC has given it up, and
    // there would be nothing left to compare with.
    const Vector3 lying = npc.GetRagdollHips()->position();
    ASSERT_TRUE(RunUntil(4.f, [&] { return npc.gameObject().activeSelf(); })) << "handed back after the clip";

    EXPECT_FLOAT_EQ(npc.Health.Current, 85.f);
    const Vector3 at = npc.transform().position();
    // Height is left out of the distance: the hips are compared with the body's own position,
    // which is at its feet. The height has its own check below.
    EXPECT_LT(glm::length(Vector3(at.x - lying.x, 0.f, at.z - lying.z)), 0.6f) << "where the ragdoll lay";
    EXPECT_NEAR(at.y, 0.f, 0.05f) << "standing on the road";
    // A dot product above 0.999 allows a tilt of about two and a half degrees.
    EXPECT_GT(glm::dot(npc.transform().up(), Vector3(0.f, 1.f, 0.f)), 0.999f) << "upright";
    // Ragdoll, wake-up and hit sensors come from separate pools, so each count is checked; one
    // forgotten return would leave its pool with an item in use for good.
    EXPECT_EQ(InUse(ragdollTemplate), 0);
    EXPECT_EQ(InUse(wakeUperTemplate), 0);
    EXPECT_EQ(InUse(*status->BoneSource.Get()), 0) << "the hit sensors went back";
    EXPECT_EQ(npc.CurrentRagdoll(), nullptr);
    EXPECT_FALSE(EntityManager::Instance().IsLivingRagdoll(*status));
}

// A way of lying when knocked down: the pitch in degrees, the animator flag that must be set for
// it, and the length in seconds of the clip that follows.
struct Lying {
    const char* name;
    float pitch;
    const char* getUp;
    float clipLength;
};

class RagdollGetUpSideTest : public RagdollCycleTest, public ::testing::WithParamInterface<Lying> {};

TEST_P(RagdollGetUpSideTest, TheGetUpClipFollowsTheWayTheHipsFace) {
    // Knocked down lying flat just above the road: on the back the hips face up.
    HumanoidStatusNPC& npc = Npc({0.f, 0.2f, 0.f}, {GetParam().pitch, 0.f, 0.f});
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr);
    // The flag is read as soon as the blend begins, which is when the side must already have been
    // chosen.
    ASSERT_TRUE(RunUntil(4.f, [&] { return wakeUper->CurrentState == RagdollState::BlendToAnim; }));
    const engine::Animator* animator = npc.CurrentRagdoll()->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->GetBool(GetParam().getUp));
    // The clip's time is measured from the end of the blend, so the test first waits for the
    // Animated state; counting from the start of the blend would expect the body too early.
    ASSERT_TRUE(RunUntil(1.f, [&] { return wakeUper->CurrentState == RagdollState::Animated; }));
    const float handBackAt = engine::Time::GameTime() + GetParam().clipLength;
    ASSERT_TRUE(RunUntil(3.f, [&] { return npc.gameObject().activeSelf(); }));
    // The tolerance of 0.05 s leaves room for the hand-back to fall on a step slightly before or
    // after the computed moment.
    EXPECT_NEAR(engine::Time::GameTime(), handBackAt, 0.05f) << "after the whole clip";
}

INSTANTIATE_TEST_SUITE_P(
    Sides, RagdollGetUpSideTest,
    ::testing::Values(Lying{"OnTheBack", -90.f, "GetUpFromBack", content::RagdollGetUp::FromBack},
                      Lying{"OnTheChest", 90.f, "GetUpFromChest", content::RagdollGetUp::FromChest}),
    testing_support::ByName());

// The counterpart of the next test: once the clip itself plays, a hit throws the NPC back to
// Ragdolled, while during the blend before it the same hit only costs health.
TEST_F(RagdollCycleTest, AHitDuringTheGetUpKnocksItDownAgainAndTheStillCountStartsOver) {
    HumanoidStatusNPC& npc = Npc();
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    ASSERT_TRUE(RunUntil(5.f, [&] { return wakeUper->CurrentState == RagdollState::Animated; }));
    ASSERT_FALSE(npc.gameObject().activeSelf()) << "playing the get-up clip";

    Reciever(npc, "chest")
        ->OnHit(Game::Character::DamageType::MeleeHit, nullptr, 5.f, {}, {0.f, 0.f, 1.f}, 0.f);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    // A kinematic body ignores gravity and forces, so the bones can fall again only once this is
    // off.
    const auto* hips = npc.GetRagdollHips()->gameObject().GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(hips->isKinematic()) << "the bones fall again";
    // Lasts 0.9 s, just short of the first stillness check. If the count went on from the earlier
    // fall instead of starting at the hit, a get-up could begin inside this time.
    world.RunFor(0.9f);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled) << "the first check waits a second";
    // The limit has to cover a second round of lying, blending and the clip.
    ASSERT_TRUE(RunUntil(8.f, [&] { return npc.gameObject().activeSelf(); }));
    EXPECT_FLOAT_EQ(npc.Health.Current, 95.f);
}

TEST_F(RagdollCycleTest, AHitDuringTheBlendIntoTheGetUpClipDoesNotKnockItDownAgain) {
    HumanoidStatusNPC& npc = Npc();
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    ASSERT_TRUE(RunUntil(5.f, [&] { return wakeUper->CurrentState == RagdollState::BlendToAnim; }));

    // The same melee hit of 5 as in the previous test, so the state it arrives in is what makes
    // the difference.
    Reciever(npc, "chest")
        ->OnHit(Game::Character::DamageType::MeleeHit, nullptr, 5.f, {}, {0.f, 0.f, 1.f}, 0.f);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::BlendToAnim) << "the blend goes on";
    ASSERT_TRUE(RunUntil(3.f, [&] { return npc.gameObject().activeSelf(); })) << "up after the clip";
    EXPECT_FLOAT_EQ(npc.Health.Current, 95.f) << "the hit still counts";
}

TEST_F(RagdollCycleTest, ASlidingNpcRagdollLiesUntilTheForcedGetUp) {
    HumanoidStatusNPC& npc = Npc();
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    GameObject* ragdoll = npc.CurrentRagdoll();
    // Keeps the bones moving at 1 m/s sideways so that they never count as still. The vertical
    // speed is left as it is, so gravity goes on working, and kinematic bones are skipped because
    // sliding continues past the forced get-up.
    auto slide = [&] {
        for (engine::Rigidbody* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>())
            if (!body->isKinematic()) body->SetVelocity({1.f, body->velocity().y, 0.f});
    };
    // The speed is set anew before each step, since friction would slow the bones down. The step
    // count is cut to a whole number and may come out one short; the half second of margin below
    // absorbs that.
    auto slidingFor = [&](float seconds) {
        for (int i = 0; i < int(seconds / 0.02f); ++i) {
            slide();
            world.Step(1);
        }
    };
    slidingFor(RagdollWakeUper::ForceWakeupTime - 0.5f);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled) << "a sliding ragdoll does not get up";
    // Goes from half a second before the forced get-up to a second and a half after it.
    slidingFor(2.f);
    // Asks only that the lying has ended, because by now the ragdoll may be blending or already
    // playing the clip.
    EXPECT_NE(wakeUper->CurrentState, RagdollState::Ragdolled) << "but not for ever";
    ASSERT_TRUE(RunUntil(3.f, [&] { return npc.gameObject().activeSelf(); }));
}

TEST_F(RagdollCycleTest, ADeadBodysRagdollLiesUntilItsDestroyTimeWithoutAWakeUp) {
    HumanoidStatusNPC& npc = Npc();
    npc.RagdollDestroyTime = 3.f;
    // False asks for a ragdoll with no way back: no wake-up is drawn from its pool and no living
    // ragdoll is listed.
    GameObject* ragdoll = npc.ReplaceOnRagdollObject(false);
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(npc.CurrentWakeUper(), nullptr);
    EXPECT_EQ(InUse(wakeUperTemplate), 0);
    EXPECT_TRUE(EntityManager::Instance().LivingRagdolls().empty()) << "no chance to get up";
    // 2.9 s and then 3.1 s enclose the destroy time of 3 s from both sides.
    world.RunFor(2.9f);
    EXPECT_EQ(InUse(ragdollTemplate), 1);
    EXPECT_NE(npc.GetRagdollHips(), nullptr);
    world.RunFor(0.2f);
    EXPECT_EQ(InUse(ragdollTemplate), 0);
    // The pool may hand this ragdoll to another body, so an old pointer to its hips would lead to
    // someone else's bones.
    EXPECT_EQ(npc.GetRagdollHips(), nullptr) << "forgotten when its pool took it back";
    EXPECT_FALSE(npc.gameObject().activeSelf());
}

TEST_F(RagdollCycleTest, AGetUpOverNothingTheRayFindsKeepsTheBodysHeight) {
    HumanoidStatusNPC& npc = Npc({0.f, 0.f, 0.f});
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    wakeUper->RayLayerMask = 0;  // the road is on no layer the ray looks at
    ASSERT_TRUE(RunUntil(8.f, [&] { return npc.gameObject().activeSelf(); }));
    // The body was knocked down at height 0, so a kept height must stay within half a metre of
    // that.
    EXPECT_GT(npc.transform().position().y, -0.5f) << "never dropped below the world";
    EXPECT_LT(npc.transform().position().y, 0.5f);
}

TEST_F(RagdollCycleTest, TheForceFormThrowsTheHips) {
    HumanoidStatusNPC& npc = Npc();
    npc.ReplaceOnRagdoll(true, Vector3(0.f, 0.f, 140.f));
    const auto* hips = npc.GetRagdollHips()->gameObject().GetComponent<engine::Rigidbody>();
    // The force acts as an impulse: the speed gained is force divided by mass, so hips of 14 kg
    // would leave at 10 m/s. It is read before a step can change it.
    EXPECT_NEAR(hips->velocity().z, 140.f / hips->mass(), 1e-3f);
}

}  // namespace
}  // namespace ragdoll_cycle_test

namespace ragdoll_cycle_test {
namespace {

using namespace ragdoll_fixture;

// The water height known to the body is handed to a drowning component on the ragdoll's root. That
// component must be gone once the pool has the ragdoll back, or the next body to use it would sink
// on dry land.
TEST_F(RagdollCycleTest, ABodyKnockedDownInWaterSinksAndItsDrowningGoesWithTheRagdoll) {
    HumanoidStatusNPC& npc = Npc();
    npc.IsInWater = true;
    npc.LastWaterHeight = -0.5f;
    npc.RagdollDestroyTime = 1.f;
    GameObject* ragdoll = npc.ReplaceOnRagdollObject(false);
    auto* drowning = ragdoll->GetComponent<Game::Enemy::RagdollDrowning>();
    ASSERT_NE(drowning, nullptr);
    EXPECT_TRUE(drowning->IsInit());
    EXPECT_FLOAT_EQ(drowning->waterHight, -0.5f);
    world.RunFor(1.2f);
    ASSERT_EQ(InUse(ragdollTemplate), 0);
    // One more step, so that a removal which takes effect a little after the return has been
    // carried out too.
    world.Step(1);
    EXPECT_EQ(ragdoll->GetComponent<Game::Enemy::RagdollDrowning>(), nullptr)
        << "a reused ragdoll comes back dry";
}

TEST_F(RagdollCycleTest, ALivingRagdollThatDrownsDiesAndStopsWhereItIs) {
    HumanoidStatusNPC& npc = Npc();
    npc.RagdollDestroyTime = 5.f;
    npc.ReplaceOnRagdoll(true);
    RagdollStatus* status = npc.CurrentWakeUper()->Status();
    GameObject* ragdoll = npc.CurrentRagdoll();
    // Gives the fall time to gather speed, so that zero velocities afterwards show that the
    // drowning stopped the bones.
    world.RunFor(0.3f);
    status->Drowning(-1.f, 1.f);
    EXPECT_TRUE(status->Dead);
    EXPECT_TRUE(npc.IsDead()) << "the body drowned with it";
    EXPECT_EQ(InUse(wakeUperTemplate), 0) << "no more getting up";
    for (const engine::Rigidbody* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>())
        EXPECT_EQ(body->velocity(), Vector3(0.f)) << body->gameObject().name();
    EXPECT_EQ(InUse(ragdollTemplate), 1) << "lies until its destroy time";
}

}  // namespace
}  // namespace ragdoll_cycle_test

namespace ragdoll_cycle_test {
namespace {

using namespace ragdoll_fixture;
using Game::Character::Extras::EntityManager;

// The area has a radius of 5 m around the origin: the NPC at 1 m lies inside it, the one at 30 m
// outside.
TEST_F(RagdollCycleTest, ClearingAnAreaTakesDownTheRagdollsLyingInItAMomentLater) {
    HumanoidStatusNPC& near = Npc({1.f, 0.f, 0.f});
    HumanoidStatusNPC& far = Npc({30.f, 0.f, 0.f});
    near.ReplaceOnRagdoll(true);
    far.ReplaceOnRagdoll(true);
    // Both statuses are fetched before the clearing, because the way to them leads through a
    // wake-up that the near NPC is about to lose.
    RagdollStatus* nearStatus = near.CurrentWakeUper()->Status();
    RagdollStatus* farStatus = far.CurrentWakeUper()->Status();

    EntityManager::Instance().ReturnToPoolAllEnemiesAroundPoint({0.f, 0.f, 0.f}, 5.f);
    world.RunFor(0.1f);
    EXPECT_TRUE(EntityManager::Instance().IsLivingRagdoll(*nearStatus)) << "still lying a moment";
    // Checked at 0.1 s and 0.3 s after the call, so the removal has to happen between those two
    // moments.
    world.RunFor(0.2f);
    EXPECT_FALSE(EntityManager::Instance().IsLivingRagdoll(*nearStatus));
    EXPECT_TRUE(near.IsDead()) << "handed back as dead";
    EXPECT_TRUE(EntityManager::Instance().IsLivingRagdoll(*farStatus)) << "outside the area";
    EXPECT_FALSE(far.IsDead());
}

}  // namespace
}  // namespace ragdoll_cycle_test
