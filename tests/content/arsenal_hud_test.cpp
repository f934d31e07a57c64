// The Game scene's weapon HUD: the ammunition counter and icon of the weapon in hand, the slot
// buttons of the choice panel, the reload button, and the bat's burst of strength after quick
// kills.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CombatInCity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "weapons/BaseFX.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/DamageBurstCombo.h"
#include "weapons/EmitOnEnable.h"
#include "weapons/MeleeDamageTrigger.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ReloadButton.h"
#include "weapons/UIWeaponHelper.h"

namespace content_test {
namespace {

using Game::Weapons::MeleeWeapon;
using Game::Weapons::RangedWeapon;
using Game::Weapons::UIWeaponHelper;

/// Records the log from before the scene loads.
struct EarlyLog {
    testing_support::LogCapture log;
};

// EarlyLog must stay the first base. C++ constructs bases in the order they are listed, so the
// capture is running before CombatInCity is built. With the two swapped, the check for "AmmoText
// is not set" could pass simply because the message came too early to be recorded.
class ArsenalHud : public EarlyLog, public CombatInCity {
  protected:
    engine::Text& Counter() const { return *Weapons().AmmoText; }
    // The name is appended to kOnFoot as it stands, so that prefix has to bring its own separator.
    engine::Button& Control(const std::string& name) const {
        return *rig.world.Find(std::string(kOnFoot) + name)->GetComponent<engine::Button>();
    }
    /// The reload control, found also while it is hidden.
    engine::GameObject& ReloadControl() const {
        return *rig.world.FindObjectOfType<Game::Weapons::ReloadButton>()->Button;
    }
    // The slot's number is part of the object's name, so slot 2 is "WeaponSlot2". The same number
    // indexes the hero's weapon set in WeaponInSlot.
    UIWeaponHelper& SlotButton(int slot) const {
        return *rig.world.Find("UI/Canvas/Game/WeaponChoicePanel/WeaponSlot" + std::to_string(slot))
                    ->GetComponent<UIWeaponHelper>();
    }
    /// Holds fire until the cartridge has lost a round.
    bool ShootOnce(RangedWeapon& gun) {
        // The count is read before the trigger is held, because the loop and the result both
        // compare against it.
        const int loaded = gun.AmmoInCartridgeCount();
        HoldFire();
        // Stops at the first change in the count, so one call normally costs one round, as from 17
        // to 16. The limit of 100 frames turns a gun that does not fire into a false result
        // instead of an endless loop.
        for (int i = 0; i < 100 && gun.AmmoInCartridgeCount() == loaded; ++i) Frame();
        ReleaseFire();
        // The loop ends on any change, but only a drop counts as a shot. A reload that raised the
        // count would return false.
        return gun.AmmoInCartridgeCount() < loaded;
    }
    /// Kills a thug in front of the hero as if the weapon in hand had done it.
    void KillAThug(float x) {
        // Stands 6 m ahead of a hero placed at z 20. Callers pass a different x each time, so that
        // one thug does not stand where another fell.
        Human& thug = PlaceThug({x, 0.f, 26.f});
        Frame();
        // The hero is passed as the one who struck, which credits the kill to him, and 10000
        // damage is meant to kill in one blow.
        thug.OnHit(Game::Character::DamageType::MeleeHit, player, 10000.f, thug.transform().position(),
                   {0.f, 0.f, 1.f}, 0.f);
        Frame();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on to its later checks.
        ASSERT_TRUE(thug.Dead);
    }
};

TEST_F(ArsenalHud, TheHeroHasHisCounterAndIconOnTheGameHud) {
    WeaponController& weapons = Weapons();
    ASSERT_TRUE(weapons.AmmoText);
    ASSERT_TRUE(weapons.WeaponImage);
    EXPECT_NE(rig.world.Find("UI/Canvas/Game/WeaponHud/AmmoText"), nullptr);
    EXPECT_FALSE(log.Contains("AmmoText is not set"));
    EXPECT_FALSE(Counter().isActiveAndEnabled()) << "no counter for the fists";
}

TEST_F(ArsenalHud, TheCounterFollowsTheGlocksShotsAndReload) {
    Place({0.f, 0.f, 20.f}, {0.f, 0.f, 1.f});
    Run(0.5f);
    auto* glock = dynamic_cast<RangedWeapon*>(TakeInHand(WeaponNameList::Glock));
    ASSERT_NE(glock, nullptr);
    EXPECT_TRUE(Counter().isActiveAndEnabled());
    // The text is rounds loaded, then rounds in stock: 17 in the gun and 3 x 17 = 51 besides.
    EXPECT_EQ(Counter().text, "17 / 51") << "a full Glock and three magazines in stock";
    EXPECT_EQ(Weapons().WeaponImage->sprite, glock->image);
    ASSERT_TRUE(Weapons().WeaponNameText);
    EXPECT_EQ(Weapons().WeaponNameText->text, "Glock") << "the icon plate names the weapon in hand";

    ASSERT_TRUE(ShootOnce(*glock));
    ASSERT_TRUE(ShootOnce(*glock));
    // Shooting lowers the first number only: 17 - 2 = 15, while the stock stays at 51 until a
    // reload.
    EXPECT_EQ(Counter().text, "15 / 51");

    ReloadControl().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(glock->IsRecharging);
    // Waits for the gun's own delay and half a second more, so the test still holds if
    // RechargeDelay is tuned.
    Run(glock->RechargeDelay + 0.5f);
    EXPECT_FALSE(glock->IsRecharging);
    // Rounds left in the cartridge are kept: 15 + 2 = 17 loaded and 51 - 2 = 49 in stock.
    // Discarding them would have given 17 / 34.
    EXPECT_EQ(Counter().text, "17 / 49") << "the reload drew two rounds from the stock";
}

TEST_F(ArsenalHud, TheReloadButtonShowsOnlyWhenAReloadWouldDoSomething) {
    Place({0.f, 0.f, 20.f}, {0.f, 0.f, 1.f});
    Run(0.5f);
    engine::GameObject& button = ReloadControl();
    EXPECT_FALSE(button.activeSelf()) << "fists in hand";
    auto* glock = dynamic_cast<RangedWeapon*>(TakeInHand(WeaponNameList::Glock));
    ASSERT_NE(glock, nullptr);
    EXPECT_FALSE(button.activeSelf()) << "a full cartridge";
    ASSERT_TRUE(ShootOnce(*glock));
    // Gives the button a moment to follow the cartridge before its state is read.
    Run(0.1f);
    EXPECT_TRUE(button.activeSelf());
}

TEST_F(ArsenalHud, TheSlotButtonsShowTheLoadoutAndTakeAWeaponInHand) {
    // The panel is opened through its own button first, and the slot buttons are read while it is
    // open.
    Control("WeaponsButton").onClick.Invoke();
    engine::GameObject* panel = rig.world.Find("UI/Canvas/Game/WeaponChoicePanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeSelf());
    UIWeaponHelper& glockButton = SlotButton(2);
    const Weapon* glock = Weapons().WeaponSet.WeaponInSlot(2);
    ASSERT_NE(glock, nullptr);
    EXPECT_EQ(glockButton.WeaponIcon->sprite, glock->image);
    EXPECT_FALSE(glockButton.WaterMark->activeSelf());
    EXPECT_TRUE(glockButton.Button->interactable);

    glockButton.Button->onClick.Invoke();
    Run(0.2f);

    ASSERT_NE(Weapons().CurrentWeapon(), nullptr);
    EXPECT_EQ(Weapons().CurrentWeapon()->WeaponNameInList, WeaponNameList::Glock);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ArsenalHud, BloodFromAHitIsASplashFromThePool) {
    auto& blood = Game::Weapons::BloodHitEffect::Instance();
    ASSERT_GE(blood.BloodSFXTemplates.size(), 2u);
    // A second capture, started just before the hit, so that messages from loading the scene
    // cannot affect the check below.
    testing_support::LogCapture hits;
    blood.Emit({0.f, 1.f, 20.f});
    Frame();
    EXPECT_FALSE(hits.Contains("the emitters bleed instead"));
    // One splash can hold several EmitOnEnable objects. Collecting their parents in a set counts
    // it once: three emitters under one splash still give a size of 1.
    std::set<const engine::Transform*> splashes;
    for (const auto* drops : rig.world.FindObjectsOfType<Game::Weapons::EmitOnEnable>())
        if (const engine::Transform* splash = drops->transform().parent();
            splash && splash->gameObject().name().starts_with("BloodSplash"))
            splashes.insert(splash);
    EXPECT_EQ(splashes.size(), 1u) << "one splash placed at the hit";
}

TEST_F(ArsenalHud, ThreeQuickKillsWithTheBatGiveItABurstOfStrengthForAWhile) {
    Place({0.f, 0.f, 20.f}, {0.f, 0.f, 1.f});
    Run(0.5f);
    auto* bat = dynamic_cast<MeleeWeapon*>(TakeInHand(WeaponNameList::Bat));
    ASSERT_NE(bat, nullptr);
    auto* burst = bat->GetComponentInChildren<Game::Weapons::DamageBurstCombo>(true);
    ASSERT_NE(burst, nullptr);
    ASSERT_TRUE(burst->VFX);
    // Taken before the first kill, as the reference for both the rise and the return to normal.
    const float base = bat->Damage;

    KillAThug(-2.f);
    KillAThug(0.f);
    EXPECT_FLOAT_EQ(bat->Damage, base) << "two kills are not yet a combo";
    KillAThug(2.f);

    EXPECT_TRUE(burst->IsActive());
    EXPECT_GT(bat->Damage, base);
    // The triggers carry a Damage value of their own, so the burst has to reach them as well as
    // the bat. Moves without a trigger are passed over.
    for (const auto& move : bat->MeleeAnimations) {
        if (const auto* trigger = move.DamageTrigger.Get()) {
            EXPECT_FLOAT_EQ(trigger->Damage, bat->Damage);
        }
    }
    EXPECT_TRUE(burst->VFX->IsActive()) << "the bat glows";

    // The wait is derived from the effect's own duration plus half a second, after which the
    // damage must be back at the base value and not merely lower than during the burst.
    Run(burst->EffectDuration + 0.5f);
    EXPECT_FALSE(burst->IsActive());
    EXPECT_FLOAT_EQ(bat->Damage, base);
    EXPECT_FALSE(burst->VFX->IsActive());
}

}  // namespace
}  // namespace content_test
