// The hero flying on his rope toward a building's wall, drawn in a real window through the game
// camera. Set STREETFALL_PICTURES_DIR to keep the PNG there.
#include "HeroRope.h"
#include "PictureWindow.h"

namespace content_test {
namespace {

class HeroRopePicture : public InAWindow<HeroRope> {};

TEST_F(HeroRopePicture, TheGameCameraFollowsHimFlyingOnHisRope) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    const Wall wall = WallAcrossTheStreet();
    ASSERT_NE(nullptr, wall.building);
    StandDownTheStreetFrom(wall);
    AimAt({wall.x, 6.f, wall.face});
    TapRope();
    ASSERT_TRUE(RunUntil([&] { return driver->RopeState() == RopeState::Flying; }, 1.f));
    Run(0.3f);
    ASSERT_EQ(RopeState::Flying, driver->RopeState());
    ASSERT_TRUE(RopeLine().RopeEnabled());
    EXPECT_GT(Shoot("rope-flight.png"), 100) << "he is in the picture";
}

}  // namespace
}  // namespace content_test
