/*
 * Builds a benchmark scene in code: a street of boxes to draw, a crate template with spawn points
 * to copy it at, and a canvas for progress and the result. PerformanceScene makes the two test
 * components first, then the component that receives both through TestGroups, and the interface
 * last, because BuildInterface writes its widgets into that component's fields and binds its
 * buttons to it. The parts are joined by references and pointers to objects of the same world.
 * AddPerformanceCheck stands apart: it puts into another scene a host whose loader is aimed at the
 * benchmark.
 */
#include "content/PerformanceScene.h"

#include <memory>
#include <string>

#include "content/UiKit.h"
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

// `at` is the centre of the box, so one that stands on the ground needs a y of half its height.
// The material is shared rather than copied, so a change to it shows on each box that uses it.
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
    // A centre at y -0.5 and a thickness of 1 put the top at y = 0, where the buildings stand.
    // Along z the slab runs from -10 to 90, past the last building, which ends at 84.
    Box(world, "Street", {0.f, -0.5f, 40.f}, {60.f, 1.f, 100.f}, asphalt);
    for (int i = 0; i < kStreetLength; ++i) {
        // Heights repeat 8, 12, 16 as i goes 0, 1, 2 and start again at 3. A step of 10 with
        // buildings 8 deep leaves gaps of 2 between neighbours.
        float z = 10.f + 10.f * float(i), height = 8.f + 4.f * float(i % 3);
        // Half the height as y keeps the base on the ground: for i = 1 the height is 12 and the
        // centre 6. With x at 12 either side and a width of 8, the inner faces stand at -8 and 8.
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
    // The lambda captures the material pointer by value, so it keeps its own share of the material
    // and doesn't depend on this function's local variable.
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
    // The entry refers to the template, not to a crate placed in the scene; the street starts
    // without crates.
    test.InstantiateObjects.emplace_back(crate);
    for (int i = 0; i < 4; ++i) {
        GameObject& point = host.CreateChild("SpawnPoint_" + std::to_string(i));
        // The points lie at x = -3, -1, 1 and 3, well inside the building faces at -8 and 8. They
        // are 6 units up, so a copy has room to fall, and 20 units ahead of the camera's z of -5.
        point.transform().SetPosition({-3.f + 2.f * float(i), 6.f, 15.f});
        test.InstantiatePoints.emplace_back(point.transform());
    }
    return test;
}

/// A line of text centred `y` canvas units above the screen's middle.
engine::Text& Label(GameObject& canvas, const std::string& name, const std::string& text, float y = 0.f) {
    // The anchor is the middle of the parent, so the same call serves the canvas and the panel
    // inside it.
    return ui::Label(canvas, name, text, {{0.5f, 0.5f}, {0.f, y}, {900.f, 50.f}}, 26);
}

/// A button of the too-slow panel, `x` canvas units right of the middle, that calls `action` on
/// the benchmark.
void PanelButton(GameObject& panel, const std::string& name, const std::string& text, float x,
                 PerformanceDetecting& detecting, void (PerformanceDetecting::*action)()) {
    // The buttons are 280 wide, so offsets of -160 and 160 make them span -300 to -20 and 20 to
    // 300, with 40 units between them. A wider button needs larger offsets.
    GameObject& go = ui::ClickButton(panel, name, text, {{0.5f, 0.5f}, {x, -200.f}, {280.f, 80.f}});
    // The handler is bound to the address of `detecting`, so that component has to live as long as
    // the button can be clicked.
    go.GetComponent<engine::Button>()->onClick.Add(&detecting, action);
}

/// The progress display, the memory line and the too-slow panel with its two buttons.
void BuildInterface(engine::World& world, PerformanceDetecting& detecting) {
    GameObject& canvas = engine::RectTransform::CreateObject(world, "Canvas");
    ui::ScreenCanvas(canvas);
    GameObject& bar = engine::RectTransform::CreateChild(canvas, "ProgressBar");
    detecting.ProgressBar = &bar.AddComponent<engine::Slider>();
    detecting.ProgressText = &Label(canvas, "ProgressText", "0%", 60.f);
    detecting.Test = &Label(canvas, "RAM", "", 0.f);
    GameObject& panel = ui::Stretched(canvas, "ResultPanel");
    Label(panel, "Message", "", -100.f);
    PanelButton(panel, "PlayAnyway", "Play anyway", -160.f, detecting, &PerformanceDetecting::PlayAnyway);
    PanelButton(panel, "PlayBonusGame", "Bonus game", 160.f, detecting, &PerformanceDetecting::PlayBonusGame);
    // The panel is hidden once its children and handlers are in place. The pointer stored next is
    // what lets the benchmark component reach it while it is inactive.
    panel.SetActive(false);
    detecting.ResultPanel = &panel;
}

// Sets the target scene and returns the loader; nothing here starts the load. Each loader gets its
// own object because SceneToLoad holds a single target.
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
    // Both tests are wrapped as references to their base type, which lets one list hold different
    // kinds of test. Each group here has a single test, with the drawing one listed first.
    detecting.TestGroups = {{"Render", {engine::Ref<Game::GlobalComponent::PerformanceTest>(fps)}},
                            {"Objects", {engine::Ref<Game::GlobalComponent::PerformanceTest>(instantiate)}}};
    detecting.MainMenuLoader = &Loader(world, "MainMenuLoader", Game::Constants::Scenes::Menu);
    detecting.BonusGameLoader = &Loader(world, "BonusGameLoader", kBonusGameScene);
    BuildInterface(world, detecting);
}

void AddPerformanceCheck(engine::World& world) {
    GameObject& host = world.CreateObject("PerformanceDetectingManager");
    // The loader is added and given its target before the manager joins the same object, so it is
    // complete by the time the manager exists.
    host.AddComponent<Game::UI::LoadSceneController>().SceneToLoad =
        Game::Constants::Scenes::PerformanceDetecting;
    host.AddComponent<Game::GlobalComponent::PerformanceDetectingManager>();
}

}  // namespace content
