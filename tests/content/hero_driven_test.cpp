// The hero's controller under the real locomotion driver: the driver's input moves him through
// the root motion of his clips at the gaits' speeds, and his states let the driver jump.
#include <gtest/gtest.h>

#include "character/AnimationController.h"
#include "content/player/Hero.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player.h"
#include "support/TestWorld.h"
#include "vehicles/VehicleType.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::AnimationController;

/// Hands the driver one input record every physics step, standing in for the player's step.
class Pilot : public engine::Component {
  public:
    static constexpr int ExecutionOrder = 10;
    // Unset means hands off: a test that clears it leaves the driver without any Move calls from
    // then on.
    engine::Ref<AnimationController> driver;
    AnimationController::Input input;
    Game::Character::AttackState attack;
    void OnPhysicsStep() override {
        if (!driver) return;
        // Works on a copy, so `input` keeps exactly what the test set. The fields persist from
        // step to step: a flag raised by a test is sent again on each step until the test lowers
        // it.
        AnimationController::Input record = input;
        record.AttackState = &attack;
        driver->Move(record);
    }
};

// A hero on a flat street in a world of his own. Tests write to `pilot->input` and then step
// `world`; the raw pointers refer to objects of that world and are of use only while it lives.
struct DrivenHero {
    testing_support::TestWorld world;
    GameObject* hero = nullptr;
    AnimationController* driver = nullptr;
    Pilot* pilot = nullptr;
    engine::Animator* animator = nullptr;

    // The street box is 1 m thick and centred at -0.5, so its top lies at -0.5 + 0.5 = 0, the
    // height he is built at and the tests measure from.
    DrivenHero() {
        GameObject& street = world.CreateObject("Street");
        street.SetLayer(engine::LayerMask::NameToLayer("Terrain"));
        street.transform().SetPosition({0.f, -0.5f, 0.f});
        street.AddComponent<engine::BoxCollider>().SetSize({200.f, 1.f, 200.f});
        hero = &content::BuildHero(world, Vector3(0.f));
        // With the player's own step off, the pilot is the one source of input; otherwise two
        // records could compete within a step.
        hero->GetComponent<Game::Character::Player>()->SetEnabled(false);
        driver = hero->GetComponent<AnimationController>();
        pilot = &hero->AddComponent<Pilot>();
        pilot->driver = driver;
        driver->Initialization();
        animator = world.Find("Player/Model")->GetComponent<engine::Animator>();
        // Lets him settle on the street, so that tests begin with him grounded and ready to jump.
        world.RunFor(0.5f);
    }
    // Leaves out the vertical part, so settling or falling does not count as gait speed.
    float GroundSpeed() const {
        Vector3 v = hero->GetComponent<engine::Rigidbody>()->velocity();
        return glm::length(Vector3(v.x, 0.f, v.z));
    }
};

// One stick setting and the steady ground speed, in metres per second, expected from it.
struct Gait {
    const char* name;
    Vector3 stick;
    bool sprint;
    float speed;
};

class DrivenGaitTest : public ::testing::TestWithParam<Gait> {};

TEST_P(DrivenGaitTest, TheStickMovesHimAtTheGaitsSpeedOnTheStreet) {
    DrivenHero h;
    ASSERT_TRUE(h.driver->AnimOnGround) << "standing on the street";
    h.pilot->input.camMove = GetParam().stick;
    // The same stick in two layouts: camMove holds it in x and z, inputMove in x and y. Walking
    // gives camMove (0, 0, 0.3125) and inputMove (0, 0.3125, 0).
    h.pilot->input.inputMove = {GetParam().stick.x, GetParam().stick.z, 0.f};
    h.pilot->input.sprint = GetParam().sprint;
    // A point ahead at 1.6 m height: (0, 1.6, 20) for a full stick. Standing has no direction,
    // which leaves the point right above his origin.
    h.pilot->input.lookPos = GetParam().stick * 20.f + Vector3(0.f, 1.6f, 0.f);
    h.world.RunFor(2.f);
    EXPECT_TRUE(h.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    // The closest two gaits are 1.5 apart, so a tolerance of 0.35 cannot take one for another.
    EXPECT_NEAR(h.GroundSpeed(), GetParam().speed, 0.35f);
    EXPECT_NEAR(h.hero->transform().position().y, 0.f, 0.05f) << "on his feet";
}

// Running and Sprinting push the stick equally far; the sprint flag alone makes the difference
// between 4 and 6.5.
INSTANTIATE_TEST_SUITE_P(Gaits, DrivenGaitTest,
                         ::testing::Values(Gait{"Standing", Vector3(0.f), false, 0.f},
                                           Gait{"Walking", {0.f, 0.f, 0.3125f}, false, 1.5f},
                                           Gait{"Running", {0.f, 0.f, 1.f}, false, 4.f},
                                           Gait{"Sprinting", {0.f, 0.f, 1.f}, true, 6.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrivenHeroTest, AJumpFromGroundedRisesFallsAndLandsBackInGrounded) {
    DrivenHero h;
    ASSERT_TRUE(h.driver->CanJump());
    // Raised for a single step, so that the landing is not followed by another jump.
    h.pilot->input.jump = true;
    h.world.Step();
    h.pilot->input.jump = false;
    h.world.RunFor(0.3f);
    EXPECT_FALSE(h.driver->AnimOnGround);
    EXPECT_TRUE(h.animator->GetCurrentAnimatorStateInfo(0).IsName("Airborne"));
    EXPECT_GT(h.hero->transform().position().y, 1.f);
    h.world.RunFor(3.f);
    EXPECT_TRUE(h.driver->AnimOnGround);
    EXPECT_TRUE(h.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    EXPECT_TRUE(h.driver->CanJump()) << "a second jump is allowed once he stands again";
}

TEST(DrivenHeroTest, CrouchingPlaysTheCrouchAndDyingTheFall) {
    DrivenHero h;
    h.pilot->input.crouch = true;
    h.world.RunFor(0.5f);
    EXPECT_TRUE(h.animator->GetCurrentAnimatorStateInfo(0).IsName("Crouching"));
    h.pilot->input.crouch = false;
    // Crouch is lowered before die is raised, so the death state is reached from the die flag
    // alone.
    h.pilot->input.die = true;
    h.world.RunFor(0.5f);
    EXPECT_TRUE(h.animator->GetCurrentAnimatorStateInfo(0).IsName("Death"));
    // Die has to go down before reset goes up, or both would be sent in the same record.
    h.pilot->input.die = false;
    h.pilot->input.reset = true;
    h.world.RunFor(0.5f);
    EXPECT_TRUE(h.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

TEST(DrivenHeroTest, TheGetInClipTellsTheDriverWhenToTweakAndTheGetOutEndsTheExit) {
    DrivenHero h;
    h.pilot->driver = nullptr;  // seated: the player's step no longer moves him
    // The first flag tells the direction: true here gets him in, false in the later call gets him
    // out.
    h.driver->GetInOutVehicle(Game::Vehicle::VehicleType::Car, true, false, true, false, false);
    EXPECT_FALSE(h.driver->IsGettingInOrOut()) << "a get-in is no exit";
    h.world.RunFor(0.5f);
    EXPECT_TRUE(h.driver->tweakStart) << "the clip's StartTweak reached the driver";
    h.world.RunFor(1.f);
    EXPECT_TRUE(h.animator->GetCurrentAnimatorStateInfo(0).IsName("RideCar"));

    h.driver->GetInOutVehicle(Game::Vehicle::VehicleType::Car, false, false, true, false, false);
    EXPECT_TRUE(h.driver->IsGettingInOrOut());
    h.world.RunFor(1.5f);
    EXPECT_FALSE(h.driver->IsGettingInOrOut()) << "the exit ended";
    EXPECT_TRUE(h.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

}  // namespace
}  // namespace content_test
