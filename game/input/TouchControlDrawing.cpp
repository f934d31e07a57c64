/*
 * Draws a control as a translucent outline with its label, on ImGui's foreground list and so above
 * the windows.
 */
#include "input/TouchControlDrawing.h"

#include <imgui.h>

#include "camera/utils/GUIUtils.h"

namespace Game::Character {

void TouchControlDrawing::Box(const engine::Rect& rect, const std::string& label) {
    // Comes before the ImGui calls because the foreground list needs a live context.
    if (!Utils::GUIUtils::IsAvailable()) return;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    ImVec2 min(rect.min.x, rect.min.y);
    ImVec2 max(rect.max().x, rect.max().y);
    list->AddRect(min, max, IM_COL32(255, 255, 255, 160));
    list->AddText(ImVec2(min.x + 4.f, min.y + 4.f), IM_COL32(255, 255, 255, 220), label.c_str());
}

}  // namespace Game::Character
