#pragma once
#include <span>

#include "engine/storage/EnumNames.h"

/// The achievement for dying in every listed way. Only its cause-of-death enumeration lives here
/// so far; it is stored by member name, so the values are fixed.
class SuicideAchievment {
  public:
    /// The cause of the player's death.
    enum class DethType { None = 0, Drowing = 1, Falling = 2, Explosion = 3, CarAccident = 4, Shooting = 5 };
};

template <>
struct engine::EnumNames<SuicideAchievment::DethType> {
    static std::span<const engine::EnumMember<SuicideAchievment::DethType>> Members();
};
