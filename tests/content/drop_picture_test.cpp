// The air drop drawn in a real window: the hero under his open parachute over the city with
// the aircraft flying away. Set STREETFALL_PICTURES_DIR to keep "drop.png" there.
#include <cstdlib>
#include <filesystem>

#include "camera/CameraManager.h"
#include "drop_in_city.h"
#include "engine/render/PixelImage.h"
#include "picture_window.h"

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

TEST_F(DropPicture, TheHeroHangsUnderHisParachuteOverTheCityAsTheAircraftFliesAway) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    Run(1.f);
    ship->Drop();
    Run(1.5f);
    // A fixed view from behind and beside him that takes in the canopy and the aircraft ahead:
    // the game camera stands still for the picture.
    Game::Character::CameraManager::Instance().SetEnabled(false);
    engine::Transform& view = rig.world.Find("GameCamera/MainCamera")->transform();
    const Vector3 him = hero->transform().position() + Vector3(0.f, 3.f, 0.f);
    const Vector3 aircraft = ship->transform().position();
    view.SetPosition(him + Vector3(-22.f, -4.f, -26.f));
    view.LookAt((him * 2.f + aircraft) / 3.f);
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
    EXPECT_GT(red, 100) << "the canopy's red panels";
    EXPECT_GT(yellow, 100) << "the canopy's yellow panels";
}

}  // namespace
}  // namespace content_test
