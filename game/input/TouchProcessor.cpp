/*
 * Keeps a fixed row of touch slots, one per finger id from 0 up, which a scan refreshes together
 * and callers then read by index or count by status.
 */
#include "input/TouchProcessor.h"

#include <algorithm>

namespace Game::Character {

TouchProcessor::TouchProcessor(int numberOfTouches) {
    for (int i = 0; i < numberOfTouches; ++i) touches.emplace_back(i, engine::KeyCode::LeftAlt);
}

void TouchProcessor::ScanInput() {
    for (SimTouch& touch : touches) touch.ScanInput();
}

const SimTouch* TouchProcessor::GetTouch(int index) const {
    // The range test comes before the cast, so a negative index gives null.
    return index >= 0 && index < GetTouchCount() ? &touches[std::size_t(index)] : nullptr;
}

int TouchProcessor::GetActiveTouchCount() const {
    return int(std::count_if(touches.begin(), touches.end(),
                             [](const SimTouch& t) { return t.Status != TouchStatus::Invalid; }));
}

}  // namespace Game::Character
