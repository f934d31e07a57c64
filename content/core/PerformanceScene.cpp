#include "content/core/PerformanceScene.h"

#include <memory>
#include <string>

#include "content/core/UiKit.h"
#include "core/FpsTest.h"
#include "core/InstantiateTest.h"
#include "core/PerformanceDetecting.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/LoadSceneController.h"
#include "match/PerformanceDetectingManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using Game::GlobalComponent::FpsTest;
using Game::GlobalComponent::InstantiateTest;
using Game::GlobalComponent::PerformanceDetecting;

// The benchmark's scene values: how long each test runs and how much it makes.
constexpr float kFpsSeconds = 3.f;
constexpr float kInstantiateSeconds = 2.f;
constexpr float kCopiesInAll = 200.f;
constexpr float kCopiesAlive = 60.f;
constexpr float kInstantiateStartScore = 100.f;
constexpr int kStreetLength = 8;
constexpr Game::Constants::Scenes kBonusGameScene = Game::Constants::Scenes::Game;
constexpr engine::Color kPanelColor{0.08f, 0.1f, 0.14f, 0.85f};
constexpr engine::Color kFillColor{0.3f, 0.75f, 0.4f, 0.9f};
constexpr const char* kTooSlowText =
    "This device may be too slow for Streetfall.\nPlay anyway, or try the bonus game.";

GameObject& Box(engine::World& world, const std::string& name, const Vector3& at, const Vector3& size,
                const std::shared_ptr<engine::Material>& material) {
    GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(size);
    go.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube).SetSharedMaterial(material);
    go.AddComponent<engine::BoxCollider>();
    return go;
}

/// Two rows of buildings along a street, seen down its length.
void BuildStreet(engine::World& world) {
    auto building = engine::Material::Create("BenchmarkBuilding", {0.55f, 0.56f, 0.6f, 1.f});
    auto asphalt = engine::Material::Create("BenchmarkStreet", {0.24f, 0.25f, 0.27f, 1.f});
    Box(world, "Street", {0.f, -0.5f, 40.f}, {60.f, 1.f, 100.f}, asphalt);
    for (int i = 0; i < kStreetLength; ++i) {
        float z = 10.f + 10.f * float(i), height = 8.f + 4.f * float(i % 3);
        Box(world, "Building_L" + std::to_string(i), {-12.f, height / 2.f, z}, {8.f, height, 8.f}, building);
        Box(world, "Building_R" + std::to_string(i), {12.f, height / 2.f, z}, {8.f, height, 8.f}, building);
    }
    GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.f, 3.f, -5.f});
    camera.AddComponent<engine::Camera>();
    world.CreateObject("Sun").AddComponent<engine::Light>();
}

/// The falling crate the object-making test copies, and where its copies appear.
InstantiateTest& BuildInstantiateTest(engine::World& world) {
    auto wood = engine::Material::Create("BenchmarkCrate", {0.6f, 0.45f, 0.25f, 1.f});
    GameObject& crate = world.CreateTemplate("BenchmarkCrate", [wood](GameObject& root) {
        root.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube).SetSharedMaterial(wood);
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<engine::Rigidbody>();
    });
    GameObject& host = world.CreateObject("InstantiateTest");
    auto& test = host.AddComponent<InstantiateTest>();
    test.DetectingTime = kInstantiateSeconds;
    test.InstantiateObjectsCount = kCopiesInAll;
    test.MaxObjectOnScene = kCopiesAlive;
    test.Result = kInstantiateStartScore;
    test.InstantiateObjects.emplace_back(crate);
    for (int i = 0; i < 4; ++i) {
        GameObject& point = host.CreateChild("SpawnPoint_" + std::to_string(i));
        point.transform().SetPosition({-3.f + 2.f * float(i), 6.f, 15.f});
        test.InstantiatePoints.emplace_back(point.transform());
    }
    return test;
}

ui::Place Centre(float x, float y, float w, float h) {
    return {{0.5f, 0.5f}, {x, y}, {w, h}};
}

/// Hung from the middle of the top edge, `down` below it.
ui::Place Top(float down, float w, float h) {
    return {{0.5f, 1.f}, {0.f, -down}, {w, h}};
}

/// Darkens an area so white lines read over the light street behind.
GameObject& Backdrop(GameObject& area) {
    auto* image = area.GetComponent<engine::Image>();
    image->color = kPanelColor;
    image->raycastTarget = false;
    return area;
}

/// Fills the progress bar's face as far as the bar's value has come.
class BarFill : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> fill;
    void OnFrame() override {
        engine::Slider* s = slider.Get();
        engine::Image* f = fill.Get();
        if (s && f) f->SetFillAmount(s->normalizedValue());
    }
};

/// The bar the benchmark moves, with its caption above and its percentage on it.
void ProgressDisplay(GameObject& band, PerformanceDetecting& detecting) {
    ui::Label(band, "ProgressCaption", "Progress", Centre(0.f, 60.f, 400.f, 40.f), 28);
    GameObject& bar = ui::Area(band, "ProgressBar", Centre(0.f, 15.f, 560.f, 44.f));
    bar.GetComponent<engine::Image>()->raycastTarget = false;
    GameObject& fillObject = ui::Stretched(bar, "Fill");
    auto& fill = fillObject.AddComponent<engine::Image>();
    fill.color = kFillColor;
    fill.raycastTarget = false;
    fill.SetFillAmount(0.f);
    auto& slider = bar.AddComponent<engine::Slider>();
    auto& filler = bar.AddComponent<BarFill>();
    filler.slider = slider;
    filler.fill = fill;
    detecting.ProgressBar = &slider;
    detecting.ProgressText = &ui::Label(band, "ProgressText", "0%", Centre(0.f, 15.f, 200.f, 44.f), 30);
}

/// The memory the benchmark found, as a captioned line: the value's own text is also what the
/// benchmark reports, so it holds the bare number.
void MemoryLine(GameObject& band, PerformanceDetecting& detecting) {
    ui::Label(band, "RAMCaption", "Memory (MB):", Centre(-90.f, -50.f, 240.f, 40.f), 28);
    detecting.Test = &ui::Label(band, "RAM", "", Centre(110.f, -50.f, 160.f, 40.f), 28);
}

/// A button of the too-slow panel that calls `action` on the benchmark.
void PanelButton(GameObject& panel, const std::string& name, const std::string& text, float x,
                 PerformanceDetecting& detecting, void (PerformanceDetecting::*action)()) {
    ui::ClickButton(panel, name, text, Centre(x, -90.f, 300.f, 90.f))
        .GetComponent<engine::Button>()
        ->onClick.Add(&detecting, action);
}

/// Over the whole screen, shown when the device scored too low.
void TooSlowPanel(GameObject& canvas, PerformanceDetecting& detecting) {
    GameObject& panel = ui::Stretched(canvas, "ResultPanel");
    panel.AddComponent<engine::Image>().color = kPanelColor;
    ui::Label(panel, "Message", kTooSlowText, Centre(0.f, 80.f, 720.f, 160.f), 30);
    PanelButton(panel, "PlayAnyway", "Play anyway", -170.f, detecting, &PerformanceDetecting::PlayAnyway);
    PanelButton(panel, "PlayBonusGame", "Bonus game", 170.f, detecting, &PerformanceDetecting::PlayBonusGame);
    panel.SetActive(false);
    detecting.ResultPanel = &panel;
}

/// What the player reads while the benchmark runs: what is happening, its progress and the
/// memory found, in a band at the foot of the screen; and the too-slow panel. The lines hang from
/// the top and bottom edges, so a short window keeps them apart and on screen.
void BuildInterface(engine::World& world, PerformanceDetecting& detecting) {
    GameObject& canvas = engine::RectTransform::CreateObject(world, "Canvas");
    ui::ScreenCanvas(canvas);
    GameObject& screen = ui::Stretched(canvas, "Screen");
    GameObject& heading = Backdrop(ui::Area(screen, "Heading", Top(10.f, 700.f, 120.f)));
    ui::Label(heading, "Title", "Checking your device", Top(8.f, 680.f, 60.f), 44);
    ui::Label(heading, "Subtitle", "A few seconds to choose the best graphics for it", Top(72.f, 680.f, 40.f),
              26);
    GameObject& band = Backdrop(ui::Area(screen, "Band", {{0.5f, 0.f}, {0.f, 15.f}, {640.f, 180.f}}));
    ProgressDisplay(band, detecting);
    MemoryLine(band, detecting);
    TooSlowPanel(canvas, detecting);
}

Game::UI::LoadSceneController& Loader(engine::World& world, const std::string& name,
                                      Game::Constants::Scenes scene) {
    auto& loader = world.CreateObject(name).AddComponent<Game::UI::LoadSceneController>();
    loader.SceneToLoad = scene;
    return loader;
}

}  // namespace

void PerformanceScene(engine::World& world, engine::Scene&) {
    BuildStreet(world);
    GameObject& fpsHost = world.CreateObject("FpsTest");
    auto& fps = fpsHost.AddComponent<FpsTest>();
    fps.DetectingTime = kFpsSeconds;
    InstantiateTest& instantiate = BuildInstantiateTest(world);
    auto& detecting = world.CreateObject("PerformanceDetecting").AddComponent<PerformanceDetecting>();
    detecting.TestGroups = {{"Render", {engine::Ref<Game::GlobalComponent::PerformanceTest>(fps)}},
                            {"Objects", {engine::Ref<Game::GlobalComponent::PerformanceTest>(instantiate)}}};
    detecting.MainMenuLoader = &Loader(world, "MainMenuLoader", Game::Constants::Scenes::Menu);
    detecting.BonusGameLoader = &Loader(world, "BonusGameLoader", kBonusGameScene);
    BuildInterface(world, detecting);
}

void AddPerformanceCheck(engine::World& world) {
    GameObject& host = world.CreateObject("PerformanceDetectingManager");
    host.AddComponent<Game::UI::LoadSceneController>().SceneToLoad =
        Game::Constants::Scenes::PerformanceDetecting;
    host.AddComponent<Game::GlobalComponent::PerformanceDetectingManager>();
}

}  // namespace content
