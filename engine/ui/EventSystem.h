#pragma once
#include <map>
#include <vector>

#include "engine/base/CurrentInstance.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class CanvasList;

/// Turns the Input's pointers into interface events. Every touch is a pointer of its own (id =
/// finger id); the mouse is pointer kMousePointerId when it does not act as a finger. Each
/// frame, right after the Input's poll (so before any physics step), it lays the root canvases
/// over the screen, hit-tests each pointer against the raycast targets front to back (higher
/// canvas sorting order first, then later in the hierarchy first) and sends enter, exit, down,
/// up, click, begin drag, drag and end drag. A pointer keeps sending drag and up to the object
/// it pressed even after leaving it; a touch sends exit when lifted.
/// Joins the world's frame on construction (in the InterfaceEvents phase, after the Input phase
/// it reads) and must be destroyed before the Input. The newest live one is the current one.
class EventSystem : public WorldSystem, public CurrentInstance<EventSystem> {
  public:
    static constexpr int kMousePointerId = -1;

    EventSystem(World& world, Input& input);
    ~EventSystem() override;

    /// The current event system; throws std::logic_error("EventSystem is not initialized").
    static EventSystem& Current() { return CurrentOrThrow("EventSystem"); }

    /// Pixels a pressed pointer must move before a drag begins; default 10.
    float pixelDragThreshold = 10.f;

    void RunPhase(FramePhase phase) override;

    /// Every raycast target under the screen point, front first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    /// The pointer (a finger id, or kMousePointerId) is over an interface object.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    /// The live state of a pointer; null when it is not down (touches) or unknown.
    const PointerEventData* GetPointerData(int pointerId) const;

  private:
    struct PointerInput {
        int id;
        Vector2 position;
        bool pressed, released, canceled, hovers;
        int clickCount;
    };
    void ProcessPointer(const PointerInput& in);
    void Press(PointerEventData& d, GameObject* over, int clickCount);
    void Release(PointerEventData& d, GameObject* over, bool canceled);
    void Drag(PointerEventData& d);
    void HandleEnterExit(PointerEventData& d, GameObject* newEnter);

    World& world_;
    Input& input_;
    CanvasList& canvases_;
    std::map<int, PointerEventData> pointers_;
};

}  // namespace engine
