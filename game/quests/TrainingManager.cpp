/*
 * Empties the stored list of shown hints through the profile's array helper.
 */
#include "quests/TrainingManager.h"

#include "core/BaseProfile.h"

namespace Game::GlobalComponent::Training {

void TrainingManager::ClearCompletedTrainingsInfo() {
    BaseProfile::ClearArray(CompletedTrainingsArrayName);
}

}  // namespace Game::GlobalComponent::Training
