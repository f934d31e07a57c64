// The hero on a building wall of the city, played through the on-screen stick and Jump button:
// jumping at the wall he climbs it, at the roof's edge he is lifted over it, a jump pushes him
// off, and back on the ground the camera leaves its climbing set.
#include "BuildingWall.h"
#include "HeroInCity.h"
#include "camera/modes/CameraMode.h"
#include "core/Tweener.h"

namespace content_test {
namespace {

using engine::Vector3;

class HeroOnAWall : public HeroInCity {
  protected:
    HeroOnAWall() : wall(NearestBuildingWall(rig.world)) {}

    std::string CameraSet() const {
        Game::Character::Modes::CameraMode* mode = camera->GetCurrentCameraMode();
        Game::Character::Config::Config* table = mode ? mode->Configuration() : nullptr;
        return table ? table->GetCurrentMode() : std::string();
    }
    /// How far his body's origin is in front of the wall's face.
    float FromTheFace() const { return glm::dot(Position() - wall.foot, wall.normal); }
    float Facing() const { return glm::dot(hero->transform().forward(), -wall.normal); }

    /// On the street in front of the wall, facing it: runs at it and jumps.
    void JumpAtTheWall() {
        Place(wall.At(2.f, 0.2f), -wall.normal);
        Run(1.5f);
        HoldStickToward(-wall.normal);
        Run(0.2f);
        Press(kJump);
        Release(kJump);
    }
    /// Runs frames until `done` holds, at most `seconds`; the frames it took.
    template <class Done>
    int RunUntil(Done done, float seconds) {
        int frames = 0;
        while (!done() && frames * kStep < seconds) {
            Frame();
            ++frames;
        }
        return frames;
    }

    BuildingWall wall;
};

TEST_F(HeroOnAWall, JumpingAtABuildingHeClimbsItFacingTheWallWithTheClimbingCamera) {
    ASSERT_NE(wall.building, nullptr);
    ASSERT_GT(wall.top, 6.f);
    JumpAtTheWall();
    RunUntil([&] { return driver->IsWallClimbing(); }, 1.f);
    ASSERT_TRUE(driver->IsWallClimbing()) << "at " << FromTheFace() << " m from the face";
    const float startHeight = Position().y;
    Run(1.f);
    EXPECT_TRUE(driver->IsWallClimbing());
    EXPECT_TRUE(driver->hasWall());
    EXPECT_TRUE(animator->GetBool("NearWall"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Climbing"));
    EXPECT_EQ(CameraSet(), "WallClimb");
    EXPECT_GT(Position().y - startHeight, 1.f) << "the stick held up climbs him up the wall";
    EXPECT_LT(FromTheFace(), 0.8f) << "pressed to the wall";
    EXPECT_GT(Facing(), 0.98f);
    EXPECT_FALSE(body->useGravity());
}

TEST_F(HeroOnAWall, TheClimbingSpeedQuickensTheClimbUpTheWall) {
    // The climb from the same place for one second, at the set-up speed and at twice it.
    auto climbed = [&](float speed) {
        driver->ClimbingSpeed = speed;
        Place(wall.At(0.4f, 2.f), -wall.normal);
        HoldStick({0.f, 1.f});
        RunUntil([&] { return driver->IsWallClimbing(); }, 1.f);
        Run(0.5f);
        const float from = Position().y;
        Run(1.f);
        return Position().y - from;
    };
    const float normal = climbed(1.f);
    const float quick = climbed(2.f);
    ASSERT_GT(normal, 0.5f);
    EXPECT_NEAR(quick / normal, 2.f, 0.2f);
}

TEST_F(HeroOnAWall, AtTheRoofsEdgeHeIsLiftedOverItInAFifthOfASecond) {
    Place(wall.At(0.4f, wall.top - 2.f), -wall.normal);
    HoldStick({0.f, 1.f});
    RunUntil([&] { return driver->IsWallClimbing(); }, 0.5f);
    ASSERT_TRUE(driver->IsWallClimbing());
    Tweener& tweener = Tweener::Instance();
    RunUntil([&] { return tweener.RunningTweens() > 0; }, 3.f);
    ASSERT_EQ(tweener.RunningTweens(), 1u) << "the lift starts at the edge, height " << Position().y;
    const Vector3 from = Position();
    const int frames = RunUntil([&] { return tweener.RunningTweens() == 0; }, 1.f);
    EXPECT_NEAR(frames * kStep, 0.2f, 1.5f * kStep);
    EXPECT_GT(Position().y - from.y, 1.f) << "lifted by the chest sensor's height";
    EXPECT_LT(FromTheFace(), -0.3f) << "set down past the edge, over the roof";
    ReleaseStick();
    Run(1.f);
    EXPECT_TRUE(driver->AnimOnGround);
    EXPECT_NEAR(Position().y, wall.top, 0.15f) << "standing on the roof";
    EXPECT_FALSE(driver->IsWallClimbing());
    EXPECT_EQ(CameraSet(), "Default");
}

TEST_F(HeroOnAWall, AJumpPushesHimOffTheWallWhichHeDoesNotTakeAgainForASecond) {
    Place(wall.At(0.4f, 4.f), -wall.normal);
    HoldStick({0.f, 0.f});
    RunUntil([&] { return driver->IsWallClimbing() && glm::length(driver->GetWallNormal()) > 0.f; }, 0.5f);
    ASSERT_TRUE(driver->IsWallClimbing());
    EXPECT_GT(glm::dot(driver->GetWallNormal(), wall.normal), 0.99f) << "the normal of the contacts";
    Press(kJump);
    Release(kJump);
    EXPECT_FALSE(driver->IsWallClimbing());
    EXPECT_GT(glm::dot(body->velocity(), wall.normal), 5.f) << "pushed away along the wall's normal";
    // Steered back at the wall at once, he does not stick to it while the sensors rest.
    HoldStickToward(-wall.normal);
    bool climbedAgain = false;
    for (int i = 0; i < 40; ++i) {
        Frame();
        climbedAgain = climbedAgain || driver->IsWallClimbing() || driver->hasWall();
    }
    EXPECT_FALSE(climbedAgain);
    ReleaseStick();
    RunUntil([&] { return driver->AnimOnGround; }, 3.f);
    Run(0.2f);
    EXPECT_TRUE(driver->AnimOnGround);
    EXPECT_EQ(CameraSet(), "Default") << "landing leaves the climbing camera";
}

// The stick is a way off the wall too: held down, he climbs down to the street and stands there.
TEST_F(HeroOnAWall, HoldingTheStickDownHeClimbsDownToTheStreetAndStandsThere) {
    Place(wall.At(0.4f, 6.f), -wall.normal);
    HoldStick({0.f, 0.f});
    RunUntil([&] { return driver->IsWallClimbing(); }, 0.5f);
    ASSERT_TRUE(driver->IsWallClimbing());
    HoldStick({0.f, -1.f});
    RunUntil([&] { return driver->AnimOnGround; }, 6.f);
    EXPECT_TRUE(driver->AnimOnGround) << "still on the wall at " << Position().y;
    ReleaseStick();
    Run(1.f);
    EXPECT_FALSE(driver->IsWallClimbing());
    EXPECT_LT(Position().y, 0.5f) << "on the street";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
}

}  // namespace
}  // namespace content_test
