#pragma once
#include "engine/ui/PointerEventData.h"

namespace Game::UI {

/// The pointer is still pressed as far as the current event system knows.
bool PointerIsDown(int pointerId);

/// The one finger (pointer) that works a control from its press to its release. A second finger
/// pressing the same control is ignored until the first lets go, so the control never jumps
/// between two fingers. A holder whose release never arrived (the control was switched off
/// meanwhile) yields to the next press.
class PointerHold {
  public:
    /// A pointer holds the control.
    bool IsHeld() const { return held_; }
    /// The holding pointer's id; meaningful while IsHeld().
    int Id() const { return id_; }
    /// Takes the control for the pressing pointer when it is free (or its holder is gone);
    /// false when another pointer keeps it.
    bool TryTake(const engine::PointerEventData& press);
    /// The event comes from the holding pointer.
    bool IsHolder(const engine::PointerEventData& event) const { return held_ && event.pointerId == id_; }
    void Release() { held_ = false; }

  private:
    bool held_ = false;
    int id_ = 0;
};

}  // namespace Game::UI
