// The hero climbing a building's wall drawn in a real window through the game camera's climbing
// set. Set STREETFALL_PICTURES_DIR to keep the PNG there.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "BuildingWall.h"
#include "HeroInCity.h"
#include "PictureWindow.h"
#include "engine/render/Camera.h"

namespace content_test {
namespace {

class HeroClimbPicture : public InAWindow<HeroInCity> {
  protected:
    /// The game camera's picture without the on-screen controls, which would tint what they
    /// cover, written as `name` and read back.
    std::optional<engine::PixelImage> WorldPicture(const std::string& name) {
        engine::GameObject* controls = rig.world.Find("UI/Canvas");
        if (controls) controls->SetActive(false);
        Frame();
        auto image = Picture(name);
        if (controls) controls->SetActive(true);
        return image;
    }
    /// The picture's colour at the world point, when the point is in frame.
    std::optional<engine::Color> SeenAt(const engine::PixelImage& image, engine::Vector3 point) const {
        const engine::Vector3 seen = camera->ViewCamera->WorldToScreenPoint(point);
        const int x = int(seen.x), y = image.height - 1 - int(seen.y);
        if (seen.z <= 0.f || x < 0 || x >= image.width || y < 0 || y >= image.height) return std::nullopt;
        return image.At(x, y);
    }
    static bool Near(const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) < 0.04f && std::fabs(a.g - b.g) < 0.04f && std::fabs(a.b - b.b) < 0.04f;
    }
    static bool IsJacket(const engine::Color& c) {
        return c.r > 0.5f && c.r > c.g * 1.5f && c.g > c.b * 1.5f;
    }
};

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

// High in the middle of a wide face a camera looking square at the wall sees only wall: the
// climb must still read as a man on a wall, with the street or the sky beside him.
TEST_F(HeroClimbPicture, MidWallTheViewShowsHimAndTheWorldBesideTheWall) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    const BuildingWall wall = NearestBuildingWall(rig.world);
    ASSERT_NE(wall.building, nullptr);
    ASSERT_GT(wall.halfWidth, 4.f) << "a wide face";
    const float height = std::fmin(wall.top * 0.5f, 9.f);
    Place(wall.At(0.4f, height, 0.f), -wall.normal);
    HoldStick({0.f, 0.3f});
    Run(2.5f);
    ASSERT_TRUE(driver->IsWallClimbing());
    const auto image = WorldPicture("hero-mid-wall.png");
    ASSERT_TRUE(image);
    // The face's flat colour: the colour most of a grid of points on the face around him show
    // (seen at a slant, he hides some of them).
    const float along = glm::dot(body->position() - wall.foot, wall.Side());
    const float up = body->position().y - wall.foot.y;
    std::vector<engine::Color> seen;
    for (float a = -3.f; a <= 3.f; a += 1.f)
        for (float h = -2.f; h <= 3.f; h += 1.f)
            if (auto c = SeenAt(*image, wall.At(0.02f, up + h, along + a))) seen.push_back(*c);
    ASSERT_GE(seen.size(), 10u) << "the face around him in frame";
    const auto alike = [&](const engine::Color& c) {
        return std::count_if(seen.begin(), seen.end(), [&](const engine::Color& o) { return Near(c, o); });
    };
    const engine::Color face = *std::max_element(
        seen.begin(), seen.end(),
        [&](const engine::Color& a, const engine::Color& b) { return alike(a) < alike(b); });
    int onWall = 0, jacket = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            onWall += Near(image->At(x, y), face);
            jacket += IsJacket(image->At(x, y));
        }
    const float wallShare = float(onWall) / float(image->width * image->height);
    EXPECT_LT(wallShare, 0.5f) << "the wall's colour fills the view";
    EXPECT_GT(jacket, 300) << "his jacket in view";
}

}  // namespace
}  // namespace content_test
