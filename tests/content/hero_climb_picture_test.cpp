// The hero climbing a building's wall drawn in a real window through the game camera's climbing
// set. Set STREETFALL_PICTURES_DIR to keep the PNG there.
#include "hero_in_city.h"
#include "hero_wall.h"
#include "picture_window.h"

namespace content_test {
namespace {

class HeroClimbPicture : public InAWindow<HeroInCity> {};

TEST_F(HeroClimbPicture, TheGameCameraShowsHimHighOnABuildingWall) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    const BuildingWall wall = NearestBuildingWall(rig.world);
    ASSERT_NE(wall.building, nullptr);
    // Near the face's edge, so the picture shows the building's corner and the street beside it.
    Place(wall.At(0.4f, 3.f, wall.halfWidth - 1.2f), -wall.normal);
    HoldStick({0.f, 1.f});
    Run(1.5f);
    ASSERT_TRUE(driver->IsWallClimbing());
    EXPECT_GT(Shoot("hero-wall.png"), 300) << "his jacket against the wall fills part of the view";
}

}  // namespace
}  // namespace content_test
