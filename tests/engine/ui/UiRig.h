/*
 * Gives the UI tests a scripted world with an event system, quick ways to build canvases and
 * images, and a component that writes down the pointer events it gets. A test places images under
 * a canvas, adds a Recorder to those it watches, feeds input through the rig and compares the
 * journal.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "support/InputRig.h"

namespace ui_test {

/// A scripted world with an event system and helpers to lay out canvases and images.
struct UiRig : testing_support::InputRig {
    // Built from the base's world and input, which exist by then because bases are constructed
    // before members.
    engine::EventSystem events{world, input};

    /// A root canvas at scale 1 over the Input's screen.
    engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject& go = engine::RectTransform::CreateObject(world, name);
        go.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
        return go;
    }
    /// An image anchored at the parent's lower-left corner covering [min, min + size] pixels.
    engine::GameObject& MakeImage(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                  engine::Vector2 size) {
        engine::GameObject& go = engine::RectTransform::CreateChild(parent, name);
        // The cast holds because CreateChild makes the object with a RectTransform as its
        // transform.
        auto& rt = static_cast<engine::RectTransform&>(go.transform());
        // With both anchors and the pivot in the lower-left corner, the size delta is the size
        // itself and the anchored position is the lower-left corner: min {200, 0} and size {100,
        // 100} cover x 200 to 300.
        rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.SetPivot({0.f, 0.f});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(min);
        go.AddComponent<engine::Image>();
        return go;
    }
};

/// Writes every pointer event it receives as "<object>:<Event>#<pointer id>".
class Recorder : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
  public:
    // Keeps a reference, so the journal must outlive the use of the component. Recorders sharing
    // one journal show the order of events across objects.
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}

    void OnPointerEnter(engine::PointerEventData& d) override { Note("Enter", d); }
    void OnPointerExit(engine::PointerEventData& d) override { Note("Exit", d); }
    void OnPointerDown(engine::PointerEventData& d) override { Note("Down", d); }
    void OnPointerUp(engine::PointerEventData& d) override { Note("Up", d); }
    void OnPointerClick(engine::PointerEventData& d) override { Note("Click", d); }
    void OnBeginDrag(engine::PointerEventData& d) override { Note("BeginDrag", d); }
    void OnDrag(engine::PointerEventData& d) override { Note("Drag", d); }
    void OnEndDrag(engine::PointerEventData& d) override { Note("EndDrag", d); }

  private:
    // A first finger pressing object A gives "A:Down#0"; the hovering mouse has the id -1.
    void Note(const char* what, const engine::PointerEventData& d) {
        journal_.push_back(gameObject().name() + ":" + what + "#" + std::to_string(d.pointerId));
    }
    std::vector<std::string>& journal_;
};

}  // namespace ui_test
