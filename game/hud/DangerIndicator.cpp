/*
 * Shows one warning at a time and pulses its image through a routine that lives as long as the
 * active flag. Activate starts the routine; Deactivate only clears the flag, and the routine ends
 * itself at its next frame end.
 */
#include "hud/DangerIndicator.h"

#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::UI {

void DangerIndicator::OnCreate() {
    RegisterInstance(*this);
    engine::GameObject* panel = Panel.Get();
    panelImage = panel ? panel->GetComponent<engine::Image>() : nullptr;
    if (!panelImage)
        engine::Log::Error("Set panel for danger indicator and check that panel have component 'Image'");
    if (panel) panel->SetActive(false);
    active = false;
}

void DangerIndicator::OnDestroy() {
    UnregisterInstance(*this);
}

void DangerIndicator::Activate(const std::string& message) {
    if (active) return;
    if (engine::Text* label = Text.Get()) label->text = message;
    if (engine::GameObject* panel = Panel.Get()) panel->SetActive(true);
    active = true;
    // After Deactivate and Activate within one frame the old routine would still see active as
    // true, and two routines would pulse at double speed.
    if (pulsation) StopRoutine(pulsation);
    pulsation = StartRoutine(Pulsate());
}

void DangerIndicator::Deactivate() {
    if (!active) return;
    if (engine::GameObject* panel = Panel.Get()) panel->SetActive(false);
    active = false;
}

engine::Routine DangerIndicator::Pulsate() {
    while (active) {
        co_await engine::EndOfFrame();
        if (!active) break;
        if (engine::Image* image = panelImage.Get()) PulseStep(*image);
    }
    pulsation = {};
}

void DangerIndicator::PulseStep(engine::Image& image) {
    float& alpha = image.color.a;
    // Limits are checked before the step, so alpha can pass one for a frame: 1 rises to 1.01, then
    // is set back to 1 and falls to 0.99.
    if (alpha < MinAlpha) {
        alpha = MinAlpha;
        increase = true;
    } else if (alpha > MaxAlpha) {
        alpha = MaxAlpha;
        increase = false;
    }
    alpha += increase ? Duration : -Duration;
}

}  // namespace Game::UI
