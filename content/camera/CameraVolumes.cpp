#include "content/camera/CameraVolumes.h"

#include "camera/CameraEvent.h"
#include "camera/CameraTrigger.h"
#include "camera/UnderwaterEffect.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/World.h"
#include "player/Player.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CameraEvent;

/// Blue-green water: near things stay visible, the far shore is gone.
constexpr engine::Color kUnderwaterColor{0.08f, 0.33f, 0.34f, 1.f};
constexpr float kUnderwaterFogEnd = 18.f;
/// The park's camera volume reaches this high over the lawn (above the tree crowns), metres.
constexpr float kParkVolumeHeight = 9.f;
/// Third-person camera distance among the park's trees, metres, eased in and out over
/// kParkEaseTime seconds.
constexpr float kParkCameraDistance = 2.2f;
constexpr float kParkEaseTime = 0.8f;

void AddUnderwater(GameObject& root) {
    auto& underwater = root.CreateChild("Underwater").AddComponent<Game::Character::UnderwaterEffect>();
    underwater.FogColor = kUnderwaterColor;
    underwater.FogStartDistance = kUnderwaterFogEnd;
}

/// A trigger box on the layer no query sees, so shots, the camera's collision rays and the
/// ground sensors pass through it.
CameraEvent& AddVolume(GameObject& root, const char* name, const Vector3& center, const Vector3& size) {
    GameObject& volume = root.CreateChild(name);
    volume.SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    volume.transform().SetPosition(center);
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    return volume.AddComponent<CameraEvent>();
}

void AddParkCamera(engine::World& world, GameObject& root) {
    // The lawn is a unit box scaled to the park's footprint.
    GameObject* lawn = world.Find("City/Park");
    if (!lawn) return engine::Log::Error("BuildCameraVolumes: the city has no park");
    Vector3 footprint = lawn->transform().localScale();
    Vector3 center = lawn->transform().position() + Vector3(0.f, kParkVolumeHeight / 2.f, 0.f);
    CameraEvent& park = AddVolume(root, "ParkCamera", center, {footprint.x, kParkVolumeHeight, footprint.z});
    park.Type = Game::Character::EventType::ConfigParam;
    park.StringParam0 = "Distance";
    park.ConfigParamValueType = Game::Character::Config::ConfigValue::Range;
    park.ConfigParamFloat = kParkCameraDistance;
    park.SmoothFloatParams = true;
    park.SmoothTimeout = kParkEaseTime;
    park.RestoreOnExit = true;
}

void MarkHero(engine::World& world) {
    GameObject* hero = world.FindWithTag("Player");
    auto* player = hero ? hero->GetComponent<Game::Character::Player>() : nullptr;
    engine::Collider* capsule = player ? player->collider.Get() : nullptr;
    if (!capsule) return engine::Log::Error("BuildCameraVolumes: no hero capsule to fire the camera volumes");
    if (!capsule->gameObject().GetComponent<Game::Character::CameraTrigger>())
        capsule->gameObject().AddComponent<Game::Character::CameraTrigger>();
}

}  // namespace

void BuildCameraVolumes(engine::World& world) {
    GameObject& root = world.CreateObject("CameraVolumes");
    AddUnderwater(root);
    AddParkCamera(world, root);
    MarkHero(world);
}

}  // namespace content
