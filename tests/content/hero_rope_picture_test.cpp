// The hero flying on his rope toward a building's wall, drawn in a real window through the game
// camera. Set STREETFALL_PICTURES_DIR to keep the PNG there.
#include <memory>

#include "engine/render/ImGuiRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/gl/GlBackend.h"
#include "hero_rope.h"
#include "jacket_picture.h"
#include "support/TempDir.h"

namespace content_test {
namespace {

class HeroRopePicture : public HeroRope {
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
    EXPECT_GT(ShootCountingJacket(rig.world, folder, "rope-flight.png"), 100) << "he is in the picture";
}

}  // namespace
}  // namespace content_test
