// The hero fights in the "Game" city with the scene's own weapons: a shot or a blow from the
// on-screen fire control reaches a thug through the attack animation, with its damage type, less
// the thug's defence, and shows blood where it lands.
#include <gtest/gtest.h>

#include "CombatInCity.h"
#include "support/TestNames.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"

namespace content_test {
namespace {

using Game::Character::DamageType;
using Game::Weapons::RangedWeapon;

class Combat : public CombatInCity {
  protected:
    /// The weapon in hand: fists live in the first slot and are sold by no item.
    Weapon* Wield(WeaponNameList weapon) {
        if (weapon != WeaponNameList::Fists) return TakeInHand(weapon);
        Weapons().ChooseSlot(0);
        Run(0.2f);
        return Weapons().CurrentWeapon();
    }
    /// What one hit of `weapon` deals before defence: a melee blow is scaled by the hero's
    /// melee damage stat, a bullet or pellet is the gun's own damage.
    float RawHit(const Weapon& weapon) const {
        if (dynamic_cast<const RangedWeapon*>(&weapon)) return weapon.Damage;
        return weapon.Damage * Weapons().meleeWeaponDamageMultipler;
    }
};

TEST_F(Combat, AShotFromTheFireControlHitsTheThugWithItsDamageTypeLessHisDefence) {
    Human& thug = FaceAThug(8.f);
    thug.Defence.SetValue(DamageType::Bullet, 0.25f);
    auto* glock = dynamic_cast<RangedWeapon*>(TakeInHand(WeaponNameList::Glock));
    ASSERT_NE(glock, nullptr);
    const int loaded = glock->AmmoInCartridgeCount();
    const int blood = Game::Weapons::BloodHitEffect::Instance().EmitCount();

    ASSERT_TRUE(FireUntil([&] { return thug.Health.Current < 100.f; }, 2.f)) << "the shot never reached him";

    EXPECT_EQ(thug.LastDamageType, DamageType::Bullet);
    EXPECT_EQ(thug.LastHitOwner.Get(), player) << "the hero is credited";
    EXPECT_NEAR(thug.LastDamage, glock->Damage * 0.75f, 1e-3f) << "a quarter stopped by his defence";
    EXPECT_LT(glock->AmmoInCartridgeCount(), loaded) << "a bullet was spent";
    EXPECT_GT(Game::Weapons::BloodHitEffect::Instance().EmitCount(), blood) << "blood where he was hit";
}

struct HitCase {
    std::string name;
    WeaponNameList weapon;
    float distance;  ///< metres between the hero and the thug
    DamageType type;
    int leastHits;  ///< hits the first attack lands on him at least
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class CombatHits : public Combat, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CombatHits, TheFirstAttackReachesTheThugWithItsTypeLessHisDefence) {
    const HitCase& c = GetParam();
    Human& thug = FaceAThug(c.distance);
    thug.Defence.SetValue(c.type, 0.25f);
    Weapon* weapon = Wield(c.weapon);
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(weapon->WeaponNameInList, c.weapon);
    const int blood = Game::Weapons::BloodHitEffect::Instance().EmitCount();

    ASSERT_TRUE(FireUntil([&] { return thug.Health.Current < 100.f; }, 3.f))
        << "the attack never reached him";
    Run(0.1f);  // pellets of one shot land in the same frame; a blow hits once per swing

    EXPECT_EQ(thug.LastDamageType, c.type);
    EXPECT_EQ(thug.LastHitOwner.Get(), player) << "the hero is credited";
    const float oneHit = RawHit(*weapon) * 0.75f;
    EXPECT_NEAR(thug.LastDamage, oneHit, 1e-3f) << "a quarter stopped by his defence";
    EXPECT_GE(100.f - thug.Health.Current, oneHit * float(c.leastHits) - 1e-3f);
    EXPECT_GT(Game::Weapons::BloodHitEffect::Instance().EmitCount(), blood) << "blood where he was hit";
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, CombatHits,
    ::testing::Values(HitCase{"ShotgunPellets", WeaponNameList::Shotgun, 5.f, DamageType::Bullet, 2},
                      HitCase{"FistBlow", WeaponNameList::Fists, 0.9f, DamageType::MeleeHit, 1}),
    testing_support::ByName{});

struct BatMoveCase {
    std::string name;
    Game::Weapons::MeleeAttackState move;
    friend void PrintTo(const BatMoveCase& c, std::ostream* os) { *os << c.name; }
};

class BatSwings : public Combat, public ::testing::WithParamInterface<BatMoveCase> {
  protected:
    /// Leaves the bat only `move` to swing, so the shared generator cannot pick another.
    static void KeepOnly(Game::Weapons::MeleeWeapon& bat, Game::Weapons::MeleeAttackState move) {
        std::vector<Game::Weapons::MeleeWeapon::MeleeAnim> kept;
        for (const auto& entry : bat.MeleeAnimations)
            if (entry.AnimationState == move) kept.push_back(entry);
        ASSERT_EQ(kept.size(), 1u) << "the bat has this move once";
        bat.MeleeAnimations = kept;
    }
};

TEST_P(BatSwings, HitTheThugOnceHoweverLongTheBatStaysInHim) {
    Human& thug = FaceAThug(0.9f);
    auto* bat = dynamic_cast<Game::Weapons::MeleeWeapon*>(Wield(WeaponNameList::Bat));
    ASSERT_NE(bat, nullptr);
    KeepOnly(*bat, GetParam().move);
    HoldFire();
    const bool landed = RunUntil([&] { return thug.Health.Current < 100.f; }, 2.f);
    ReleaseFire();
    ASSERT_TRUE(landed) << "the blow never landed";
    Run(bat->AttackDelay);  // the rest of the swing
    EXPECT_NEAR(100.f - thug.Health.Current, RawHit(*bat), 1e-3f) << "one swing, one hit";
}

INSTANTIATE_TEST_SUITE_P(
    Bat, BatSwings,
    ::testing::Values(BatMoveCase{"AcrossTheBody", Game::Weapons::MeleeAttackState::DoubleArmHit1},
                      BatMoveCase{"DownFromOverTheHead", Game::Weapons::MeleeAttackState::DoubleArmHit2},
                      BatMoveCase{"HighRightToLowLeft", Game::Weapons::MeleeAttackState::DoubleArmHit3}),
    testing_support::ByName{});

}  // namespace
}  // namespace content_test
