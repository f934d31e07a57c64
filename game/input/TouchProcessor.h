#pragma once
#include <vector>

#include "input/SimTouch.h"

namespace Game::Character {

/// The touch slots of the camera kit's touch host: slot i follows finger id i.
class TouchProcessor {
  public:
    explicit TouchProcessor(int numberOfTouches);

    /// Updates every slot from the current frame's touches.
    void ScanInput();
    /// The slot at `index`, or null outside 0 .. GetTouchCount() - 1.
    const SimTouch* GetTouch(int index) const;
    const std::vector<SimTouch>& GetTouches() const { return touches; }
    /// The number of slots.
    int GetTouchCount() const { return int(touches.size()); }
    /// Slots whose status is not Invalid.
    int GetActiveTouchCount() const;
    void ShowDebug(bool) {}

  private:
    std::vector<SimTouch> touches;
};

}  // namespace Game::Character
