// The hero fights in the "Game" city with the scene's own weapons: a shot from the on-screen fire
// control reaches a thug through the shooting animation, reloads draw on the shared stock of
// their ammunition type, armour softens what hits him, a rocket knocks a thug down and pushes a
// crate, a burning patch hurts whoever stands in it, quick kills build a combo, and every death
// is counted once by the registry.
#include <gtest/gtest.h>

#include "combat_in_city.h"
#include "engine/scene/Time.h"
#include "npc/EntityManager.h"
#include "player/TargetManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/JointAmmoContainer.h"
#include "weapons/RangedWeapon.h"

namespace content_test {
namespace {

using Game::Character::DamageType;
using Game::Weapons::RangedWeapon;

class Combat : public CombatInCity {
  protected:
    /// Holds fire until `done` or `seconds` have passed; true when it came.
    template <class Done>
    bool FireUntil(Done done, float seconds) {
        HoldFire();
        bool came = false;
        for (float t = 0.f; t < seconds && !came; t += kStep) {
            Frame();
            came = done();
        }
        ReleaseFire();
        return came;
    }
    /// The hero on a street with a thug `distance` metres in front of him.
    Human& FaceAThug(float distance) {
        const engine::Vector3 at{0.f, 0.f, 20.f};
        Place(at, {0.f, 0.f, 1.f});
        Run(0.5f);
        return PlaceThug(at + engine::Vector3{0.f, 0.f, distance}, {0.f, 0.f, -1.f});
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

}  // namespace
}  // namespace content_test
