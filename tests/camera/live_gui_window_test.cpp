/*
 * Steps one world first headless and then with an OpenGL window and ImGui, to show that the editor
 * rows can draw in the second case alone. `GuiProbe` notes this from inside the GUI step, because
 * the ImGui frame is open only there and the test body finds it closed again.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "camera/config/CollisionConfig.h"
#include "camera/utils/GUIUtils.h"
#include "engine/render/Camera.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"

namespace {

using Game::Character::Config::CollisionConfig;
using Game::Character::Utils::GUIUtils;

/// Notes whether the editor rows could draw while the world ran its GUI step.
class GuiProbe : public engine::Component {
  public:
    void OnGui() override { drew = GUIUtils::IsAvailable(); }
    bool drew = false;
};

TEST(LiveGuiWindow, TheEditorDrawsInAWindowRunAndNotHeadless) {
    testing_support::TestWorld world;
    world.CreateObject("Camera").AddComponent<engine::Camera>().gameObject().SetTag("MainCamera");
    CollisionConfig& table = world.CreateObject("Table").AddComponent<CollisionConfig>();
    table.EnableLiveGUI(true);
    GuiProbe& probe = world.CreateObject("Probe").AddComponent<GuiProbe>();
    world.Step();
    EXPECT_FALSE(probe.drew) << "headless there is no GUI frame";

    auto window = testing_support::OpenTestWindow();
    // The headless half has already been checked by now, so a machine without a display skips only
    // the rest.
    if (!window) GTEST_SKIP() << "no display";
    auto backend = std::make_unique<engine::GlBackend>(*window);
    backend->SetGui(std::make_unique<engine::ImGuiRenderer>(*window));
    engine::RenderSystem::Of(world).SetBackend(std::move(backend));
    world.Step(2);
    EXPECT_TRUE(probe.drew);
    EXPECT_FALSE(GUIUtils::IsAvailable()) << "the frame is closed after the GUI step";
    EXPECT_GE(ImGui::GetIO().MetricsRenderWindows, 1) << "the Live GUI window was drawn";
    // `window` is declared after `world` and destroyed before it, so the backend built on it is
    // replaced while the window still exists.
    engine::RenderSystem::Of(world).SetBackend(std::make_unique<engine::NullBackend>());
}

}  // namespace
