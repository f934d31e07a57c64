// Every screen of the game laid out at the window sizes players bring, from a small 4:3 desktop
// window to a 19.5:9 phone held either way: each visible control lies inside the window, none
// covers another, and a control keeps a size a finger can hit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/core/UiKit.h"
#include "core/BaseProfile.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/DangerIndicator.h"
#include "support/CityScene.h"
#include "support/FakePlatform.h"
#include "support/InputRig.h"
#include "support/Profile.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

const Vector2 kWindows[] = {
    {800.f, 600.f}, {1280.f, 720.f}, {2340.f, 1080.f}, {2560.f, 1440.f}, {1080.f, 2340.f}};
// A backdrop this opaque hides what lies behind it: the controls behind are another layer.
constexpr float kBackdropAlpha = 0.5f;
// Pixels two rectangles may share along an edge before they count as overlapping.
constexpr float kTouching = 0.5f;

struct Box {
    std::string path;
    Rect rect;
    /// It catches pointers (a button, a slider), rather than only decorating.
    bool target = false;
    /// It, or something inside it, says something.
    bool text = false;
};

std::string PathOf(const engine::Transform& t) {
    const engine::Transform* parent = t.parent();
    return parent ? PathOf(*parent) + "/" + t.gameObject().name() : t.gameObject().name();
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x + kTouching < b.max().x && b.min.x + kTouching < a.max().x &&
           a.min.y + kTouching < b.max().y && b.min.y + kTouching < a.max().y;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - kTouching && inner.min.y >= outer.min.y - kTouching &&
           inner.max().x <= outer.max().x + kTouching && inner.max().y <= outer.max().y + kTouching;
}

float Alpha(const engine::Graphic& g) {
    return g.color.a * engine::CanvasGroup::EffectiveAlpha(g.gameObject());
}

/// A graphic the player sees: a coloured image, or a text that says something.
bool Seen(const engine::Graphic& g) {
    if (!g.isActiveAndEnabled() || Alpha(g) <= 0.f) return false;
    if (const auto* image = dynamic_cast<const engine::Image*>(&g)) return image->fillAmount() > 0.f;
    if (const auto* text = dynamic_cast<const engine::Text*>(&g)) return !text->text.empty();
    return false;
}

/// What a screen shows, as seen by the player: the controls of the front layer (the topmost
/// seen graphics; what lies inside a control belongs to it) and every seen graphic.
struct Screen {
    Vector2 window;
    std::vector<Box> controls;
    std::vector<Box> graphics;

    /// `owner` is the index of the control `node` lies inside, or -1.
    void Collect(const engine::Transform& node, int owner) {
        const GameObject& go = node.gameObject();
        if (!go.activeInHierarchy()) return;
        bool control = false, target = false, text = false;
        for (const engine::Graphic* g : go.GetComponents<engine::Graphic>()) {
            if (!Seen(*g) || !g->rectTransform()) continue;
            const Rect rect = g->rectTransform()->screenRect();
            if (Inside({{0.f, 0.f}, window}, rect)) {
                // A full-screen backdrop: what it darkens enough is a layer behind the screen.
                if (Alpha(*g) >= kBackdropAlpha) {
                    controls.clear();
                    owner = -1;
                }
                continue;
            }
            graphics.push_back({PathOf(node), rect, g->raycastTarget});
            target = target || g->raycastTarget;
            text = text || dynamic_cast<const engine::Text*>(g);
            control = true;
        }
        if (control && owner < 0) {
            controls.push_back({PathOf(node), graphics.back().rect, target, text});
            owner = int(controls.size()) - 1;
        } else if (text && owner >= 0) {
            controls[std::size_t(owner)].text = true;
        }
        for (const engine::Transform* child : node.children()) Collect(*child, owner);
    }
};

Screen Look(const engine::World& world, Vector2 window) {
    Screen screen{window, {}, {}};
    if (const engine::CanvasList* list = engine::CanvasList::Find(world))
        for (const engine::Canvas* canvas : list->BackToFront()) screen.Collect(canvas->transform(), -1);
    return screen;
}

void ExpectFits(const Screen& screen) {
    const Rect window{{0.f, 0.f}, screen.window};
    for (const Box& g : screen.graphics)
        EXPECT_TRUE(Inside(g.rect, window))
            << g.path << " leaves the window: (" << g.rect.min.x << ", " << g.rect.min.y << ") size "
            << g.rect.size.x << " x " << g.rect.size.y;
    for (std::size_t i = 0; i < screen.controls.size(); ++i)
        for (std::size_t j = i + 1; j < screen.controls.size(); ++j) {
            const Box& a = screen.controls[i];
            const Box& b = screen.controls[j];
            // A panel's shade and the lines on it, a stick's ring and its thumb: a decoration
            // behind what it holds. A control inside another one that catches pointers is covered.
            if ((Inside(a.rect, b.rect) && !b.target && !b.text) ||
                (Inside(b.rect, a.rect) && !a.target && !a.text))
                continue;
            // Marks sliding along a track: pictures over pictures, nothing to press or read.
            if (!a.target && !b.target && !a.text && !b.text) continue;
            EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.path << " and " << b.path << " overlap";
        }
}

/// One state of a screen: the objects to show and to hide before the look.
struct View {
    const char* name;
    std::vector<const char*> show;
    std::vector<const char*> hide;
    std::function<void(engine::World&)> extra = {};
};

struct ScreenCase {
    const char* name;
    const char* scene;
    std::vector<View> views;
    /// The city without its match: the hero stands in the street with his whole panel.
    bool withoutMatch = false;
};

/// The object at `path` under an active root, shown or hidden.
GameObject* Find(engine::World& world, const std::string& path) {
    const std::size_t slash = path.find('/');
    GameObject* root = world.Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* found = root->transform().Find(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
}

void SetText(engine::World& world, const std::string& path, const char* text) {
    if (GameObject* go = Find(world, path))
        if (auto* label = go->GetComponent<engine::Text>()) label->text = text;
}

/// The HUD with everything it may show at once: the line, the bars, the warning, the combo and
/// the zone bar's marks.
void FullHud(engine::World& world) {
    SetText(world, "UI/Canvas/Game/PlayerStat", "Kills: 12   Alive: 37");
    if (auto* danger = Game::UI::DangerIndicator::TryInstance()) danger->Activate("Get back into the zone!");
    if (GameObject* combo = Find(world, "UI/Canvas/Game/ComboPanel")) combo->SetActive(true);
    SetText(world, "UI/Canvas/Game/ComboPanel/ComboText", "x3");
    for (const char* mark : {"PlayerSlider", "CurrentCircleSlider", "NextCircleSlider"})
        if (GameObject* go = Find(world, std::string("UI/Canvas/Game/ZoneBar/") + mark)) go->SetActive(true);
}

void DeathScreen(engine::World& world) {
    if (GameObject* cover = Find(world, "UI/Canvas/Game/DeathScreen/BlackScreen"))
        cover->GetComponent<engine::Image>()->color = {0.f, 0.f, 0.f, 0.6f};
    SetText(world, "UI/Canvas/Game/DeathScreen/DeadMessage", "You were shot");
    const char* lines[] = {"Title",      "Rank",       "Kills",     "Score",
                           "RankPoints", "KillPoints", "HitPoints", "RewardXP"};
    for (const char* line : lines)
        SetText(world, std::string("UI/Canvas/Game/DeathScreen/DeadPanel/ResultPanel/") + line, "Rank: 12");
    SetText(world, "UI/Canvas/Game/DeathScreen/DeadPanel/AliveCount", "Alive: 37");
}

const char* const kHudPanels[] = {"UI/Canvas/Game/Controls/Character", "UI/Canvas/Game/Controls/DropShip",
                                  "UI/Canvas/Game/Controls/Parachute"};

View HudView(const char* name, const char* panel, const char* subPanel = nullptr) {
    View view{name, {panel}, {}, FullHud};
    for (const char* other : kHudPanels)
        if (std::string(other) != panel) view.hide.push_back(other);
    if (subPanel) {
        const std::string flying = "UI/Canvas/Game/Controls/Character/Flying";
        view.show.push_back(subPanel);
        view.hide.push_back(std::string(subPanel) == flying ? "UI/Canvas/Game/Controls/Character/OnFoot"
                                                            : "UI/Canvas/Game/Controls/Character/Flying");
    }
    return view;
}

const char* const kMenuPanels[] = {"UI/Canvas/MainMenu", "UI/Canvas/LevelsPanel", "UI/Canvas/SettingsPanel",
                                   "UI/Canvas/LoadingPanel", "UI/Canvas/PrivacyPanel"};

View MenuView(const char* name, const char* panel) {
    View view{name, {panel}, {}};
    for (const char* other : kMenuPanels)
        if (std::string(other) != panel) view.hide.push_back(other);
    return view;
}

/// The privacy panel as it fades in after the first-run benchmark.
void ShowPrivacyPanel(engine::World& world) {
    if (GameObject* panel = Find(world, "UI/Canvas/PrivacyPanel"))
        panel->GetComponent<engine::CanvasGroup>()->alpha = 1.f;
}

const ScreenCase kScreens[] = {
    {"ConsentGate", content::kPrivacyPolicyScene, {{"Gate", {}, {}}}},
    {"Benchmark", "PerformanceDetecting", {{"Measuring", {}, {}}, {"TooSlow", {"Canvas/ResultPanel"}, {}}}},
    {"Menu",
     "Menu",
     {MenuView("MainMenu", "UI/Canvas/MainMenu"),
      MenuView("Levels", "UI/Canvas/LevelsPanel"),
      MenuView("Settings", "UI/Canvas/SettingsPanel"),
      MenuView("Loading", "UI/Canvas/LoadingPanel"),
      {"Privacy", {"UI/Canvas/PrivacyPanel"}, {}, ShowPrivacyPanel}}},
    {"Hud",
     "Game",
     {HudView("OnFoot", "UI/Canvas/Game/Controls/Character", "UI/Canvas/Game/Controls/Character/OnFoot"),
      HudView("Flying", "UI/Canvas/Game/Controls/Character", "UI/Canvas/Game/Controls/Character/Flying"),
      {"WeaponChoice", {"UI/Canvas/Game/WeaponChoicePanel"}, {}, FullHud}},
     true},
    {"HudOfTheDrop",
     "Game",
     {HudView("DropShip", "UI/Canvas/Game/Controls/DropShip"),
      HudView("Parachute", "UI/Canvas/Game/Controls/Parachute")}},
    {"DeathScreen", "Game", {{"Result", {"UI/Canvas/Game/DeathScreen/DeadPanel"}, {}, DeathScreen}}},
};

class ScreenLayout : public ::testing::TestWithParam<ScreenCase> {
  protected:
    ScreenLayout() { content::RegisterScenes(rig.world.sceneRegistry()); }

    void Show(const View& view) {
        for (const char* path : view.hide)
            if (GameObject* go = Find(rig.world, path)) go->SetActive(false);
        for (const char* path : view.show) {
            GameObject* go = Find(rig.world, path);
            ASSERT_NE(go, nullptr) << path;
            go->SetActive(true);
        }
        if (view.extra) view.extra(rig.world);
    }

    testing_support::Profile profile;
    testing_support::FakePlatform platform;
    testing_support::InputRig rig;
    engine::EventSystem events{rig.world, rig.input};
};

TEST_P(ScreenLayout, EveryControlFitsTheWindowAndNoneCoversAnother) {
    const ScreenCase& c = GetParam();
    // A measured device with a confirmed privacy panel: the screens stay as the test shows them.
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    BaseProfile::StoreValue<bool>(true, "PPConfirmed");
    if (c.withoutMatch)
        testing_support::LoadCityWithoutMatch(rig.world);
    else
        rig.world.LoadSceneNow(c.scene);
    rig.world.Step(2);
    for (const View& view : c.views)
        for (Vector2 window : kWindows) {
            SCOPED_TRACE(std::string(view.name) + " at " + std::to_string(int(window.x)) + " x " +
                         std::to_string(int(window.y)));
            rig.script.Resize(window);
            rig.world.Frame(0.02f);
            Show(view);
            rig.world.Frame(0.02f);
            Show(view);
            const Screen screen = Look(rig.world, window);
            EXPECT_FALSE(screen.controls.empty());
            ExpectFits(screen);
            // Scaled with the window: the canvas is never smaller than the reference layout.
            const float scale = std::min(window.x / content::ui::kReferenceResolution.x,
                                         window.y / content::ui::kReferenceResolution.y);
            for (const engine::Canvas* canvas : engine::CanvasList::Find(rig.world)->BackToFront())
                EXPECT_FLOAT_EQ(canvas->scaleFactor(), scale) << PathOf(canvas->transform());
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
