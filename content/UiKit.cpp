/*
 * Builds canvas widgets as children of a given parent: the builders make a RectTransform child,
 * lay it out and add the image or text drawn in it. ClickButton stacks the others: an Area whose
 * image catches pointers, a Caption over it, then the Button on the Area's own object. Texts and
 * knobs take no pointer hits, so a tap on a caption reaches the image under it.
 */
#include "content/UiKit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

using engine::GameObject;

namespace {
// Touch zones wider than this catch pointers without being seen; smaller areas are buttons.
constexpr float kInvisibleZoneSize = 200.f;

// Anchor and pivot share one point, so positions count from the matching corner: anchor {1, 1}
// with position {-20, -10} leaves 20 units free at the right edge and 10 at the top.
void PlaceAt(engine::RectTransform& rt, const Place& at) {
    rt.SetAnchors(at.anchor, at.anchor);
    rt.SetPivot(at.anchor);
    rt.SetSizeDelta(at.size);
    rt.SetAnchoredPosition(at.position);
}
}  // namespace

engine::RectTransform& RectOf(GameObject& go) {
    return static_cast<engine::RectTransform&>(go.transform());
}

GameObject& Stretched(GameObject& parent, const std::string& name) {
    GameObject& go = engine::RectTransform::CreateChild(parent, name);
    engine::RectTransform& rt = RectOf(go);
    rt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rt.SetSizeDelta({0.f, 0.f});
    rt.SetAnchoredPosition({0.f, 0.f});
    return go;
}

GameObject& Area(GameObject& parent, const std::string& name, const Place& at) {
    GameObject& go = engine::RectTransform::CreateChild(parent, name);
    PlaceAt(RectOf(go), at);
    // Both sides must exceed the limit, so a 600 by 150 bar and a 200 by 200 square still get the
    // visible button colour.
    bool zone = at.size.x > kInvisibleZoneSize && at.size.y > kInvisibleZoneSize;
    go.AddComponent<engine::Image>().color = zone ? kInvisible : kButtonColor;
    return go;
}

GameObject& Knob(GameObject& parent, const std::string& name, float size) {
    GameObject& go = engine::RectTransform::CreateChild(parent, name);
    RectOf(go).SetSizeDelta({size, size});
    engine::Image& image = go.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.color = kKnobColor;
    return go;
}

engine::Text& Caption(GameObject& parent, const std::string& text, int fontSize) {
    GameObject& go = engine::RectTransform::CreateChild(parent, "Caption");
    engine::RectTransform& rt = RectOf(go);
    rt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // With stretched anchors the size delta adds to the parent's size: a 160 by 60 button leaves
    // 144 by 44 for the text.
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
                        const Place& at) {
    GameObject& go = Area(parent, name, at);
    Caption(go, caption);
    go.AddComponent<engine::Button>();
    return go;
}

}  // namespace content::ui
