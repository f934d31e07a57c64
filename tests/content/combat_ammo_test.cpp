// Ammunition and armour in the city: an emptied cartridge is refilled by the reload from the
// spare stock of its ammunition type, the stock is shared by every gun of that type across weapon
// changes, and worn armour softens a bullet that hits the hero.
#include <gtest/gtest.h>

#include "CombatInCity.h"
#include "content/player/HeroAnimator.h"
#include "shop/GameItemArmor.h"
#include "weapons/AmmoManager.h"
#include "weapons/ArmorManager.h"
#include "weapons/JointAmmoContainer.h"
#include "weapons/RangedWeapon.h"

namespace content_test {
namespace {

using Game::Character::DamageType;
using Game::Weapons::AmmoManager;
using Game::Weapons::AmmoTypes;
using Game::Weapons::RangedWeapon;

class CombatAmmo : public CombatInCity {
  protected:
    RangedWeapon* Gun(WeaponNameList weapon) { return dynamic_cast<RangedWeapon*>(TakeInHand(weapon)); }
    Game::Weapons::JointAmmoContainer* Stock(AmmoTypes type) {
        AmmoManager* ammo = AmmoManager::Instance();
        return ammo ? ammo->GetContainer(type) : nullptr;
    }
    /// True while one of the hero's animator layers plays the reload of `gun`'s family.
    bool Reloading(const RangedWeapon& gun) const {
        const char* reload = content::HeroGunStatesOf(gun.RangedWeaponType).recharge;
        for (int layer = 0; layer < 4; ++layer)
            if (animator->GetCurrentAnimatorStateInfo(layer).IsName(reload)) return true;
        return false;
    }
    /// Asks for a reload as the player does: with the Reload control, which shows once a frame
    /// has seen the gun short of a full cartridge; an emptied gun may have begun on its own.
    void Reload(const RangedWeapon& gun) {
        Frame();
        if (!gun.IsRecharging) Click("ReloadButton");
    }
    /// Fires single shots until the cartridge is empty (or `seconds` have passed).
    bool EmptyTheCartridge(RangedWeapon& gun, float seconds) {
        for (float t = 0.f; t < seconds && !gun.IsCartridgeEmpty(); t += gun.AttackDelay + 2.f * kStep) {
            HoldFire();
            Run(gun.AttackDelay);
            ReleaseFire();
        }
        return gun.IsCartridgeEmpty();
    }
};

TEST_F(CombatAmmo, AnEmptiedCartridgeIsReloadedFromTheSpareStockWhileTheReloadPlays) {
    StandOnTheStreet();
    RangedWeapon* glock = Gun(WeaponNameList::Glock);
    ASSERT_NE(glock, nullptr);
    auto* stock = Stock(AmmoTypes::mm9);
    ASSERT_NE(stock, nullptr);
    stock->SetAmmoCount(40);
    glock->SetAmmoInCartridgeCount(2);  // two shots left: a short way to an empty gun

    ASSERT_TRUE(EmptyTheCartridge(*glock, 3.f)) << glock->AmmoInCartridgeCount() << " still loaded";
    EXPECT_EQ(stock->AmmoCount(), 40) << "shots come out of the cartridge, not the stock";

    Reload(*glock);
    EXPECT_TRUE(RunUntil([&] { return Reloading(*glock); }, 0.5f)) << "the arms play the reload";
    EXPECT_TRUE(glock->IsRecharging);
    ASSERT_TRUE(RunUntil([&] { return !glock->IsRecharging; }, glock->RechargeDelay + 1.f));

    EXPECT_EQ(glock->AmmoInCartridgeCount(), glock->AmmoCartridgeCapacity);
    EXPECT_EQ(stock->AmmoCount(), 40 - glock->AmmoCartridgeCapacity) << "the refill came from the stock";
    EXPECT_TRUE(RunUntil([&] { return !Reloading(*glock); }, 0.5f)) << "the arms leave the reload";
}

TEST_F(CombatAmmo, AReloadWithTooFewSpareBulletsLoadsWhatIsLeft) {
    StandOnTheStreet();
    RangedWeapon* glock = Gun(WeaponNameList::Glock);
    ASSERT_NE(glock, nullptr);
    auto* stock = Stock(AmmoTypes::mm9);
    ASSERT_NE(stock, nullptr);
    stock->SetAmmoCount(5);
    glock->SetAmmoInCartridgeCount(1);
    ASSERT_TRUE(EmptyTheCartridge(*glock, 2.f));

    Reload(*glock);
    ASSERT_TRUE(RunUntil([&] { return !glock->IsRecharging && !glock->IsCartridgeEmpty(); },
                         glock->RechargeDelay + 1.5f));
    EXPECT_EQ(glock->AmmoInCartridgeCount(), 5);
    EXPECT_EQ(stock->AmmoCount(), 0);
}

TEST_F(CombatAmmo, TheGlockAndTheUziDrawOnOneStockOfNineMillimetreBullets) {
    StandOnTheStreet();
    auto* stock = Stock(AmmoTypes::mm9);
    ASSERT_NE(stock, nullptr);
    stock->SetAmmoCount(30);

    RangedWeapon* glock = Gun(WeaponNameList::Glock);
    ASSERT_NE(glock, nullptr);
    glock->SetAmmoInCartridgeCount(0);
    Reload(*glock);
    ASSERT_TRUE(RunUntil([&] { return !glock->IsRecharging && !glock->IsCartridgeEmpty(); },
                         glock->RechargeDelay + 1.5f));
    const int left = 30 - glock->AmmoCartridgeCapacity;
    ASSERT_EQ(stock->AmmoCount(), left);

    RangedWeapon* uzi = Gun(WeaponNameList::Uzi);
    ASSERT_NE(uzi, nullptr);
    ASSERT_EQ(uzi->AmmoType, AmmoTypes::mm9);
    EXPECT_EQ(uzi->SpareAmmo(), left) << "the bullets loaded into the Glock are gone for the Uzi";
    uzi->SetAmmoInCartridgeCount(0);
    Reload(*uzi);
    ASSERT_TRUE(
        RunUntil([&] { return !uzi->IsRecharging && !uzi->IsCartridgeEmpty(); }, uzi->RechargeDelay + 1.5f));
    EXPECT_EQ(uzi->AmmoInCartridgeCount(), left) << "the Uzi takes only what the Glock left";
    EXPECT_EQ(stock->AmmoCount(), 0);

    RangedWeapon* glockAgain = Gun(WeaponNameList::Glock);
    ASSERT_NE(glockAgain, nullptr);
    EXPECT_EQ(glockAgain->SpareAmmo(), 0) << "and the Glock finds the stock empty";
}

TEST_F(CombatAmmo, WornArmourMakesABulletCostTheHeroLess) {
    StandOnTheStreet();
    Human& thug = PlaceThug(Position() + engine::Vector3{0.f, 0.f, 6.f});
    auto shot = [&] {
        const float before = Health();
        player->OnHit(DamageType::Bullet, &thug, 20.f, Position(), {0.f, 0.f, -1.f}, 0.f);
        return before - Health();
    };
    const float bare = shot();
    ASSERT_NEAR(bare, 20.f, 1e-3f);

    Game::Items::GameItemArmor* vest = nullptr;
    for (auto* armor : rig.world.FindObjectsOfType<Game::Items::GameItemArmor>(true))
        if (armor->DefenceAgainstBullet > 0 &&
            (!vest || armor->DefenceAgainstBullet < vest->DefenceAgainstBullet))
            vest = armor;
    ASSERT_NE(vest, nullptr) << "the scene sells armour";
    vest->OnEquip();
    Frame();

    const float worn = shot();
    EXPECT_NEAR(worn, 20.f * (1.f - float(vest->DefenceAgainstBullet) / 100.f), 1e-3f);
    EXPECT_EQ(Game::Weapons::ArmorManager::Instance()->ArmorLevel, vest->PreviewIndex + 1);

    vest->OnUnequip();
    Frame();
    EXPECT_NEAR(shot(), bare, 1e-3f) << "taken off, it protects no more";
}

}  // namespace
}  // namespace content_test
