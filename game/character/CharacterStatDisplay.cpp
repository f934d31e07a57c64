/*
 * Holds a clamped copy of a stat's value and redraws it on each push and, if asked, on a timer.
 */
#include "character/CharacterStatDisplay.h"

#include <algorithm>

namespace Game::Character::Stats {

void CharacterStatDisplay::OnCreate() {
    if (!DoSlowUpdate) return;
    ExposeMethod("SlowUpdate", [this] { SlowUpdate(); });
    InvokeRepeating("SlowUpdate", SlowUpdateRate, SlowUpdateRate);
}

void CharacterStatDisplay::SetCurrent(float value) {
    current = max > 0.f ? std::clamp(value, 0.f, max) : value;
    UpdateDisplayValue();
}

void CharacterStatDisplay::Setup(float newMax, float newCurrent) {
    // The maximum goes in first because SetCurrent clamps to it: going from 100 to 150, a value of
    // 120 would otherwise show as 100.
    if (newMax > 0.f) max = newMax;
    SetCurrent(newCurrent);
}

void CharacterStatDisplay::SetMax(float value) {
    if (value > 0.f) max = value;
}

}  // namespace Game::Character::Stats
