/*
 * Fills one level button from a LevelInfo and passes its click on as a level number. Until Init
 * has stored a callback, SelectLevel does nothing.
 */
#include "match/LevelButtonController.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Game::UI {

void LevelButtonController::OnCreate() {
    ExposeMethod("SelectLevel", [this] { SelectLevel(); });
}

void LevelButtonController::Init(LevelSelected selected, const LevelInfo& info, int number) {
    levelSelected = std::move(selected);
    levelInfo = info;
    level = number;
    if (info.isAvailable) {
        // Stops at the shorter of the two: with 3 stars in the scene and a starsCount of 5, three
        // are lit. Stars past the count are left as they were, not switched off.
        for (int i = 0; i < int(Stars.size()) && i < info.starsCount; ++i)
            if (engine::GameObject* star = Stars[std::size_t(i)].Get()) star->SetActive(true);
    } else if (engine::Button* button = Button.Get()) {
        button->interactable = false;
    }
    if (engine::Text* text = LevelText.Get()) text->text = std::to_string(number);
}

void LevelButtonController::SelectLevel() {
    if (levelSelected) levelSelected(level);
}

}  // namespace Game::UI
