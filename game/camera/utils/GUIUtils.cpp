#include "camera/utils/GUIUtils.h"

#include <cstdlib>

namespace Game::Character::Utils {

// Without an immediate-mode GUI no control can be operated, so no row reports a change.

bool GUIUtils::SliderEdit(const std::string&, float, float, float&) {
    return false;
}
bool GUIUtils::SliderEdit(const std::string&, int, int, int&) {
    return false;
}
bool GUIUtils::Toggle(const std::string&, bool&) {
    return false;
}
bool GUIUtils::String(const std::string&, std::string&) {
    return false;
}
bool GUIUtils::Vector2(const std::string&, engine::Vector2&) {
    return false;
}
bool GUIUtils::Vector3(const std::string&, engine::Vector3&) {
    return false;
}
void GUIUtils::Separator(const std::string&, float) {}
bool GUIUtils::Selection(const std::string&, const std::vector<std::string>&, int&) {
    return false;
}

int GUIUtils::ParseCoordinates(const std::vector<std::string>& texts, float* coords, int count) {
    int parsed = 0;
    for (; parsed < count && parsed < int(texts.size()); ++parsed) {
        const std::string& text = texts[std::size_t(parsed)];
        char* end = nullptr;
        float value = std::strtof(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size()) break;
        coords[parsed] = value;
    }
    return parsed;
}

}  // namespace Game::Character::Utils
