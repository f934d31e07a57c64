/*
 * Keeps a short list of damage types with the fraction of each that is stopped, and combines such
 * lists. Values are written through SetValue, which clamps to the table's limits at that moment,
 * so Set and Add change the limits before they write values. The operators build a fresh table and
 * leave their operands untouched.
 */
#include "character/Defence.h"

#include <algorithm>

namespace Game::Character {

void Defence::Init(int capacity) {
    if (capacity > 0) defencePrimitives.reserve(std::size_t(capacity));
}

float Defence::GetValue(DamageType type) const {
    for (auto it = defencePrimitives.rbegin(); it != defencePrimitives.rend(); ++it)
        if (it->DamageType == type) return it->DefenceMultiplier;
    return 0.f;
}

void Defence::SetValue(DamageType type, float value) {
    value = std::min(std::max(value, MinLimit), MaxLimit);
    // Every entry of the type takes the value, so a type listed twice in the scene reads back
    // what was written whichever entry the reader picks.
    bool found = false;
    for (DefencePrimitive& entry : defencePrimitives)
        if (entry.DamageType == type) entry.DefenceMultiplier = value, found = true;
    if (!found) defencePrimitives.emplace_back(type, value);
}

void Defence::Set(const Defence& other) {
    MinLimit = other.MinLimit;
    MaxLimit = other.MaxLimit;
    for (const DefencePrimitive& entry : other.defencePrimitives)
        SetValue(entry.DamageType, entry.DefenceMultiplier);
}

void Defence::Add(const Defence& other) {
    // The limits grow first to make room for the sums: 0.7 plus 0.6 with two upper limits of 1
    // gives 1.3 instead of 1.
    MinLimit += other.MinLimit;
    MaxLimit += other.MaxLimit;
    for (const DefencePrimitive& entry : other.defencePrimitives)
        SetValue(entry.DamageType, GetValue(entry.DamageType) + entry.DefenceMultiplier);
}

// A type not held here reads as 0, so taking 0.3 from it under a lower limit of 0 appends an entry
// of 0.
void Defence::Sub(const Defence& other) {
    // Taking defence away never widens the range a table may hold.
    for (const DefencePrimitive& entry : other.defencePrimitives)
        SetValue(entry.DamageType, GetValue(entry.DamageType) - entry.DefenceMultiplier);
}

Defence operator+(const Defence& a, const Defence& b) {
    Defence sum;
    sum.Set(a);
    sum.Add(b);
    return sum;
}

Defence operator-(const Defence& a, const Defence& b) {
    Defence difference;
    difference.Set(a);
    difference.Sub(b);
    return difference;
}

Defence operator*(const Defence& a, float f) {
    Defence product;
    product.Set(a);
    // Reads from a, not from product, so a type listed twice is scaled once: 0.4 times 2 stays
    // 0.8.
    for (const Defence::DefencePrimitive& entry : a.defencePrimitives)
        product.SetValue(entry.DamageType, a.GetValue(entry.DamageType) * f);
    return product;
}

}  // namespace Game::Character
