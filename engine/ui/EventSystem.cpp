/*
 * Runs the interface's pointers once per frame. RunPhase first refreshes canvases laid out for
 * another screen size, then feeds each touch, and the mouse unless it acts as a finger, to
 * ProcessPointer. That hit-tests the position and takes the front object through press, release,
 * enter/exit and drag, in that order. What must survive between frames lives in the pointer's
 * entry in pointers_: Press fills in who was pressed and who may be dragged, Drag and Release act
 * on it, and HandleEnterExit keeps the hovered list.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

using X = ExecuteEvents;

// Pre-order walk of one canvas: later entries are drawn later, so they lie in front.
void CollectHits(const GameObject& go, Vector2 point, std::vector<Graphic*>& out) {
    // An inactive object cuts off its whole subtree, not just its own graphics.
    if (!go.activeInHierarchy()) return;
    // An enabled group that does not block raycasts hides itself and everything below it; a nested
    // group cannot turn hits back on, because the walk never reaches it.
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return;
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->isActiveAndEnabled() && g->raycastTarget && g->Raycast(point)) out.push_back(g);
    for (Transform* child : go.transform().children()) CollectHits(child->gameObject(), point, out);
}

GameObject* Parent(GameObject* go) {
    Transform* p = go ? go->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

// An object counts as its own ancestor here, so for a panel and its child the result is the panel.
// Null when the two share no root or either is null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = Parent(x))
        for (GameObject* y = b; y; y = Parent(y))
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world, Input& input)
    : world_(world), input_(input), canvases_(CanvasList::Of(world)) {
    world_.AddSystem(*this, {FramePhase::InterfaceEvents});
}

EventSystem::~EventSystem() {
    world_.RemoveSystem(*this);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<RaycastResult> results;
    const std::vector<Canvas*>& canvases = canvases_.BackToFront();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {  // front first
        Canvas* canvas = *it;
        std::vector<Graphic*> hits;
        CollectHits(canvas->gameObject(), screenPosition, hits);
        // Hits were collected back to front, so they are read from the end. Depth counts only the
        // graphics hit: three hits come out with depths 2, 1, 0.
        for (int depth = int(hits.size()) - 1; depth >= 0; --depth) {
            Graphic* g = hits[std::size_t(depth)];
            results.push_back({Ref<GameObject>(g->gameObject()), Ref<Graphic>(g), Ref<Canvas>(canvas),
                               canvas->sortingOrder(), depth});
        }
    }
    return results;
}

// Answers from the hit test of the pointer's last processed frame; it casts nothing itself.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerCurrentRaycast.isValid();
}

// The result points into pointers_, so it must not be kept: a touch's entry is erased when the
// finger lifts.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::RunPhase(FramePhase) {
    for (Canvas* canvas : canvases_.BackToFront())
        if (canvas->screenSize() != input_.screenSize()) canvas->Refresh(input_.screenSize());
    for (const Touch& t : input_.touches()) {
        // A canceled touch also counts as released, so the pressed object still gets its up event,
        // but Release withholds the click.
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer({t.fingerId, t.position, t.phase == TouchPhase::Began, released,
                        t.phase == TouchPhase::Canceled, false, t.tapCount});
    }
    if (!input_.mouseActsAsFinger) {
        ProcessPointer({kMousePointerId, input_.mousePosition(), input_.GetMouseButtonDown(0),
                        input_.GetMouseButtonUp(0), false, true, 1});
    } else {
        pointers_.erase(kMousePointerId);
    }
}

void EventSystem::ProcessPointer(const PointerInput& in) {
    PointerEventData& d = pointers_[in.id];
    d.pointerId = in.id;
    // A press has no earlier position to compare with: a finger landing at (400, 300) would
    // otherwise report a movement of that size.
    d.delta = in.pressed ? Vector2(0.f) : in.position - d.position;
    d.position = in.position;
    std::vector<RaycastResult> hits = RaycastAll(in.position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = d.pointerCurrentRaycast.gameObject.Get();

    if (in.pressed) {
        // Enter goes out before down, so a touched object is already hovered when its down handler
        // runs.
        HandleEnterExit(d, over);
        Press(d, over, in.clickCount);
    }
    // Not an else: a tap that begins and ends within one frame goes through both Press and
    // Release.
    if (in.released) {
        Release(d, over, in.canceled);
        // A lifted finger hovers over nothing, so it leaves every object and its entry goes. The
        // reference d is dead after the erase, hence the immediate return.
        if (!in.hovers) {
            HandleEnterExit(d, nullptr);
            pointers_.erase(in.id);
            return;
        }
    }
    HandleEnterExit(d, over);
    if (!in.released) Drag(d);
}

// Starts a press. The press and drag targets are stored after the down handler has run, so that
// handler does not yet see them.
void EventSystem::Press(PointerEventData& d, GameObject* over, int clickCount) {
    d.eligibleForClick = true;
    d.delta = Vector2(0.f);
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.clickCount = clickCount;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* pressed = X::ExecuteHierarchy<IPointerDownHandler>(
        over, d, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    // Without a down handler the nearest click handler takes the press, so an object that only
    // handles clicks can still be matched at release.
    if (!pressed) pressed = X::GetEventHandler<IPointerClickHandler>(over);
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = X::GetEventHandler<IDragHandler>(over);
}

// Sends up, then click, then end drag. Up goes to the pressed object wherever the pointer is now;
// the press fields are cleared before end drag, while pointerDrag stays set until after it.
void EventSystem::Release(PointerEventData& d, GameObject* over, bool canceled) {
    GameObject* pressed = d.pointerPress.Get();
    X::Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    GameObject* clickHandler = X::GetEventHandler<IPointerClickHandler>(over);
    // The click needs the release to resolve to the pressed object, not to the same graphic:
    // pressing a button's label and releasing on its icon still clicks the button.
    if (!canceled && pressed && pressed == clickHandler && d.eligibleForClick)
        X::Execute<IPointerClickHandler>(pressed, d, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.dragging)
        X::Execute<IEndDragHandler>(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    d.dragging = false;
    d.pointerDrag = nullptr;
}

// Sends nothing while the pointer rests. If the dragged object is also the pressed one, the press
// survives the drag and can still end in a click.
void EventSystem::Drag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.Get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        // Measured from the press point, not per frame: with a threshold of 10, an offset of (6,
        // 8) has length 10 and begins the drag.
        float moved = glm::length(d.position - d.pressPosition);
        if (d.useDragThreshold && moved < pixelDragThreshold) return;
        X::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
        d.dragging = true;
    }
    // A drag taken by another object than the pressed one ends that press without a click.
    if (GameObject* pressed = d.pointerPress.Get(); pressed && pressed != drag) {
        X::Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
        d.eligibleForClick = false;
        // With the press forgotten, Release finds no object and sends no second up event.
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    X::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag, "OnDrag");
}

// Moves the hover from the last entered object to newEnter, telling only the objects whose state
// changes. Null means the pointer is over nothing.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
    GameObject* oldEnter = d.pointerEnter.Get();
    if (!newEnter || !oldEnter) {
        // Walks a copy, because handlers receive d itself and could change the hovered list. Using
        // the list rather than the parent chain also reaches ancestors when the old object's
        // reference gives null.
        for (const Ref<GameObject>& h : std::vector<Ref<GameObject>>(d.hovered))
            X::Execute<IPointerExitHandler>(h.Get(), d, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
        d.hovered.clear();
        oldEnter = nullptr;
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (oldEnter == newEnter) return;
    // Shared ancestors hear nothing: going from Panel/A to Panel/B sends exit to A and enter to B,
    // while Panel stays hovered. With no old object the common root is null, so enter climbs to
    // the top.
    GameObject* common = CommonRoot(oldEnter, newEnter);
    for (GameObject* t = oldEnter; t && t != common; t = Parent(t)) {
        X::Execute<IPointerExitHandler>(t, d, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
        std::erase_if(d.hovered, [t](const Ref<GameObject>& h) { return h.Get() == t; });
    }
    d.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != common; t = Parent(t)) {
        X::Execute<IPointerEnterHandler>(t, d, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
        d.hovered.push_back(Ref<GameObject>(t));
    }
}

}  // namespace engine
