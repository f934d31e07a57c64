/*
 * Checks when the reload button is shown. Each case gets a fresh rig, arms the hero so that a
 * reload is possible, confirms that the button is visible, then applies its change and compares
 * the answers with the expected one. CanReload is asked first, straight after the change; for
 * lasting states two more frames must then carry the same answer to the button object and to
 * isActive. The last test covers a HUD in a world without a player.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/HeroRig.h"
#include "support/TestNames.h"
#include "weapons/JointAmmoContainer.h"
#include "weapons/ReloadButton.h"

using engine::GameObject;
using Game::Weapons::ReloadButton;
using testing_support::HeroRig;

namespace {

struct ReloadCase {
    std::string name;
    /// Changes the ready hero (a pistol with 3 of 10 loaded and 20 spare) before the frames.
    std::function<void(HeroRig&)> change;
    bool shown;
    /// False for a state that the hero's own step sets again each frame (swimming, walking to
    /// a car): the answer is read at once instead of through the button.
    bool lasts = true;
};

// Members are built in the order written: the rig's world must exist before the HUD, and the
// button before the lambda that takes its address. Button is assigned after AddComponent returns,
// so nothing that runs inside AddComponent sees it.
class ReloadButtonShown : public ::testing::TestWithParam<ReloadCase> {
  protected:
    HeroRig rig;
    GameObject& hud = rig.world.CreateObject("HUD");
    GameObject& button = rig.world.CreateObject("ReloadButton", &hud.transform());
    ReloadButton& reload = [this]() -> ReloadButton& {
        auto& made = hud.AddComponent<ReloadButton>();
        made.Button = &button;
        return made;
    }();

    void ArmThePistol() {
        rig.pistol->AmmoCartridgeCapacity = 10;
        rig.pistol->ammoInCartridgeCount = 3;
        rig.pistol->AmmoOutOfCartridgeCount = 20;
        rig.pistol->AmmoContainer.Reset();
        rig.weapons->currentWeapon = rig.pistol;
    }
};

TEST_P(ReloadButtonShown, OnlyWhenAReloadWouldLoadBullets) {
    const ReloadCase& c = GetParam();
    // Stops here when the rig has no pistol, because ArmThePistol dereferences it.
    ASSERT_NE(rig.pistol, nullptr);
    ArmThePistol();
    rig.Frames(10);
    ASSERT_TRUE(rig.driver->AnimOnGround);
    // Visible first, so a hidden button later comes from the change and not from a hero who never
    // got ready.
    ASSERT_TRUE(button.activeSelf()) << "a ready hero sees the button";

    c.change(rig);
    EXPECT_EQ(reload.CanReload(), c.shown);
    if (!c.lasts) return;
    rig.Frames(2);
    EXPECT_EQ(button.activeSelf(), c.shown);
    EXPECT_EQ(reload.isActive, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    States, ReloadButtonShown,
    ::testing::Values(
        ReloadCase{"ReadyToReload", [](HeroRig&) {}, true},
        ReloadCase{"DuringAReload", [](HeroRig& r) { r.pistol->IsRecharging = true; }, false},
        ReloadCase{"WithAFullCartridge", [](HeroRig& r) { r.pistol->ammoInCartridgeCount = 10; }, false},
        ReloadCase{"WithAMeleeWeapon", [](HeroRig& r) { r.weapons->currentWeapon = r.fists; }, false},
        ReloadCase{"WithNothingInHand", [](HeroRig& r) { r.weapons->currentWeapon.Reset(); }, false},
        ReloadCase{"WithoutSpareBullets", [](HeroRig& r) { r.pistol->AmmoOutOfCartridgeCount = 0; }, false},
        ReloadCase{"WithInfiniteAmmunition",
                   [](HeroRig& r) {
                       // The same zero hides the button in WithoutSpareBullets, so the true
                       // expected here comes from IsFiniteAmmo.
                       r.pistol->AmmoOutOfCartridgeCount = 0;
                       r.pistol->IsFiniteAmmo = false;
                   },
                   true},
        ReloadCase{"WhileSwimming", [](HeroRig& r) { r.player->IsSwiming = true; }, false, false},
        ReloadCase{"WhileWalkingToACar", [](HeroRig& r) { r.player->MoveToCar = true; }, false, false},
        ReloadCase{"WithThePlayerSwitchedOff", [](HeroRig& r) { r.player->SetEnabled(false); }, false}),
    testing_support::ByName{});

TEST(ReloadButtonTest, IsHiddenWhenItStartsWithoutAPlayer) {
    testing_support::TestWorld world;
    GameObject& hud = world.CreateObject("HUD");
    GameObject& button = world.CreateObject("ReloadButton", &hud.transform());
    hud.AddComponent<ReloadButton>().Button = &button;
    world.Step();
    EXPECT_FALSE(button.activeSelf());
    hud.GetComponent<ReloadButton>()->Reload();  // nothing in hand: nothing happens
}

}  // namespace
