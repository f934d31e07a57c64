// The editing window "Live GUI" of Config: the rows edit the stored sets in place, and the
// current values follow through the blend step.
#include <algorithm>

#include "camera/config/BoolParam.h"
#include "camera/config/Config.h"
#include "camera/config/RangeParam.h"
#include "camera/config/SelectionParam.h"
#include "camera/config/StringParam.h"
#include "camera/config/Vector2Param.h"
#include "camera/config/Vector3Param.h"
#include "camera/utils/GUIUtils.h"

namespace Game::Character::Config {

using Utils::GUIUtils;

// Caps the size at the screen's, then measures WindowPos.x from the right edge. With the default
// fields on a 1920 x 1080 screen, x is 1920 - 400 - 10 = 1510, giving (1510, 10, 400, 800).
engine::Vector4 Config::LiveGuiRect(float screenWidth, float screenHeight) const {
    float width = std::min(WindowSize.x, screenWidth);
    float height = std::min(WindowSize.y, screenHeight);
    return {screenWidth - width - WindowPos.x, WindowPos.y, width, height};
}

void Config::GUIWindow(int /*id*/) {
    if (!Params) return;
    std::vector<std::string> filter{"All"};
    // "All" holds index 0, so the set at position i of Params is filter entry i + 1.
    for (const auto& set : *Params) filter.push_back(set.key);
    GUIUtils::Selection("Show modes", filter, modeIndex);
    // modeIndex outlives the list it was chosen from, so an index past the end falls back to
    // "All".
    const std::string& shown =
        modeIndex >= 0 && std::size_t(modeIndex) < filter.size() ? filter[std::size_t(modeIndex)] : filter[0];
    for (auto set : *Params)
        if (shown == "All" || shown == set.key) DrawSet(set.key, set.value);
    if (Params->Size() >= 2) DrawTransitions();
}

// Stops at the first changed row and leaves the set's later rows undrawn in this call; GUIWindow
// ignores the result and goes on to the next set.
bool Config::DrawSet(const std::string& name, ParamSet& set) {
    GUIUtils::Separator(name, 23.f);
    for (auto entry : set)
        if (DrawRow(entry.key, *entry.value)) return true;
    return false;
}

// Hands the widget a reference to the parameter's own field, so an edit needs no separate store
// step. Type() picks the case, which keeps each ParamCast on the matching kind.
bool Config::DrawRow(const std::string& key, Param& param) {
    switch (param.Type()) {
        case ConfigValue::Bool:
            return GUIUtils::Toggle(key, ParamCast<BoolParam>(param).value);
        case ConfigValue::Range: {
            RangeParam& range = ParamCast<RangeParam>(param);
            return GUIUtils::SliderEdit(key, range.min, range.max, range.value);
        }
        case ConfigValue::Vector3:
            return GUIUtils::Vector3(key, ParamCast<Vector3Param>(param).value);
        case ConfigValue::Vector2:
            return GUIUtils::Vector2(key, ParamCast<Vector2Param>(param).value);
        case ConfigValue::String:
            return GUIUtils::String(key, ParamCast<StringParam>(param).value);
        case ConfigValue::Selection: {
            // Here value is the list of options and index the choice, unlike the other kinds,
            // where value is the setting itself.
            SelectionParam& selection = ParamCast<SelectionParam>(param);
            return GUIUtils::Selection(key, selection.value, selection.index);
        }
    }
    return false;
}

void Config::DrawTransitions() {
    if (!showTransitions) GUIUtils::Separator("", 1.f);
    GUIUtils::Toggle("Show transitions", showTransitions);
    // Comes after the toggle, which must be drawn even while the section is closed so that it can
    // be opened.
    if (!showTransitions || !Transitions) return;
    GUIUtils::Separator("Transitions", 23.f);
    for (const auto& set : *Params) {
        // Walks the sets rather than the times, so a time whose name has no set gets no slider.
        // Find returns a pointer into Transitions, which lets the slider edit the time in place.
        float* time = Transitions->Find(set.key);
        if (time && GUIUtils::SliderEdit(set.key, 0.f, 2.f, *time)) return;
    }
}

}  // namespace Game::Character::Config
