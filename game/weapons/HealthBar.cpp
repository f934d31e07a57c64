/*
 * Draws a vertical health bar as two filled rectangles. SetHealth stores a cleaned value, and
 * OnGui turns it into rectangles each frame from the current screen size, so a resize needs no
 * extra handling.
 */
#include "weapons/HealthBar.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GuiRenderer.h"

namespace Game::Weapons {

namespace {
constexpr float Thinnest = 0.1f;
}

void HealthBar::SetHealth(float value) {
    if (std::isnan(value)) {
        // A broken damage sum must not blank the bar for good: every later frame would draw NaN.
        engine::Log::Error("HealthBar: health is not a number; the bar shows empty");
        value = Thinnest;
    }
    health = value < 0.f ? Thinnest : value;
}

HealthBar::Rect HealthBar::EmptyRect(float screenWidth, float screenHeight) const {
    return {PosX * screenWidth, PosY * screenHeight, Width, Height};
}

HealthBar::Rect HealthBar::FullRect(float screenWidth, float screenHeight) const {
    const float filled = health / 100.f * Height;
    // The thinnest value takes no margin, which would otherwise swallow its 0.2 pixels.
    const float margin = health <= Thinnest ? 0.f : std::clamp(1.f - health / 100.f, 0.f, 1.f) * 5.f;
    // An infinite health passes SetHealth and draws as a full bar.
    const float height = std::isfinite(filled) ? std::clamp(filled - margin, 0.f, Height) : Height;
    const Rect empty = EmptyRect(screenWidth, screenHeight);
    return {empty.x, empty.y + Height - height, Width, height};
}

void HealthBar::OnGui() {
    if (!engine::GuiRenderer::ImmediateModeFrameOpen()) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    // The engine has no texture assets: the bar's two textures draw as their colours.
    const Rect empty = EmptyRect(screen.x, screen.y);
    // The empty bar goes first so that the fill lies over it.
    draw->AddRectFilled({empty.x, empty.y}, {empty.x + empty.width, empty.y + empty.height},
                        IM_COL32(40, 40, 40, 200));
    const Rect full = FullRect(screen.x, screen.y);
    draw->AddRectFilled({full.x, full.y}, {full.x + full.width, full.y + full.height},
                        IM_COL32(200, 30, 30, 255));
}

}  // namespace Game::Weapons
