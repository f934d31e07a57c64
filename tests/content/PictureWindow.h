#pragma once
// A content fixture whose world draws into a real, hidden window of the game's size, for the
// picture tests.
#include <memory>
#include <string>

#include "JacketPicture.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/gl/GlBackend.h"
#include "support/TempDir.h"

namespace content_test {

template <class Fixture>
class InAWindow : public Fixture {
  protected:
    void TearDown() override {
        // The GL objects go while the window's context is still there.
        engine::RenderSystem::Of(this->rig.world).SetBackend(std::make_unique<engine::NullBackend>());
        Fixture::TearDown();
    }
    /// Draws the rest of the test in the window (of the game's size unless given); false without a
    /// display.
    bool OpenWindow(int width = 1280, int height = 720) {
        if (!engine::SdlWindow::DisplayAvailable()) return false;
        engine::SdlWindow::Options options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.vSync = 0;
        window = std::make_unique<engine::SdlWindow>(options);
        auto backend = std::make_unique<engine::GlBackend>(*window);
        backend->SetGui(std::make_unique<engine::ImGuiRenderer>(*window));
        engine::RenderSystem::Of(this->rig.world).SetBackend(std::move(backend));
        return true;
    }
    /// Writes the picture and counts the pixels of the hero's orange jacket in it.
    int Shoot(const std::string& name) { return ShootCountingJacket(this->rig.world, folder, name); }
    /// Writes the picture and reads it back.
    std::optional<engine::PixelImage> Picture(const std::string& name) {
        return ShootPicture(this->rig.world, folder, name);
    }

    testing_support::TempDir folder;
    std::unique_ptr<engine::SdlWindow> window;
};

}  // namespace content_test
