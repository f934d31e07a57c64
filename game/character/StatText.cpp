/*
 * Rounds the current stat value and writes it into a text component, which is looked up on first
 * use and then kept.
 */
#include "character/StatText.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace Game::Character::Stats {

engine::Text* StatText::Text() {
    if (!textLookedUp) {
        textLookedUp = true;
        text = GetComponent<engine::Text>();
        if (!text.Get()) {
            engine::Log::Error("Can't find Text");
            SetEnabled(false);
        }
    }
    return text.Get();
}

void StatText::UpdateDisplayValue() {
    engine::Text* label = Text();
    if (!label) return;
    char buffer[64];
    // std::round settles halves before formatting: 2.5 prints as 3, where "%.0f" alone would
    // normally give 2.
    std::snprintf(buffer, sizeof buffer, "%.0f", double(std::round(current)));
    label->text = buffer;
}

}  // namespace Game::Character::Stats
