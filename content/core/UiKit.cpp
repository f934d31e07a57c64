/*
 * Makes the rectangles, frames, texts and buttons from which screen layouts are put together. The
 * building helpers create a child under the given parent, set its anchors and size, add its
 * components and return it for the caller to nest or adjust. PlaceAt turns a Place into a
 * rectangle for Area and Label; ClickButton builds on Area, and Area and Knob draw their edges
 * with Outline.
 */
#include "content/core/UiKit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

using engine::GameObject;

namespace {
// Touch zones wider than this catch pointers without being seen; smaller areas are buttons.
constexpr float kInvisibleZoneSize = 200.f;

// One point is both anchor and pivot, so the position is the offset between the same corner of
// parent and child. Anchor (1,0), position (-20,20) and size 120 by 120 cover 20 to 140 units from
// the right edge and from the bottom.
void PlaceAt(engine::RectTransform& rt, const Place& at) {
    rt.SetAnchors(at.anchor, at.anchor);
    rt.SetPivot(at.anchor);
    rt.SetSizeDelta(at.size);
    rt.SetAnchoredPosition(at.position);
}
}  // namespace

// The cast is unchecked: the object must have been made through RectTransform, or the reference
// has the wrong type.
engine::RectTransform& RectOf(GameObject& go) {
    return static_cast<engine::RectTransform&>(go.transform());
}

engine::Canvas& ScreenCanvas(GameObject& root) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(kReferenceResolution);
    // The smaller of the two scales wins: a 2560 by 1080 screen gives min(2, 1.5) = 1.5 and a
    // canvas about 1707 by 720.
    canvas.SetScreenMatchMode(engine::Canvas::ScreenMatchMode::Expand);
    return canvas;
}

GameObject& Outline(GameObject& parent, engine::Color color, float width) {
    GameObject& frame = Stretched(parent, "Outline");
    // Each strip: its anchors span one edge, its size adds the width across it.
    struct Strip {
        const char* name;
        engine::Vector2 min, max, size;
    };
    // The upright strips stop one width short at both ends, so a see-through colour is not drawn
    // twice in the corners. At width 3 in a rectangle 100 high, Left is 3 by 94.
    const Strip strips[] = {{"Bottom", {0.f, 0.f}, {1.f, 0.f}, {0.f, width}},
                            {"Top", {0.f, 1.f}, {1.f, 1.f}, {0.f, width}},
                            {"Left", {0.f, 0.f}, {0.f, 1.f}, {width, -2.f * width}},
                            {"Right", {1.f, 0.f}, {1.f, 1.f}, {width, -2.f * width}}};
    for (const Strip& s : strips) {
        GameObject& go = engine::RectTransform::CreateChild(frame, s.name);
        engine::RectTransform& rt = RectOf(go);
        rt.SetAnchors(s.min, s.max);
        // Where the two anchors meet, the pivot sits on that edge and the strip grows inwards;
        // along the spanned side it is centred. Top gets (0.5, 1).
        rt.SetPivot({s.min.x == s.max.x ? s.min.x : 0.5f, s.min.y == s.max.y ? s.min.y : 0.5f});
        rt.SetSizeDelta(s.size);
        rt.SetAnchoredPosition({0.f, 0.f});
        auto& image = go.AddComponent<engine::Image>();
        image.color = color;
        image.raycastTarget = false;
    }
    return frame;
}

GameObject& Stretched(GameObject& parent, const std::string& name) {
    GameObject& go = engine::RectTransform::CreateChild(parent, name);
    engine::RectTransform& rt = RectOf(go);
    rt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // With spread anchors the size is a difference from the parent, so zero means the same size,
    // not an empty rectangle.
    rt.SetSizeDelta({0.f, 0.f});
    rt.SetAnchoredPosition({0.f, 0.f});
    return go;
}

GameObject& Area(GameObject& parent, const std::string& name, const Place& at, engine::Color accent) {
    GameObject& go = engine::RectTransform::CreateChild(parent, name);
    PlaceAt(RectOf(go), at);
    // Both sides must exceed 200: 420 by 420 is a zone, while exactly 200 by 200 is still a
    // visible button.
    bool zone = at.size.x > kInvisibleZoneSize && at.size.y > kInvisibleZoneSize;
    go.AddComponent<engine::Image>().color = zone ? kInvisible : kButtonColor;
    if (!zone && accent.a > 0.f) Outline(go, accent);
    return go;
}

GameObject& Knob(GameObject& parent, const std::string& name, float size, engine::Color accent) {
    GameObject& go = engine::RectTransform::CreateChild(parent, name);
    // Anchors and pivot stay as CreateChild sets them; the centring depends on that.
    RectOf(go).SetSizeDelta({size, size});
    engine::Image& image = go.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.color = kKnobColor;
    Outline(go, accent);
    return go;
}

engine::Text& Caption(GameObject& parent, const std::string& text, int fontSize) {
    GameObject& go = engine::RectTransform::CreateChild(parent, "Caption");
    engine::RectTransform& rt = RectOf(go);
    rt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rt.SetSizeDelta({-16.f, -16.f});
    auto& label = go.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, const Place& at,
                    int fontSize) {
    GameObject& go = engine::RectTransform::CreateChild(parent, name);
    PlaceAt(RectOf(go), at);
    auto& label = go.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

GameObject& ClickButton(GameObject& parent, const std::string& name, const std::string& caption,
                        const Place& at, engine::Color accent) {
    GameObject& go = Area(parent, name, at, accent);
    Caption(go, caption);
    go.AddComponent<engine::Button>();
    return go;
}

}  // namespace content::ui
