#include "weapons/BloodScreenSplash.h"

#include <imgui.h>

#include <algorithm>

#include "engine/render/GuiRenderer.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

void BloodScreenSplash::OnFrame() {
    // Without a fade time there is nothing to fade through (and no division by it).
    const float share = FadeoutTimer > 0.f ? std::clamp(timeout / FadeoutTimer, 0.f, 1.f) : 0.f;
    alpha = share * MaxAlpha;
    timeout -= engine::Time::DeltaTime();
}

void BloodScreenSplash::OnGui() {
    if (alpha <= 0.f || !engine::GuiRenderer::ImmediateModeFrameOpen()) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const auto a = static_cast<unsigned>(std::clamp(alpha, 0.f, 1.f) * 255.f);
    ImGui::GetBackgroundDrawList()->AddRectFilled({0.f, 0.f}, screen, IM_COL32(150, 0, 0, a));
}

}  // namespace Game::Weapons
