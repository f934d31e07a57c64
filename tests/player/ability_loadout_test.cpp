/*
 * Checks how PlayerAbilityManager fills, moves, empties, saves and reloads its three active and
 * five passive slots. The slots and PlayerStoreProfile::CurrentLoadout are static, so the fixture
 * resets them before a test builds its items. Adding or removing an ability writes the slot IDs to
 * the profile; loading goes the other way, from the profile through LoadLoadout into
 * CurrentLoadout, and from there through LoadAbilities, which asks the ItemsManager for the item
 * behind an ID. CountingAbility records the switching, so a test can tell a move from a fresh
 * equip. The last test covers the registry by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseProfile.h"
#include "engine/scene/GameObject.h"
#include "player/PlayerAbilityManager.h"
#include "shop/GameItemAbility.h"
#include "shop/ItemsManager.h"
#include "shop/PlayerStoreProfile.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

namespace {

using Game::Character::PlayerAbilityManager;
using Game::Items::GameItem;
using Game::Items::GameItemAbility;
using Game::Items::ItemsManager;
using Game::Shop::Loadout;
using Game::Shop::PlayerStoreProfile;

/// An ability that counts how often it was switched on and off.
class CountingAbility : public GameItemAbility {
  public:
    // Calls since construction, never reset, so a test that equips and later re-enables an ability
    // expects 2.
    int enables = 0, disables = 0;
    void Enable() override { ++enables; }
    void Disable() override { ++disables; }
};

/// A scene's items holder with three active and two passive abilities (IDs 1-3 and 11-12), an
/// in-memory profile and an empty loadout.
struct AbilityLoadoutTest : ::testing::Test {
    // Members are destroyed in reverse order, so the world and its items go before the profile.
    testing_support::Profile profile;
    testing_support::TestWorld world;
    ItemsManager* registry = nullptr;
    // Plain pointers into the current world's objects. BuildItems replaces them, so a pointer
    // copied before that call must not be used after it.
    std::vector<CountingAbility*> active, passive;

    AbilityLoadoutTest() {
        // Slots left by an earlier test would otherwise leak into this one, as they are static.
        PlayerAbilityManager::Clear();
        PlayerStoreProfile::CurrentLoadout = Loadout{};
        BuildItems();
    }
    // The body runs before the members are destroyed, so the slots are emptied while the items
    // still exist.
    ~AbilityLoadoutTest() override { PlayerAbilityManager::Clear(); }

    /// A fresh holder, as a newly loaded scene has it; the old one (if any) is destroyed.
    void BuildItems() {
        if (registry) world.Destroy(registry->gameObject());
        // The step lets the destruction take effect, so the old items are gone before the new
        // holder with the same IDs appears.
        world.Step(1);
        engine::GameObject& holder = world.CreateObject("Items");
        active = {Add(holder, 1, true), Add(holder, 2, true), Add(holder, 3, true)};
        passive = {Add(holder, 11, false), Add(holder, 12, false)};
        // The registry is added and initialised last, when the abilities are already children of
        // the holder with their IDs set.
        registry = &holder.AddComponent<ItemsManager>();
        registry->Init();
    }
    // The holder's child owns the component; the returned pointer only observes it.
    static CountingAbility* Add(engine::GameObject& holder, int id, bool isActive) {
        auto& item = holder.CreateChild("Ability" + std::to_string(id)).AddComponent<CountingAbility>();
        item.ID = id;
        item.IsActive = isActive;
        return &item;
    }
    static std::vector<int> ActiveIds() {
        std::vector<int> ids;
        // An empty slot, or one whose item has been destroyed, is reported as 0, so 0 cannot serve
        // as a real ability's ID in these tests.
        for (const auto& slot : PlayerAbilityManager::ActiveAbilities) ids.push_back(slot ? slot->ID : 0);
        return ids;
    }
    static std::vector<int> PasiveIds() {
        std::vector<int> ids;
        for (const auto& slot : PlayerAbilityManager::PasiveAbilities) ids.push_back(slot ? slot->ID : 0);
        return ids;
    }
    // Reads the profile rather than CurrentLoadout, so it shows what was really saved.
    static Loadout Stored() { return BaseProfile::GetValue<Loadout>(PlayerStoreProfile::LoadoutKey); }
};

// Slots count from 0. The active IDs go from {0, 1, 0} to {0, 2, 0}, and ability 1 ends with one
// enable and one disable.
TEST_F(AbilityLoadoutTest, AddingToAnOccupiedSlotDisablesThePreviousAndEnablesTheNewOne) {
    PlayerAbilityManager::AddAbility(*active[0], 1);
    PlayerAbilityManager::AddAbility(*active[1], 1);
    EXPECT_EQ(ActiveIds(), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(active[0]->enables, 1);
    EXPECT_EQ(active[0]->disables, 1);
    EXPECT_EQ(active[1]->enables, 1);
    EXPECT_EQ(active[1]->disables, 0);
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(*active[0]));
    EXPECT_EQ(PlayerAbilityManager::GetSlotIndex(*active[1]), 1);
}

// The IDs go from {1, 0, 0} to {0, 0, 1}. An ability occupies one slot at a time, and a move
// leaves it switched on, so neither counter changes.
TEST_F(AbilityLoadoutTest, AnAbilityAddedToAnotherSlotMovesThereAndIsNotEnabledTwice) {
    PlayerAbilityManager::AddAbility(*active[0], 0);
    PlayerAbilityManager::AddAbility(*active[0], 2);
    EXPECT_EQ(ActiveIds(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(active[0]->enables, 1);
    EXPECT_EQ(active[0]->disables, 0);
    // Into its own slot again: nothing changes.
    PlayerAbilityManager::AddAbility(*active[0], 2);
    EXPECT_EQ(ActiveIds(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(active[0]->enables, 1);
    EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int>{0, 0, 1}));
}

// Before the last call the slots hold {1, 2, 0}. Moving ability 1 to slot 1 vacates slot 0 and
// pushes out ability 2, which alone is disabled.
TEST_F(AbilityLoadoutTest, MovingOntoAnOccupiedSlotDisablesOnlyTheOccupant) {
    PlayerAbilityManager::AddAbility(*active[0], 0);
    PlayerAbilityManager::AddAbility(*active[1], 1);
    PlayerAbilityManager::AddAbility(*active[0], 1);
    EXPECT_EQ(ActiveIds(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(active[1]->disables, 1);
    EXPECT_EQ(active[0]->disables, 0);
    EXPECT_EQ(active[0]->enables, 1);
}

// `isActive` picks the slot row the number is meant for: 0 to 2 are valid for active abilities, 0
// to 4 for passive ones. Slot 3 is therefore wrong for an active ability yet valid for a passive
// one.
struct BadSlot {
    const char* name;
    bool isActive;
    int slot;
};

class AbilityLoadoutBadSlot : public AbilityLoadoutTest, public ::testing::WithParamInterface<BadSlot> {};

TEST_P(AbilityLoadoutBadSlot, IsLoggedAndChangesNothing) {
    // Occupies a slot in both rows with abilities other than the tested one, so a rejected call
    // that cleared or overwrote something would show.
    PlayerAbilityManager::AddAbility(*active[2], 0);
    PlayerAbilityManager::AddAbility(*passive[1], 4);
    CountingAbility& ability = GetParam().isActive ? *active[0] : *passive[0];
    testing_support::LogCapture log;
    PlayerAbilityManager::AddAbility(ability, GetParam().slot);
    EXPECT_TRUE(log.Contains("No ability slot " + std::to_string(GetParam().slot)));
    EXPECT_EQ(ActiveIds(), (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(PasiveIds(), (std::vector<int>{0, 0, 0, 0, 12}));
    EXPECT_EQ(ability.enables, 0);
}

INSTANTIATE_TEST_SUITE_P(Slots, AbilityLoadoutBadSlot,
                         ::testing::Values(BadSlot{"ActiveBelowZero", true, -1},
                                           BadSlot{"ActivePastTheEnd", true, 3},
                                           BadSlot{"PassivePastTheEnd", false, 5},
                                           BadSlot{"PassiveFarOut", false, 1000}),
                         testing_support::ByName{});

// The position in the array is the slot and the value is the ID: active[2] has ID 3 and goes to
// slot 1, which gives {0, 3, 0}.
TEST_F(AbilityLoadoutTest, SavingWritesEachSlotsIdAndZeroForEmptySlots) {
    PlayerAbilityManager::AddAbility(*active[2], 1);
    PlayerAbilityManager::AddAbility(*passive[0], 3);
    const Loadout stored = Stored();
    EXPECT_EQ(stored.ActiveSuperpowers, (std::vector<int>{0, 3, 0}));
    EXPECT_EQ(stored.PasiveSuperpowers, (std::vector<int>{0, 0, 0, 11, 0}));
}

TEST_F(AbilityLoadoutTest, LoadAfterSaveGivesTheSameSlotsAndEnablingReachesEachOnce) {
    PlayerAbilityManager::AddAbility(*active[1], 0);
    PlayerAbilityManager::AddAbility(*active[2], 2);
    PlayerAbilityManager::AddAbility(*passive[1], 4);
    // Both the slots and the loadout in memory are emptied, so what comes back can only stem from
    // the profile. Clear itself must not save, or the stored loadout would be lost here.
    PlayerAbilityManager::Clear();
    PlayerStoreProfile::CurrentLoadout = Loadout{};
    PlayerStoreProfile::LoadLoadout();
    PlayerAbilityManager::LoadAbilities();
    EXPECT_EQ(ActiveIds(), (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(PasiveIds(), (std::vector<int>{0, 0, 0, 0, 12}));
    PlayerAbilityManager::EnableEbilities();
    // One enable came from AddAbility and one from EnableEbilities. LoadAbilities fills the slots
    // without enabling, so a loaded scene needs both calls, in this order.
    EXPECT_EQ(active[1]->enables, 2);
    EXPECT_EQ(active[0]->enables, 0);
    EXPECT_EQ(passive[1]->enables, 2);
}

TEST_F(AbilityLoadoutTest, LoadingEmptiesSlotsTheLoadoutHasEmpty) {
    PlayerAbilityManager::AddAbility(*active[0], 0);
    // Changes the loadout in memory without saving; LoadAbilities works from that copy. Slot 0
    // held ability 1 and must be emptied, not merely skipped.
    PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers = {0, 2, 0};
    PlayerAbilityManager::LoadAbilities();
    EXPECT_EQ(ActiveIds(), (std::vector<int>{0, 2, 0}));
}

TEST_F(AbilityLoadoutTest, TheSlotsOfADestroyedSceneReadEmptyAndTheNextSceneFillsThemWithItsItems) {
    PlayerAbilityManager::AddAbility(*active[0], 0);
    PlayerAbilityManager::AddAbility(*passive[0], 2);
    BuildItems();  // the old items are gone; touching them would be a use after free
    EXPECT_EQ(ActiveIds(), (std::vector<int>{0, 0, 0}));
    PlayerAbilityManager::EnableEbilities();
    // The answer matters less than the walk over the slots, which must pass over the entries whose
    // items are gone.
    EXPECT_TRUE(PlayerAbilityManager::SkinCanBeRemoved(*active[1], *active[1]));
    // The stored loadout still names them; the new scene's registry answers for the IDs.
    PlayerStoreProfile::LoadLoadout();
    PlayerAbilityManager::LoadAbilities();
    // Compares addresses, as the new abilities carry the same IDs as the destroyed ones and an ID
    // check could not tell them apart.
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[0].Get(), active[0]);
    EXPECT_EQ(PlayerAbilityManager::PasiveAbilities[2].Get(), passive[0]);
}

TEST_F(AbilityLoadoutTest, ADamagedLoadoutLoadsWhatItCanAndLogsTheRest) {
    // Unknown ID, a passive ability in an active slot, one ID twice, arrays of the wrong length.
    Loadout damaged;
    damaged.ActiveSuperpowers = {99, 11, 1, 1};
    damaged.PasiveSuperpowers = {12};
    BaseProfile::StoreValue(damaged, PlayerStoreProfile::LoadoutKey);
    testing_support::LogCapture log;
    PlayerStoreProfile::LoadLoadout();
    PlayerAbilityManager::LoadAbilities();
    // 99 and the passive 11 leave their slots empty, the first 1 fills slot 2, and the second 1
    // lies beyond the three slots. The short passive array is padded from one entry to five.
    EXPECT_EQ(ActiveIds(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(PasiveIds(), (std::vector<int>{12, 0, 0, 0, 0}));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.PasiveSuperpowers.size(), 5u);
    EXPECT_TRUE(log.Contains("item 99"));
    EXPECT_TRUE(log.Contains("item 11"));
}

TEST_F(AbilityLoadoutTest, WithNothingStoredTheLoadoutStartsEmpty) {
    testing_support::LogCapture log;
    PlayerStoreProfile::LoadLoadout();
    EXPECT_TRUE(log.Contains("Cant find saved loadout. Creating new one."));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.PasiveSuperpowers, (std::vector<int>(5, 0)));
}

TEST_F(AbilityLoadoutTest, RemovingEmptiesTheSlotDisablesAndSavesButOnlyWhenEquipped) {
    PlayerAbilityManager::AddAbility(*active[1], 2);
    PlayerAbilityManager::RemoveAbility(*active[1]);
    EXPECT_EQ(ActiveIds(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(active[1]->disables, 1);
    EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int>{0, 0, 0}));
    // The ability is no longer equipped, so the second removal must not disable it again.
    PlayerAbilityManager::RemoveAbility(*active[1]);
    EXPECT_EQ(active[1]->disables, 1);
}

TEST_F(AbilityLoadoutTest, ASkinStaysWhileAnotherEquippedAbilityNeedsIt) {
    engine::GameObject& skinObject = world.CreateObject("Cape");
    GameItem& cape = skinObject.AddComponent<GameItem>();
    active[0]->RelatedSkins = {&cape};
    passive[0]->RelatedSkins = {&cape};
    PlayerAbilityManager::AddAbility(*active[0], 0);
    // The ability passed in is left out of the search. Ability 1 is the only one equipped, so it
    // may drop the cape, while for passive ability 11 the equipped ability 1 still needs it. Once
    // both are equipped, ability 1 may not drop it either.
    EXPECT_TRUE(PlayerAbilityManager::SkinCanBeRemoved(cape, *active[0]));
    EXPECT_FALSE(PlayerAbilityManager::SkinCanBeRemoved(cape, *passive[0]));
    PlayerAbilityManager::AddAbility(*passive[0], 0);
    EXPECT_FALSE(PlayerAbilityManager::SkinCanBeRemoved(cape, *active[0]));
}

TEST(ItemsManagerTest, ADuplicateIdIsReKeyedToItsObjectsIdentifierAndAMissingIdIsNull) {
    testing_support::TestWorld world;
    engine::GameObject& holder = world.CreateObject("Items");
    auto& first = holder.CreateChild("First").AddComponent<GameItem>();
    engine::GameObject& secondObject = holder.CreateChild("Second");
    auto& second = secondObject.AddComponent<GameItem>();
    // The first child keeps the shared ID 7; the second is given its object's handle index, so
    // both remain reachable. Code that remembered the second item by 7 would get the first one.
    first.ID = second.ID = 7;
    auto& registry = holder.AddComponent<ItemsManager>();
    registry.Init();
    EXPECT_EQ(registry.GetItem(7), &first);
    EXPECT_EQ(second.ID, int(secondObject.HandleIndex()));
    EXPECT_EQ(registry.GetItem(second.ID), &second);
    EXPECT_EQ(registry.GetItem(8), nullptr);
    EXPECT_EQ(ItemsManager::TryInstance(), &registry);
    // Copied now because `second` refers to a component that no longer exists after the step
    // below.
    const int secondId = second.ID;
    world.Destroy(secondObject);
    world.Step(1);
    EXPECT_EQ(registry.GetItem(secondId), nullptr) << "a registered item that is gone reads as none";
}

}  // namespace
