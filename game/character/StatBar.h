#pragma once
#include "character/CharacterStatDisplay.h"
#include "engine/base/Color.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Image;
class Slider;
}  // namespace engine

namespace Game::Character::Stats {

/// A stat shown as a slider on the same object that blinks on every change. A blink asked for
/// while the bar is hidden waits until the bar is shown again; several such wait as one.
class StatBar : public CharacterStatDisplay {
  public:
    /// Colour the fill and the blink (scene data).
    bool DoSetColor = false;
    /// Colour of the fill and of the change blink; default white.
    engine::Color BarColor;
    /// Share of the slider a full value fills; default 1.
    float fillAmountPercent = 1.f;
    /// The slider's fill image; found when colouring.
    engine::Ref<engine::Image> fillImage;
    /// Blink on every change; default true.
    bool DoBlink = true;
    /// Plays the blink through its trigger "Blink"; found among the children when not set.
    engine::Ref<engine::Animator> BlinkingAnimator;
    /// The image the blink animates; found on the animator's object.
    engine::Ref<engine::Image> blinkingImage;
    /// A blink waits for the bar to be shown.
    bool delayedBlink = false;
    /// The last fill fraction.
    float dx = 0.f;

    void OnCreate() override;
    void OnEnable() override;

    /// The slider on the bar's object; looked up once. Without one "Can't find Slider" is logged
    /// once and the bar disables itself.
    engine::Slider* Slider();
    void Blink(const engine::Color& color);
    void BlinkRed() { Blink({1.f, 0.f, 0.f, 1.f}); }
    void BlinkGreen() { Blink({0.f, 1.f, 0.f, 1.f}); }

    void UpdateDisplayValue() override;
    void OnChanged(float amount) override;

  private:
    void ColorFill();
    void FindBlinkPieces();

    engine::Ref<engine::Slider> slider;
    bool sliderLookedUp = false;
};

}  // namespace Game::Character::Stats
