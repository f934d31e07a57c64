#pragma once

namespace Game::GlobalComponent::Training {

/// The training hints' stored progress (the hint queue itself comes with the training).
class TrainingManager {
  public:
    /// Stored array of the names of the hints already shown.
    static constexpr const char* CompletedTrainingsArrayName = "CompletedTrainingsArray";

    /// Clears the stored array of shown hints (elements deleted, count 0).
    static void ClearCompletedTrainingsInfo();
};

}  // namespace Game::GlobalComponent::Training
