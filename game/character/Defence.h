#pragma once
#include <vector>

#include "character/DamageType.h"

namespace Game::Character {

/// Defence per damage type: the fraction of a type's damage that is stopped (0 stops nothing,
/// 1 everything). Values written through SetValue are clamped to [MinLimit, MaxLimit]; sums of
/// tables (base + buff) add their limits, so a sum may hold values up to 2.
class Defence {
  public:
    /// One entry of the table.
    struct DefencePrimitive {
        Character::DamageType DamageType = Character::DamageType::Instant;
        /// Fraction of that type's damage that is stopped.
        float DefenceMultiplier = 0.f;

        DefencePrimitive() = default;
        DefencePrimitive(Character::DamageType type, float value)
            : DamageType(type), DefenceMultiplier(value) {}
    };

    /// One entry per damage type as a rule (the scene may list a type twice).
    std::vector<DefencePrimitive> defencePrimitives;
    /// Lower clamp of every written value; default 0.
    float MinLimit = 0.f;
    /// Upper clamp of every written value; default 1.
    float MaxLimit = 1.f;

    /// Reserves room for `capacity` entries.
    void Init(int capacity);
    /// The value of the last entry of the type; 0 when there is none.
    float GetValue(DamageType type) const;
    /// Clamps to the limits and writes every entry of the type (appending one when none).
    void SetValue(DamageType type, float value);
    /// Takes the other's limits, then each of its values; other types held stay.
    void Set(const Defence& other);
    /// Adds the other's limits, then each of its values to the value held.
    void Add(const Defence& other);
    /// Subtracts each of the other's values from the value held; the limits stay.
    void Sub(const Defence& other);
};

/// A new table: Set(a), then Add(b).
Defence operator+(const Defence& a, const Defence& b);
/// A new table: Set(a), then Sub(b).
Defence operator-(const Defence& a, const Defence& b);
/// A new table: Set(a), then every value × f, clamped to a's limits.
Defence operator*(const Defence& a, float f);

}  // namespace Game::Character
