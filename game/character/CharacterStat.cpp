#include "character/CharacterStat.h"

#include <algorithm>

#include "engine/scene/Time.h"

namespace Game::Character::Stats {

CharacterStat::CharacterStat(const CharacterStat& other)
    : Name(other.Name),
      Max(other.Max),
      Current(other.Current),
      RegenPerSecond(other.RegenPerSecond),
      regenStore(other.regenStore),
      StatDisplay(other.StatDisplay) {}

CharacterStat& CharacterStat::operator=(const CharacterStat& other) {
    if (this == &other) return *this;
    Name = other.Name;
    Max = other.Max;
    Current = other.Current;
    RegenPerSecond = other.RegenPerSecond;
    regenStore = other.regenStore;
    StatDisplay = other.StatDisplay;
    // The timer's callback is bound to its own stat, so it is never shared.
    slowUpdateProc.reset();
    return *this;
}

void CharacterStat::Setup(float current, float max) {
    if (max > 0.f && max != Max) Max = max;
    Current = current;
    if (CharacterStatDisplay* display = StatDisplay.Get()) {
        if (Max > 0.f) display->SetMax(Max);
        display->SetCurrent(Current);
    }
}

void CharacterStat::Change(float amount) {
    AddClamped(amount);
    if (CharacterStatDisplay* display = StatDisplay.Get()) {
        display->SetCurrent(Current);
        display->OnChanged(amount);
    }
}

void CharacterStat::SetAmount(float amount) {
    AddClamped(amount);
    ShowCurrent();
}

void CharacterStat::Set(float value) {
    Current = std::max(std::min(value, Max), 0.f);
    ShowCurrent();
}

float CharacterStat::RegenModifier() const {
    return RegenPerSecond * engine::Time::FixedDeltaTime();
}

void CharacterStat::DoFixedUpdate() {
    // Taken at the current rate on every step, so a changed rate (a bought upgrade) applies at once.
    regenStore = RegenModifier();
    if (regenStore == 0.f) return;
    if (!slowUpdateProc)
        slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { ShowCurrent(); }, SlowUpdatePeriod);
    if (Current >= Max) {
        Current = Max;
        return;
    }
    AddClamped(regenStore);
    slowUpdateProc->ProceedOnFixedUpdate();
    // The step that fills the stat shows it, so a full stat never reads as short on screen.
    if (Current >= Max) ShowCurrent();
}

void CharacterStat::AddClamped(float amount) {
    Current += amount;
    if (Current > Max) Current = Max;
    if (Current < 0.f) Current = 0.f;
}

void CharacterStat::ShowCurrent() const {
    if (CharacterStatDisplay* display = StatDisplay.Get()) display->SetCurrent(Current);
}

}  // namespace Game::Character::Stats
