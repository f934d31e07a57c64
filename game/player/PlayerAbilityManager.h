#pragma once
#include <array>
#include <span>

#include "engine/scene/Ref.h"

namespace Game::Items {
class GameItem;
class GameItemAbility;
}  // namespace Game::Items

namespace Game::Character {

/// The ability loadout: three active and five passive slots of ability items, switched on and
/// off as they are equipped and saved in the player's loadout. The slots hold the items weakly:
/// the items are scene objects, so after a scene unload a slot reads empty instead of reaching a
/// dead item, and LoadAbilities fills the slots from the new scene's registry.
class PlayerAbilityManager {
  public:
    static constexpr int ActiveSlotsCount = 3;
    static constexpr int PasiveSlotsCount = 5;

    static inline std::array<engine::Ref<Items::GameItemAbility>, ActiveSlotsCount> ActiveAbilities;
    static inline std::array<engine::Ref<Items::GameItemAbility>, PasiveSlotsCount> PasiveAbilities;

    /// Enable() on every equipped active ability, then every passive one.
    static void EnableEbilities();
    /// The slot holding an ability of the same ID in its array; -1 when none does.
    static int GetSlotIndex(const Items::GameItemAbility& ability);
    /// Writes each slot's item ID (0 for an empty slot) into the current loadout and stores it.
    static void SaveAbilities();
    /// Empties every slot, then puts each non-zero ID of the current loadout into its slot from
    /// the item registry. IDs of missing items, of other kinds or of the other slot kind are
    /// logged and skipped; an ID met twice is kept in its first slot only. Enables nothing.
    static void LoadAbilities();
    /// An ability of the same ID sits in its array.
    static bool IsAbilityAdded(const Items::GameItemAbility& ability);
    /// Puts the ability into `slotNumber` of its array and saves. A different ability there is
    /// disabled. An ability already in another slot moves (its old slot empties) and stays
    /// enabled; only a newly equipped one is enabled. A slot outside the array is logged and
    /// nothing changes.
    static void AddAbility(Items::GameItemAbility& ability, int slotNumber);
    /// Empties the slot holding an ability of the same ID, disables it and saves; nothing when it
    /// is not equipped.
    static void RemoveAbility(Items::GameItemAbility& ability);
    /// False when an equipped ability other than `ability` lists `skin` among its related skins.
    static bool SkinCanBeRemoved(const Items::GameItem& skin, const Items::GameItemAbility& ability);
    /// Empties every slot without disabling anything.
    static void Clear();

  private:
    static std::span<engine::Ref<Items::GameItemAbility>> SlotsOf(const Items::GameItemAbility& ability);
    static std::span<engine::Ref<Items::GameItemAbility>> SlotsOf(bool active);
};

}  // namespace Game::Character
