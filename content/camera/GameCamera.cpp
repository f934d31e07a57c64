/*
 * Assembles the camera rig under one "GameCamera" object: input, view camera, manager, collision
 * and one child per camera mode. The manager's fields are filled in last, once the camera and the
 * starting mode they point to exist. The manager is set to wait for an outer trigger whichever
 * start is asked for; CameraStart decides only whether a small component added here gives that
 * trigger in its OnStart or other code has to. The followed target is looked up once, during the
 * build.
 */
#include "content/camera/GameCamera.h"

#include "camera/CameraCollision.h"
#include "camera/CameraManager.h"
#include "camera/config/CarConfig.h"
#include "camera/config/CollisionConfig.h"
#include "camera/config/DeadConfig.h"
#include "camera/config/DebugConfig.h"
#include "camera/config/EmptyConfig.h"
#include "camera/config/FPSConfig.h"
#include "camera/config/FlyConfig.h"
#include "camera/config/LookAtConfig.h"
#include "camera/config/OrbitConfig.h"
#include "camera/config/RPGConfig.h"
#include "camera/config/RTSConfig.h"
#include "camera/config/ThirdPersonConfig.h"
#include "camera/config/ThirdPersonConfigBIG.h"
#include "camera/modes/DeadCameraMode.h"
#include "camera/modes/DebugCameraMode.h"
#include "camera/modes/EmptyCameraMode.h"
#include "camera/modes/FPSCameraMode.h"
#include "camera/modes/FlyCameraMode.h"
#include "camera/modes/LookAtCameraMode.h"
#include "camera/modes/OrbitCameraMode.h"
#include "camera/modes/RPGCameraMode.h"
#include "camera/modes/RTSCameraMode.h"
#include "camera/modes/ShopCameraMode.h"
#include "camera/modes/ThirdPersonCameraMode.h"
#include "camera/modes/ThirdPersonCameraModeBIG.h"
#include "camera/modes/VehicleCameraMode.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "input/InputManager.h"
#include "input/ThirdPersonInput.h"

namespace content {
namespace {

using Game::Character::CameraManager;

/// Starts the camera with the scene where no match's air drop starts it.
class CameraStartPass : public engine::Component {
  public:
    // Asks for the manager without requiring one: if no instance exists when the scene starts,
    // nothing is triggered.
    void OnStart() override {
        if (CameraManager* manager = CameraManager::TryInstance()) manager->OuterTrigger();
    }
};

// Puts a mode and its parameter table on one child of the rig. The table is added first, so it is
// already on the object when the mode component arrives.
template <class Mode, class Table>
Mode& AddMode(engine::GameObject& rig, const char* name) {
    engine::GameObject& host = rig.CreateChild(name);
    host.AddComponent<Table>();
    return host.AddComponent<Mode>();
}

engine::Transform& FollowedTarget(engine::World& world) {
    if (engine::GameObject* player = world.FindWithTag("Player")) return player->transform();
    engine::GameObject& standIn = world.CreateObject("Player");
    standIn.SetTag("Player");
    return standIn.transform();
}

}  // namespace

void BuildGameCamera(engine::World& world, CameraStart start) {
    engine::GameObject& root = world.CreateObject("GameCamera");
    engine::GameObject& input = root.CreateChild("CameraInput");
    input.AddComponent<Game::Character::ThirdPersonInput>();
    input.AddComponent<Game::Character::InputManager>();

    engine::GameObject& view = root.CreateChild("MainCamera");
    view.SetTag("MainCamera");
    engine::Camera& camera = view.AddComponent<engine::Camera>();
    // The view's pose until something moves it: 3 up and 6 back from the origin.
    view.transform().SetPosition({0.f, 3.f, -6.f});

    // The manager and its modes are siblings under one rig object.
    engine::GameObject& rig = root.CreateChild("CameraRig");
    auto& manager = rig.CreateChild("CameraManager").AddComponent<CameraManager>();
    engine::GameObject& collision = rig.CreateChild("CameraCollision");
    collision.AddComponent<Game::Character::Config::CollisionConfig>();
    collision.AddComponent<Game::Character::CameraCollision>();

    namespace Modes = Game::Character::Modes;
    namespace Config = Game::Character::Config;
    // The only mode whose reference is kept, because the manager needs it below as the mode to
    // start in.
    auto& thirdPerson = AddMode<Modes::ThirdPersonCameraMode, Config::ThirdPersonConfig>(rig, "ThirdPerson");
    AddMode<Modes::ThirdPersonCameraModeBIG, Config::ThirdPersonConfigBIG>(rig, "ThirdPersonBig");
    AddMode<Game::GlobalComponent::VehicleCameraMode, Config::CarConfig>(rig, "Vehicle");
    AddMode<Game::GlobalComponent::FlyCameraMode, Config::FlyConfig>(rig, "Fly");
    AddMode<Modes::DeadCameraMode, Config::DeadConfig>(rig, "Dead");
    // The shop eases toward its item without a parameter table.
    rig.CreateChild("Shop").AddComponent<Modes::ShopCameraMode>();
    AddMode<Modes::FPSCameraMode, Config::FPSConfig>(rig, "FPS");
    AddMode<Modes::DebugCameraMode, Config::DebugConfig>(rig, "Debug");
    AddMode<Modes::EmptyCameraMode, Config::EmptyConfig>(rig, "Empty");
    // The camera kit's modes: no game code selects them, a test or demo scene may.
    AddMode<Modes::LookAtCameraMode, Config::LookAtConfig>(rig, "LookAt");
    AddMode<Modes::OrbitCameraMode, Config::OrbitConfig>(rig, "Orbit");
    AddMode<Modes::RPGCameraMode, Config::RPGConfig>(rig, "RPG");
    AddMode<Modes::RTSCameraMode, Config::RTSConfig>(rig, "RTS");

    manager.ViewCamera = &camera;
    manager.ActivateModeOnStart = &thirdPerson;
    manager.CameraTarget = &FollowedTarget(world);
    // Set for both kinds of start, so that the one path into the running state is OuterTrigger.
    manager.OuterAwakeTrigger = true;
    // With OnOuterTrigger no pass is added, and the camera waits until other code calls the
    // manager.
    if (start == CameraStart::WithScene) root.AddComponent<CameraStartPass>();
}

}  // namespace content
