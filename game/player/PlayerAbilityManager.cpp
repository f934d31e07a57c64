/*
 * Keeps the equipped abilities in two slot arrays and copies them to and from the current loadout
 * as item IDs, with 0 for an empty slot. Lookups compare IDs rather than addresses, so another
 * object with the same ID counts as the same ability. The IsActive flag of an ability picks its
 * array, and equipping or removing one ends by writing the whole loadout. Loading only fills the
 * slots, so EnableEbilities has to follow where the abilities should be switched on.
 */
#include "player/PlayerAbilityManager.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "shop/GameItemAbility.h"
#include "shop/ItemsManager.h"
#include "shop/PlayerStoreProfile.h"

namespace Game::Character {
namespace {

using Items::GameItemAbility;
using Slots = std::span<engine::Ref<GameItemAbility>>;

int IndexOfId(Slots slots, int id) {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (GameItemAbility* held = slots[i].Get(); held && held->ID == id) return int(i);
    return -1;
}

void WriteIds(Slots slots, std::vector<int>& ids) {
    ids.assign(slots.size(), 0);
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (GameItemAbility* held = slots[i].Get()) ids[i] = held->ID;
}

// Relies on empty slots at the start, because a skipped entry leaves its slot untouched and the
// duplicate test looks at what is already held. With IDs {7, 0, 7}, slot 0 gets item 7, slot 1 is
// passed over, and the second 7 is logged while slot 2 stays empty.
void ReadIds(Slots slots, const std::vector<int>& ids, bool active, const Items::ItemsManager* registry) {
    for (std::size_t i = 0; i < slots.size() && i < ids.size(); ++i) {
        const int id = ids[i];
        if (id == 0) continue;
        // Without a registry the cast receives null, so each non-zero ID ends in the error below.
        auto* ability = dynamic_cast<GameItemAbility*>(registry ? registry->GetItem(id) : nullptr);
        if (!ability || ability->IsActive != active) {
            engine::Log::Error("The ability loadout names item " + std::to_string(id) +
                               ", which is no ability of that slot kind; the slot stays empty.");
            continue;
        }
        if (IndexOfId(slots, id) >= 0) {
            engine::Log::Error("The ability loadout names item " + std::to_string(id) +
                               " twice; it keeps its first slot.");
            continue;
        }
        slots[i] = ability;
    }
}

}  // namespace

Slots PlayerAbilityManager::SlotsOf(bool active) {
    return active ? Slots(ActiveAbilities) : Slots(PasiveAbilities);
}

Slots PlayerAbilityManager::SlotsOf(const GameItemAbility& ability) {
    return SlotsOf(ability.IsActive);
}

void PlayerAbilityManager::EnableEbilities() {
    for (bool active : {true, false})
        for (auto& slot : SlotsOf(active))
            if (GameItemAbility* ability = slot.Get()) ability->Enable();
}

int PlayerAbilityManager::GetSlotIndex(const GameItemAbility& ability) {
    return IndexOfId(SlotsOf(ability), ability.ID);
}

bool PlayerAbilityManager::IsAbilityAdded(const GameItemAbility& ability) {
    return GetSlotIndex(ability) >= 0;
}

void PlayerAbilityManager::SaveAbilities() {
    Shop::Loadout& loadout = Shop::PlayerStoreProfile::CurrentLoadout;
    WriteIds(ActiveAbilities, loadout.ActiveSuperpowers);
    WriteIds(PasiveAbilities, loadout.PasiveSuperpowers);
    Shop::PlayerStoreProfile::SaveLoadout();
}

void PlayerAbilityManager::LoadAbilities() {
    Clear();
    const Shop::Loadout& loadout = Shop::PlayerStoreProfile::CurrentLoadout;
    const Items::ItemsManager* registry = Items::ItemsManager::TryInstance();
    ReadIds(ActiveAbilities, loadout.ActiveSuperpowers, true, registry);
    ReadIds(PasiveAbilities, loadout.PasiveSuperpowers, false, registry);
}

void PlayerAbilityManager::AddAbility(GameItemAbility& ability, int slotNumber) {
    Slots slots = SlotsOf(ability);
    if (slotNumber < 0 || slotNumber >= int(slots.size())) {
        engine::Log::Error("No ability slot " + std::to_string(slotNumber) + " for item " +
                           std::to_string(ability.ID) + "; the loadout stays as it is.");
        return;
    }
    const int previousSlot = GetSlotIndex(ability);
    if (previousSlot == slotNumber) return;
    // Read before the slots change, because the assignment below overwrites this reference to the
    // displaced ability.
    GameItemAbility* occupant = slots[std::size_t(slotNumber)].Get();
    // A move from slot 0 to slot 2 empties slot 0 first, so the ID does not get saved twice.
    if (previousSlot >= 0) slots[std::size_t(previousSlot)].Reset();
    slots[std::size_t(slotNumber)] = &ability;
    if (occupant) occupant->Disable();
    if (previousSlot < 0) ability.Enable();
    SaveAbilities();
}

void PlayerAbilityManager::RemoveAbility(GameItemAbility& ability) {
    const int slot = GetSlotIndex(ability);
    if (slot < 0) return;
    SlotsOf(ability)[std::size_t(slot)].Reset();
    ability.Disable();
    SaveAbilities();
}

// Both arrays are searched, since an active and a passive ability may share a skin. The ability
// being asked about is left out by ID, as its own claim on the skin must not block the removal.
bool PlayerAbilityManager::SkinCanBeRemoved(const Items::GameItem& skin, const GameItemAbility& ability) {
    for (bool active : {true, false})
        for (auto& slot : SlotsOf(active)) {
            GameItemAbility* held = slot.Get();
            if (!held || held->ID == ability.ID) continue;
            for (const auto& related : held->RelatedSkins)
                if (related.Get() == &skin) return false;
        }
    return true;
}

void PlayerAbilityManager::Clear() {
    for (auto& slot : ActiveAbilities) slot.Reset();
    for (auto& slot : PasiveAbilities) slot.Reset();
}

}  // namespace Game::Character
