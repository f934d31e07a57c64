// Wall climbing on the hero's body beside a wall: a jump while rising frees his hands instead of
// climbing, the climb turns him to face the wall from its contacts, a jump pushes him off along
// the wall's normal, and the ground ends the climb with the camera's default set.
#include <gtest/gtest.h>

#include <string>

#include "camera/modes/CameraMode.h"
#include "engine/physics/BoxCollider.h"
#include "player/ClimbingSensors.h"
#include "support/HeroRig.h"

namespace {

using engine::Vector3;
using Game::Character::CharacterController::AnimState;
using testing_support::HeroPad;
using testing_support::HeroRig;

constexpr int kWallLayer = 11;

/// The rig's hero with climbing sensors in front of a tall wall whose face looks toward -z,
/// `gap` metres ahead of his body's origin.
struct HeroBesideAWall {
    explicit HeroBesideAWall(float height, float gap = 0.5f) : rig({.height = height}) {
        wall = &rig.world.CreateObject("Wall");
        wall->SetLayer(kWallLayer);
        wall->transform().SetPosition({0.f, 15.f, gap + 1.f});
        wall->AddComponent<engine::BoxCollider>().SetSize({30.f, 30.f, 2.f});

        engine::GameObject& holder = rig.hero->CreateChild("ClimbingSensors");
        sensors = &holder.AddComponent<Game::Character::ClimbingSensors>();
        sensors->TopPoint = &Point(holder, "TopPoint", 1.3f);
        sensors->BottomPoint = &Point(holder, "BottomPoint", 0.5f);
        sensors->playerTransform = &rig.hero->transform();
        sensors->HookLayerMask = 1 << kWallLayer;
        rig.driver->climbingSensors = sensors;
        rig.driver->EnableClimbWalls = true;
    }
    static engine::Transform& Point(engine::GameObject& parent, const char* name, float height) {
        engine::GameObject& go = parent.CreateChild(name);
        go.transform().SetLocalPosition({0.f, height, 0.f});
        return go.transform();
    }
    std::string CameraSet() const {
        Game::Character::Modes::CameraMode* mode = rig.camera->GetCurrentCameraMode();
        Game::Character::Config::Config* table = mode ? mode->Configuration() : nullptr;
        return table ? table->GetCurrentMode() : std::string();
    }
    /// Runs frames with `pad` until `done` holds, at most `frames`.
    template <class Done>
    bool FramesUntil(Done done, int frames, const HeroPad& pad = {}) {
        for (int i = 0; i < frames && !done(); ++i) rig.Frame(pad);
        return done();
    }
    bool Climbing() const { return rig.driver->IsWallClimbing(); }

    HeroRig rig;
    engine::GameObject* wall = nullptr;
    Game::Character::ClimbingSensors* sensors = nullptr;
};

TEST(WallClimbJump, AJumpPressedWhileRisingBesideAWallFreesHisHandsInsteadOfClimbing) {
    HeroBesideAWall hero(3.f);
    ASSERT_TRUE(hero.rig.weapons->ActivateWeaponByType(Game::Weapons::WeaponArchetype::Ranged));
    hero.rig.body->SetVelocity({0.f, 6.f, 0.f});
    hero.rig.Frame({.jump = true});
    ASSERT_GT(hero.rig.body->velocity().y, 0.f);
    EXPECT_TRUE(hero.rig.driver->hasWall());
    EXPECT_FALSE(hero.Climbing()) << "no climb while the jump rises";
    EXPECT_EQ(hero.rig.weapons->CurrentWeapon(), hero.rig.fists) << "the fists, for the climb to come";
    hero.rig.Frame({});
    EXPECT_TRUE(hero.Climbing()) << "let go of the jump, he takes the wall";
}

TEST(WallClimbFacing, TheContactsTurnHimToFaceTheWall) {
    HeroBesideAWall hero(3.f);
    // Turned 30 degrees away from the wall's face.
    hero.rig.body->SetRotation(engine::Euler(0.f, 30.f, 0.f));
    ASSERT_TRUE(hero.FramesUntil([&] { return glm::length(hero.rig.driver->GetWallNormal()) > 0.f; }, 50));
    ASSERT_TRUE(hero.Climbing());
    EXPECT_GT(glm::dot(hero.rig.driver->GetWallNormal(), Vector3(0.f, 0.f, -1.f)), 0.99f);
    hero.rig.Frames(2);
    EXPECT_GT(glm::dot(hero.rig.hero->transform().forward(), Vector3(0.f, 0.f, 1.f)), 0.99f);
    EXPECT_FALSE(hero.rig.body->useGravity());
    EXPECT_EQ(hero.CameraSet(), "WallClimb");
}

TEST(WallClimbJump, AJumpOffTheWallPushesAlongItsNormalAndBlindsTheSensorsForASecond) {
    HeroBesideAWall hero(3.f);
    ASSERT_TRUE(hero.FramesUntil([&] { return glm::length(hero.rig.driver->GetWallNormal()) > 0.f; }, 50));
    const float mass = hero.rig.body->mass();
    hero.rig.Frame({.jump = true});
    EXPECT_FALSE(hero.Climbing());
    EXPECT_TRUE(hero.sensors->IsDisabled());
    // The impulse along the normal, less a step of air drag toward the still stick.
    EXPECT_NEAR(-hero.rig.body->velocity().z, hero.rig.driver->JumpOffTheWallForce / mass, 0.5f);
    // Back at the wall within the second, the climb does not take him again.
    hero.rig.body->SetPosition(hero.rig.hero->transform().position() + Vector3(0.f, 0.f, 0.3f));
    int climbed = 0;
    for (int i = 0; i < 40; ++i) {
        hero.rig.body->SetVelocity({0.f, 0.f, 0.5f});
        hero.rig.Frame({});
        climbed += hero.Climbing();
    }
    EXPECT_EQ(climbed, 0);
}

TEST(WallClimbGround, ClimbingDownToTheGroundEndsTheClimbAndTheCameraTakesItsDefaultSet) {
    HeroBesideAWall hero(1.f);
    ASSERT_TRUE(hero.FramesUntil([&] { return hero.Climbing(); }, 20));
    ASSERT_EQ(hero.CameraSet(), "WallClimb");
    // The rig's animator has no climbing clip: he is let down by hand.
    ASSERT_TRUE(hero.FramesUntil(
        [&] {
            hero.rig.body->SetPosition(hero.rig.body->position() - Vector3(0.f, 0.04f, 0.f));
            return hero.rig.driver->AnimOnGround;
        },
        60));
    hero.rig.Frame({});
    EXPECT_FALSE(hero.Climbing());
    EXPECT_FALSE(hero.rig.driver->hasWall());
    EXPECT_EQ(hero.rig.driver->CurAnimState(), AnimState::Move);
    EXPECT_EQ(hero.CameraSet(), "Default");
}

}  // namespace
