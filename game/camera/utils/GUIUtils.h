#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace Game::Character::Utils {

/// Rows of the live parameter editor, each laid out horizontally; a row returns whether the
/// user changed its value. The rows draw with Dear ImGui while a GUI frame is open (a window
/// run); headless they draw nothing, report no change and leave their values untouched.
class GUIUtils {
  public:
    /// Width of the label column; pixels.
    static inline float labelMaxWidth = 130.f;

    /// Whether the rows draw: a GUI frame is open.
    static bool IsAvailable();

    /// Label and horizontal slider; the value is clamped to [min, max].
    static bool SliderEdit(const std::string& label, float min, float max, float& value);
    /// Label of natural width and a slider whose value is truncated to an integer; clamped.
    static bool SliderEdit(const std::string& label, int min, int max, int& value);
    /// Label and a toggle without text.
    static bool Toggle(const std::string& label, bool& value);
    /// Label and a text field.
    static bool String(const std::string& label, std::string& input);
    /// Label and one number field per coordinate (see ParseCoordinates).
    static bool Vector2(const std::string& label, engine::Vector2& input);
    static bool Vector3(const std::string& label, engine::Vector3& input);
    /// A full-width box with the label, `height` pixels high.
    static void Separator(const std::string& label, float height);
    /// Shows nothing and returns false.
    static bool Selection(const std::string& label, const std::vector<std::string>& labels, int& index);

    /// Parses the coordinate fields' texts back in order into coords (count entries), stopping at
    /// the first text that is not a number; the coordinates before it keep their new values.
    /// Returns how many were parsed.
    static int ParseCoordinates(const std::vector<std::string>& texts, float* coords, int count);
};

}  // namespace Game::Character::Utils
