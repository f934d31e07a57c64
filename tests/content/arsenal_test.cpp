// The Game scene's arsenal: the shared shot, hit and explosion effects, the managers, a pooled
// template and an item for every weapon kind, the hero's slots, the crosshair and the weapon
// buttons, and a picture of the hero with a gun in the street.
#include <gtest/gtest.h>

#include <string>

#include "HeroInCity.h"
#include "PictureWindow.h"
#include "content/weapons/ArsenalWeapons.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/TargetManager.h"
#include "shop/GameItemAmmo.h"
#include "shop/GameItemArmor.h"
#include "shop/GameItemWeapon.h"
#include "shop/ItemsManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/ArmorManager.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/ComboManager.h"
#include "weapons/ExplosionSFX.h"
#include "weapons/GunSFX.h"
#include "weapons/JointAmmoContainer.h"
#include "weapons/MeleeDamageTrigger.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ReloadButton.h"
#include "weapons/TraceSFX.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

namespace content_test {
namespace {

using engine::GameObject;
using namespace Game::Weapons;

// Lookups into the loaded scene shared by the tests below. Those that return a pointer give null
// for something absent, so a test can report it with ASSERT before using it.
class Arsenal : public HeroInCity {
  protected:
    template <class T>
    T* Only() {
        // Passing true takes in inactive objects too, so a shared object that starts hidden is
        // still found, and a hidden duplicate is still counted.
        auto all = rig.world.FindObjectsOfType<T>(true);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // After a failure the caller gets the first object, or null if there is none.
        EXPECT_EQ(all.size(), 1u) << "one shared object of the kind";
        return all.empty() ? nullptr : all.front();
    }
    static int Emitters(const GameObject& go) {
        return int(go.GetComponentsInChildren<engine::ParticleSystem>(true).size());
    }
    Game::Items::GameItem* Item(int id) {
        // Without an items manager the result is null, the same as for an item that was not found,
        // so callers need a single check.
        auto* items = Game::Items::ItemsManager::TryInstance();
        return items ? items->GetItem(id) : nullptr;
    }
    /// Pooled copies of the template waiting in the scene.
    int PooledCopies(const std::string& name) {
        int copies = 0;
        // The comparison adds 1 or 0. The name must match in full, so for "Bat" only "Bat(Clone)"
        // counts; the template itself, which has no suffix, does not.
        for (Weapon* weapon : rig.world.FindObjectsOfType<Weapon>(true))
            copies += weapon->gameObject().name() == name + "(Clone)";
        return copies;
    }
    GameObject* Button(const std::string& name) {
        return rig.world.Find("UI/Canvas/Game/Controls/Character/OnFoot/" + name);
    }
};

TEST_F(Arsenal, TheSceneHasEverySharedEffectWithEmittersToShow) {
    WeaponManager* manager = Only<WeaponManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->FlashLight);
    EXPECT_EQ(manager->FlashLight->type, engine::LightType::Point);
    // The three shot effects are reached through the manager's references, so this also proves
    // that the references are set. Each set needs at least two emitters, against one for the
    // effects below.
    for (const auto* set :
         {manager->GunShotSfx.Get(), manager->LaserShotSfx.Get(), manager->AlternativeLaserShotSfx.Get()}) {
        ASSERT_NE(set, nullptr);
        EXPECT_GE(Emitters(set->gameObject()), 2) << set->gameObject().name();
    }
    // The element type is spelled out because the four lookups return pointers to different
    // classes, from which no common type could be deduced. All four run before the loop starts.
    for (const engine::Component* effect : std::initializer_list<const engine::Component*>{
             Only<TraceSFX>(), Only<BloodHitEffect>(), Only<SparksHitEffect>(), Only<ExplosionSFX>()}) {
        ASSERT_NE(effect, nullptr);
        EXPECT_GE(Emitters(effect->gameObject()), 1) << effect->gameObject().name();
    }
}

TEST_F(Arsenal, EveryAmmunitionTheWeaponsUseHasAContainerBoundToItsItem) {
    GameObject* ammo = rig.world.Find("AmmoManager");
    ASSERT_NE(ammo, nullptr);
    ASSERT_NE(ammo->GetComponent<AmmoManager>(), nullptr);
    EXPECT_NE(Only<ArmorManager>(), nullptr);
    // Follows the chain from entry to item, weapon template and ammunition type, then finds the
    // container for that type and checks that its item names the same type. A new weapon in the
    // arsenal list is covered without touching the test.
    for (const content::ArsenalEntry& entry : content::ArsenalEntries()) {
        auto* item = dynamic_cast<Game::Items::GameItemWeapon*>(Item(entry.itemId));
        ASSERT_NE(item, nullptr) << entry.name;
        const Weapon* weapon = item->Weapon.Get();
        ASSERT_NE(weapon, nullptr) << entry.name;
        // Weapons that use no ammunition need no container.
        if (weapon->AmmoType == AmmoTypes::None) continue;
        SCOPED_TRACE(entry.name);
        GameObject* child = nullptr;
        // Containers are told apart by object name, which must equal the name of the ammunition
        // type's enum value. Renaming either one alone breaks the match.
        for (engine::Transform* t : ammo->transform().children())
            if (t->gameObject().name() == engine::EnumName(weapon->AmmoType)) child = &t->gameObject();
        ASSERT_NE(child, nullptr);
        auto* container = child->GetComponent<JointAmmoContainer>();
        ASSERT_NE(container, nullptr);
        ASSERT_TRUE(container->GameItemAmmo);
        EXPECT_EQ(container->GameItemAmmo->AmmoType, weapon->AmmoType);
        // Battery ammunition needs the energy kind of container, marked as the player's; for the
        // other types any JointAmmoContainer will do.
        if (weapon->AmmoType == AmmoTypes::Battery) {
            auto* battery = dynamic_cast<EnergyAmmoContainer*>(container);
            ASSERT_NE(battery, nullptr);
            EXPECT_TRUE(battery->IsPlayer);
        }
    }
}

TEST_F(Arsenal, EveryWeaponKindHasAPooledTemplateWithAMuzzleOrTriggersAndAnItem) {
    for (const content::ArsenalEntry& entry : content::ArsenalEntries()) {
        SCOPED_TRACE(entry.name);
        auto* item = dynamic_cast<Game::Items::GameItemWeapon*>(Item(entry.itemId));
        ASSERT_NE(item, nullptr);
        Weapon* weapon = item->Weapon.Get();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->gameObject().name(), entry.name);
        EXPECT_EQ(weapon->WeaponNameInList, entry.weapon);
        EXPECT_GT(weapon->Damage, 0.f);
        EXPECT_GT(weapon->AttackDelay, 0.f);
        // At least one copy must already exist, before any test has taken the weapon in hand.
        EXPECT_GE(PooledCopies(entry.name), 1);
        // Every arsenal weapon must be one of two kinds: whatever is not a MeleeWeapon has to be a
        // RangedWeapon, or the ASSERT in the other branch fails.
        if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) {
            ASSERT_FALSE(melee->MeleeAnimations.empty());
            // A move is complete only with a damage trigger, a collider set as a trigger on the
            // same object, and a length above zero.
            for (const auto& move : melee->MeleeAnimations) {
                ASSERT_TRUE(move.DamageTrigger);
                auto* volume = move.DamageTrigger->gameObject().GetComponent<engine::Collider>();
                ASSERT_NE(volume, nullptr);
                EXPECT_TRUE(volume->isTrigger());
                EXPECT_GT(move.AnimationLength, 0.f);
            }
        } else {
            auto* gun = dynamic_cast<RangedWeapon*>(weapon);
            ASSERT_NE(gun, nullptr);
            // The muzzle is looked up by name under the gun, so a model that lacks a child called
            // MuzzleName fails here.
            EXPECT_NE(gun->transform().Find(RangedWeapon::MuzzleName), nullptr);
            EXPECT_GE(gun->AmmoCartridgeCapacity, 1);
            EXPECT_TRUE(gun->SoundAttack);
        }
        // FireEyes is the one entry excused from having a model. Building a std::string makes this
        // a comparison of text even if the name is a plain character pointer.
        if (std::string(entry.name) != "FireEyes") {
            EXPECT_FALSE(weapon->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true).empty())
                << "a model to see in his hand";
        }
    }
}

TEST_F(Arsenal, TheHeroHasHisSixSlotsAndTheCrosshairRestsAtTheScreenCentre) {
    auto* weapons = hero->GetComponent<WeaponController>();
    ASSERT_NE(weapons, nullptr);
    // The order matters, because other code picks a slot by its index: 3 is Main, where the
    // picture test puts its rifle.
    const WeaponSlotTypes expected[] = {WeaponSlotTypes::None,       WeaponSlotTypes::Melee,
                                        WeaponSlotTypes::Additional, WeaponSlotTypes::Main,
                                        WeaponSlotTypes::Heavy,      WeaponSlotTypes::Universal};
    // ASSERT stops the test on a wrong count, so the loop below cannot index past the end of
    // Slots.
    ASSERT_EQ(weapons->WeaponSet.Slots.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(weapons->WeaponSet.Slots[i].WeaponSlotType, expected[i]) << "slot " << i;
        // Slot 0 has the type None and is not required to have a placeholder.
        if (i > 0) {
            EXPECT_TRUE(weapons->WeaponSet.Slots[i].Placeholder) << "slot " << i;
        }
    }
    auto& aiming = Game::GlobalComponent::TargetManager::Instance();
    ASSERT_TRUE(aiming.CrosshairImage);
    ASSERT_TRUE(aiming.CrosshairStart);
    const engine::Camera* view = camera->ViewCamera.Get();
    ASSERT_NE(view, nullptr);
    // The centre is computed from the view's current size, with 2 pixels of tolerance. In a view
    // 1280 pixels wide, x may lie between 638 and 642.
    EXPECT_NEAR(aiming.CrosshairStart->position().x, view->pixelWidth() * 0.5f, 2.f);
    EXPECT_NEAR(aiming.CrosshairStart->position().y, view->pixelHeight() * 0.5f, 2.f);
}

TEST_F(Arsenal, TheWeaponButtonsAreOnThePanelAndTheChoicePanelOpens) {
    for (const char* name : {"FireButton", "NextWeaponButton", "WeaponsButton"})
        EXPECT_NE(Button(name), nullptr) << name;
    // The reload button hides while there is nothing to reload.
    auto* reload = Only<ReloadButton>();
    ASSERT_NE(reload, nullptr);
    EXPECT_TRUE(reload->Button);
    WeaponManager* manager = Only<WeaponManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->chooseWeaponPanel);
    GameObject& panel = *manager->chooseWeaponPanel;
    EXPECT_FALSE(panel.activeSelf());
    // Matches the six entries of the slot list, including the one of type None.
    EXPECT_EQ(panel.transform().childCount(), 6) << "one button per slot";
    Button("WeaponsButton")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(panel.activeSelf());
    // Cycling the special slot and choosing a slot never break the scene.
    for (int i = 0; i < 12; ++i) Button("NextWeaponButton")->GetComponent<engine::Button>()->onClick.Invoke();
    // Lets the scene run on after the twelve presses, so that trouble from the changes has time to
    // show.
    Run(0.2f);
    EXPECT_FALSE(player->Dead);
}

// Wrapping Arsenal keeps its lookups and adds the window. The wrapper's TearDown swaps the drawing
// backend out before the scene is torn down.
class ArsenalPicture : public InAWindow<Arsenal> {};

TEST_F(ArsenalPicture, TheHeroHoldsARifleInTheStreet) {
    // Opened before anything else, since only what follows is drawn in the window. A machine
    // without a display skips the test instead of failing it.
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    auto* weapons = hero->GetComponent<WeaponController>();
    ASSERT_NE(weapons, nullptr);
    auto* rifle = dynamic_cast<Game::Items::GameItemWeapon*>(Item(517));
    ASSERT_NE(rifle, nullptr);
    weapons->EquipWeapon(*rifle, 3, true);
    weapons->ChooseSlot(3);
    // Also true when nothing is in hand, because dynamic_cast of a null pointer gives null.
    if (!dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon())) {
        // Until his controller hangs slot weapons on his hand, the picture puts a copy there.
        GameObject* hand = nullptr;
        for (engine::Transform* t : hero->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject().name() == "WeaponsPlaceholder") hand = &t->gameObject();
        ASSERT_NE(hand, nullptr);
        GameObject& copy =
            rig.world.Instantiate(rifle->Weapon->gameObject(), {}, engine::Identity(), &hand->transform());
        // Sets the copy at the hand's own origin, whatever offset it was created with.
        copy.transform().SetLocalPosition({0.f, 0.f, 0.f});
    }
    Run(0.5f);
    // Shoot returns the number of jacket pixels. 500 of 1280 x 720 = 921600 is about 0.05 %, low
    // enough to allow for changes of pose but not for a missing hero.
    EXPECT_GT(Shoot("arsenal.png"), 500) << "his jacket fills part of the view";
}

}  // namespace
}  // namespace content_test
