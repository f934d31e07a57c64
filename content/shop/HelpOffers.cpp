/*
 * Builds the yes/no panel under the scene's canvas, then the manager object with the stamina help
 * as its child. The panel's component sits on an outer object, while everything visible hangs
 * under Content, which starts inactive. Without the canvas an error is logged and only the panel
 * is left out.
 */
#include "content/shop/HelpOffers.h"

#include "content/core/UiKit.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/UniversalYesNoPanel.h"
#include "shop/HelpfullAdsManager.h"
#include "shop/SecondBreathAds.h"

namespace content {

using engine::GameObject;
using Game::UI::UniversalYesNoPanel;
using ui::Place;

namespace {

// The dim layer lets 45 percent of the scene through, while the box is nearly opaque so its text
// stays readable.
constexpr engine::Color kDim{0.f, 0.f, 0.f, 0.55f};
constexpr engine::Color kBoxColor{0.08f, 0.1f, 0.14f, 0.94f};
constexpr engine::Color kYesColor{0.18f, 0.6f, 0.3f, 1.f};
constexpr engine::Color kNoColor{0.55f, 0.2f, 0.2f, 1.f};

// Both answers hang from the box's bottom centre. At x -130 and 130 with a width of 220 they leave
// a gap of 40 between them.
GameObject& AnswerButton(GameObject& box, const char* name, const char* caption, float x,
                         engine::Color color) {
    GameObject& button = ui::ClickButton(box, name, caption, Place{{0.5f, 0.f}, {x, 28.f}, {220.f, 72.f}});
    button.GetComponent<engine::Image>()->color = color;
    return button;
}

/// The question's panel: a dimmed screen that keeps taps off the game, and a box with the
/// header, the message and the two answers. Hidden until a question is asked.
void BuildYesNoPanel(GameObject& canvas) {
    GameObject& holder = ui::Stretched(canvas, "UniversalYesNoPanel");
    // The component is on the holder, not on Content, so hiding the question leaves the
    // component's own object active.
    auto& panel = holder.AddComponent<UniversalYesNoPanel>();
    GameObject& content = ui::Stretched(holder, "Content");
    content.AddComponent<engine::Image>().color = kDim;
    GameObject& box = ui::Area(content, "Box", Place{{0.5f, 0.5f}, {0.f, 0.f}, {720.f, 320.f}});
    box.GetComponent<engine::Image>()->color = kBoxColor;
    // Only the header's label goes under this object; the message and answers are children of the
    // box, so switching the header off leaves them showing.
    GameObject& header = ui::Stretched(box, "Header");
    panel.HeaderContent = header;
    panel.HeaderText =
        ui::Label(header, "HeaderText", "", Place{{0.5f, 1.f}, {0.f, -20.f}, {680.f, 50.f}}, 30);
    panel.MessageText =
        ui::Label(box, "MessageText", "", Place{{0.5f, 0.5f}, {0.f, 30.f}, {680.f, 130.f}}, 28);
    GameObject& yes = AnswerButton(box, "YesButton", "Yes", -130.f, kYesColor);
    GameObject& no = AnswerButton(box, "NoButton", "No", 130.f, kNoColor);
    panel.YesButton = *yes.GetComponent<engine::Button>();
    yes.GetComponent<engine::Button>()->onClick.Add(&panel, &UniversalYesNoPanel::YesClick);
    no.GetComponent<engine::Button>()->onClick.Add(&panel, &UniversalYesNoPanel::NoClick);
    panel.Content = content;
    // Hidden last, once the children, references and click handlers are in place.
    content.SetActive(false);
}

}  // namespace

void BuildHelpOffers(engine::World& world) {
    if (GameObject* canvas = world.Find("UI/Canvas"))
        BuildYesNoPanel(*canvas);
    else
        engine::Log::Error("HelpOffers: the scene has no \"UI/Canvas\" for the yes/no panel");
    GameObject& helps = world.CreateObject("HelpfullAdsManager");
    helps.AddComponent<Game::Shop::HelpfullAdsManager>().HelpTimerLength = 60.f;
    auto& stamina = helps.CreateChild("SecondBreath").AddComponent<Game::Shop::SecondBreathAds>();
    stamina.Message = "Out of breath! Take a second wind and get half your stamina back?";
    // The message above promises half the stamina, so this fraction and that text must change
    // together.
    stamina.RecoveryProcent = 0.5f;
}

}  // namespace content
