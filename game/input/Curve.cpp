/*
 * Evaluates a keyed curve by scanning for the first key not earlier than the given time.
 */
#include "input/Curve.h"

namespace Game::UI {

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= keys_.front().time) return keys_.front().value;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        if (time > b.time) continue;
        float span = b.time - a.time;
        // Between keys (0, 0) and (2, 10), time 0.5 gives 0 + 10 * 0.5 / 2 = 2.5.
        return span > 0.f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
    }
    return keys_.back().value;
}

}  // namespace Game::UI
