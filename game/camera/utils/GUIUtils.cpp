/*
 * Draws the rows of the parameter editor and writes user edits back to the caller's values. Each
 * row function first checks that a GUI frame is open, because ImGui calls are invalid outside one,
 * then passes its control to Row(), which handles the layout and the ID scope. ParseCoordinates()
 * works on plain strings and needs no frame.
 */
#include "camera/utils/GUIUtils.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/render/GuiRenderer.h"

namespace Game::Character::Utils {

namespace {

/// The label column, then the row's control filling the rest of the line.
template <class Control>
bool Row(const std::string& label, Control control) {
    // Every control is named "##value", so the label on the ID stack is what tells rows apart. Two
    // rows with the same label in one scope would share an ID.
    ImGui::PushID(label.c_str());
    ImGui::TextUnformatted(label.c_str());
    ImGui::SameLine(GUIUtils::labelMaxWidth);
    // A negative width is measured back from the right edge, so the control fills the line.
    ImGui::SetNextItemWidth(-1.f);
    bool changed = control();
    ImGui::PopID();
    return changed;
}

}  // namespace

bool GUIUtils::IsAvailable() {
    return engine::GuiRenderer::ImmediateModeFrameOpen();
}

bool GUIUtils::SliderEdit(const std::string& label, float min, float max, float& value) {
    if (!IsAvailable()) return false;
    float edited = value;
    bool changed = Row(label, [&] { return ImGui::SliderFloat("##value", &edited, min, max); });
    // ImGui lets the user type a number beyond the slider's ends, hence the clamp. Ordering the
    // bounds keeps std::clamp valid when min exceeds max. A value already out of range stays as it
    // is until edited.
    if (changed) value = std::clamp(edited, std::min(min, max), std::max(min, max));
    return changed;
}

bool GUIUtils::SliderEdit(const std::string& label, int min, int max, int& value) {
    if (!IsAvailable()) return false;
    int edited = value;
    bool changed = Row(label, [&] { return ImGui::SliderInt("##value", &edited, min, max); });
    if (changed) value = std::clamp(edited, std::min(min, max), std::max(min, max));
    return changed;
}

bool GUIUtils::Toggle(const std::string& label, bool& value) {
    if (!IsAvailable()) return false;
    return Row(label, [&] { return ImGui::Checkbox("##value", &value); });
}

bool GUIUtils::String(const std::string& label, std::string& input) {
    if (!IsAvailable()) return false;
    std::array<char, 256> buffer{};
    // At most 255 characters are copied into the zeroed buffer, so a terminating null always
    // remains.
    input.copy(buffer.data(), buffer.size() - 1);
    bool changed = Row(label, [&] { return ImGui::InputText("##value", buffer.data(), buffer.size()); });
    if (changed) input = buffer.data();
    return changed;
}

bool GUIUtils::Vector2(const std::string& label, engine::Vector2& input) {
    if (!IsAvailable()) return false;
    return Row(label, [&] { return ImGui::InputFloat2("##value", &input.x); });
}

bool GUIUtils::Vector3(const std::string& label, engine::Vector3& input) {
    if (!IsAvailable()) return false;
    // ImGui writes three floats starting at x, so the coordinates must lie next to each other in
    // memory.
    return Row(label, [&] { return ImGui::InputFloat3("##value", &input.x); });
}

void GUIUtils::Separator(const std::string& label, float height) {
    if (!IsAvailable()) return;
    ImGui::Separator();
    if (!label.empty()) ImGui::TextUnformatted(label.c_str());
    // The label line counts towards the height: 30 with a line of 17 leaves a gap of 13.
    ImGui::Dummy(ImVec2(0.f, std::max(0.f, height - ImGui::GetTextLineHeightWithSpacing())));
}

bool GUIUtils::Selection(const std::string&, const std::vector<std::string>&, int&) {
    return false;
}

int GUIUtils::ParseCoordinates(const std::vector<std::string>& texts, float* coords, int count) {
    int parsed = 0;
    for (; parsed < count && parsed < int(texts.size()); ++parsed) {
        const std::string& text = texts[std::size_t(parsed)];
        char* end = nullptr;
        float value = std::strtof(text.c_str(), &end);
        // strtof stops at the first character it cannot use, so "1.5m" is rejected by the end
        // check. An empty text would pass that check as 0 and needs its own test. For {"1", "x",
        // "3"} only coords[0] is written and the result is 1.
        if (text.empty() || end != text.c_str() + text.size()) break;
        coords[parsed] = value;
    }
    return parsed;
}

}  // namespace Game::Character::Utils
