// The "Game" scene drawn in a real window through the game camera: the hero running along the
// street, and his ragdoll lying in it. Set STREETFALL_PICTURES_DIR to keep the PNGs there.
#include <memory>

#include "engine/render/ImGuiRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/gl/GlBackend.h"
#include "hero_in_city.h"
#include "jacket_picture.h"
#include "support/TempDir.h"

namespace content_test {
namespace {

using engine::Vector3;

class HeroInCityPicture : public HeroInCity {
  protected:
    void TearDown() override {
        // The GL objects go while the window's context is still there.
        engine::RenderSystem::Of(rig.world).SetBackend(std::make_unique<engine::NullBackend>());
    }
    /// Draws the rest of the test in a window of the game's size; false without a display.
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
    /// Writes the picture and counts the pixels of the hero's orange jacket in it.
    int Shoot(const std::string& name) { return ShootCountingJacket(rig.world, folder, name); }

    testing_support::TempDir folder;
    std::unique_ptr<engine::SdlWindow> window;
};

TEST_F(HeroInCityPicture, TheGameCameraShowsHimRunningAndThenHisRagdollInTheStreet) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    HoldStick({0.f, 1.f});
    Run(1.5f);
    ASSERT_GT(driver->GetForwardAmount(), 0.5f);
    EXPECT_GT(Shoot("hero-stride.png"), 500) << "his jacket fills part of the view";
    ReleaseStick();

    player->OnHit(Game::Character::DamageType::Bullet, nullptr, 1000.f, Position(), Vector3(0.f, 0.f, 1.f),
                  0.f);
    Run(3.f);
    ASSERT_TRUE(player->Dead);
    EXPECT_GT(Shoot("hero-ragdoll.png"), 100) << "the dead camera shows his ragdoll";
}

}  // namespace
}  // namespace content_test
