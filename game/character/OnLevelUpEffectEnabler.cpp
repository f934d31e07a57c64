/*
 * Hides an effect object at creation and shows it from a level-up callback; a level-up gained in a
 * vehicle is dropped, not shown later.
 */
#include "character/OnLevelUpEffectEnabler.h"

#include "character/LevelManager.h"
#include "player/PlayerInteractionsManager.h"

namespace Game::Character {

void OnLevelUpEffectEnabler::OnCreate() {
    if (engine::GameObject* effect = Effect.Get()) effect->SetActive(false);
    token = LevelManager::Instance().OnLevelUpAction.Add(*this, [this] { Activate(); });
}

void OnLevelUpEffectEnabler::OnDestroy() {
    // At teardown the manager may be gone before this component, hence TryInstance.
    if (LevelManager* levels = LevelManager::TryInstance()) levels->OnLevelUpAction.Remove(token);
}

void OnLevelUpEffectEnabler::Activate() {
    auto* interactions = GlobalComponent::PlayerInteractionsManager::TryInstance();
    if (interactions && interactions->inVehicle) return;
    if (engine::GameObject* effect = Effect.Get()) effect->SetActive(true);
}

}  // namespace Game::Character
