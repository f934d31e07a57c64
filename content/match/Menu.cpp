/*
 * Builds the menu scene's interface in code: a panel switcher, a canvas and the panels on it,
 * wired so that taps reach the switcher. The order of building follows the links: the main menu
 * and the loading panel come before the panels that refer to them, and Play and Settings join the
 * main menu once their targets exist. The switcher's click handlers hold engine::Ref links and
 * test them at the tap. Sliders share one builder, which pairs step buttons that push values out
 * with a caption that polls the value each frame.
 */
#include "content/match/Menu.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/core/Consent.h"
#include "content/core/SoundClips.h"
#include "content/core/UiKit.h"
#include "core/QualityButton.h"
#include "core/QualityManager.h"
#include "core/QualitySlider.h"
#include "core/SoundManager.h"
#include "core/SoundSliderController.h"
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
using Game::GlobalComponent::Quality::QualityLvls;
using Game::UI::MenuPanelManager;
using ui::Place;

// Six levels in the list's three columns make two rows, which fills the 660 by 440 list area at
// 220 a cell; a larger count needs a new layout as well.
constexpr int kLevelsCount = 6;
constexpr int kStarsPerLevel = 3;
constexpr float kQuantityStep = 10.f;
constexpr float kVolumeStep = 0.1f;
constexpr float kFarClipStep = 50.f;
// The settings' two columns, kept inside an 800 x 600 screen.
constexpr float kLeftColumn = -200.f;
constexpr float kRightColumn = 200.f;
// A bar centred at 200 runs from 100 to 300, which leaves 100 units to the screen's edge at 400
// for the outer step button.
constexpr float kBarWidth = 200.f;
constexpr int kStepSignSize = 40;
constexpr Color kPanelColor{0.08f, 0.1f, 0.14f, 0.92f};
constexpr Color kLockedColor{0.3f, 0.3f, 0.32f, 0.6f};
constexpr Color kStarColor{1.f, 0.8f, 0.15f, 1.f};

// A place anchored to the middle of the parent, with y growing upwards: the menu's title sits at
// 220 and its Exit button at -170.
Place Centre(float x, float y, float w, float h) {
    return {{0.5f, 0.5f}, {x, y}, {w, h}};
}

/// A panel's animator: closed until "Open" is set, open until it is cleared.
engine::ControllerPtr PanelController() {
    // The panels share this one controller, while each has an Animator of its own. States are
    // linked by name: the first transition names "Open" before that state is added.
    auto ctrl = std::make_shared<engine::AnimatorController>("MenuPanel");
    ctrl->AddParameter("Open", engine::AnimatorParameterType::Bool);
    engine::AnimatorLayer& layer = ctrl->AddLayer("Base");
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
    // Callers fill the panel after it is hidden, so its children are built under an inactive
    // object; lookups among them pass true to take inactive objects in.
    panel.SetActive(false);
    return panel;
}

/// Calls `action` with the switcher when clicked, while both are alive.
template <class F>
void OnClick(GameObject& button, MenuPanelManager& panels, F action) {
    // The engine::Button is used below without a null check, so `button` has to be an object that
    // already carries one, as those from ui::ClickButton do.
    engine::Ref<MenuPanelManager> ref(panels);
    button.GetComponent<engine::Button>()->onClick.Add(panels, [ref, action] {
        if (MenuPanelManager* p = ref.Get()) action(*p);
    });
}

/// A button that switches to `panel` (or back home when it is the open one).
void SwitchButton(GameObject& button, MenuPanelManager& panels, GameObject& panel) {
    // Held as a Ref, so a tap after the panel is gone does nothing. The panel must exist before
    // its button is wired.
    engine::Ref<GameObject> target(panel);
    OnClick(button, panels, [target](MenuPanelManager& p) {
        if (GameObject* go = target.Get()) p.SwitchPanel(*go);
    });
}

/// Back always leads to the main menu: the home panel of a menu opened on the level list is that
/// list itself, so going "home" from it would leave the player where he is.
void AddBackButton(GameObject& panel, MenuPanelManager& panels, GameObject& mainMenu) {
    GameObject& back =
        ui::ClickButton(panel, "BackButton", "Back", {{0.f, 1.f}, {30.f, -30.f}, {160.f, 70.f}});
    back.AddComponent<Game::UI::BackButton>();
    engine::Ref<GameObject> home(mainMenu);
    // OpenPanel goes to the panel it is given, whereas SwitchPanel can turn back to the home
    // panel, which is not always the main menu.
    OnClick(back, panels, [home](MenuPanelManager& p) {
        if (GameObject* go = home.Get()) p.OpenPanel(*go);
    });
}

// Makes the title and Exit only. Play and Settings are added by BuildMenu, because their target
// panels need this menu first for their Back buttons.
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
    // The lock is read once, at start: `interactable` has to be settled by then, and a button
    // unlocked later keeps its grey face, since nothing here restores the colour.
    void OnStart() override {
        auto* button = GetComponent<engine::Button>();
        if (button && !button->interactable) GetComponent<engine::Image>()->color = kLockedColor;
    }
};

/// One level's button: a plain root laid out by the list, its face with the number and stars.
void LevelButtonRecipe(GameObject& root) {
    auto& controller = root.AddComponent<Game::UI::LevelButtonController>();
    GameObject& face = ui::ClickButton(root, "Button", "", {{0.f, 0.f}, {0.f, 0.f}, {170.f, 170.f}});
    // With the pivot in the middle, the 170 by 170 face is centred on its anchor point and reaches
    // 85 units each way.
    ui::RectOf(face).SetPivot({0.5f, 0.5f});
    engine::Text* caption = face.GetComponentInChildren<engine::Text>(true);
    caption->fontSize = 56;
    // The caption was made empty; the controller gets the link through which the level's number
    // can be written.
    controller.LevelText = caption;
    auto* button = face.GetComponent<engine::Button>();
    controller.Button = button;
    button->onClick.Add(&controller, &Game::UI::LevelButtonController::SelectLevel);
    face.AddComponent<LockedFace>();
    for (int i = 0; i < kStarsPerLevel; ++i) {
        GameObject& star = engine::RectTransform::CreateChild(face, "Star" + std::to_string(i + 1));
        ui::RectOf(star).SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        ui::RectOf(star).SetSizeDelta({30.f, 30.f});
        // The three stars land at x = -40, 0 and 40, each 30 wide with gaps of 10, centred 25
        // units above the face's bottom edge.
        ui::RectOf(star).SetAnchoredPosition({-40.f + 40.f * float(i), 25.f});
        auto& image = star.AddComponent<engine::Image>();
        image.color = kStarColor;
        // A star lies over the face, so it must not take the tap meant for the button.
        image.raycastTarget = false;
        star.SetActive(false);
        // Stars are handed over from left to right, so index 0 is the leftmost; all start hidden.
        controller.Stars.emplace_back(star);
    }
}

// Takes the loading panel and the main menu as ready objects: the list links to the first and Back
// leads to the second. The level buttons are not made here, the list only receives their template.
GameObject& LevelsPanel(engine::World& world, GameObject& canvas, MenuPanelManager& panels,
                        GameObject& mainMenu, GameObject& loading, const engine::ControllerPtr& controller) {
    GameObject& panel = Panel(canvas, "LevelsPanel", controller);
    ui::Label(panel, "Title", "Choose a level", Centre(0.f, 280.f, 600.f, 80.f), 44);
    AddBackButton(panel, panels, mainMenu);
    GameObject& levels = engine::RectTransform::CreateChild(panel, "Levels");
    ui::RectOf(levels).SetSizeDelta({660.f, 440.f});
    auto& list = levels.AddComponent<Game::UI::LevelSelectManager>();
    list.MenuPanelManager = panels;
    list.LoadingPanel = loading;
    list.LevelButtonTemplate = world.CreateTemplate("LevelButton", LevelButtonRecipe);
    list.LevelsCount = kLevelsCount;
    list.Columns = 3;
    list.CellSize = {220.f, 220.f};
    // Columns 220 apart start at -220 to be centred on the panel: -220, 0 and 220. The 170 wide
    // faces leave 50 between neighbours.
    list.FirstCell = {-220.f, 90.f};
    return panel;
}

// Has no Back button or any other control, so the player cannot leave it by a tap of its own.
GameObject& LoadingPanel(GameObject& canvas, const engine::ControllerPtr& controller) {
    GameObject& panel = Panel(canvas, "LoadingPanel", controller);
    ui::Label(panel, "Text", "Loading...", Centre(0.f, 0.f, 600.f, 100.f), 52);
    return panel;
}

/// Shows a slider's value in words above it, and its filled share, whenever the value changes.
class ValueCaption : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text;
    std::function<std::string(float)> format;
    // Polls instead of subscribing, so a change is caught whoever made it: a step button, or a
    // component that sets the slider directly. The comparison keeps the text from being rebuilt on
    // frames without a change.
    void OnFrame() override {
        engine::Slider* s = slider.Get();
        engine::Text* t = text.Get();
        if (!s || !t || s->value() == shown) return;
        shown = s->value();
        t->text = format(shown);
        if (engine::GameObject* fill = s->fillRect.Get())
            if (auto* image = fill->GetComponent<engine::Image>()) image->SetFillAmount(s->normalizedValue());
    }

  private:
    // Starts below the sliders' ranges so that the first frame always writes the caption, even for
    // a volume of 0. A slider that could hold exactly -1 would need another starting mark.
    float shown = -1.f;
};

std::string Percent(float value) {
    return std::to_string(int(std::lround(value * 100.f))) + "%";
}

/// A slider stepped by its less and more buttons, captioned above with `format` of its value.
/// Each tap moves the value one `step` on the step's grid (ten taps down from full volume reach
/// exact silence) and hands the new value to `changed` when one is given; a slider whose own
/// component follows its changes needs none.
struct SteppedSlider {
    // Names the bar; the caption's object takes the same name with "Text" added.
    std::string name;
    float x, y;
    // The grid is counted from zero and not from `min`, so both ends should be whole multiples of
    // `step`. With a step of 10, a slider at 55 would go to 70 on one tap up, as 6.5 rounds to 7.
    float min, max, step;
    std::function<std::string(float)> format;
    // May be empty; it is tested before each call.
    std::function<void(float)> changed;
};

/// A less or more button of a slider, its sign large enough to tell apart at a glance.
engine::Button& StepButton(GameObject& bar, const std::string& name, const std::string& sign,
                           const Place& at) {
    GameObject& button = ui::ClickButton(bar, name, sign, at);
    button.GetComponentInChildren<engine::Text>(true)->fontSize = kStepSignSize;
    return *button.GetComponent<engine::Button>();
}

// Builds the bar, its fill, its caption and its two buttons, and returns the bar so that callers
// can add the component that ties the slider to its setting.
GameObject& AddSteppedSlider(GameObject& panel, const SteppedSlider& def) {
    GameObject& bar = ui::Area(panel, def.name, Centre(def.x, def.y, kBarWidth, 36.f));
    GameObject& fill = engine::RectTransform::CreateChild(bar, "Fill");
    // The fill always spans the whole bar; the share shown comes from the image's fill amount,
    // which ValueCaption sets, and not from the anchors.
    ui::RectOf(fill).SetAnchors({0.f, 0.f}, {1.f, 1.f});
    ui::RectOf(fill).SetSizeDelta({0.f, 0.f});
    fill.AddComponent<engine::Image>().raycastTarget = false;
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.minValue = def.min;
    slider.maxValue = def.max;
    slider.fillRect = fill;
    // The caption component goes on the panel and not on the bar, so the settings panel carries
    // four of them, one per slider.
    auto& caption = panel.AddComponent<ValueCaption>();
    caption.slider = slider;
    caption.format = def.format;
    caption.text = &ui::Label(panel, def.name + "Text", "", Centre(def.x, def.y + 45.f, 340.f, 44.f), 28);
    engine::Ref<engine::Slider> ref(slider);
    // Makes one handler for each direction. The step and `changed` are copied because callers pass
    // `def` as a temporary, which is gone long before a button is tapped.
    auto stepBy = [ref, grid = def.step, changed = def.changed](float by) {
        return [ref, grid, by, changed] {
            engine::Slider* s = ref.Get();
            if (!s) return;
            // Rounding to the grid keeps float errors from adding up over many taps. It also pulls
            // a value lying between steps onto the grid: 0.93 less 0.1 is 8.3 steps, so the slider
            // goes to 0.8.
            s->SetValue(std::round((s->value() + by) / grid) * grid);
            // Passes on what the slider holds after SetValue, not the number computed above, so
            // the setting and the slider agree.
            if (changed) changed(s->value());
        };
    };
    StepButton(bar, "LessButton", "-", {{0.f, 0.5f}, {-75.f, 0.f}, {60.f, 60.f}})
        .onClick.Add(slider, stepBy(-def.step));
    StepButton(bar, "MoreButton", "+", {{1.f, 0.5f}, {75.f, 0.f}, {60.f, 60.f}})
        .onClick.Add(slider, stepBy(def.step));
    return bar;
}
/// The graphics steps, each a button that shows a bar while its step is the stored one. The step
/// is stored at once and the picture follows when the match's scene starts: the menu draws no city.
void QualityButtons(GameObject& panel) {
    ui::Label(panel, "QualityText", "Graphics", Centre(kRightColumn, 199.f, 340.f, 36.f), 28);
    // The row's width is four faces of 82 with three gaps of 8: 328 + 24 = 352. Another step would
    // need a wider row or narrower faces.
    GameObject& row = ui::Area(panel, "Quality", Centre(kRightColumn, 150.f, 352.f, 60.f), ui::kInvisible);
    auto* rowImage = row.GetComponent<engine::Image>();
    rowImage->color = ui::kInvisible;
    // The row is a mere container, so it is kept out of hit tests.
    rowImage->raycastTarget = false;
    const struct {
        const char* name;
        const char* caption;
        QualityLvls step;
    } steps[] = {{"LowButton", "Low", QualityLvls::Low},
                 {"MidButton", "Mid", QualityLvls::Mid},
                 {"HighButton", "High", QualityLvls::High},
                 {"UltraButton", "Ultra", QualityLvls::Ultra}};
    float x = 0.f;
    for (const auto& step : steps) {
        GameObject& face =
            ui::ClickButton(row, step.name, step.caption, {{0.f, 0.5f}, {x, 0.f}, {82.f, 60.f}});
        // 82 for the face and 8 for the gap, which puts the faces at 0, 90, 180 and 270.
        x += 90.f;
        GameObject& selected = engine::RectTransform::CreateChild(face, "Selected");
        // Anchored along the bottom edge with its pivot there too, so the mark is as wide as the
        // face and grows 10 units up from the edge.
        ui::RectOf(selected).SetAnchors({0.f, 0.f}, {1.f, 0.f});
        ui::RectOf(selected).SetPivot({0.5f, 0.f});
        ui::RectOf(selected).SetSizeDelta({0.f, 10.f});
        ui::RectOf(selected).SetAnchoredPosition({0.f, 0.f});
        auto& bar = selected.AddComponent<engine::Image>();
        bar.color = kStarColor;
        bar.raycastTarget = false;
        auto& button = face.AddComponent<Game::GlobalComponent::Quality::QualityButton>();
        button.QualityLvl = step.step;
        button.OnStateObject = selected;
        face.GetComponent<engine::Button>()->onClick.Add(
            &button, &Game::GlobalComponent::Quality::QualityButton::SetQualityLvl);
    }
}

// The slider's steps go straight to the SoundManager under `type`, and the controller on the bar
// must get the same type. The caption text is captured by value because the handler outlives this
// call.
void VolumeSlider(GameObject& panel, const std::string& name, const std::string& caption, float y,
                  SoundManager::SoundType type) {
    GameObject& bar =
        AddSteppedSlider(panel, {name, kLeftColumn, y, 0.f, 1.f, kVolumeStep,
                                 [caption](float v) { return caption + ": " + Percent(v); },
                                 [type](float v) { SoundManager::instance().SetValueByType(v, type); }});
    bar.AddComponent<SoundSliderController>().SoundType = type;
}

void FarClipSlider(GameObject& panel) {
    using Game::GlobalComponent::Quality::QualitySlider;
    // The range comes from the QualityManager's own limits, so the slider follows if they change.
    const float min = float(Game::GlobalComponent::Quality::QualityManager::MinFarClipPlane);
    const float max = float(Game::GlobalComponent::Quality::QualityManager::MaxFarClipPlane);
    // The handler is needed before the QualitySlider exists, since that component goes on the bar
    // AddSteppedSlider returns. Both share this box, which is filled at the end; a tap on an empty
    // one would do nothing.
    auto distance = std::make_shared<engine::Ref<QualitySlider>>();
    GameObject& bar =
        AddSteppedSlider(panel, {"FarClipSlider", kRightColumn, 40.f, min, max, kFarClipStep,
                                 [](float v) { return "View distance: " + std::to_string(int(v)) + " m"; },
                                 [distance](float v) {
                                     if (QualitySlider* q = distance->Get()) q->ChangeValue(v);
                                 }});
    *distance = bar.AddComponent<QualitySlider>();
}

GameObject& SettingsPanel(GameObject& canvas, MenuPanelManager& panels, GameObject& mainMenu,
                          const engine::ControllerPtr& controller) {
    GameObject& panel = Panel(canvas, "SettingsPanel", controller);
    ui::Label(panel, "Title", "Settings", Centre(0.f, 250.f, 360.f, 60.f), 44);
    // From 50 to 150 by 10 gives eleven choices, all whole numbers, so the cast to int loses
    // nothing. The null `changed` leaves the value to StartQuantityEnemiesSlider.
    GameObject& quantity =
        AddSteppedSlider(panel, {"QuantitySlider", kLeftColumn, 150.f, 50.f, 150.f, kQuantityStep,
                                 [](float v) { return "Participants: " + std::to_string(int(v)); }, nullptr});
    quantity.AddComponent<Game::UI::StartQuantityEnemiesSlider>();
    VolumeSlider(panel, "SoundSlider", "Sounds", 40.f, SoundManager::SoundType::Sound);
    VolumeSlider(panel, "MusicSlider", "Music", -70.f, SoundManager::SoundType::Music);
    QualityButtons(panel);
    FarClipSlider(panel);
    // Neither reset asks for confirmation here: the tap calls the switcher directly.
    OnClick(ui::ClickButton(panel, "ResetButton", "Reset progress", Centre(-180.f, -190.f, 320.f, 70.f)),
            panels, [](MenuPanelManager& p) { p.ResetSaves(); });
    OnClick(ui::ClickButton(panel, "HardResetButton", "Reset everything", Centre(180.f, -190.f, 320.f, 70.f)),
            panels, [](MenuPanelManager& p) { p.HardResetSaves(); });
    AddBackButton(panel, panels, mainMenu);
    return panel;
}

/// Over every other panel; shows itself after the first-run benchmark until confirmed.
void PrivacyPanel(GameObject& canvas) {
    // Not made by Panel(): it stays active and has no panel animator, since it is not opened
    // through the switcher. The view works on the canvas group instead.
    GameObject& panel = ui::Stretched(canvas, "PrivacyPanel");
    panel.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.95f};
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& view = panel.AddComponent<Varnok::Top::Common::PrivacyPolicy::PrivacyViewController>();
    view.m_Link = kPrivacyPolicyLink;
    view.m_CanvasGroup = group;
    view.m_AcceptSound = SoundClip("GetCollectionItem");
    ui::Label(panel, "Text", kPrivacyPanelText, Centre(0.f, 110.f, 900.f, 260.f), 30);
    view.NoBrowserNotice = NoBrowserNotice(panel, -60.f);
    ui::ClickButton(panel, "ConfirmButton", "OK", Centre(160.f, -170.f, 260.f, 90.f))
        .GetComponent<engine::Button>()
        ->onClick.Add(&view, &Varnok::Top::Common::PrivacyPolicy::PrivacyViewController::Confirm);
    ui::ClickButton(panel, "LinkButton", "Privacy policy", Centre(-160.f, -170.f, 260.f, 90.f))
        .GetComponent<engine::Button>()
        ->onClick.Add(&view, &Varnok::Top::Common::PrivacyPolicy::PrivacyViewController::OpenLink);
}

MenuPanelManager& PanelSwitcher(engine::World& world) {
    GameObject& host = world.CreateObject("MenuPanelManager");
    // Added before the manager, so the click's source is already on the object when the manager
    // joins it.
    auto& click = host.AddComponent<engine::AudioSource>();
    click.clip = SoundClip("Click");
    return host.AddComponent<MenuPanelManager>();
}

}  // namespace

void BuildMenu(engine::World& world) {
    MenuPanelManager& panels = PanelSwitcher(world);
    GameObject& uiRoot = world.CreateObject("UI");
    GameObject& canvas = engine::RectTransform::CreateObject(world, "Canvas", &uiRoot.transform());
    ui::ScreenCanvas(canvas);
    const engine::ControllerPtr controller = PanelController();

    // The menu comes first because Back on the later panels leads to it, and the loading panel
    // comes before the level list that links to it.
    GameObject& menu = MainMenu(canvas, panels, controller);
    GameObject& loading = LoadingPanel(canvas, controller);
    GameObject& levels = LevelsPanel(world, canvas, panels, menu, loading, controller);
    GameObject& settings = SettingsPanel(canvas, panels, menu, controller);
    SwitchButton(ui::ClickButton(menu, "PlayButton", "Play", Centre(0.f, 50.f, 360.f, 90.f)), panels, levels);
    SwitchButton(ui::ClickButton(menu, "SettingsButton", "Settings", Centre(0.f, -60.f, 360.f, 90.f)), panels,
                 settings);
    // Added after the other panels because later children of a canvas are drawn on top.
    PrivacyPanel(canvas);
    panels.FirstOpen = menu;

    // Gets the level list besides the switcher, for a menu that has to open on the levels instead
    // of `FirstOpen`.
    auto& preSetter = world.CreateObject("MenuPreSetter").AddComponent<Game::UI::MenuPreSetter>();
    preSetter.MenuPanelManager = panels;
    preSetter.LevelsPanel = levels;
    // The benchmark check, added with the scene's services, holds the first panel back on a
    // device not measured yet.
    if (auto* check = world.FindObjectOfType<Game::GlobalComponent::PerformanceDetectingManager>(true))
        check->MenuPanelManager = panels;
}

}  // namespace content
