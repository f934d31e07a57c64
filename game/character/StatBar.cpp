/*
 * Shows a stat as the fill of a slider and can flash an overlay image when the stat changes.
 * OnCreate colours the fill and finds the blink parts before the base class runs its own setup. A
 * blink asked for while the bar is inactive is remembered in one flag and played by OnEnable.
 */
#include "character/StatBar.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Game::Character::Stats {

void StatBar::OnCreate() {
    if (DoSetColor) ColorFill();
    FindBlinkPieces();
    CharacterStatDisplay::OnCreate();
}

void StatBar::ColorFill() {
    engine::Slider* bar = Slider();
    engine::GameObject* fill = bar ? bar->fillRect.Get() : nullptr;
    if (!fill) {
        engine::Log::Error("Can't set the color because fillRect is null");
        return;
    }
    fillImage = fill->GetComponent<engine::Image>();
    if (engine::Image* image = fillImage.Get())
        image->color = BarColor;
    else
        engine::Log::Error("Can't set the color because can't find Image");
}

void StatBar::FindBlinkPieces() {
    // An animator already assigned wins over the search among the children.
    if (!BlinkingAnimator.Get())
        BlinkingAnimator = gameObject().GetComponentInChildren<engine::Animator>(true);
    engine::Animator* animator = BlinkingAnimator.Get();
    if (!animator) {
        engine::Log::Error("Can't find blinkingAnimator");
        return;
    }
    blinkingImage = animator->gameObject().GetComponent<engine::Image>();
    if (!blinkingImage.Get()) engine::Log::Error("Can't find blinkingImage");
}

void StatBar::OnEnable() {
    if (!delayedBlink) return;
    // Cleared before the call, since Blink may set it again. Several missed blinks become a single
    // one.
    delayedBlink = false;
    if (engine::Image* image = blinkingImage.Get()) Blink(image->color);
}

engine::Slider* StatBar::Slider() {
    if (!sliderLookedUp) {
        // Looked up once: a bar without a slider is reported once, not on every change.
        sliderLookedUp = true;
        slider = GetComponent<engine::Slider>();
        if (!slider.Get()) {
            engine::Log::Error("Can't find Slider");
            // Later calls skip the lookup and return null, so callers must check the result.
            SetEnabled(false);
        }
    }
    return slider.Get();
}

void StatBar::UpdateDisplayValue() {
    // With current 30 and max 120 this gives 0.25, which fillAmountPercent then scales. A max of
    // zero shows an empty bar instead of dividing by it.
    dx = max != 0.f ? std::clamp(current / max, 0.f, 1.f) : 0.f;
    if (engine::Slider* bar = Slider()) bar->SetValue(dx * fillAmountPercent);
}

void StatBar::OnChanged(float) {
    if (DoBlink) Blink(BarColor);
}

void StatBar::Blink(const engine::Color& color) {
    engine::Animator* animator = BlinkingAnimator.Get();
    engine::Image* image = blinkingImage.Get();
    if (!animator || !image) return;
    // Written even when the trigger has to wait, so OnEnable can take the colour back from the
    // image.
    if (DoSetColor) image->color = {color.r, color.g, color.b, 0.f};  // the animation raises the alpha
    if (gameObject().activeInHierarchy() && enabled())
        animator->SetTrigger("Blink");
    else
        delayedBlink = true;
}

}  // namespace Game::Character::Stats
