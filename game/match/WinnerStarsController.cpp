/*
 * Switches each star object on or off by comparing its index with the earned count.
 */
#include "match/WinnerStarsController.h"

namespace Game::UI {

void WinnerStarsController::OnCreate() {
    SetStarts(0);
}

void WinnerStarsController::SetStarts(int starsCount) {
    // A count of 2 shows indices 0 and 1; 0 or less hides all.
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (engine::GameObject* star = Stars[i].Get()) star->SetActive(int(i) < starsCount);
}

}  // namespace Game::UI
