/*
 * Copies one static switch, shared by all back buttons, into its own button's interactable state
 * every frame.
 */
#include "match/BackButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Game::UI {

void BackButton::OnCreate() {
    button = GetComponent<engine::Button>();
}

void BackButton::OnFrame() {
    if (engine::Button* b = button.Get()) b->interactable = BackButtonsActive;
}

}  // namespace Game::UI
