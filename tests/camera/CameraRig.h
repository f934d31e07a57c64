#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "camera/CameraManager.h"
#include "camera/config/CarConfig.h"
#include "camera/config/EmptyConfig.h"
#include "camera/config/FlyConfig.h"
#include "camera/config/ThirdPersonConfig.h"
#include "camera/modes/CameraMode.h"
#include "camera/modes/FlyCameraMode.h"
#include "camera/modes/ThirdPersonCameraMode.h"
#include "camera/modes/VehicleCameraMode.h"
#include "camera/utils/Math.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "input/GameInput.h"
#include "input/InputManager.h"
#include "support/TestWorld.h"

namespace camera_test {

using Game::Character::CameraManager;
using Game::Character::InputManager;
using Game::Character::InputType;
using Game::Character::Modes::CameraMode;
namespace Modes = Game::Character::Modes;
namespace Config = Game::Character::Config;

/// Counts the input manager's per-frame fills and writes a log line for each.
class CountingInput : public Game::Character::GameInput {
  public:
    std::vector<std::string>* log = nullptr;
    int polls = 0;
    Game::Character::InputPreset PresetType() const override {
        return Game::Character::InputPreset::ThirdPerson;
    }
    void UpdateInput(Game::Character::InputArray&) override {
        ++polls;
        if (log) log->push_back("poll");
    }
};

/// A mode that logs the manager's calls and, in its placement step, puts the camera at a fixed
/// pose (`pose` position, looking along `look`, field of view `fov`).
class ProbeMode : public CameraMode {
  public:
    Modes::Type type = Modes::Type::None;
    std::vector<std::string>* log = nullptr;
    engine::Vector3 pose{0.f};
    engine::Vector3 look{0.f, 0.f, 1.f};
    float fov = 60.f;

    Modes::Type Type() const override { return type; }
    void Init() override {
        CameraMode::Init();
        config = GetComponent<Config::Config>();
        Log("Init");
    }
    void OnActivate() override { Log("OnActivate"); }
    void OnDeactivate() override { Log("OnDeactivate"); }
    void Reset() override { Log("Reset"); }
    void GameUpdate() override {
        CameraMode::GameUpdate();
        Log("GameUpdate");
    }
    void FixedStepUpdate() override { Log("FixedStepUpdate"); }
    void PostUpdate() override {
        Log("PostUpdate");
        engine::Transform& view = ViewCamera->transform();
        view.SetPositionAndRotation(pose, engine::LookRotation(look));
        ViewCamera->fieldOfView = fov;
    }
    void SetConfig(Config::Config* table) { config = table; }

  private:
    void Log(const char* what) {
        if (log) log->push_back(gameObject().name() + "." + what);
    }
};

/// A camera rig as the game builds it: "GameCamera" with the camera and the input host, a rig
/// parent holding the manager and one child per mode, and a target "Player".
struct CameraRig {
    testing_support::TestWorld world;
    engine::VirtualInput virtuals;
    engine::GameObject& root = world.CreateObject("GameCamera");
    engine::Camera& camera = AddCamera();
    InputManager& input = AddInput();
    engine::GameObject& rig = root.CreateChild("Rig");
    CameraManager& manager = rig.CreateChild("CameraManager").AddComponent<CameraManager>();
    engine::GameObject& player = world.CreateObject("Player");
    std::vector<std::string> log;

    CameraRig() {
        player.SetTag("Player");
        manager.ViewCamera = &camera;
        manager.CameraTarget = &player.transform();
        manager.OuterAwakeTrigger = true;
        camera.transform().SetPosition({0.f, 2.f, -6.f});
    }

    /// A mode of class M with its table T on a new child `name` of the rig parent.
    template <class M, class T>
    M& AddMode(const std::string& name) {
        engine::GameObject& host = rig.CreateChild(name);
        host.AddComponent<T>();
        return host.AddComponent<M>();
    }
    ProbeMode& AddProbe(const std::string& name, Modes::Type type) {
        ProbeMode& probe = AddMode<ProbeMode, Config::EmptyConfig>(name);
        probe.type = type;
        probe.log = &log;
        return probe;
    }
    /// Starts the manager with `mode` as its default and runs one frame.
    void Start(CameraMode& mode, float frame = 0.02f) {
        manager.ActivateModeOnStart = &mode;
        manager.OuterTrigger();
        world.Step(1, frame);
    }

    /// Writes a slot as the game's preset would (Valid, with a value).
    template <class V>
    void SetSlot(InputType type, V value) {
        Game::Character::Input& slot = input.GetInput(type);
        slot.Valid = true;
        slot.Value = value;
    }
    void ClearSlot(InputType type) { input.GetInput(type).Valid = false; }

    /// Yaw and pitch of the camera's forward direction, radians (pitch positive upward).
    engine::Vector2 CameraAngles() const {
        float yaw = 0.f, pitch = 0.f;
        Game::Character::Utils::Math::ToSpherical(camera.transform().forward(), yaw, pitch);
        return {yaw, pitch};
    }

  private:
    engine::Camera& AddCamera() {
        engine::GameObject& host = root.CreateChild("MainCamera");
        host.SetTag("MainCamera");
        return host.AddComponent<engine::Camera>();
    }
    InputManager& AddInput() {
        engine::GameObject& host = root.CreateChild("CameraInput");
        return host.AddComponent<InputManager>();
    }
};

/// Sets the range `key` of the set `mode` of `table` and lets the table take it.
inline void SetRange(Config::Config& table, const std::string& key, float value,
                     const std::string& mode = "Default") {
    table.SetFloat(mode, key, value);
}

}  // namespace camera_test
