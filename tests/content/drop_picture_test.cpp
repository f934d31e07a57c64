// The air drop drawn in a real window: the hero under his open parachute over the city with
// the aircraft flying away. Set STREETFALL_PICTURES_DIR to keep "drop.png" there.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "DropInCity.h"
#include "PictureWindow.h"
#include "camera/CameraManager.h"
#include "core/QualityManager.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"

namespace content_test {
namespace {

using engine::Vector3;

class DropPicture : public InAWindow<DropInCity> {};

// The canopy's red and yellow panels as the lit sky shows them.
bool IsCanopyRed(const engine::Color& c) {
    return c.r > 0.5f && c.g < 0.25f && c.b < 0.25f;
}
bool IsCanopyYellow(const engine::Color& c) {
    return c.r > 0.6f && c.g > 0.5f && c.b < 0.3f && c.r - c.g < 0.3f;
}

// The aircraft's grey hull against the sky and the city.
bool IsHull(const engine::Color& c) {
    return c.r > 0.3f && c.r < 0.8f && std::abs(c.g - c.r) < 0.08f && c.b - c.r > -0.02f && c.b - c.r < 0.12f;
}

TEST_F(DropPicture, TheHeroHangsUnderHisParachuteOverTheCityAsTheAircraftFliesAway) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    // A device that passed the performance check draws as far as high quality does; the fresh
    // profile's low-quality 50 m would leave the city and the aircraft beyond the far plane.
    Game::GlobalComponent::Quality::QualityManager::Instance().ChangeCameraCliping(
        float(Game::GlobalComponent::Quality::QualityManager::HighQualityClipPlane));
    Run(2.f);
    TapJump();
    Run(1.5f);
    // A fixed view from behind and above him, looking down his way along the aircraft's course:
    // the canopy near, the aircraft ahead and the streets below. The game camera stands still.
    Game::Character::CameraManager::Instance().SetEnabled(false);
    engine::GameObject& main = *rig.world.Find("GameCamera/MainCamera");
    engine::Transform& view = main.transform();
    const Vector3 him = hero->transform().position() + Vector3(0.f, 3.f, 0.f);
    const Vector3 aircraft = ship->transform().position();
    Vector3 course = aircraft - him;
    course.y = 0.f;
    course = glm::normalize(course);
    const Vector3 side = glm::cross(Vector3(0.f, 1.f, 0.f), course);
    view.SetPosition(him - course * 16.f + side * 5.f + Vector3(0.f, 9.f, 0.f));
    view.LookAt(him + course * 14.f + Vector3(0.f, -6.f, 0.f));
    Run(0.1f);
    std::string path = folder.File("drop.png");
    if (const char* keep = std::getenv("STREETFALL_PICTURES_DIR"))
        path = (std::filesystem::path(keep) / "drop.png").string();
    ASSERT_TRUE(engine::RenderSystem::Of(rig.world).Screenshot(path, 1));
    const auto image = engine::PixelImage::ReadPng(path);
    ASSERT_TRUE(image);
    int red = 0, yellow = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            red += IsCanopyRed(image->At(x, y));
            yellow += IsCanopyYellow(image->At(x, y));
        }
    EXPECT_GT(red, 1000) << "the canopy's red panels";
    EXPECT_GT(yellow, 1000) << "the canopy's yellow panels";
    // The aircraft in frame, drawn in its hull's grey around the point it is seen at.
    const Vector3 seen =
        main.GetComponent<engine::Camera>()->WorldToScreenPoint(ship->transform().position());
    ASSERT_GT(seen.z, 0.f) << "ahead of the view";
    const int cx = int(seen.x), cy = image->height - 1 - int(seen.y);
    ASSERT_TRUE(cx >= 0 && cx < image->width && cy >= 0 && cy < image->height) << "the aircraft in frame";
    int hull = 0;
    for (int y = std::max(cy - 40, 0); y < std::min(cy + 40, image->height); ++y)
        for (int x = std::max(cx - 60, 0); x < std::min(cx + 60, image->width); ++x)
            hull += IsHull(image->At(x, y));
    EXPECT_GT(hull, 20) << "the aircraft's hull";
}

}  // namespace
}  // namespace content_test
