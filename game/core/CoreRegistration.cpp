/*
 * Registers the stored types and three steps limited to the hard reset; it must run before a reset
 * for these to take part.
 */
#include "core/CoreRegistration.h"

#include "core/BaseProfile.h"
#include "core/ProfileResets.h"
#include "core/TeskaSerializier.h"

namespace Game::Core {

void Register() {
    GlobalComponent::TeskaSerializier::RegisterTypes();
    ProfileResets::Add("SkipTraining", ResetStage::StoredKeys, {ProfileReset::Hard},
                       [] { BaseProfile::ClearValue("SkipTraining"); });
    ProfileResets::Add("Collections", ResetStage::Finish, {ProfileReset::Hard},
                       [] { BaseProfile::ClearArray("Collections"); });
    ProfileResets::Add("HardReset", ResetStage::Finish, {ProfileReset::Hard},
                       [] { BaseProfile::StoreValue<bool>(true, "HardReset"); });
}

}  // namespace Game::Core
