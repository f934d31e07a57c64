#pragma once
#include <memory>
#include <string>

#include "character/CharacterStatDisplay.h"
#include "core/SlowUpdateProc.h"
#include "engine/scene/Ref.h"

namespace Game::Character::Stats {

/// A bounded value that regenerates in physics steps: every entity's health and the player's
/// stamina. Change, SetAmount, Set and regeneration keep it in [0, Max]; Setup places it as the
/// owner asks. An optional display is kept up to date.
class CharacterStat {
  public:
    /// Seconds between two display refreshes while regenerating.
    static constexpr float SlowUpdatePeriod = 1.f;

    CharacterStat() = default;
    explicit CharacterStat(std::string name, float max = 100.f, float regenPerSecond = 0.f)
        : Name(std::move(name)), Max(max), RegenPerSecond(regenPerSecond) {}
    /// Copies the values and the display link; the refresh timer is made anew when needed.
    CharacterStat(const CharacterStat& other);
    CharacterStat& operator=(const CharacterStat& other);

    /// Label; health stats are named "Health".
    std::string Name;
    /// Maximum; default 100.
    float Max = 100.f;
    /// Current value; default 0.
    float Current = 0.f;
    /// Regeneration per second of game time; may be changed at any time.
    float RegenPerSecond = 0.f;
    /// Regeneration of the last physics step (RegenPerSecond × the fixed step).
    float regenStore = 0.f;
    /// The display to keep up to date; none by default.
    engine::Ref<CharacterStatDisplay> StatDisplay;

    /// Fills the stat: Setup(Max, Max).
    void Setup() { Setup(Max, Max); }
    /// Max = max when max > 0; Current = current as given (not clamped). The display gets both.
    void Setup(float current, float max);
    /// Clamped addition; the display shows the value and is told the requested amount (blink).
    void Change(float amount);
    /// Clamped addition; the display only shows the value (stamina costs and refills).
    void SetAmount(float amount);
    /// Current = value clamped to [0, Max]; the display shows it.
    void Set(float value);
    /// One regeneration step; the owner calls it from its physics step.
    void DoFixedUpdate();
    /// The per-step regeneration at the current rate.
    float RegenModifier() const;

  private:
    void ShowCurrent() const;
    void AddClamped(float amount);

    /// Refreshes the display every SlowUpdatePeriod of regeneration; made on the first step.
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
};

}  // namespace Game::Character::Stats
