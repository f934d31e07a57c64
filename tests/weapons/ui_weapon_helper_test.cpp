// The buttons of the weapon-choice panel: each stands for one slot of the hero's loadout, shows
// what the slot holds (a weapon, nothing, or a slot still to be bought) and takes the slot's
// weapon in hand, closing the panel.
#include <gtest/gtest.h>

#include "core/GameplayUtils.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/GameItem.h"
#include "shop/ShopIcons.h"
#include "shop/ShopManager.h"
#include "support/HeroRig.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "weapons/UIWeaponHelper.h"
#include "weapons/WeaponManager.h"

namespace {

using Game::Weapons::UIWeaponHelper;
using Game::Weapons::WeaponSlot;
using Game::Weapons::WeaponSlotTypes;
using testing_support::HeroRig;

// The Profile base is constructed before the body runs, so LoadBI loads the purchase records with
// the test profile already in place.
struct ProfileScope : testing_support::Profile {
    ProfileScope() { Game::Shop::ShopManager::LoadBI(); }
};

/// The hero with four slots: the fists, the pistol, an open empty slot and an empty slot sold
/// by the shop; the choice panel open over the paused game with one button per slot.
class WeaponButtons : public ::testing::Test {
  public:
    // Indexes into WeaponSet.Slots. They hold because the rig brings one slot, the fists at 0, and
    // the constructor appends pistol, open and sold in this order.
    static constexpr int kPistolSlot = 1, kOpenSlot = 2, kSoldSlot = 3;

  protected:
    WeaponButtons() {
        rig.pistol->image = "GlockIcon";
        rig.pistol->Name = "Glock";
        slotItem = &rig.world.CreateObject("WeaponSlotItem").AddComponent<Game::Items::GameItem>();
        slotItem->ID = 700;
        slotItem->ShopVariables.Name = "HeavySlot";
        slotItem->ShopVariables.price = 40;
        slotItem->ShopVariables.gemPrice = true;
        auto& slots = rig.weapons->WeaponSet.Slots;
        WeaponSlot pistol;
        pistol.WeaponSlotType = WeaponSlotTypes::Additional;
        // Template and instance are both the rig's own pistol, not a copy, so a test can compare
        // CurrentWeapon() with rig.pistol by pointer.
        pistol.WeaponTemplate = pistol.WeaponInstance = *rig.pistol;
        WeaponSlot open;
        open.WeaponSlotType = WeaponSlotTypes::Main;
        WeaponSlot sold;
        sold.WeaponSlotType = WeaponSlotTypes::Heavy;
        // The unlocking item is what makes this slot count as locked: until item 700 is owned the
        // button offers the purchase, afterwards it behaves like the open slot.
        sold.BuyToUnlock = *slotItem;
        slots.insert(slots.end(), {pistol, open, sold});

        manager = &rig.world.CreateObject("WeaponManager").AddComponent<Game::Weapons::WeaponManager>();
        panel = &rig.world.CreateObject("WeaponChoicePanel");
        // The panel stays inactive while the buttons are built, so each helper has its slot index,
        // icon, mark and name set before the panel is opened below.
        panel->SetActive(false);
        manager->chooseWeaponPanel = panel;
        for (int i = 0; i < int(slots.size()); ++i) AddButton(i);
        // Pausing first gives the closing test something to prove: the time scale can only be back
        // at 1 if the click resumed the game.
        GameplayUtils::PauseGame();
        panel->SetActive(true);
    }

    void AddButton(int slot) {
        engine::GameObject& go = panel->CreateChild("WeaponSlot" + std::to_string(slot));
        go.AddComponent<engine::Image>();
        go.AddComponent<engine::Button>();
        engine::GameObject& mark = go.CreateChild("WaterMark");
        auto& helper = go.AddComponent<UIWeaponHelper>();
        helper.RelatedSlotIndex = slot;
        helper.WeaponIcon = go.CreateChild("Icon").AddComponent<engine::Image>();
        helper.WaterMark = mark;
        helper.WeaponName = go.CreateChild("Name").AddComponent<engine::Text>();
        buttons.push_back(&helper);
    }
    UIWeaponHelper& Helper(int slot) {
        // Looks up by RelatedSlotIndex, not by position in the vector: the button added for slot 9
        // is the fifth element, yet Helper(9) finds it.
        for (UIWeaponHelper* helper : buttons)
            if (helper->RelatedSlotIndex == slot) return *helper;
        // A reference has to be returned even on a miss, so the test is marked failed and gets the
        // first button. The constructor adds one button per slot, so the vector is not empty here.
        ADD_FAILURE() << "no button for slot " << slot;
        return *buttons.front();
    }
    // AddButton never assigns the helper's Button field, so the helper must have found the
    // component on its own object before this is read.
    bool Usable(int slot) { return Helper(slot).Button->interactable; }
    std::string Icon(int slot) { return Helper(slot).WeaponIcon->sprite; }
    std::string Name(int slot) { return Helper(slot).WeaponName->text; }
    bool MarkShown(int slot) { return Helper(slot).WaterMark->activeSelf(); }
    // Fires the event directly without looking at interactable, which lets a test click a button
    // that is not usable, as the one for slot 9.
    void Click(int slot) { Helper(slot).Button->onClick.Invoke(); }

    // Declared before the rig so that the profile exists when the hero is built and is destroyed
    // after it.
    ProfileScope profile;
    HeroRig rig;
    Game::Items::GameItem* slotItem = nullptr;
    Game::Weapons::WeaponManager* manager = nullptr;
    engine::GameObject* panel = nullptr;
    // Non-owning pointers; the components belong to the panel's child objects in the rig's world.
    std::vector<UIWeaponHelper*> buttons;
};

TEST_F(WeaponButtons, ASlotWithAWeaponShowsItsIconAndTakesItInHandClosingThePanel) {
    EXPECT_TRUE(Usable(kPistolSlot));
    EXPECT_EQ(Icon(kPistolSlot), "GlockIcon");
    EXPECT_EQ(Name(kPistolSlot), "Glock");
    EXPECT_FALSE(MarkShown(kPistolSlot));

    Click(kPistolSlot);

    EXPECT_EQ(rig.weapons->CurrentWeapon(), rig.pistol);
    EXPECT_EQ(rig.weapons->currentSlotIndex, kPistolSlot);
    EXPECT_FALSE(panel->activeSelf()) << "the panel closes";
    EXPECT_EQ(engine::Time::TimeScale(), 1.f) << "and the game goes on";
}

// Only the templates are changed. The pistol slot still has its WeaponInstance, yet its button
// must go blank, so what a button shows follows WeaponTemplate.
TEST_F(WeaponButtons, TheButtonFollowsTheSlotEachTimeThePanelOpens) {
    // The slots are edited while the panel is closed and UpdateImage is not called by hand, so
    // reopening the panel has to do the refresh.
    panel->SetActive(false);
    rig.weapons->WeaponSet.Slots[kOpenSlot].WeaponTemplate = *rig.pistol;
    rig.weapons->WeaponSet.Slots[kPistolSlot].WeaponTemplate = {};
    panel->SetActive(true);

    EXPECT_TRUE(Usable(kOpenSlot));
    EXPECT_EQ(Icon(kOpenSlot), "GlockIcon");
    EXPECT_EQ(Name(kOpenSlot), "Glock");
    EXPECT_FALSE(Usable(kPistolSlot)) << "an emptied slot has nothing to take";
    EXPECT_EQ(Name(kPistolSlot), "") << "nor a name";
    EXPECT_TRUE(MarkShown(kPistolSlot));
}

/// An empty slot as the shop left it.
struct EmptySlotCase {
    std::string name;
    int slot;
    /// The slot's unlocking item is owned.
    bool bought;
    // Among empty slots only the unbought one is usable, because its click starts the purchase; an
    // open empty slot has nothing to take.
    bool usable;
    /// Locked sprite, else the empty-slot icon.
    bool locked;
};

class EmptyWeaponButtons : public WeaponButtons, public ::testing::WithParamInterface<EmptySlotCase> {};

TEST_P(EmptyWeaponButtons, ShowTheWaterMarkAndTheEmptyOrLockedSprite) {
    const EmptySlotCase& c = GetParam();
    if (c.bought) Game::Shop::ShopManager::SetBIValue(slotItem->ID, 1, true);
    // The panel was already opened by the fixture, before the purchase was recorded, so the button
    // needs an explicit refresh to notice it.
    Helper(c.slot).UpdateImage();

    EXPECT_EQ(Usable(c.slot), c.usable);
    EXPECT_EQ(Icon(c.slot),
              c.locked ? Game::Shop::ShopIcons::Current().LockedSlotSprite : Helper(c.slot).EmptySlotIcon);
    EXPECT_TRUE(MarkShown(c.slot));
    EXPECT_EQ(Name(c.slot), "");
    EXPECT_EQ(Helper(c.slot).SlotIsLocked(), c.locked);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, EmptyWeaponButtons,
    ::testing::Values(EmptySlotCase{"OpenSlotIsNotUsable", WeaponButtons::kOpenSlot, false, false, false},
                      EmptySlotCase{"UnboughtSlotOffersItself", WeaponButtons::kSoldSlot, false, true, true},
                      EmptySlotCase{"BoughtSlotIsOpenAndEmpty", WeaponButtons::kSoldSlot, true, false,
                                    false}),
    testing_support::ByName());

TEST_F(WeaponButtons, ALockedSlotAsksToBeBoughtAndIsRefusedWhileThereIsNoOfferPanel) {
    testing_support::LogCapture log;
    const auto* before = rig.weapons->CurrentWeapon();

    Click(kSoldSlot);

    EXPECT_TRUE(log.Contains("买武器格子?"));
    // The question is put together from the slot item's ShopVariables: the name HeavySlot and the
    // price 40, quoted in gems because gemPrice is set.
    EXPECT_TRUE(log.Contains("你真的想买吗 HeavySlot 对于 40 钻石?"));
    EXPECT_TRUE(log.Contains("no offer panel"));
    EXPECT_EQ(rig.weapons->CurrentWeapon(), before) << "nothing taken in hand";
    EXPECT_FALSE(Game::Shop::ShopManager::BoughtAlredy(slotItem)) << "nothing bought";
    EXPECT_TRUE(panel->activeSelf()) << "the panel stays for another choice";
    EXPECT_TRUE(Helper(kSoldSlot).SlotIsLocked());
}

TEST_F(WeaponButtons, AButtonForASlotTheHeroDoesNotHaveDoesNothing) {
    AddButton(9);
    // Refreshing must survive an index past the four slots. The log capture starts only after this
    // call, so the message checked below has to come from the click.
    Helper(9).UpdateImage();
    testing_support::LogCapture log;

    EXPECT_FALSE(Usable(9));
    Click(9);

    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(log.Contains("not in the player's loadout"));
}

}  // namespace
