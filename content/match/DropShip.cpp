#include "content/match/DropShip.h"

#include <string>

#include "camera/modes/ThirdPersonCameraMode.h"
#include "content/core/SceneSounds.h"
#include "content/core/SoundClips.h"
#include "content/core/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "match/DropShip.h"
#include "match/PlaneBlades.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using Game::GlobalComponent::DropShip;

// Over the tallest building (60 m) with room to fall under the canopy.
constexpr float kAltitude = 120.f;
constexpr float kSpeed = 30.f;
constexpr Color kHull{0.55f, 0.58f, 0.62f, 1.f};
constexpr Color kDark{0.15f, 0.16f, 0.18f, 1.f};
// The canopy's panels, alternating; kept apart from the hero's orange jacket.
constexpr Color kCanopyRed{0.9f, 0.1f, 0.12f, 1.f};
constexpr Color kCanopyYellow{1.f, 0.85f, 0.1f, 1.f};

GameObject& Part(GameObject& parent, const std::string& name, PrimitiveType shape, Vector3 at, Vector3 size,
                 Color color, Vector3 euler = Vector3(0.f)) {
    GameObject& go = parent.CreateChild(name);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(size);
    go.AddComponent<engine::MeshRenderer>(shape).material().color = color;
    return go;
}

GameObject& Propeller(GameObject& plane, const std::string& name, float x) {
    GameObject& hub = plane.CreateChild(name);
    hub.transform().SetLocalPosition({x, -0.2f, 3.4f});
    Part(hub, "Spinner", PrimitiveType::Sphere, {0.f, 0.f, 0.3f}, {0.6f, 0.6f, 0.8f}, kDark);
    // The blades turn in the hub's own frame: about its x axis, which runs along the course.
    hub.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    Part(hub, "BladeA", PrimitiveType::Cube, {0.f, 0.f, 0.f}, {0.15f, 3.2f, 0.35f}, kDark);
    Part(hub, "BladeB", PrimitiveType::Cube, {0.f, 0.f, 0.f}, {0.15f, 0.35f, 3.2f}, kDark);
    return hub;
}

GameObject& Aircraft(GameObject& ship) {
    GameObject& plane = ship.CreateChild("Plane");
    Part(plane, "Fuselage", PrimitiveType::Capsule, {0.f, 0.f, 0.f}, {2.4f, 8.f, 2.4f}, kHull,
         {90.f, 0.f, 0.f});
    Part(plane, "Wings", PrimitiveType::Cube, {0.f, 0.3f, 1.f}, {22.f, 0.3f, 3.f}, kHull);
    Part(plane, "Fin", PrimitiveType::Cube, {0.f, 1.8f, -7.f}, {0.3f, 3.f, 2.f}, kHull);
    Part(plane, "Tailplane", PrimitiveType::Cube, {0.f, 0.6f, -7.2f}, {7.f, 0.25f, 1.6f}, kHull);
    auto& blades = plane.AddComponent<Game::GlobalComponent::PlaneBlades>();
    for (float x : {-5.f, 5.f}) {
        GameObject& hub = Propeller(plane, x < 0.f ? "PropellerL" : "PropellerR", x);
        blades.Blades.emplace_back(hub);
    }
    blades.BladesRotateSpeed = 40.f;
    // Fades with distance as a gunshot does, so the two keep their balance at any range.
    auto& engineSound = AddInGameSource(plane, kGunshotFullWithin, 900.f);
    engineSound.clip = AircraftEngineClip();
    engineSound.loop = true;
    plane.SetActive(false);
    return plane;
}

/// The open canopy over the hero: a row of panels bent into an arc, with lines down to his
/// shoulders.
GameObject& Parachute(GameObject& hero) {
    GameObject& chute = hero.CreateChild("Parachute");
    constexpr int kPanels = 7;
    constexpr float kTop = 5.f;
    for (int i = 0; i < kPanels; ++i) {
        const float s = float(i - kPanels / 2) / float(kPanels / 2);  // -1 .. 1 across the canopy
        Part(chute, "Panel" + std::to_string(i), PrimitiveType::Cube, {s * 2.4f, kTop - s * s * 0.8f, 0.f},
             {0.75f, 0.12f, 2.2f}, i % 2 ? kCanopyYellow : kCanopyRed, {0.f, 0.f, -s * 28.f});
    }
    for (float side : {-1.f, 1.f}) {
        GameObject& cords = chute.CreateChild(side < 0.f ? "LinesL" : "LinesR");
        auto& line = cords.AddComponent<engine::LineRenderer>();
        line.useWorldSpace = false;
        line.SetWidth(0.03f);
        line.SetColor({0.9f, 0.9f, 0.9f, 1.f});
        const Vector3 shoulder{side * 0.2f, 1.45f, 0.f};
        line.SetPositions({{side * 2.4f, kTop - 0.9f, 1.f},
                           shoulder,
                           {side * 2.4f, kTop - 0.9f, -1.f},
                           shoulder,
                           {side * 1.2f, kTop - 0.2f, 0.f}});
    }
    chute.SetActive(false);
    return chute;
}

/// The hero's ability buttons: he shows and hides them himself by his state and stamina.
bool HeroDrivesIt(const std::string& name) {
    return name == "FlyButton" || name == "ShootRopeButton" || name == "SprintButton" ||
           name == "SuperKickButton";
}

/// What the flight and the fall take away from a hero sub-panel: all but the sticks and the look
/// pad, which stay so that the player looks around from the aircraft and steers under the canopy.
void ReduceHeroPanel(GameObject& panel, DropShip& ship) {
    for (engine::Transform* child : panel.transform().children()) {
        GameObject& part = child->gameObject();
        const std::string& name = part.name();
        if (name == "MoveJoystick" || name == "LookPad") continue;
        if (!HeroDrivesIt(name)) {
            ship.UIElementsForDisable.emplace_back(part);
            continue;
        }
        auto& group = part.AddComponent<engine::CanvasGroup>();
        group.alpha = 0.f;
        group.interactable = false;
        group.blocksRaycasts = false;
        group.SetEnabled(false);
        ship.UIGroupsForDisable.emplace_back(group);
    }
}

/// The HUD: the jump button shown in flight, the move stick, and what the flight hides.
void Hud(engine::World& world, DropShip& ship) {
    ship.MoveJoystick = world.Find("UI/Canvas/Game/Controls/Character/OnFoot/MoveJoystick");
    // The airborne sub-panel starts hidden, so it is found below the root rather than by path.
    GameObject* ui = world.Find("UI");
    engine::Transform* hero = ui ? ui->transform().Find("Canvas/Game/Controls/Character") : nullptr;
    for (const char* name : {"OnFoot", "Flying"})
        if (engine::Transform* panel = hero ? hero->Find(name) : nullptr)
            ReduceHeroPanel(panel->gameObject(), ship);
    GameObject* game = world.Find("UI/Canvas/Game");
    if (!game) return;
    GameObject& jump =
        ui::ClickButton(*game, "ParachuteButton", "Jump", {{1.f, 0.f}, {-60.f, 60.f}, {180.f, 180.f}});
    engine::Ref<DropShip> target = ship;
    jump.GetComponent<engine::Button>()->onClick.Add([target] {
        if (DropShip* s = target.Get()) s->Drop();
    });
    jump.SetActive(false);
    ship.ParachuteButton = jump;
}

}  // namespace

DropShip& BuildDropShip(engine::World& world) {
    GameObject& root = world.CreateObject("DropShip");
    root.transform().SetPosition({0.f, kAltitude, 0.f});
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetDrag(0.f);
    body.SetAngularDrag(0.f);
    body.SetConstraints(engine::kFreezeRotation);
    GameObject& plane = Aircraft(root);
    GameObject& hold = root.CreateChild("CargoHold");
    hold.transform().SetLocalPosition({0.f, 0.f, 0.f});
    GameObject& dropPoint = root.CreateChild("DropPoint");
    dropPoint.transform().SetLocalPosition({0.f, -4.f, -3.f});
    auto& ship = root.AddComponent<DropShip>();
    ship.FlightAltitude = kAltitude;
    ship.FlightVelocity = kSpeed;
    ship.Plane = plane;
    ship.CargoHold = hold;
    ship.DropPoint = dropPoint;
    if (GameObject* hero = world.FindWithTag("Player")) ship.Parachute = Parachute(*hero);
    if (GameObject* mode = world.Find("GameCamera/CameraRig/ThirdPerson"))
        ship.ThirdPersonCameraMode = mode->GetComponent<Game::Character::Modes::ThirdPersonCameraMode>();
    Hud(world, ship);
    return ship;
}

}  // namespace content
