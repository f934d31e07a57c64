/*
 * Shows one question at a time and keeps its two actions until an answer, a replacement or
 * HidePanel takes them. DisplayOffer pauses the game only if it is running and notes that in
 * timeWasFrozen, which Close reads to decide whether to resume. Both click handlers take their
 * action out first, close the panel, then run it, so an action may itself ask the next question.
 */
#include "hud/UniversalYesNoPanel.h"

#include <utility>

#include "core/GameplayUtils.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Game::UI {

void UniversalYesNoPanel::OnCreate() {
    RegisterInstance(*this);
}

// The whole text must match exactly; one differing character makes the message an offer.
bool UniversalYesNoPanel::IsPlainConfirmation(const std::string& message) {
    return message == "你确定吗?" || message == "一切进展都将付诸东流." || message == "买武器格子?";
}

void UniversalYesNoPanel::DisplayOffer(const std::string& header, const std::string& message,
                                       Action onYesAction, Action onNoAction, bool disableYesBitton) {
    // A question that replaces one still shown keeps that one's pause, so the answer resumes
    // the game it froze.
    const bool replacesOwnPause = IsShown() && timeWasFrozen;
    if (!GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFrozen = true;
    } else {
        // Already paused: if something else did it, this stays false and closing leaves the game
        // paused.
        timeWasFrozen = replacesOwnPause;
    }
    if (engine::GameObject* content = Content.Get()) content->SetActive(true);
    if (engine::GameObject* headerContent = HeaderContent.Get()) headerContent->SetActive(!header.empty());
    if (engine::Text* headerText = HeaderText.Get(); headerText && !header.empty()) headerText->text = header;
    if (engine::Text* messageText = MessageText.Get()) messageText->text = message;
    currentYesAction = std::move(onYesAction);
    currentNoAction = std::move(onNoAction);
    if (engine::Button* yes = YesButton.Get()) yes->interactable = !disableYesBitton;
    i = !IsPlainConfirmation(message);
    engine::Log::Debug(std::string("UniversalYesNoPanel: offer ") + (i ? "true" : "false"));
}

void UniversalYesNoPanel::DisplayOffer(const std::string& message, Action onYesAction) {
    DisplayOffer("", message, std::move(onYesAction));
}

void UniversalYesNoPanel::YesClick() {
    engine::Log::Debug(i ? "2" : "1");
    // An offer's Yes waits for the advertisement's answer; with no advertisement to show here,
    // the answer is the watched one, so both kinds run the action now.
    Action yes = std::exchange(currentYesAction, {});
    // Closing must come before the action: Close would otherwise hide a question the action had
    // just opened and drop its No action.
    Close();
    if (yes) yes();
}

void UniversalYesNoPanel::NoClick() {
    Action no = std::exchange(currentNoAction, {});
    // Close leaves the Yes action alone, so it is dropped here and HelpADManager cannot run it
    // later.
    currentYesAction = {};
    Close();
    if (no) no();
}

void UniversalYesNoPanel::HidePanel() {
    currentYesAction = {};
    currentNoAction = {};
    Close();
}

void UniversalYesNoPanel::HelpADManager() {
    // Taken out before it runs, so a second call finds nothing; the panel and the pause stay as
    // they are.
    if (Action yes = std::exchange(currentYesAction, {})) yes();
}

bool UniversalYesNoPanel::IsShown() const {
    const engine::GameObject* content = Content.Get();
    return content && content->activeSelf();
}

void UniversalYesNoPanel::Close() {
    if (timeWasFrozen) GameplayUtils::ResumeGame();
    // Cleared so that a second Close does not resume a pause made elsewhere.
    timeWasFrozen = false;
    currentNoAction = {};
    if (engine::GameObject* content = Content.Get()) content->SetActive(false);
}

}  // namespace Game::UI
