// The hero climbing a building's wall drawn in a real window through the game camera's climbing
// set. Set STREETFALL_PICTURES_DIR to keep the PNG there.
#include <memory>

#include "engine/render/ImGuiRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/gl/GlBackend.h"
#include "hero_in_city.h"
#include "hero_wall.h"
#include "jacket_picture.h"
#include "support/TempDir.h"

namespace content_test {
namespace {

class HeroClimbPicture : public HeroInCity {
  protected:
    void TearDown() override {
        // The GL objects go while the window's context is still there.
        engine::RenderSystem::Of(rig.world).SetBackend(std::make_unique<engine::NullBackend>());
    }
    bool OpenWindow() {
        if (!engine::SdlWindow::DisplayAvailable()) return false;
        engine::SdlWindow::Options options;
        options.hidden = true;
        options.vSync = 0;
        window = std::make_unique<engine::SdlWindow>(options);
        auto backend = std::make_unique<engine::GlBackend>(*window);
        backend->SetGui(std::make_unique<engine::ImGuiRenderer>(*window));
        engine::RenderSystem::Of(rig.world).SetBackend(std::move(backend));
        return true;
    }

    testing_support::TempDir folder;
    std::unique_ptr<engine::SdlWindow> window;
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
    EXPECT_GT(ShootCountingJacket(rig.world, folder, "hero-wall.png"), 300)
        << "his jacket against the wall fills part of the view";
}

}  // namespace
}  // namespace content_test
