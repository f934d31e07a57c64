/*
 * Drives an NPC's animation controller frame by frame in a small physics world and checks what
 * reaches the animator, the rigid body and the collider. A StreetRig lays a floor under the body
 * and initialises the controller; Run then gives a movement request before each world step, and
 * the tests read the outcome after the last one. The FrontLook cases share one test and differ in
 * what changes between two measured frames. Tests that need no frames call the controller
 * directly, for example to get out of a car or to smash.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "npc/NpcRig.h"
#include "weapons/Explosion.h"

namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::Vector3;
using Game::Character::AttackState;
using Game::Enemy::SmartHumanoidAnimationController;
using Game::Weapons::MeleeAttackState;
using npc_rig::NpcRig;

/// The NPC animation data's parameters and one locomotion state that walks forward at
/// `rootSpeed` metres per second by root motion.
std::shared_ptr<engine::AnimatorController> NpcController(float rootSpeed = 0.f) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* name : {"Forward", "Turn", "StrafeDir", "ShootSpeed"})
        controller->AddParameter(name, AnimatorParameterType::Float);
    for (const char* name : {"OnGround", "Strafe", "IsMoving", "DoMelee", "DoSmash", "RangedWeaponShoot",
                             "RangedWeaponRecharge", "ForceGet", "DeadInCar"})
        controller->AddParameter(name, AnimatorParameterType::Bool);
    for (const char* name : {"Melee", "MeleeWeaponType", "RangedWeaponType", "VehicleType"})
        controller->AddParameter(name, AnimatorParameterType::Int);
    controller->AddParameter("StartInCar", AnimatorParameterType::Trigger);
    engine::AnimatorLayer& layer = controller->AddLayer("Base");
    layer.ikPass = true;
    // At the default of 0 the state adds no travel, so a test that wants root motion has to pass a
    // speed.
    layer.AddState("Locomotion").rootVelocity = {0.f, 0.f, rootSpeed};
    return controller;
}

/// A body standing on a wide floor.
struct StreetRig : NpcRig {
    explicit StreetRig(float rootSpeed = 0.f) : NpcRig(NpcController(rootSpeed)) {
        engine::GameObject& floor = world.CreateObject("Floor");
        // A box one metre high centred half a metre down has its top at y = 0, the height the
        // tests compare against.
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<engine::BoxCollider>().SetSize({40.f, 1.f, 40.f});
        // Yaw stays free so that the body can turn, while it can't topple over.
        body.SetConstraints(engine::kFreezeRotationX | engine::kFreezeRotationZ);
        motion.Init(*npc);
    }
    /// Frames of `seconds`, each with the same request.
    void Run(const SmartHumanoidAnimationController::Input& input, int frames, float seconds = 0.02f) {
        for (int i = 0; i < frames; ++i) {
            // The request comes before the step, so each frame simulates what was just asked for.
            // At the default 0.02 s, 50 frames make one second.
            motion.Move(input);
            world.Step(1, seconds);
        }
    }
};

// CamMove and InputMove differ on purpose, so a test can tell which of them the forward and strafe
// amounts were taken from.
SmartHumanoidAnimationController::Input Aiming(Vector3 inputMove) {
    SmartHumanoidAnimationController::Input input;
    input.CamMove = {1.f, 0.f, 0.f};
    input.InputMove = inputMove;
    input.LookPos = {5.f, 1.f, 0.f};
    input.AttackState.Aim = true;
    return input;
}

// ---------------------------------------------------------------- turning and aiming

TEST(NpcAnimation, WhileAimingTurnKeepsItsLastValueAndTheAmountsComeFromInputMove) {
    StreetRig rig;
    SmartHumanoidAnimationController::Input walk;
    walk.CamMove = {0.5f, 0.f, 0.5f};
    rig.Run(walk, 20);
    const float turn = rig.animator->GetFloat("Turn");
    // Turn has to be clearly off zero here, or keeping its last value would look the same as never
    // having set it.
    ASSERT_GT(turn, 0.1f);

    rig.Run(Aiming({-0.4f, 0.7f, 0.f}), 20);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Turn"), turn);
    EXPECT_FLOAT_EQ(rig.motion.ForwardAmount(), 0.7f);
    EXPECT_FLOAT_EQ(rig.motion.StrafeAmount(), -0.4f);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("StrafeDir"), -0.4f);
    EXPECT_TRUE(rig.animator->GetBool("Strafe"));
}

TEST(NpcAnimation, StandingStillWhileTurningToALookPointBehindIsNotMoving) {
    StreetRig rig;
    SmartHumanoidAnimationController::Input turn;
    turn.LookPos = {0.f, 1.f, -5.f};
    const float before = rig.npcObject.transform().eulerAngles().y;
    rig.Run(turn, 30);
    EXPECT_FALSE(rig.animator->GetBool("IsMoving"));
    EXPECT_NE(rig.npcObject.transform().eulerAngles().y, before) << "it turns toward the point behind";
    // The factor drops the vertical part, so this limits sliding across the floor and nothing
    // else.
    EXPECT_LT(glm::length(rig.body.velocity() * Vector3{1.f, 0.f, 1.f}), 0.01f);
}

// ---------------------------------------------------------------- the ground

TEST(NpcAnimation, AStandingBodyStaysOnTheFloorWithGravityOffAndHighFriction) {
    StreetRig rig;
    rig.Run({}, 100);
    EXPECT_TRUE(rig.motion.OnGround());
    EXPECT_TRUE(rig.animator->GetBool("OnGround"));
    EXPECT_NEAR(rig.npcObject.transform().position().y, 0.f, 0.05f);
    EXPECT_FALSE(rig.body.useGravity());
    EXPECT_FLOAT_EQ(rig.collider.material().friction, rig.motion.HighFrictionMaterial.friction);
    EXPECT_TRUE(rig.animator->applyRootMotion());
}

TEST(NpcAnimation, ABodyDroppedOnTheFloorLandsOnceAndIsToldItsSpeed) {
    StreetRig rig;
    std::vector<float> landings;
    rig.motion.OnFallImpactCallback = [&](float speed) { landings.push_back(speed); };
    rig.Run({}, 5);
    // Setting the body down at the start may report a landing of its own; what is counted below is
    // the drop alone.
    landings.clear();
    rig.body.SetPosition({0.f, 2.f, 0.f});
    rig.Run({}, 100);
    ASSERT_EQ(landings.size(), 1u);
    // Two metres under twice the gravity: about 8.9 m/s at the floor; the last frame's speed
    // before the ray finds the floor half a metre above it is a little less.
    EXPECT_GT(landings.front(), 5.f);
    EXPECT_LT(landings.front(), 10.f);
    EXPECT_TRUE(rig.motion.OnGround());
    EXPECT_NEAR(rig.npcObject.transform().position().y, 0.f, 0.05f);
}

// Something right in front of the feet stops the pull down onto the ground (it would drag the
// body into it). The look in front is kept for a moment, so each case checks that a turn, a step or
// the start of a walk looks again at once, and that a standing body sees a new obstacle soon.
struct FrontCase {
    std::string name;
    // Degrees about the vertical axis for the first look: 0 faces +z, 90 faces +x.
    float yaw;
    /// What happens after the first look, which found nothing in front.
    std::function<void(StreetRig&)> then;
    // Frames between the change and the measured frame. With 0, the very next frame already has to
    // see the obstacle.
    int framesAfter;
    SmartHumanoidAnimationController::Input input;
    friend void PrintTo(const FrontCase& c, std::ostream* os) { *os << c.name; }
};

/// A box a metre high whose near face is `near` metres from the origin along +x or +z.
void BoxAhead(StreetRig& rig, float near, bool alongX) {
    engine::GameObject& box = rig.world.CreateObject("Crate");
    // Half the box's depth is added: near = 0.35 gives a centre at 0.85 and a far face at 1.35.
    const float centre = near + 0.5f;
    box.transform().SetPosition(alongX ? Vector3(centre, 0.5f, 0.f) : Vector3(0.f, 0.5f, centre));
    box.AddComponent<engine::BoxCollider>().SetSize({1.f, 1.f, 1.f});
}

SmartHumanoidAnimationController::Input WalkingForward() {
    SmartHumanoidAnimationController::Input input;
    input.CamMove = {0.f, 0.f, 1.f};
    input.LookPos = {0.f, 1.f, 10.f};
    return input;
}

class FrontLook : public ::testing::TestWithParam<FrontCase> {};

// Measures the pull in two single frames, both started 0.2 above the floor. The first has nothing
// in front and must sink by more than 0.01; the second comes after the case's change and must stay
// within 0.005 of where it was put.
TEST_P(FrontLook, AnObstacleInFrontStopsThePullOntoTheGround) {
    const FrontCase& c = GetParam();
    StreetRig rig;
    constexpr float kHover = 0.2f;
    // Lifted a little over the floor, where the ground ray still finds it, facing the same way.
    auto hoverAt = [&](const Vector3& at) {
        // Body and transform are set together so that physics and scene agree on the place before
        // the next frame. The height in `at` is ignored.
        rig.body.SetPosition({at.x, kHover, at.z});
        rig.npcObject.transform().SetPosition({at.x, kHover, at.z});
    };
    rig.Run({}, 5);
    rig.body.SetRotation(engine::Euler({0.f, c.yaw, 0.f}));
    rig.npcObject.transform().SetRotation(engine::Euler({0.f, c.yaw, 0.f}));
    hoverAt({0.f, 0.f, 0.f});
    // Besides being measured, this frame takes the look whose empty result the case then has to
    // overcome.
    rig.Run({}, 1);
    ASSERT_LT(rig.npcObject.transform().position().y, kHover - 0.01f) << "nothing in front: pulled down";
    c.then(rig);
    rig.Run(c.input, c.framesAfter);
    const Vector3 at = rig.npcObject.transform().position();
    // Only the height is reset; x and z stay where the case has brought the body, or a step toward
    // the box would be undone.
    hoverAt(at);
    rig.Run(c.input, 1);
    EXPECT_NEAR(rig.npcObject.transform().position().y, kHover, 0.005f)
        << "blocked in front: left where it is";
}

// The first three cases turn, step or start walking and leave no frames in between, so the change
// itself has to cause a new look. In the last one the body does nothing, and 15 frames of 0.02 s
// give the kept look 0.3 s to run out.
const FrontCase kFrontCases[] = {
    {"TurnsToFaceIt",
     0.f,
     [](StreetRig& rig) {
         BoxAhead(rig, 0.35f, true);
         rig.Run({}, 1);  // still facing away
         rig.npcObject.transform().SetRotation(engine::Euler({0.f, 90.f, 0.f}));
         rig.body.SetRotation(engine::Euler({0.f, 90.f, 0.f}));
     },
     0,
     {}},
    {"StepsUpToIt",
     0.f,
     [](StreetRig& rig) {
         // The step of 0.15 below leaves a gap of 0.35, the same distance at which the boxes of
         // the other cases stand.
         BoxAhead(rig, 0.5f, false);
         rig.Run({}, 1);  // out of reach
         rig.body.SetPosition({0.f, 0.2f, 0.15f});
         rig.npcObject.transform().SetPosition({0.f, 0.2f, 0.15f});
     },
     0,
     {}},
    {"StartsToWalk", 0.f, [](StreetRig& rig) { BoxAhead(rig, 0.35f, false); }, 0, WalkingForward()},
    {"StandsWhileItIsPutThere", 0.f, [](StreetRig& rig) { BoxAhead(rig, 0.35f, false); }, 15, {}},
};

// GoogleTest builds the test names from these, so a case name has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FrontLook, ::testing::ValuesIn(kFrontCases),
                         [](const auto& info) { return info.param.name; });

TEST(NpcAnimation, InTheAirTheBodyHasNoFrictionAndFallsFasterThanGravity) {
    StreetRig rig;
    // High enough that the floor plays no part: 26 frames at twice the gravity cover less than
    // three metres.
    rig.body.SetPosition({0.f, 30.f, 0.f});
    rig.Run({}, 1);
    EXPECT_FALSE(rig.motion.OnGround());
    EXPECT_FLOAT_EQ(rig.collider.material().friction, 0.f);
    // Plain gravity would give only about 5 m/s by then, so the limit of 8 below tells the two
    // apart.
    rig.Run({}, 25);
    // Half a second under twice the gravity: about 9.8 m/s.
    EXPECT_LT(rig.body.velocity().y, -8.f);
    EXPECT_FALSE(rig.animator->applyRootMotion());
}

// ---------------------------------------------------------------- root motion

TEST(NpcAnimation, OnTheGroundTheAnimatorsRootMotionMovesTheBody) {
    StreetRig rig(2.f);
    rig.motion.MoveSpeedMultiplier = 1.5f;
    SmartHumanoidAnimationController::Input walk;
    walk.CamMove = {0.f, 0.f, 1.f};
    walk.LookPos = {0.f, 1.f, 10.f};
    rig.Run(walk, 50);
    // The state's 2 m/s times the multiplier of 1.5 gives 3 m/s.
    EXPECT_NEAR(rig.body.velocity().z, 3.f, 0.3f);
    EXPECT_GT(rig.npcObject.transform().position().z, 2.f);
}

TEST(NpcAnimation, APausedFrameLeavesTheBodysSpeedANumber) {
    StreetRig rig(2.f);
    rig.Run({}, 10);
    // With a scale of 0 a frame lasts no game time, and a speed worked out as distance over time
    // would divide by zero.
    engine::Time::SetTimeScale(0.f);
    rig.Run({}, 3);
    // The scale is static and outlives the rig, so leaving it at 0 would freeze the tests that run
    // afterwards.
    engine::Time::SetTimeScale(1.f);
    const Vector3 v = rig.body.velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

// ---------------------------------------------------------------- parameters and requests

TEST(NpcAnimation, TheAttackStateGoesToTheAnimatorsWeaponParameters) {
    StreetRig rig;
    SmartHumanoidAnimationController::Input input;
    input.AttackState.MeleeAttackState = MeleeAttackState::StabRight1;
    input.AttackState.MeleeWeaponType = Game::Weapons::MeleeWeaponType::Knife;
    rig.Run(input, 1);
    EXPECT_TRUE(rig.animator->GetBool("DoMelee"));
    EXPECT_EQ(rig.animator->GetInteger("Melee"), int(MeleeAttackState::StabRight1));
    EXPECT_EQ(rig.animator->GetInteger("MeleeWeaponType"), int(Game::Weapons::MeleeWeaponType::Knife));
    EXPECT_FALSE(rig.animator->GetBool("DoSmash")) << "people never smash";

    // Clearing the whole state first shows that DoMelee follows the current request and doesn't
    // stay set from the frame before.
    input.AttackState = {};
    input.AttackState.RangedWeaponType = Game::Weapons::RangedWeaponType::Pistol;
    input.AttackState.RangedAttackState = Game::Weapons::RangedAttackState::Shoot;
    rig.Run(input, 1);
    EXPECT_FALSE(rig.animator->GetBool("DoMelee"));
    EXPECT_EQ(rig.animator->GetInteger("RangedWeaponType"), int(Game::Weapons::RangedWeaponType::Pistol));
    EXPECT_TRUE(rig.animator->GetBool("RangedWeaponShoot"));
    EXPECT_FALSE(rig.animator->GetBool("RangedWeaponRecharge"));
}

TEST(NpcAnimation, AGetOutOfACarHoldsTheBodyWhileForced) {
    StreetRig rig;
    EXPECT_FALSE(rig.motion.CantMove());
    // No frame is run after this call: the hold and both parameters have to be in place as soon as
    // it returns. The first argument is the one that ends up in VehicleType.
    rig.motion.StartInCar(2, true, true);
    EXPECT_TRUE(rig.motion.CantMove());
    EXPECT_EQ(rig.animator->GetInteger("VehicleType"), 2);
    EXPECT_TRUE(rig.animator->GetBool("DeadInCar"));
}

TEST(NpcAnimation, LettingGoGivesTheBodyBackItsGravityRootMotionAndPlainSurface) {
    StreetRig rig;
    rig.Run({}, 20);
    // Standing on the ground had already turned root motion on; switching it off makes the check
    // below prove that the release restores it.
    rig.animator->SetApplyRootMotion(false);
    rig.Release();
    EXPECT_TRUE(rig.body.useGravity());
    EXPECT_TRUE(rig.animator->applyRootMotion());
    EXPECT_FLOAT_EQ(rig.collider.material().friction, engine::PhysicsMaterial{}.friction);
    const Vector3 before = rig.npcObject.transform().position();
    // The world isn't stepped, so a change of position could come from the controller alone.
    rig.motion.Move({});
    EXPECT_EQ(rig.npcObject.transform().position(), before) << "a released controller moves nothing";
}

/// Remembers who hurt it.
class Bystander : public Game::Character::HitEntity {
  public:
    int hits = 0;
    Game::Character::HitEntity* lastOwner = nullptr;
    // The base class isn't called, so a blow is counted whatever its damage.
    void OnHit(Game::Character::DamageType, HitEntity* owner, float, const Vector3&, const Vector3&,
               float) override {
        ++hits;
        lastOwner = owner;
    }
};

TEST(NpcAnimation, ASmashBlastsInFrontOnBehalfOfItsOwnerAndGoesStraightBackToThePool) {
    StreetRig rig;
    engine::GameObject& smash = rig.world.CreateTemplate("Smash", [](engine::GameObject& root) {
        auto& blast = root.AddComponent<Game::Weapons::Explosion>();
        blast.ExplosionRange = 3.f;
        blast.MaxDamage = 50.f;
    });
    rig.motion.SmashTemplate = smash;
    engine::GameObject& near = rig.world.CreateObject("Bystander");
    near.transform().SetPosition({0.f, 0.5f, 2.f});
    near.AddComponent<engine::BoxCollider>().SetSize({0.5f, 1.f, 0.5f});
    Bystander& bystander = near.AddComponent<Bystander>();
    bystander.Initialization(true);

    rig.motion.Smash(rig.status, {&rig.npcObject});
    EXPECT_EQ(bystander.hits, 1);
    EXPECT_EQ(bystander.lastOwner, rig.status);
    PoolManager::PoolConfig* config = rig.pool.GetConfig(smash);
    ASSERT_NE(config, nullptr);
    // No step has run since the smash, so the blast was taken, used and returned within the one
    // call.
    EXPECT_EQ(config->ItemsInUse(), 0);
}

}  // namespace
