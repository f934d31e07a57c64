#pragma once
#include <functional>
#include <string>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Game::UI {

/// The game's one modal question: a message (and optionally a header) with Yes and No, shown
/// over a paused game. Any message but the three plain confirmations is a help offer, whose Yes
/// is paid for by watching an advertisement; the desktop has no advertisement to show, so it
/// grants that Yes at once, as a watched advertisement would.
/// Needs: GameplayUtils (pause and resume).
class UniversalYesNoPanel
    : public engine::Component,
      public Game::Core::SceneSingleton<UniversalYesNoPanel, Game::Core::SingletonPolicy::NewestWins> {
  public:
    static constexpr const char* ClassName = "UniversalYesNoPanel";
    using Action = std::function<void()>;

    /// The panel, shown while a question is asked.
    engine::Ref<engine::GameObject> Content;
    /// The header part, shown only when a header is given.
    engine::Ref<engine::GameObject> HeaderContent;
    engine::Ref<engine::Text> HeaderText;
    engine::Ref<engine::Text> MessageText;
    engine::Ref<engine::Button> YesButton;

    /// Shows the question; an empty header hides the header part. `disableYesBitton` leaves
    /// Yes shown but not pressable.
    void DisplayOffer(const std::string& header, const std::string& message, Action onYesAction,
                      Action onNoAction = {}, bool disableYesBitton = false);
    /// The same with no header, no No action and Yes enabled.
    void DisplayOffer(const std::string& message, Action onYesAction);
    void YesClick();
    void NoClick();
    /// Closes without running either action.
    void HidePanel();
    /// The advertisement's watched answer: runs the stored Yes action once.
    void HelpADManager();

    /// A question is shown.
    bool IsShown() const;
    /// The shown question is a help offer rather than a plain confirmation.
    bool IsOffer() const { return i; }
    /// True for the three plain confirmations, whose Yes needs no advertisement.
    static bool IsPlainConfirmation(const std::string& message);

    void OnCreate() override;
    void OnDestroy() override { UnregisterInstance(*this); }

  private:
    void Close();

    Action currentYesAction;
    Action currentNoAction;
    /// The question is a help offer.
    bool i = false;
    /// This showing paused the game, so closing it resumes the game.
    bool timeWasFrozen = false;
};

}  // namespace Game::UI
