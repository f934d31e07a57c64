/*
 * Checks a table that maps damage types to multipliers held between a lower and an upper limit.
 * Tests build tables, then write to them or combine them with operators. The results are compared
 * with literal values, in several cases as a whole table with its entry order and limits.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "character/Defence.h"

using Game::Character::DamageType;
using Game::Character::Defence;

namespace {

Defence Table(std::vector<std::pair<DamageType, float>> values, float minLimit = 0.f, float maxLimit = 1.f) {
    Defence d;
    d.MinLimit = minLimit;
    d.MaxLimit = maxLimit;
    // Entries are appended directly, past the clamping of SetValue, so a test can list a type
    // twice.
    for (auto [type, value] : values) d.defencePrimitives.emplace_back(type, value);
    return d;
}

/// Entries as (type, value) pairs in list order.
std::vector<std::pair<DamageType, float>> Entries(const Defence& d) {
    std::vector<std::pair<DamageType, float>> out;
    for (const Defence::DefencePrimitive& p : d.defencePrimitives)
        out.emplace_back(p.DamageType, p.DefenceMultiplier);
    return out;
}

void ExpectTable(const Defence& d, std::vector<std::pair<DamageType, float>> entries, float minLimit,
                 float maxLimit) {
    auto actual = Entries(d);
    // A size mismatch leaves this helper at once, so the loop below cannot index past the end of
    // `actual`.
    ASSERT_EQ(actual.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(actual[i].first, entries[i].first) << "entry " << i;
        EXPECT_NEAR(actual[i].second, entries[i].second, 1e-6f) << "entry " << i;
    }
    EXPECT_FLOAT_EQ(d.MinLimit, minLimit);
    EXPECT_FLOAT_EQ(d.MaxLimit, maxLimit);
}

TEST(DefenceTest, AnEmptyTableStopsNothing) {
    Defence d;
    for (int t = 0; t <= int(DamageType::Energy); ++t) EXPECT_EQ(d.GetValue(DamageType(t)), 0.f);
}

TEST(DefenceTest, SetValueClampsAndKeepsOneEntryPerType) {
    Defence d;
    d.SetValue(DamageType::Bullet, 1.5f);
    d.SetValue(DamageType::Energy, -0.5f);
    // The second Bullet write replaces the 1 that 1.5 was clamped to and keeps the first position.
    d.SetValue(DamageType::Bullet, 0.3f);
    ExpectTable(d, {{DamageType::Bullet, 0.3f}, {DamageType::Energy, 0.f}}, 0.f, 1.f);
}

TEST(DefenceTest, AWriteToATypeListedTwiceIsWhatIsReadBack) {
    Defence d = Table({{DamageType::Bullet, 0.2f}, {DamageType::Bullet, 0.4f}});
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.4f);
    d.SetValue(DamageType::Bullet, 0.9f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.9f);
}

TEST(DefenceTest, SetTakesTheOtherLimitsAndValuesAndKeepsOtherTypes) {
    Defence d = Table({{DamageType::Energy, 0.2f}});
    d.Set(Table({{DamageType::Bullet, 0.5f}}, 0.1f, 0.9f));
    ExpectTable(d, {{DamageType::Energy, 0.2f}, {DamageType::Bullet, 0.5f}}, 0.1f, 0.9f);
}

TEST(DefenceTest, OperatorsCombineTablesAndLimits) {
    // Adding sums values and upper limits: 0.5 + 0.7 = 1.2 fits under 1 + 1 = 2. Scaling leaves
    // the limits, so 0.5 * 3 is cut to 1. Subtracting treats a missing type as 0 and leaves an
    // entry for it: Energy 0 - 0.2 ends at 0.
    const Defence base = Table({{DamageType::Bullet, 0.5f}});
    const Defence buff = Table({{DamageType::Bullet, 0.7f}, {DamageType::Energy, 0.2f}});

    ExpectTable(base + buff, {{DamageType::Bullet, 1.2f}, {DamageType::Energy, 0.2f}}, 0.f, 2.f);
    ExpectTable(base * 3.f, {{DamageType::Bullet, 1.f}}, 0.f, 1.f);
    ExpectTable((base + buff) * 0.5f, {{DamageType::Bullet, 0.6f}, {DamageType::Energy, 0.1f}}, 0.f, 2.f);
    // Taking defence away never widens the limits.
    ExpectTable(base - buff, {{DamageType::Bullet, 0.f}, {DamageType::Energy, 0.f}}, 0.f, 1.f);
    // A buff removed again leaves the base values.
    ExpectTable((base + buff) - buff, {{DamageType::Bullet, 0.5f}, {DamageType::Energy, 0.f}}, 0.f, 2.f);
    // The operands are left as they were.
    ExpectTable(base, {{DamageType::Bullet, 0.5f}}, 0.f, 1.f);
}

TEST(DefenceTest, AStackedBuffIsBasePlusBuffTimesStacks) {
    const Defence base = Table({{DamageType::Explosion, 0.1f}});
    const Defence buff = Table({{DamageType::Explosion, 0.2f}});
    // The buff is scaled first, to 0.6, which is within its own maximum of 1; adding the base 0.1
    // gives 0.7.
    Defence stacked = base + buff * 3.f;
    EXPECT_NEAR(stacked.GetValue(DamageType::Explosion), 0.7f, 1e-6f);
}

}  // namespace
