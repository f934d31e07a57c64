#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace content::ui {

/// Layout in canvas units (pixels at scale 1): a point is given relative to the corner that
/// `anchor` names (0,0 lower-left .. 1,1 upper-right), and the rectangle's pivot sits on it.
struct Place {
    engine::Vector2 anchor;
    engine::Vector2 position;
    engine::Vector2 size;
};

inline constexpr engine::Color kButtonColor{1.f, 1.f, 1.f, 0.35f};
inline constexpr engine::Color kKnobColor{1.f, 1.f, 1.f, 0.5f};
inline constexpr engine::Color kInvisible{1.f, 1.f, 1.f, 0.f};

engine::RectTransform& RectOf(engine::GameObject& go);

/// A rectangle stretched over its parent.
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name);

/// A rectangle placed at one corner of its parent, with an image that catches pointers: a
/// half-transparent button face, or an invisible touch zone when wider and taller than 200.
engine::GameObject& Area(engine::GameObject& parent, const std::string& name, const Place& at);

/// A decorative image centred on its parent, not hit by pointers (knobs and rings).
engine::GameObject& Knob(engine::GameObject& parent, const std::string& name, float size);

/// A text centred on its parent (inset by 8 on each side) and not hit by pointers.
engine::Text& Caption(engine::GameObject& parent, const std::string& text, int fontSize = 22);

/// A text in its own rectangle, not hit by pointers.
engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    const Place& at, int fontSize = 22);

/// A button clicked once per tap (an engine::Button on an Area), captioned.
engine::GameObject& ClickButton(engine::GameObject& parent, const std::string& name,
                                const std::string& caption, const Place& at);

}  // namespace content::ui
