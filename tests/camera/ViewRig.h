#pragma once
// A small world for the camera's collision, fading and effects tests: the camera root with the
// camera, a camera manager on the rig, physics boxes, and the collision object with its table.
#include <gtest/gtest.h>

#include <string>

#include "camera/CameraCollision.h"
#include "camera/CameraManager.h"
#include "camera/config/CollisionConfig.h"
#include "camera/modes/CameraMode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace view_test {

using namespace engine;
using Game::Character::CameraCollision;
using Game::Character::CameraManager;
namespace Modes = Game::Character::Modes;
namespace Config = Game::Character::Config;

/// A camera mode that only reports its type.
class TypedMode : public Modes::CameraMode {
  public:
    Modes::Type type = Modes::Type::ThirdPerson;
    Modes::Type Type() const override { return type; }
    void GameUpdate() override {}
};

/// The camera root "GameCamera" with the camera and a dormant camera manager on the rig.
struct CameraRoot {
    testing_support::TestWorld world;
    GameObject& root = world.CreateObject("GameCamera");
    Camera& camera = root.CreateChild("MainCamera").AddComponent<Camera>();
    GameObject& rig = root.CreateChild("Rig");
    CameraManager& manager = MakeManager();

    /// A mode of `type` on a new child of the rig, made the manager's current mode.
    TypedMode& ActivateMode(Modes::Type type, const std::string& name) {
        TypedMode& mode = rig.CreateChild(name).AddComponent<TypedMode>();
        mode.type = type;
        manager.SetMode(&mode, false);
        return mode;
    }
    /// A static box of `size` centred at `at`.
    BoxCollider& Box(const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(at);
        BoxCollider& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        Physics::SyncTransforms();
        return box;
    }
    /// A mesh renderer on `go` drawn with `material`.
    static MeshRenderer& Draw(GameObject& go, std::shared_ptr<Material> material) {
        MeshRenderer& renderer = go.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

  private:
    CameraManager& MakeManager() {
        CameraManager& made = rig.CreateChild("CameraManager").AddComponent<CameraManager>();
        made.ViewCamera = &camera;
        return made;
    }
};

/// CameraRoot with the collision object: its table first, then CameraCollision.
struct CollisionRoot : CameraRoot {
    GameObject& host = world.CreateObject("CameraCollision");
    Config::CollisionConfig& table = host.AddComponent<Config::CollisionConfig>();
    CameraCollision& collision = host.AddComponent<CameraCollision>();

    /// Sets the range `key` of "Default" and runs a frame so the current values take it.
    void SetRange(const std::string& key, float value) {
        table.SetFloat("Default", key, value);
        world.Step();
    }
    /// Selects the probe by name.
    void SetAlgorithm(const std::string& name) {
        table.SetSelection("Default", "CollisionAlgorithm", name);
        world.Step();
    }
};

/// Restores the process-wide physics settings around a test.
class PhysicsSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        Layers::ResetCollisionMatrix();
        Physics::SetQueriesHitTriggers(true);
    }
    void TearDown() override { SetUp(); }
};

}  // namespace view_test
