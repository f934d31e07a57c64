/*
 * Drives a WeaponController through attack requests, slot queries, equipping and list selection,
 * and checks what it did to its weapons. The weapons are mostly spies that append their arming,
 * disarming and attacks to one shared journal, so tests can compare the order of calls as well as
 * the end state. The fixture builds an owner with six slots and the fists in slot 0, then empties
 * the journal so that a test sees just its own entries. Equip tests also look at the pools and at
 * the loadout saved in the profile, which can differ from what the hero is holding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/HitEntity.h"
#include "content/core/GameServices.h"
#include "core/BaseProfile.h"
#include "core/PoolManager.h"
#include "shop/GameItemWeapon.h"
#include "shop/PlayerStoreProfile.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

using engine::GameObject;
using Game::Character::HitEntity;
using Game::Items::GameItemWeapon;
using Game::Shop::Loadout;
using Game::Shop::PlayerStoreProfile;
using Game::Weapons::AttackMethod;
using Game::Weapons::Weapon;
using Game::Weapons::WeaponController;
using Game::Weapons::WeaponSlotTypes;
using Game::Weapons::WeaponTypes;

namespace {

/// Every arming and attack of every spy, in order.
std::vector<std::string> journal;

/// A weapon that writes down what is done with it.
class SpyWeapon : public Game::Weapons::MeleeWeapon {
  public:
    // The base arms the weapon first and the entry is written afterwards, so the spy keeps the
    // real wiring that ExpectOnlyArmed checks.
    void Init() override {
        MeleeWeapon::Init();
        journal.push_back("Init " + gameObject().name());
    }
    void DeInit() override {
        MeleeWeapon::DeInit();
        journal.push_back("DeInit " + gameObject().name());
    }
    // The attack overrides do not call the base: they record which overload was reached, and
    // nothing is struck.
    void Attack(HitEntity*) override { journal.push_back("Attack"); }
    void Attack(HitEntity*, const engine::Vector3& direction) override {
        // The x component is cut to an integer to give a stable text: a direction of (3, 0, 0) is
        // written as "AttackByDirection 3".
        journal.push_back("AttackByDirection " + std::to_string(int(direction.x)));
    }
    void Attack(HitEntity*, HitEntity* victim) override {
        journal.push_back(std::string("AttackEntity ") + (victim ? victim->gameObject().name() : "none"));
    }
};

// The members initialise in declaration order, and later ones use earlier ones: the pools need the
// world, and the fists and the controller need the owner. Keep that order when adding fields.
struct WeaponControllerTest : ::testing::Test {
    testing_support::TestWorld world;
    testing_support::Profile profile;
    PoolManager& pool = content::BuildPools(world);
    GameObject& owner = world.CreateObject("Owner");
    SpyWeapon& fists = owner.CreateChild("Fists").AddComponent<SpyWeapon>();
    WeaponController& weapons = owner.AddComponent<WeaponController>();
    GameObject& enemy = world.CreateObject("Enemy");

    WeaponControllerTest() {
        // CurrentLoadout is static and would otherwise carry the weapons equipped by an earlier
        // test into this one.
        PlayerStoreProfile::CurrentLoadout = Loadout{};
        journal.clear();
        owner.AddComponent<HitEntity>();
        enemy.AddComponent<HitEntity>();
        GameObject& placeholder = owner.CreateChild("WeaponPlaceholder");
        // The order of this list fixes the indexes used throughout: 0 None, 1 Melee, 2 Additional,
        // 3 Main, 4 Heavy, 5 Universal.
        for (WeaponSlotTypes type :
             {WeaponSlotTypes::None, WeaponSlotTypes::Melee, WeaponSlotTypes::Additional,
              WeaponSlotTypes::Main, WeaponSlotTypes::Heavy, WeaponSlotTypes::Universal}) {
            Game::Weapons::WeaponSlot slot;
            slot.WeaponSlotType = type;
            slot.Placeholder = placeholder;
            weapons.WeaponSet.Slots.push_back(slot);
        }
        // The fists are placed by hand because EquipWeapon refuses slot 0. This must come before
        // Initialization, which arms the starting weapon.
        weapons.WeaponSet.Slots[0].WeaponTemplate = weapons.WeaponSet.Slots[0].WeaponInstance = fists;
        weapons.Initialization();
        // Drops the entries written while the controller was being initialised.
        journal.clear();
    }

    /// A shop item whose template is a spy of that type.
    GameItemWeapon& Item(const std::string& name, int id, WeaponTypes type = WeaponTypes::Pistol) {
        // The type is captured by value, so the builder does not depend on this call's parameter
        // still being alive. Equipping goes by the slot index given: tests put the default Pistol
        // type into slot 3, a Main slot, and it is accepted.
        GameObject& weaponTemplate = world.CreateTemplate(
            name, [type](GameObject& root) { root.AddComponent<SpyWeapon>().Type = type; });
        auto& item = world.CreateObject(name + "Item").AddComponent<GameItemWeapon>();
        item.ID = id;
        item.Weapon = *weaponTemplate.GetComponent<Weapon>();
        return item;
    }
    /// A shop item whose template is a firearm.
    GameItemWeapon& GunItem(const std::string& name, int id) {
        // Used where a test needs RangedWeapon's own fields, such as IsFiniteAmmo, which the
        // melee-based spy does not have.
        GameObject& weaponTemplate = world.CreateTemplate(name, [](GameObject& root) {
            root.AddComponent<Game::Weapons::RangedWeapon>().Type = WeaponTypes::Rifle;
        });
        auto& item = world.CreateObject(name + "Item").AddComponent<GameItemWeapon>();
        item.ID = id;
        item.Weapon = *weaponTemplate.GetComponent<Weapon>();
        return item;
    }
    Weapon* InSlot(int index) const {
        // Null for an emptied slot. The index must be valid, since a negative one would turn into
        // a huge unsigned value.
        return weapons.WeaponSet.Slots[std::size_t(index)].WeaponInstance.Get();
    }
    int InUse(const GameObject& prefab) {
        PoolManager::PoolConfig* config = pool.GetConfig(prefab);
        // A prefab without a pool counts as having no copies in use.
        return config ? config->ItemsInUse() : 0;
    }
    static Loadout Stored() {
        // Reads the loadout back from the profile, not from CurrentLoadout, so a test sees what
        // was really saved. If nothing was saved yet the answer is an empty loadout.
        return BaseProfile::ResolveValueWitoutDefault<std::optional<Loadout>>(PlayerStoreProfile::LoadoutKey)
            .value_or(Loadout{});
    }
    static int Entry(const Loadout& loadout, int slot) {
        const int* id = loadout.Weapons.Find(Loadout::KeyFromWeaponSlot(slot));
        // -1 means the loadout has no entry for the slot, which differs from 0, the value stored
        // once a slot has been emptied.
        return id ? *id : -1;
    }
    /// Exactly one weapon of the set is armed: its object alone is active and wired.
    void ExpectOnlyArmed(const Weapon* armed) {
        EXPECT_EQ(weapons.CurrentWeapon(), armed);
        for (std::size_t i = 0; i < weapons.WeaponSet.Slots.size(); ++i) {
            const Weapon* weapon = weapons.WeaponSet.Slots[i].WeaponInstance.Get();
            if (!weapon) continue;
            EXPECT_EQ(weapon->gameObject().activeSelf(), weapon == armed) << "slot " << i;
            // Weapons that are put away must have no handler left on their attack event, so a
            // DeInit that forgot to unhook would fail here even with the object inactive.
            EXPECT_EQ(weapon->PerformAttackEvent.Empty(), weapon != armed) << "slot " << i;
        }
    }
};

// ---- Attack requests ----

TEST_F(WeaponControllerTest, AttackWithWeaponBeforeAnyRequestLogsAndFiresNothing) {
    testing_support::LogCapture log;
    weapons.AttackWithWeapon();
    EXPECT_TRUE(log.Contains("Unsupported attack method!"));
    EXPECT_TRUE(journal.empty());
}

struct RequestCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture; the controller and
    // the enemy are passed in instead.
    void (*request)(WeaponController&, HitEntity&);
    std::string attack;
};

class AttackRequestTest : public WeaponControllerTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(AttackRequestTest, TheRecordedRequestIsCarriedOutEachTimeUntilOverwritten) {
    GetParam().request(weapons, *enemy.GetComponent<HitEntity>());
    // Attacking twice after one request shows that carrying it out does not use it up.
    weapons.AttackWithWeapon();
    weapons.AttackWithWeapon();
    EXPECT_EQ(journal, (std::vector<std::string>{GetParam().attack, GetParam().attack}));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, AttackRequestTest,
    ::testing::Values(
        RequestCase{"AtTheCrosshair", [](WeaponController& w, HitEntity&) { w.Attack(); }, "Attack"},
        RequestCase{"InADirection",
                    [](WeaponController& w, HitEntity&) { w.Attack(engine::Vector3(3.f, 0.f, 0.f)); },
                    "AttackByDirection 3"},
        RequestCase{"AtAnEntity", [](WeaponController& w, HitEntity& e) { w.Attack(&e); },
                    "AttackEntity Enemy"},
        RequestCase{"TheLastOneWins",
                    [](WeaponController& w, HitEntity& e) {
                        // Both requests come before the attack, so a journal with two "Attack"
                        // entries and no "AttackEntity" proves the second replaced the first.
                        w.Attack(&e);
                        w.Attack();
                    },
                    "Attack"}),
    testing_support::ByName());

TEST_F(WeaponControllerTest, ARequestWithNothingInHandIsNotRecorded) {
    weapons.DeInitWeapon(weapons.CurrentWeapon());
    // DeInitWeapon disarms the fists, and the reference is then cleared so that the controller has
    // nothing in hand when the request arrives.
    weapons.currentWeapon = {};
    weapons.Attack();
    EXPECT_EQ(weapons.attackTargetParameters.AttackMethod, AttackMethod::None);
}

// ---- Slot queries ----

struct TargetSlotCase {
    const char* name;
    WeaponTypes type;
    WeaponSlotTypes slot;
};

class TargetSlotTest : public ::testing::TestWithParam<TargetSlotCase> {};

// GetTargetSlot is called on the class, so no controller or slots are set up. A value outside the
// enum, such as 42, falls back to Universal.
TEST_P(TargetSlotTest, EachWeaponTypeGoesToItsSlotType) {
    testing_support::TestWorld world;
    auto& weapon = world.CreateObject("Weapon").AddComponent<SpyWeapon>();
    weapon.Type = GetParam().type;
    EXPECT_EQ(WeaponController::GetTargetSlot(weapon), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(
    Types, TargetSlotTest,
    ::testing::Values(TargetSlotCase{"None", WeaponTypes::None, WeaponSlotTypes::None},
                      TargetSlotCase{"Melee", WeaponTypes::Melee, WeaponSlotTypes::Melee},
                      TargetSlotCase{"Pistol", WeaponTypes::Pistol, WeaponSlotTypes::Additional},
                      TargetSlotCase{"SMG", WeaponTypes::SMG, WeaponSlotTypes::Additional},
                      TargetSlotCase{"Rifle", WeaponTypes::Rifle, WeaponSlotTypes::Main},
                      TargetSlotCase{"Shotgun", WeaponTypes::Shotgun, WeaponSlotTypes::Main},
                      TargetSlotCase{"Heavy", WeaponTypes::Heavy, WeaponSlotTypes::Heavy},
                      TargetSlotCase{"OutOfRange", WeaponTypes(42), WeaponSlotTypes::Universal}),
    testing_support::ByName());

TEST_F(WeaponControllerTest, AnEmptyMainSlotIsLookedForAmongUniversalSlotsTooInSlotOrder) {
    Game::Weapons::WeaponSet& set = weapons.WeaponSet;
    set.Slots[3].WeaponSlotType = WeaponSlotTypes::Universal;  // comes before the Main slot at 5
    set.Slots[5].WeaponSlotType = WeaponSlotTypes::Main;
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), 3);
    // A slot still to be bought is skipped.
    set.Slots[3].BuyToUnlock = world.CreateObject("SlotItem").AddComponent<GameItemWeapon>();
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), 5);
    // Setting the template alone makes slot 5 count as taken. With slot 3 still to be bought and
    // no other slot of a fitting type, the search ends with -1.
    set.Slots[5].WeaponTemplate = *Item("M4A1", 12).Weapon;
    EXPECT_EQ(set.GetEmptySlotOfTypeInt(WeaponSlotTypes::Main), -1);
}

// ---- Equipping ----

struct EquipCase {
    const char* name;
    /// The slot in hand before the equip: 0 the fists, 2 a pistol equipped before.
    int inHand;
    int into;
    /// The slot whose weapon is in hand afterwards.
    int after;
};

class EquipTest : public WeaponControllerTest, public ::testing::WithParamInterface<EquipCase> {};

TEST_P(EquipTest, TheWeaponInHandAfterAnEquipFollowsTheSlotInHand) {
    const EquipCase& c = GetParam();
    // Holding the fists, the first equip takes the pistol in hand.
    weapons.EquipWeapon(Item("Glock", 8), 2, false);
    // The equip above already took the pistol in hand, so the case with the fists has to switch
    // back to slot 0 explicitly.
    weapons.ChooseSlot(c.inHand);
    ASSERT_EQ(weapons.currentSlotIndex, c.inHand);
    journal.clear();

    weapons.EquipWeapon(Item("M4A1", 12), c.into, false);

    ExpectOnlyArmed(InSlot(c.after));
    // With slot 2 in hand, an equip into slot 3 leaves the pistol in hand but still arms it again,
    // so the pistol's Init is the last entry in that case too.
    EXPECT_EQ(journal.back(), "Init " + InSlot(c.after)->gameObject().name()) << "re-armed last";
}

INSTANTIATE_TEST_SUITE_P(Equips, EquipTest,
                         ::testing::Values(EquipCase{"IntoSlot3WithTheFistsInHand", 0, 3, 3},
                                           EquipCase{"IntoSlot3WithSlot2InHand", 2, 3, 2}),
                         testing_support::ByName());

TEST_F(WeaponControllerTest, EquippingIntoTheSlotInHandArmsTheFistsThenTheNewCopy) {
    weapons.EquipWeapon(Item("Glock", 8), 2, false);
    weapons.ChooseSlot(2);
    // Kept so the replaced copy can still be named below. That works because the copy goes back to
    // its pool and is not destroyed.
    Weapon* old = InSlot(2);
    journal.clear();

    weapons.EquipWeapon(Item("Uzi", 17), 2, false);

    ASSERT_NE(InSlot(2), old);
    // The old copy is disarmed and the fists stand in while the slot's weapon is exchanged; then
    // the fists are put away and the new copy is armed.
    const std::vector<std::string> expected{"DeInit " + old->gameObject().name(), "Init Fists",
                                            "DeInit Fists", "Init " + InSlot(2)->gameObject().name()};
    EXPECT_EQ(journal, expected);
    ExpectOnlyArmed(InSlot(2));
    EXPECT_EQ(InSlot(2)->transform().parent()->gameObject().name(), "WeaponPlaceholder");
}

TEST_F(WeaponControllerTest, AnEquipAnswersTheItemTheSlotHeldAndStoresTheNewOne) {
    GameItemWeapon& glock = Item("Glock", 8);
    // EquipWeapon answers the ID of the item it replaced: 0 for an empty slot, 8 when the Uzi
    // pushes out the Glock. A refusal is -1, so it cannot be mistaken for an empty slot.
    EXPECT_EQ(weapons.EquipWeapon(glock, 2, false), 0);
    EXPECT_EQ(InUse(glock.Weapon->gameObject()), 1);
    EXPECT_EQ(weapons.EquipWeapon(Item("Uzi", 17), 2, false), 8);
    EXPECT_EQ(Entry(Stored(), 2), 17);
    EXPECT_EQ(InUse(glock.Weapon->gameObject()), 0) << "the replaced copy went back to its pool";
}

TEST_F(WeaponControllerTest, ATemporaryEquipNeverReachesTheStoredLoadoutAndNeverRunsDry) {
    weapons.EquipWeapon(Item("Glock", 8), 3, false);
    // The temporary gun still replaces the Glock in the slot and answers its ID, but the saved
    // entry stays 8 and does not become 99.
    EXPECT_EQ(weapons.EquipWeapon(GunItem("QuestGun", 99), 3, true), 8);
    auto* gun = dynamic_cast<Game::Weapons::RangedWeapon*>(InSlot(3));
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->IsFiniteAmmo);
    EXPECT_EQ(Entry(Stored(), 3), 8);
    // A later save of another change must not carry the temporary weapon along.
    weapons.EquipWeapon(Item("Uzi", 17), 2, false);
    EXPECT_EQ(Entry(Stored(), 3), 8);
    EXPECT_EQ(Entry(Stored(), 2), 17);
}

TEST_F(WeaponControllerTest, TakingOffTheWeaponInHandLeavesTheFistsAndEmptiesTheEntry) {
    GameItemWeapon& glock = Item("Glock", 8);
    weapons.EquipWeapon(glock, 2, false);
    weapons.ChooseSlot(2);
    weapons.UnEquipWeapon(2);
    ExpectOnlyArmed(&fists);
    EXPECT_TRUE(weapons.WeaponSlotIsEmpty(2));
    EXPECT_EQ(InSlot(2), nullptr);
    // The entry is kept with the value 0 and is not removed; a missing entry would read as -1.
    EXPECT_EQ(Entry(Stored(), 2), 0);
    EXPECT_EQ(InUse(glock.Weapon->gameObject()), 0);

    // The emptied slot is still the one chosen: an equip elsewhere arms the fists, not nothing.
    weapons.EquipWeapon(Item("M4A1", 12), 3, false);
    ExpectOnlyArmed(&fists);
}

struct RefusedCase {
    const char* name;
    int slot;
    bool locked;
};

class RefusedSlotTest : public WeaponControllerTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSlotTest, ABadOrLockedSlotChangesNothing) {
    const RefusedCase& c = GetParam();
    GameItemWeapon& glock = Item("Glock", 8);
    weapons.EquipWeapon(glock, 2, false);
    weapons.ChooseSlot(0);
    // The set is locked only after the Glock is equipped, since a locked set refuses equips as
    // well.
    weapons.WeaponSet.Locked = c.locked;
    testing_support::LogCapture log;
    const Loadout before = PlayerStoreProfile::CurrentLoadout;

    EXPECT_EQ(weapons.EquipWeapon(glock, c.slot, false), -1);
    weapons.UnEquipWeapon(c.slot);
    // In the locked case slot 2 is valid and holds the Glock, so it is the lock alone that keeps
    // the fists in hand.
    weapons.ChooseSlot(c.slot);

    ExpectOnlyArmed(&fists);
    EXPECT_EQ(weapons.currentSlotIndex, 0);
    EXPECT_EQ(InSlot(0), &fists);
    EXPECT_NE(InSlot(2), nullptr);
    // A refused slot must not leave an entry of its own behind, so the number of entries has to
    // stay the same.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.Size(), before.Weapons.Size());
}

// There are six slots, 0 to 5, which makes 6 the first index past the end.
INSTANTIATE_TEST_SUITE_P(Slots, RefusedSlotTest,
                         ::testing::Values(RefusedCase{"Negative", -1, false},
                                           RefusedCase{"FarNegative", -1000, false},
                                           RefusedCase{"PastTheEnd", 6, false},
                                           RefusedCase{"LockedSet", 2, true}),
                         testing_support::ByName());

TEST_F(WeaponControllerTest, TheFistsSlotTakesNoItemAndKeepsTheFists) {
    testing_support::LogCapture log;
    engine::Ref<Weapon> kept = fists;
    EXPECT_EQ(weapons.EquipWeapon(Item("Glock", 8), 0, false), -1);
    weapons.UnEquipWeapon(0);
    // Lets the world run one step, so that fists wrongly given up for destruction would be gone
    // before the reference is checked.
    world.Step(1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(InSlot(0), &fists);
    ExpectOnlyArmed(&fists);
}

// ---- List-based selection ----

TEST_F(WeaponControllerTest, ListIndexesWrapBothWays) {
    auto& knife = owner.CreateChild("Knife").AddComponent<SpyWeapon>();
    auto& bat = owner.CreateChild("Bat").AddComponent<SpyWeapon>();
    // This list is separate from the slots: the knife and the bat are in no slot and are reached
    // by list index or by name.
    weapons.Weapons = {fists, knife, bat};
    // With three weapons, -1 wraps to 2, the bat, and 4 wraps to 1, the knife. Switching forward
    // from 2 comes to 0, and back from 0 to 2 again.
    weapons.GetWeapon(-1);
    EXPECT_EQ(weapons.CurrentWeapon(), &bat);
    weapons.GetWeapon(4);
    EXPECT_EQ(weapons.CurrentWeapon(), &knife);
    weapons.GetWeapon(std::string("Bat"));
    EXPECT_EQ(weapons.currentWeaponIndex, 2);
    weapons.SwitchWeapon(true);
    EXPECT_EQ(weapons.CurrentWeapon(), &fists);
    weapons.SwitchWeapon(false);
    EXPECT_EQ(weapons.CurrentWeapon(), &bat);
    EXPECT_TRUE(bat.gameObject().activeSelf());
}

}  // namespace
