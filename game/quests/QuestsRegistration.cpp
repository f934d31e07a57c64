/*
 * Describes the stored quest data to the JSON registry and adds two clean-up steps to the profile
 * resets.
 */
#include "quests/QuestsRegistration.h"

#include "core/ProfileResets.h"
#include "engine/storage/Json.h"
#include "quests/Achievement.h"
#include "quests/QwestProfileList.h"
#include "quests/SuicideAchievment.h"
#include "quests/TrainingManager.h"

namespace Game::Quests {

void Register() {
    engine::JsonTypeRegistry& registry = engine::JsonTypeRegistry::Instance();
    registry.Enum<SuicideAchievment::DethType>("SuicideAchievment+DethType");
    using Progress = Achievement::SaveLoadAchievmentStruct;
    // The quoted strings are the names handed to the registry; keep them as they are when renaming
    // a C++ member.
    registry.Record<Progress>("Achievement+SaveLoadAchievmentStruct")
        .Field("isDone", &Progress::isDone)
        .Field("achiveCounter", &Progress::achiveCounter)
        .Field("achiveTarget", &Progress::achiveTarget);
    using Core::ProfileReset;
    using Core::ProfileResets;
    using Core::ResetStage;
    // The keys to clear come from the enum type, so none is spelled out here.
    ProfileResets::Add("QwestProfileList", ResetStage::StoredKeys, {ProfileReset::Soft, ProfileReset::Hard},
                       ProfileResets::ClearMemberKeys<GlobalComponent::Qwest::QwestProfileList>());
    // The lambda puts the clearing off until a reset runs, so registering deletes nothing.
    ProfileResets::Add("CompletedTrainings", ResetStage::DependentProfiles,
                       {ProfileReset::Soft, ProfileReset::Hard},
                       [] { GlobalComponent::Training::TrainingManager::ClearCompletedTrainingsInfo(); });
}

}  // namespace Game::Quests
