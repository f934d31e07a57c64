/*
 * Hands the profile resets one named clearing callback for each kind of saved character data, with
 * the stage it belongs to and the kinds of reset it applies to, then names two layers.
 */
#include "character/CharacterRegistration.h"

#include "character/FactionsManager.h"
#include "character/PlayerInfoManager.h"
#include "character/StatsList.h"
#include "core/ProfileResets.h"
#include "engine/physics/Layers.h"

namespace Game::Character {

void Register() {
    using Core::ProfileReset;
    using Core::ProfileResets;
    using Core::ResetStage;
    ProfileResets::Add("StatsList", ResetStage::StoredKeys, {ProfileReset::Hard},
                       ProfileResets::ClearMemberKeys<StatsList>());
    // Faction standing is the one entry listed for a soft reset too; the other two are listed for
    // a hard reset alone.
    ProfileResets::Add("PlayerRelations", ResetStage::DependentProfiles,
                       {ProfileReset::Soft, ProfileReset::Hard},
                       [] { FactionsManager::ClearPlayerRelations(); });
    ProfileResets::Add("PlayerInfo", ResetStage::ProgressValues, {ProfileReset::Hard},
                       [] { PlayerInfoManager::ClearPlayerInfo(); });
    engine::Layers::SetName(8, "Character");
    engine::Layers::SetName(15, "CollisionSensor");
}

}  // namespace Game::Character
