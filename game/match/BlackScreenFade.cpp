/*
 * Darkens an image step by step towards a bounded opacity, and splits UTF-8 text into whole
 * characters.
 */
#include "match/BlackScreenFade.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"

namespace Game::UI {
namespace {

float BoundedLevel(float level) {
    // NaN is caught first because clamp would pass it on, and no opacity compares as less than
    // NaN.
    return std::isnan(level) ? 1.f : std::clamp(level, 0.f, 1.f);
}

/// Bytes of the UTF-8 character that starts with `lead`; a stray byte counts as one.
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

BlackScreenFade::BlackScreenFade(engine::Image* screen, float level, float step)
    : screen(screen), target(BoundedLevel(level)), step(step) {}

bool BlackScreenFade::Step() {
    engine::Image* image = screen.Get();
    if (!image || !(image->color.a < target)) return false;
    // From 0 to 1 with a step of 0.4 the calls give 0.4, 0.8 and 1, all true; the fourth returns
    // false.
    const bool last = !(step > 0.f) || ++frames >= MaxFrames;
    const float alpha = last ? target : std::min(image->color.a + step, target);
    image->color = engine::Color{0.f, 0.f, 0.f, alpha};
    return !last;
}

std::vector<std::string> Utf8Letters(const std::string& text) {
    std::vector<std::string> letters;
    for (std::size_t at = 0; at < text.size();) {
        // Text cut off inside its last character yields the bytes that remain, so the loop stays
        // within the string.
        const std::size_t length = std::min(CharacterLength((unsigned char)text[at]), text.size() - at);
        letters.push_back(text.substr(at, length));
        at += length;
    }
    return letters;
}

}  // namespace Game::UI
