#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class Canvas;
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

/// The screen every layout is drawn for, in canvas units; larger or other-shaped screens get a
/// canvas at least this big on both sides, so nothing laid out inside it leaves the screen.
inline constexpr engine::Vector2 kReferenceResolution{1280.f, 720.f};

// A dark, see-through face keeps white captions readable over a pale street as over the night
// sky; the outline says where the control ends on a dark ground.
inline constexpr engine::Color kButtonColor{0.03f, 0.04f, 0.07f, 0.8f};
inline constexpr engine::Color kOutlineColor{0.85f, 0.87f, 0.9f, 0.95f};
inline constexpr engine::Color kKnobColor{0.03f, 0.04f, 0.07f, 0.55f};
inline constexpr engine::Color kInvisible{1.f, 1.f, 1.f, 0.f};
/// Width of a control's outline, canvas units.
inline constexpr float kOutlineWidth = 3.f;

engine::RectTransform& RectOf(engine::GameObject& go);

/// Makes `root` (an object made with RectTransform::CreateObject) a screen canvas scaled against
/// kReferenceResolution, expanding to the screen's shape.
engine::Canvas& ScreenCanvas(engine::GameObject& root);

/// A frame of four strips along the inside of the rectangle, not hit by pointers; it takes the
/// colour `color`.
engine::GameObject& Outline(engine::GameObject& parent, engine::Color color, float width = kOutlineWidth);

/// A rectangle stretched over its parent.
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name);

/// A rectangle placed at one corner of its parent, with an image that catches pointers: a
/// dark see-through button face outlined in `accent` (none when it is fully transparent), or an
/// invisible touch zone when wider and taller than 200.
engine::GameObject& Area(engine::GameObject& parent, const std::string& name, const Place& at,
                         engine::Color accent = kOutlineColor);

/// A decorative image centred on its parent, not hit by pointers (knobs and rings), outlined in
/// `accent`.
engine::GameObject& Knob(engine::GameObject& parent, const std::string& name, float size,
                         engine::Color accent = kOutlineColor);

/// A text centred on its parent (inset by 8 on each side) and not hit by pointers.
engine::Text& Caption(engine::GameObject& parent, const std::string& text, int fontSize = 24);

/// A text in its own rectangle, not hit by pointers.
engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    const Place& at, int fontSize = 22);

/// A button clicked once per tap (an engine::Button on an Area), captioned.
engine::GameObject& ClickButton(engine::GameObject& parent, const std::string& name,
                                const std::string& caption, const Place& at,
                                engine::Color accent = kOutlineColor);

}  // namespace content::ui
