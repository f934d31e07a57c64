/*
 * Checks rigid bodies against values worked out by hand: forces, constraints, teleports, kinematic
 * pushes, nested bodies, resized colliders and joints. Each fixture test builds a small scene,
 * runs a fixed number of steps and reads the result from the body, its Transform or its joint.
 * Body and Transform hold the same pose from two sides, and several tests check that a write to
 * one reaches the other without undoing a pending change. The last part runs a seeded pile twice
 * in separate worlds and compares hashes of the final transforms.
 */
#include <bit>
#include <cstring>

#include "PhysicsScene.h"
#include "engine/base/Random.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace physics_test {
namespace {

class Bodies : public PhysicsScene {};

struct ForceCase {
    const char* label;
    ForceMode mode;
    float expectedDeltaV;  // for (10, 0, 0) on 2 kg over one 0.02 s step
};

class ForceModes : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

// Gravity is off so that y stays at 0. Linear drag is left at its default, which has to be zero
// for the second check to hold.
TEST_P(ForceModes, EachModeChangesVelocityByTheRightAmountForTheMass) {
    Rigidbody& rb = Ball("Ball", Vector3(0.f), 0.5f, 2.f);
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0.f);
    rb.AddForce(Vector3(10.f, 0.f, 0.f), GetParam().mode);
    world.Step();
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedDeltaV, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, 0.f, 1e-6f);
    // A second step without a force keeps the velocity: forces last one step only.
    world.Step();
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedDeltaV, 1e-4f);
}

// With 10 on 2 kg over 0.02 s: Force gives 10 / 2 x 0.02 = 0.1, Acceleration skips the mass, 10 x
// 0.02 = 0.2, Impulse skips the time, 10 / 2 = 5, and VelocityChange skips both.
INSTANTIATE_TEST_SUITE_P(All, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.2f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Bodies, ForcesAtAPointAndTorquesTurnTheBody) {
    Rigidbody& rb = Ball("Ball", Vector3(0.f), 0.5f, 2.f);
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0.f);
    // VelocityChange ignores the inertia, so the 3 arrives unchanged as 3 rad/s.
    rb.AddTorque(Vector3(0.f, 3.f, 0.f), ForceMode::VelocityChange);
    world.Step();
    EXPECT_NEAR(rb.angularVelocity().y, 3.f, 1e-4f);
    // A solid sphere: I = 2/5 m r^2 = 0.2; an impulse of 1 at 0.5 m gives 0.5 / 0.2 = 2.5 rad/s.
    rb.SetAngularVelocity(Vector3(0.f));
    rb.AddForceAtPosition(Vector3(1.f, 0.f, 0.f), Vector3(0.f, 0.f, 0.5f), ForceMode::Impulse);
    // Read without a step in between: an impulse has to show in the velocities at once. The linear
    // part is 1 / 2 kg = 0.5, the same as for a push through the centre.
    EXPECT_NEAR(rb.velocity().x, 0.5f, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().y, 2.5f, 1e-3f);
    EXPECT_NEAR(rb.inertiaTensor().x, 0.2f, 1e-4f);
}

TEST_F(Bodies, FrozenAxesAndTheGravitySwitchHold) {
    Rigidbody& frozen = Ball("Frozen", Vector3(0.f, 10.f, 0.f));
    frozen.SetConstraints(kFreezePositionY | kFreezeRotation);
    Rigidbody& floating = Ball("Floating", Vector3(5.f, 10.f, 0.f));
    floating.SetUseGravity(false);
    Rigidbody& falling = Ball("Falling", Vector3(10.f, 10.f, 0.f));
    // The frozen y part of this push must be dropped, while the x part carries the body 1 m in the
    // 1 s run.
    frozen.AddForce(Vector3(1.f, 1.f, 0.f), ForceMode::VelocityChange);
    world.RunFor(1.f);
    EXPECT_NEAR(frozen.position().y, 10.f, 1e-4f);
    EXPECT_NEAR(frozen.position().x, 1.f, 0.01f);
    EXPECT_NEAR(floating.position().y, 10.f, 1e-4f);
    // v = g t after 1 s with the 0.05 default angular drag irrelevant to falling.
    EXPECT_NEAR(falling.velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(falling.transform().position().y, falling.position().y, 1e-5f);
}

TEST_F(Bodies, MovingTheTransformTeleportsAndKinematicBodiesPush) {
    Floor();
    Rigidbody& ball = Ball("Ball", Vector3(0.f, 0.5f, 0.f));
    world.Step(5);
    ball.transform().SetPosition(Vector3(10.f, 0.5f, 0.f));
    world.Step();
    EXPECT_NEAR(ball.position().x, 10.f, 1e-3f);
    // A body setter of the other half in the same step keeps the hand-made move.
    ball.transform().SetPosition(Vector3(12.f, 0.5f, 0.f));
    // The setter writes only half of the pose. The other half must come from the Transform's
    // pending move, not from the body's older position; the block after it tests the same with the
    // halves swapped.
    ball.SetRotation(engine::Euler(0.f, 90.f, 0.f));
    world.Step();
    EXPECT_NEAR(ball.position().x, 12.f, 1e-3f) << "the rotation setter undid the move";
    ball.transform().SetRotation(engine::Euler(0.f, 45.f, 0.f));
    ball.SetPosition(Vector3(12.f, 0.5f, 2.f));
    world.Step();
    EXPECT_NEAR(ball.position().z, 2.f, 1e-3f);
    // q and -q are the same rotation, so the absolute dot product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(ball.rotation(), engine::Euler(0.f, 45.f, 0.f))), 1.f, 1e-3f)
        << "the position setter undid the turn";
    // Back to z = 0, onto the line the pusher travels along.
    ball.transform().SetPosition(Vector3(10.f, 0.5f, 0.f));
    world.Step();
    GameObject& pusher = Object("Pusher", Vector3(8.f, 0.5f, 0.f));
    pusher.AddComponent<BoxCollider>();
    Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetKinematic(true);
    // The pusher ends at 8 + 50 x 0.05 = 10.5, beyond the ball's start at x = 10, so the ball must
    // have been driven ahead of it.
    for (int i = 0; i < 50; ++i) {
        kinematic.MovePosition(kinematic.position() + Vector3(0.05f, 0.f, 0.f));
        world.Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 10.5f, 1e-3f);
    EXPECT_GT(ball.position().x, 11.f);
}

// A ragdoll's bones are bodies nested in one hierarchy: when a parent body moves, its child's
// Transform moves along with it, and that must not read as game code teleporting the child.
TEST_F(Bodies, ABodyUnderAMovingBodyKeepsItsOwnPoseAndBothComeToRest) {
    Floor();
    Rigidbody& parent = Ball("Parent", Vector3(0.f, 20.f, 0.f));
    GameObject& child = world.CreateObject("Child");
    child.transform().SetParent(&parent.transform());
    // Set after parenting and meant in world space: 5 m beside the parent, with the 0.5 sphere
    // just touching the floor.
    child.transform().SetPosition(Vector3(5.f, 0.5f, 0.f));
    child.AddComponent<SphereCollider>().SetRadius(0.5f);
    child.AddComponent<Rigidbody>();
    world.Step(25);
    const Vector3 resting = child.transform().position();
    world.Step(50);
    // After 75 steps of 0.02 s, free fall covers about 0.5 x 9.81 x 1.5^2 = 11 m, which puts the
    // parent near y = 9. A child dragged along would have left its resting height by then.
    EXPECT_LT(parent.position().y, 12.f) << "the parent falls freely";
    EXPECT_NEAR(child.transform().position().y, resting.y, 0.01f) << "the child stays on the floor";
    EXPECT_NEAR(child.transform().position().x, 5.f, 0.01f);
    world.Step(300);
    EXPECT_TRUE(parent.IsSleeping() && child.GetComponent<Rigidbody>()->IsSleeping()) << "both come to rest";
}

TEST_F(Bodies, ACapsuleResizedAtRunTimeCollidesAtItsNewSize) {
    Floor();
    GameObject& hero = Object("Hero", Vector3(0.f, 1.f, 0.f));
    CapsuleCollider& capsule = hero.AddComponent<CapsuleCollider>();
    Rigidbody& rb = hero.AddComponent<Rigidbody>();
    // Without this the capsule could tip over, and its resting height would no longer be half its
    // height.
    rb.SetConstraints(kFreezeRotation);
    world.RunFor(1.f);
    EXPECT_NEAR(rb.position().y, 1.f, 0.03f);
    capsule.SetHeight(4.f);
    world.RunFor(1.f);
    // Growing to 4 leaves the capsule sunk 1 m into the floor, so contact has to lift the body
    // until its centre is at 4 / 2 = 2.
    EXPECT_NEAR(rb.position().y, 2.f, 0.03f);
    capsule.SetRadius(0.25f);
    // Direction 0 lays the capsule along x, so it rests at its radius, 0.25.
    capsule.SetDirection(0);
    world.RunFor(1.f);
    EXPECT_NEAR(rb.position().y, 0.25f, 0.03f);
    capsule.SetCenter(Vector3(0.f, 1.f, 0.f));
    world.RunFor(1.f);
    // The collider now sits 1 m above the body's origin, so the origin rests at 0.25 - 1 = -0.75,
    // below the floor's top.
    EXPECT_NEAR(rb.position().y, -0.75f, 0.03f);
}

TEST_F(Bodies, AHingeKeepsItsLimits) {
    GameObject& door = Object("Door", Vector3(0.f, 1.f, 0.f));
    door.AddComponent<BoxCollider>().SetSize(Vector3(1.f, 2.f, 0.1f));
    Rigidbody& rb = door.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    HingeJoint& hinge = door.AddComponent<HingeJoint>();
    hinge.SetAnchor(Vector3(-0.5f, 0.f, 0.f));
    hinge.SetAxis(Vec3::Up);
    hinge.SetUseLimits(true);
    hinge.SetLimits({-30.f, 45.f});
    float lowest = 0.f, highest = 0.f;
    for (int i = 0; i < 150; ++i) {
        // Applied again before each step because a force lasts one step only. The first 75 steps
        // push towards the upper limit, the rest towards the lower one.
        rb.AddTorque(Vector3(0.f, i < 75 ? 2.f : -2.f, 0.f));
        world.Step();
        lowest = std::min(lowest, hinge.angle());
        highest = std::max(highest, hinge.angle());
    }
    // The limit acts from the step that crosses it, so the door overshoots by at most about one
    // step's travel (some 2.5 degrees at its top speed here).
    EXPECT_NEAR(highest, 45.f, 3.f);
    EXPECT_NEAR(lowest, -30.f, 3.f);
    // Tighter than the extremes above: the torque still presses the door against this limit at the
    // end, so the overshoot has to have settled.
    EXPECT_NEAR(hinge.angle(), -30.f, 1.f);
    // The hinge point stays put while the door swings.
    Vector3 hingePoint = door.transform().TransformPoint(Vector3(-0.5f, 0.f, 0.f));
    EXPECT_NEAR(glm::length(hingePoint - Vector3(-0.5f, 1.f, 0.f)), 0.f, 0.02f);
}

TEST_F(Bodies, AMotorTurnsTheHingeAndFixedAndConeJointsHold) {
    GameObject& wheel = Object("Wheel", Vector3(0.f, 5.f, 0.f));
    wheel.AddComponent<SphereCollider>();
    Rigidbody& wheelBody = wheel.AddComponent<Rigidbody>();
    wheelBody.SetUseGravity(false);
    HingeJoint& hinge = wheel.AddComponent<HingeJoint>();
    hinge.SetUseMotor(true);
    hinge.SetMotor({90.f, 100.f});
    Rigidbody& carried = Ball("Carried", Vector3(5.f, 5.f, 0.f));
    carried.gameObject().AddComponent<FixedJoint>();
    Rigidbody& limb = Ball("Limb", Vector3(-5.f, 4.f, 0.f));
    ConeTwistJoint& cone = limb.gameObject().AddComponent<ConeTwistJoint>();
    cone.SetAnchor(Vector3(0.f, 1.f, 0.f));
    cone.SetAxis(Vec3::Down);
    world.RunFor(1.f);
    // Only the speed is checked, not the direction of turning.
    EXPECT_NEAR(std::fabs(hinge.velocity()), 90.f, 2.f);
    // The fixed joint names no other body, so it must hold the ball in place in the world against
    // gravity.
    EXPECT_NEAR(carried.position().y, 5.f, 0.02f);
    // The limb hangs from its anchor at (-5, 5, 0), one metre below it.
    EXPECT_NEAR(glm::length(limb.position() - Vector3(-5.f, 5.f, 0.f)), 1.f, 0.03f);
}

// Transforms of a seeded pile of bodies after N fixed steps, hashed bit for bit.
std::uint64_t PileHash(std::uint32_t seed, int steps) {
    testing_support::TestWorld world;
    GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition(Vector3(0.f, -0.5f, 0.f));
    floor.AddComponent<BoxCollider>().SetSize(Vector3(20.f, 1.f, 20.f));
    // The generator is shared between calls, so it is seeded again before the first draw;
    // otherwise a second run would continue the sequence and build another pile.
    Random::Seed(seed);
    for (int i = 0; i < 30; ++i) {
        GameObject& go = world.CreateObject("Body" + std::to_string(i));
        // Bodies start 0.6 apart in height, from 1 up to 18.4, so they drop onto each other and
        // the result depends on many contacts.
        go.transform().SetPosition(
            Vector3(Random::Range(-2.f, 2.f), 1.f + float(i) * 0.6f, Random::Range(-2.f, 2.f)));
        go.transform().SetEulerAngles(Vector3(Random::Range(0.f, 90.f), Random::Range(0.f, 90.f), 0.f));
        if (i % 2 == 0) {
            go.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 0.4f, 0.8f));
        } else {
            go.AddComponent<SphereCollider>().SetRadius(0.3f);
        }
        go.AddComponent<Rigidbody>().SetMass(1.f + float(i % 3));
    }
    world.Step(steps);
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float f) {
        // Uses the raw bits, so a difference in the last bit of one float counts. The
        // multiplication makes the order of values matter too, so the bodies must be found in the
        // same order in both runs.
        hash ^= std::bit_cast<std::uint32_t>(f);
        hash *= 1099511628211ull;
    };
    for (Rigidbody* rb : world.FindObjectsOfType<Rigidbody>()) {
        Vector3 p = rb->transform().position();
        Quaternion q = rb->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
    }
    return hash;
}

TEST(Determinism, TheSameSeedGivesTheSameTransformsAfterNSteps) {
    std::uint64_t first = PileHash(7, 200);
    EXPECT_EQ(first, PileHash(7, 200));
    // Guards against a hash that comes out equal whatever the pile does.
    EXPECT_NE(first, PileHash(8, 200));
}

}  // namespace
}  // namespace physics_test
