/*
 * Builds the menu scene's interface in code and wires it together. A switcher object is made
 * first, because the buttons that change panel, quit or reset saves call through it. The panels
 * are then built as children of one canvas, and at the end the switcher and the pre-setter are
 * told which panels they work with. Lambda handlers hold `Ref`s and test them before use, so a
 * click that outlives its target does nothing.
 */
#include "content/Menu.h"

#include <memory>
#include <string>

#include "content/Consent.h"
#include "content/SoundClips.h"
#include "content/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/PrivacyViewController.h"
#include "match/BackButton.h"
#include "match/LevelButtonController.h"
#include "match/LevelSelectManager.h"
#include "match/MenuPanelManager.h"
#include "match/MenuPreSetter.h"
#include "match/PerformanceDetectingManager.h"
#include "match/StartQuantityEnemiesSlider.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using Game::UI::MenuPanelManager;
using ui::Place;

constexpr int kLevelsCount = 6;
constexpr int kStarsPerLevel = 3;
// The slider below runs from 50 to 150, so ten clicks of this size cross the whole range.
constexpr float kQuantityStep = 10.f;
constexpr Color kPanelColor{0.08f, 0.1f, 0.14f, 0.92f};
constexpr Color kLockedColor{0.3f, 0.3f, 0.32f, 0.6f};
constexpr Color kStarColor{1.f, 0.8f, 0.15f, 1.f};

// Anchors to the middle of the parent; `x` and `y` are offsets from there, and positive `y` goes
// up, as the titles' positive values show.
Place Centre(float x, float y, float w, float h) {
    return {{0.5f, 0.5f}, {x, y}, {w, h}};
}

/// A panel's animator: closed until "Open" is set, open until it is cleared.
engine::ControllerPtr PanelController() {
    auto ctrl = std::make_shared<engine::AnimatorController>("MenuPanel");
    ctrl->AddParameter("Open", engine::AnimatorParameterType::Bool);
    engine::AnimatorLayer& layer = ctrl->AddLayer("Base");
    // `If` passes while the parameter is true and `IfNot` while it is false, so one Bool drives
    // both directions and the state follows it without a separate closing trigger.
    layer.AddState("Closed").AddTransition("Open").When(engine::AnimatorConditionMode::If, "Open");
    layer.AddState("Open").AddTransition("Closed").When(engine::AnimatorConditionMode::IfNot, "Open");
    layer.defaultState = "Closed";
    return ctrl;
}

/// A full-screen panel with its backdrop and animator, hidden until the switcher opens it.
GameObject& Panel(GameObject& canvas, const std::string& name, const engine::ControllerPtr& controller) {
    GameObject& panel = ui::Stretched(canvas, name);
    panel.AddComponent<engine::Image>().color = kPanelColor;
    panel.AddComponent<engine::Animator>(controller);
    // Deactivated last, after the image and animator are in place. Children added later by the
    // callers sit under an inactive parent until the panel is opened.
    panel.SetActive(false);
    return panel;
}

/// Calls `action` with the switcher when clicked, while both are alive.
template <class F>
void OnClick(GameObject& button, MenuPanelManager& panels, F action) {
    // The lambda keeps a `Ref` and a copy of `action`, not references to this function's
    // parameters, because it runs long after they are gone. `button` must already carry a `Button`
    // component, as objects from `ui::ClickButton` do here.
    engine::Ref<MenuPanelManager> ref(panels);
    button.GetComponent<engine::Button>()->onClick.Add(panels, [ref, action] {
        if (MenuPanelManager* p = ref.Get()) action(*p);
    });
}

/// A button that switches to `panel` (or back home when it is the open one).
void SwitchButton(GameObject& button, MenuPanelManager& panels, GameObject& panel) {
    // Held as a `Ref` for the same reason as the switcher: the panel is looked up at the click,
    // and nothing is switched if it has been destroyed.
    engine::Ref<GameObject> target(panel);
    OnClick(button, panels, [target](MenuPanelManager& p) {
        if (GameObject* go = target.Get()) p.SwitchPanel(*go);
    });
}

// Passes the panel its own button sits on as the target. That panel is the open one when the
// button can be clicked, so `SwitchPanel` leads home and no reference to the main menu is needed.
void AddBackButton(GameObject& panel, MenuPanelManager& panels) {
    GameObject& back =
        ui::ClickButton(panel, "BackButton", "Back", {{0.f, 1.f}, {30.f, -30.f}, {160.f, 70.f}});
    back.AddComponent<Game::UI::BackButton>();
    SwitchButton(back, panels, panel);
}

// Only the title and the exit button are made here. The play and settings buttons need panels that
// do not exist yet, so `BuildMenu` adds them afterwards.
GameObject& MainMenu(GameObject& canvas, MenuPanelManager& panels, const engine::ControllerPtr& controller) {
    GameObject& menu = Panel(canvas, "MainMenu", controller);
    ui::Label(menu, "Title", "STREETFALL", Centre(0.f, 220.f, 700.f, 110.f), 72);
    OnClick(ui::ClickButton(menu, "ExitButton", "Exit", Centre(0.f, -170.f, 360.f, 90.f)), panels,
            [](MenuPanelManager& p) { p.ExitApplication(); });
    return menu;
}

/// Greys the face of a level still locked, so the list shows which levels can be played.
class LockedFace : public engine::Component {
  public:
    // Reads `interactable` once, at start, so the flag has to be settled by then; changing it
    // later does not recolour the face.
    void OnStart() override {
        auto* button = GetComponent<engine::Button>();
        if (button && !button->interactable) GetComponent<engine::Image>()->color = kLockedColor;
    }
};

/// One level's button: a plain root laid out by the list, its face with the number and stars.
void LevelButtonRecipe(GameObject& root) {
    // The controller sits on the root while the clickable parts sit on the face below it. This
    // recipe fills in the controller's links, so each button made from the template depends on the
    // caption, button and stars being assigned here.
    auto& controller = root.AddComponent<Game::UI::LevelButtonController>();
    // The caption starts empty; the controller receives it as `LevelText` just below.
    GameObject& face = ui::ClickButton(root, "Button", "", {{0.f, 0.f}, {0.f, 0.f}, {170.f, 170.f}});
    ui::RectOf(face).SetPivot({0.5f, 0.5f});
    engine::Text* caption = face.GetComponentInChildren<engine::Text>(true);
    caption->fontSize = 56;
    controller.LevelText = caption;
    auto* button = face.GetComponent<engine::Button>();
    controller.Button = button;
    button->onClick.Add(&controller, &Game::UI::LevelButtonController::SelectLevel);
    face.AddComponent<LockedFace>();
    for (int i = 0; i < kStarsPerLevel; ++i) {
        GameObject& star = engine::RectTransform::CreateChild(face, "Star" + std::to_string(i + 1));
        ui::RectOf(star).SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        ui::RectOf(star).SetSizeDelta({30.f, 30.f});
        // The three stars land at x = -40, 0 and 40 along the face's bottom edge. At 30 wide, that
        // leaves gaps of 10 between them.
        ui::RectOf(star).SetAnchoredPosition({-40.f + 40.f * float(i), 25.f});
        auto& image = star.AddComponent<engine::Image>();
        image.color = kStarColor;
        // The stars lie over the button's face, so they are kept out of hit testing to let clicks
        // on them reach the button.
        image.raycastTarget = false;
        // Each star starts hidden and is still handed to the controller. The list runs from left
        // to right, so index 0 is the leftmost star.
        star.SetActive(false);
        controller.Stars.emplace_back(star);
    }
}

GameObject& LevelsPanel(engine::World& world, GameObject& canvas, MenuPanelManager& panels,
                        GameObject& loading, const engine::ControllerPtr& controller) {
    GameObject& panel = Panel(canvas, "LevelsPanel", controller);
    ui::Label(panel, "Title", "Choose a level", Centre(0.f, 280.f, 600.f, 80.f), 44);
    AddBackButton(panel, panels);
    GameObject& levels = engine::RectTransform::CreateChild(panel, "Levels");
    // Six cells of 220 by 220 in three columns take two rows: 3 * 220 = 660 wide and 2 * 220 = 440
    // high. Change this size together with the level count, columns or cell size.
    ui::RectOf(levels).SetSizeDelta({660.f, 440.f});
    auto& list = levels.AddComponent<Game::UI::LevelSelectManager>();
    list.MenuPanelManager = panels;
    // This link is why the loading panel must be built before the level list.
    list.LoadingPanel = loading;
    list.LevelButtonTemplate = world.CreateTemplate("LevelButton", LevelButtonRecipe);
    list.LevelsCount = kLevelsCount;
    list.Columns = 3;
    list.CellSize = {220.f, 220.f};
    // One cell width left of centre, which puts the middle of three columns at x = 0. Faces are
    // 170 wide in cells of 220, leaving 50 between neighbours.
    list.FirstCell = {-220.f, 90.f};
    return panel;
}

// Has no back button, unlike the level list and the settings.
GameObject& LoadingPanel(GameObject& canvas, const engine::ControllerPtr& controller) {
    GameObject& panel = Panel(canvas, "LoadingPanel", controller);
    ui::Label(panel, "Text", "Loading...", Centre(0.f, 0.f, 600.f, 100.f), 52);
    return panel;
}

/// Shows the participant count beside the slider whenever it changes.
class QuantityCaption : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text;
    void OnFrame() override {
        engine::Slider* s = slider.Get();
        engine::Text* t = text.Get();
        // Compares with the last value drawn, so the string is rebuilt only after a change. Either
        // reference being empty skips the frame and leaves `shown` as it was, so the update
        // happens once both are there.
        if (!s || !t || s->value() == shown) return;
        shown = s->value();
        // The conversion to int drops any fraction: 72.9 would read as 72.
        t->text = "Participants: " + std::to_string(int(shown));
        if (engine::GameObject* fill = s->fillRect.Get())
            if (auto* image = fill->GetComponent<engine::Image>()) image->SetFillAmount(s->normalizedValue());
    }

  private:
    // Below the slider's minimum of 50, so the first frame with both links set differs from it and
    // writes the caption, which is created empty.
    float shown = -1.f;
};

void QuantitySlider(GameObject& panel) {
    GameObject& bar = ui::Area(panel, "QuantitySlider", Centre(0.f, 150.f, 420.f, 36.f));
    GameObject& fill = engine::RectTransform::CreateChild(bar, "Fill");
    ui::RectOf(fill).SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // With anchors on opposite corners the size is relative to the parent, so zero makes the fill
    // cover the bar exactly. The visible share then comes from the image's fill amount, set by
    // `QuantityCaption`.
    ui::RectOf(fill).SetSizeDelta({0.f, 0.f});
    fill.AddComponent<engine::Image>().raycastTarget = false;
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.minValue = 50.f;
    slider.maxValue = 150.f;
    slider.fillRect = fill;
    bar.AddComponent<Game::UI::StartQuantityEnemiesSlider>();
    // Placed on the panel, not the bar; it reaches the slider and the label through the two links
    // set next.
    auto& caption = panel.AddComponent<QuantityCaption>();
    caption.slider = slider;
    caption.text = &ui::Label(panel, "QuantityText", "", Centre(0.f, 215.f, 500.f, 60.f), 34);
    engine::Ref<engine::Slider> ref(slider);
    // A factory for click handlers: the outer call fixes the amount and the inner lambda runs at
    // each click. Both capture by value, since the handlers outlive this function. From 100, the
    // two buttons request 90 and 110.
    auto step = [ref](float by) {
        return [ref, by] {
            if (engine::Slider* s = ref.Get()) s->SetValue(s->value() + by);
        };
    };
    // Anchored to the bar's left edge and moved 90 further out; the plus button mirrors it on the
    // right.
    ui::ClickButton(bar, "LessButton", "-", {{0.f, 0.5f}, {-90.f, 0.f}, {70.f, 70.f}})
        .GetComponent<engine::Button>()
        ->onClick.Add(slider, step(-kQuantityStep));
    ui::ClickButton(bar, "MoreButton", "+", {{1.f, 0.5f}, {90.f, 0.f}, {70.f, 70.f}})
        .GetComponent<engine::Button>()
        ->onClick.Add(slider, step(kQuantityStep));
}

// The two reset buttons act through the switcher at once, with no confirmation step in between.
GameObject& SettingsPanel(GameObject& canvas, MenuPanelManager& panels,
                          const engine::ControllerPtr& controller) {
    GameObject& panel = Panel(canvas, "SettingsPanel", controller);
    ui::Label(panel, "Title", "Settings", Centre(0.f, 290.f, 600.f, 80.f), 44);
    QuantitySlider(panel);
    OnClick(ui::ClickButton(panel, "ResetButton", "Reset progress", Centre(0.f, 0.f, 420.f, 80.f)), panels,
            [](MenuPanelManager& p) { p.ResetSaves(); });
    OnClick(ui::ClickButton(panel, "HardResetButton", "Reset everything", Centre(0.f, -110.f, 420.f, 80.f)),
            panels, [](MenuPanelManager& p) { p.HardResetSaves(); });
    AddBackButton(panel, panels);
    return panel;
}

/// Over every other panel; shows itself after the first-run benchmark until confirmed.
void PrivacyPanel(GameObject& canvas) {
    // Made without `Panel`, so it gets no open and close animator and is left active. The view
    // controller is given the canvas group instead, and needs its object running to show itself
    // later.
    GameObject& panel = ui::Stretched(canvas, "PrivacyPanel");
    panel.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.95f};
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& view = panel.AddComponent<Varnok::Top::Common::PrivacyPolicy::PrivacyViewController>();
    view.m_Link = kPrivacyPolicyLink;
    view.m_CanvasGroup = group;
    view.m_AcceptSound = SoundClip("GetCollectionItem");
    ui::Label(panel, "Text", kPrivacyPanelText, Centre(0.f, 110.f, 900.f, 260.f), 30);
    ui::ClickButton(panel, "ConfirmButton", "OK", Centre(160.f, -170.f, 260.f, 90.f))
        .GetComponent<engine::Button>()
        ->onClick.Add(&view, &Varnok::Top::Common::PrivacyPolicy::PrivacyViewController::Confirm);
    ui::ClickButton(panel, "LinkButton", "Privacy policy", Centre(-160.f, -170.f, 260.f, 90.f))
        .GetComponent<engine::Button>()
        ->onClick.Add(&view, &Varnok::Top::Common::PrivacyPolicy::PrivacyViewController::OpenLink);
}

MenuPanelManager& PanelSwitcher(engine::World& world) {
    GameObject& host = world.CreateObject("MenuPanelManager");
    // Added before the switcher, so the sound source with its clip is already on the object when
    // the switcher is created.
    auto& click = host.AddComponent<engine::AudioSource>();
    click.clip = SoundClip("Click");
    return host.AddComponent<MenuPanelManager>();
}

}  // namespace

// Call once per scene, after the scene's services, since the benchmark check is looked up at the
// end and is linked only if it already exists.
void BuildMenu(engine::World& world) {
    MenuPanelManager& panels = PanelSwitcher(world);
    GameObject& uiRoot = world.CreateObject("UI");
    GameObject& canvas = engine::RectTransform::CreateObject(world, "Canvas", &uiRoot.transform());
    ui::ScreenCanvas(canvas);
    // One controller is shared by the four panels made through `Panel`; each has its own animator
    // on it.
    const engine::ControllerPtr controller = PanelController();

    GameObject& menu = MainMenu(canvas, panels, controller);
    // The order here follows the links: the level list takes the loading panel, and the play and
    // settings buttons take the panels they open.
    GameObject& loading = LoadingPanel(canvas, controller);
    GameObject& levels = LevelsPanel(world, canvas, panels, loading, controller);
    GameObject& settings = SettingsPanel(canvas, panels, controller);
    SwitchButton(ui::ClickButton(menu, "PlayButton", "Play", Centre(0.f, 50.f, 360.f, 90.f)), panels, levels);
    SwitchButton(ui::ClickButton(menu, "SettingsButton", "Settings", Centre(0.f, -60.f, 360.f, 90.f)), panels,
                 settings);
    // Built after the other panels so that it becomes the last of them under the canvas and lies
    // over them.
    PrivacyPanel(canvas);
    panels.FirstOpen = menu;

    auto& preSetter = world.CreateObject("MenuPreSetter").AddComponent<Game::UI::MenuPreSetter>();
    preSetter.MenuPanelManager = panels;
    preSetter.LevelsPanel = levels;
    // The benchmark check, added with the scene's services, holds the first panel back on a
    // device not measured yet.
    if (auto* check = world.FindObjectOfType<Game::GlobalComponent::PerformanceDetectingManager>(true))
        check->MenuPanelManager = panels;
}

}  // namespace content
