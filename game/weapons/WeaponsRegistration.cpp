/*
 * Adds the clearing of the weapon-name keys to the StoredKeys stage of both the soft and the hard
 * profile reset.
 */
#include "weapons/WeaponsRegistration.h"

#include "core/ProfileResets.h"
#include "weapons/WeaponNameList.h"

namespace Game::Weapons {

void Register() {
    using Core::ProfileReset;
    using Core::ProfileResets;
    ProfileResets::Add("WeaponNameList", Core::ResetStage::StoredKeys,
                       {ProfileReset::Soft, ProfileReset::Hard},
                       ProfileResets::ClearMemberKeys<WeaponNameList>());
}

}  // namespace Game::Weapons
