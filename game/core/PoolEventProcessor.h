#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/Callback.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// One-shot callbacks that run just before a pooled object goes back to its pool. Used only by
/// the pool manager.
class PoolEventProcessor {
  public:
    /// A before-return callback, given the pooled object: an engine callback, so a target that
    /// is a scene object or component (or an explicit owner) is held weakly and the call is
    /// skipped once it is destroyed. Two callbacks are equal when they were made from the same
    /// target and method; one made from a plain function object is equal only to its own copies.
    class PoolEvent : public engine::Callback<void(engine::GameObject&)> {
      public:
        using Callback::Callback;
    };

    /// Adds the callback to the object's list unless an equal one is already there.
    void AddBeforeReturnToPoolEvent(const engine::GameObject& object, PoolEvent poolEvent);
    /// Runs the object's callbacks newest first, then empties its list. A callback that throws
    /// is logged as an error (its message, a line break and the exception's type) and the next
    /// one still runs.
    void InvokeBeforeReturnToPoolEvents(engine::GameObject& object);

  private:
    std::unordered_map<std::uint64_t, std::vector<PoolEvent>> beforeReturnToPoolEvent;
};
