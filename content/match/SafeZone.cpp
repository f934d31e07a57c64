#include "content/match/SafeZone.h"

#include <memory>

#include "content/core/UiKit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "match/CircleOfZone.h"
#include "match/DirectionToZone.h"
#include "match/LineToCircle.h"
#include "match/PositionsSlidersManager.h"
#include "match/Zone.h"
#include "player/Player.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Game::GlobalComponent::Zone;

// The city spans about ±208 m: the first circle covers it with some open ground to spare.
constexpr float kStartRadius = 260.f;
// Metres a physics step: 5 m/s, so the first shrink from 260 m takes about half a minute.
constexpr float kShrinkPerStep = 0.1f;
constexpr float kPauseSeconds = 30.f;
// Percent of the hero's health a second outside; a flat amount for the bots.
constexpr float kDamage = 5.f;
// The wall's height as a share of the radius: it stands over the houses at first and shrinks
// with the circle.
constexpr float kWallHeight = 0.3f;
constexpr Color kWallColor{0.25f, 0.55f, 1.f, 0.28f};
constexpr Color kCurrentRingColor{0.35f, 0.7f, 1.f, 0.9f};
constexpr Color kNextRingColor{1.f, 1.f, 1.f, 0.85f};

/// A tube of radius 1 without caps, faced both ways: see-through surfaces are culled on their
/// back, and the wall is seen from inside the circle as well as from outside.
std::shared_ptr<engine::Mesh> WallMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    engine::MeshBuilder builder(*mesh);
    for (float facing : {1.f, -1.f}) {
        builder.AddSurface(96, 1, [facing](float u, float v, Vector3& p, Vector3& n) {
            const float angle = u * 6.2831853f;
            const Vector3 ring{std::cos(angle), 0.f, std::sin(angle)};
            p = ring + Vector3(0.f, v * kWallHeight, 0.f);
            n = ring * facing;
        });
    }
    mesh->RecalculateBounds();
    return mesh;
}

GameObject& ZoneModel(GameObject& zone) {
    GameObject& model = zone.CreateChild("ZoneModel");
    auto& renderer = model.AddComponent<engine::MeshRenderer>(WallMesh());
    renderer.material().color = kWallColor;
    renderer.material().emission = {0.05f, 0.12f, 0.25f, 1.f};
    model.SetActive(false);
    return model;
}

void Ring(GameObject& zone, const std::string& name, bool next, Color color, float width) {
    GameObject& go = zone.CreateChild(name);
    auto& line = go.AddComponent<engine::LineRenderer>();
    line.SetColor(color);
    line.SetWidth(width);
    auto& circle = go.AddComponent<Game::GlobalComponent::CircleOfZone>();
    circle.PointsCount = 128;
    circle.ShowNextZone = next;
}

void Arrow(engine::World& world) {
    GameObject& arrow = world.CreateObject("ZoneArrow");
    GameObject& model = arrow.CreateChild("Arrow");
    auto add = [&model](const char* name, Vector3 at, Vector3 size, float yaw) {
        GameObject& part = model.CreateChild(name);
        part.transform().SetLocalPosition(at);
        part.transform().SetLocalScale(size);
        part.transform().SetLocalEulerAngles({0.f, yaw, 0.f});
        auto& renderer = part.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube);
        renderer.material().color = {0.2f, 1.f, 0.45f, 1.f};
        renderer.material().emission = {0.1f, 0.45f, 0.2f, 1.f};
    };
    add("Shaft", {0.f, 0.f, -0.1f}, {0.12f, 0.12f, 0.6f}, 0.f);
    add("HeadL", {-0.1f, 0.f, 0.22f}, {0.1f, 0.1f, 0.35f}, 35.f);
    add("HeadR", {0.1f, 0.f, 0.22f}, {0.1f, 0.1f, 0.35f}, -35.f);
    model.SetActive(false);
    auto& direction = arrow.AddComponent<Game::GlobalComponent::DirectionToZone>();
    direction.model = model;
    direction.Shift = {0.f, 1.1f, 0.f};
}

/// One mark on the bar: a slider whose knob slides along the bar with its value.
engine::Slider& Mark(GameObject& bar, const std::string& name, Color color, float size) {
    GameObject& go = ui::Stretched(bar, name);
    auto& slider = go.AddComponent<engine::Slider>();
    GameObject& knob = ui::Knob(go, "Knob", size);
    knob.GetComponent<engine::Image>()->color = color;
    engine::Ref<GameObject> mark = knob;
    auto place = [mark](float value) {
        if (GameObject* k = mark.Get()) ui::RectOf(*k).SetAnchors({value, 0.5f}, {value, 0.5f});
    };
    place(0.f);
    slider.onValueChanged.Add(place);
    go.SetActive(false);
    return slider;
}

void SlidersBar(engine::World& world) {
    GameObject* game = world.Find("UI/Canvas/Game");
    if (!game) return;
    GameObject& bar = ui::Area(*game, "ZoneBar", {{0.5f, 1.f}, {0.f, -120.f}, {420.f, 14.f}}, ui::kInvisible);
    auto* track = bar.GetComponent<engine::Image>();
    track->color = {0.f, 0.f, 0.f, 0.f};
    track->raycastTarget = false;
    auto& sliders = bar.AddComponent<Game::GlobalComponent::PositionsSlidersManager>();
    engine::Slider& player = Mark(bar, "PlayerSlider", {1.f, 1.f, 1.f, 1.f}, 18.f);
    // The player's mark carries the track, so the bar is seen only while its marks are.
    auto& line = ui::Stretched(player.gameObject(), "Track").AddComponent<engine::Image>();
    line.color = {0.f, 0.f, 0.f, 0.45f};
    line.raycastTarget = false;
    ui::RectOf(line.gameObject()).SetAsFirstSibling();
    sliders.PlayerSlider = player;
    sliders.CurrentCircleSlider = Mark(bar, "CurrentCircleSlider", kCurrentRingColor, 14.f);
    sliders.NextCircleSlider = Mark(bar, "NextCircleSlider", kNextRingColor, 14.f);
}

}  // namespace

Zone& BuildSafeZone(engine::World& world) {
    GameObject& root = world.CreateObject("Zone");
    GameObject& model = ZoneModel(root);
    Ring(root, "CurrentRing", false, kCurrentRingColor, 1.5f);
    Ring(root, "NextRing", true, kNextRingColor, 1.f);
    auto& zone = root.AddComponent<Zone>();
    zone.StartZoneRadius = kStartRadius;
    zone.StartZoneCenter = {0.f, 0.3f, 0.f};
    zone.ZoneModel = model;
    zone.DefaultPauseTime = kPauseSeconds;
    zone.ZoneDamageValue = kDamage;
    zone.speedOfZoneReduction = kShrinkPerStep;
    if (GameObject* hero = world.FindWithTag("Player"))
        zone.Player = hero->GetComponent<Game::Character::Player>();
    GameObject& toNext = root.CreateChild("LineToCircle");
    auto& line = toNext.AddComponent<engine::LineRenderer>();
    line.SetColor(kNextRingColor);
    line.SetWidth(0.25f);
    toNext.AddComponent<Game::GlobalComponent::LineToCircle>();
    Arrow(world);
    SlidersBar(world);
    return zone;
}

}  // namespace content
