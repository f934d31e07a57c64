#pragma once
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

/// Sends pointer events to handler interfaces (see EventHandlers.h). Only live components
/// (enabled, on an active object) receive them; an exception from one handler is logged with the
/// object's name and the others still run.
class ExecuteEvents {
  public:
    template <class H>
    using Method = void (H::*)(PointerEventData&);

    /// `object` has a live component implementing H.
    template <class H>
    static bool CanHandle(const GameObject& object) {
        for (H* h : object.GetComponents<H>())
            if (IsLive(h)) return true;
        return false;
    }

    /// `object` or its nearest ancestor that can handle H; null when none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }

    /// Calls `method` on every live H of `object`; false when there was none.
    template <class H>
    static bool Execute(GameObject* object, PointerEventData& data, Method<H> method, const char* name) {
        if (!object) return false;
        bool any = false;
        for (H* h : object->GetComponents<H>()) {
            if (!IsLive(h)) continue;
            any = true;
            try {
                (h->*method)(data);
            } catch (const std::exception& e) {
                Log::Error(std::string(name) + " on '" + object->name() + "' failed: " + e.what());
            }
        }
        return any;
    }

    /// Sends to the nearest handler of H at or above `object`; returns the object it reached.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data, Method<H> method,
                                        const char* name) {
        GameObject* target = GetEventHandler<H>(object);
        Execute<H>(target, data, method, name);
        return target;
    }

  private:
    template <class H>
    static bool IsLive(H* handler) {
        auto* c = dynamic_cast<Component*>(handler);
        return c && c->isActiveAndEnabled();
    }
};

}  // namespace engine
