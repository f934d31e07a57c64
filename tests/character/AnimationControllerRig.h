#pragma once
// A hero body for the locomotion driver's tests: a capsule rigid body on a box floor with a
// surface sensor child, a real animator playing a small controller that carries every parameter
// the driver writes, and a pilot that calls Move once per physics step, as the player does.
#include <functional>
#include <memory>
#include <vector>

#include "character/AnimationController.h"
#include "character/AttackState.h"
#include "character/SurfaceSensor.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "player/Player.h"
#include "support/HeroController.h"
#include "support/TestWorld.h"

namespace locomotion_test {

using engine::Vector3;
using Game::Character::AttackState;
using Game::Character::Player;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::AnimState;

/// Metres per second of the "Grounded" state's root motion at "Forward" 1.
constexpr float kRootSpeed = 3.f;
/// Layers: the body, the floor, and obstacles that count as ground for the snap test.
constexpr int kBodyLayer = 8;
constexpr int kFloorLayer = 0;
constexpr int kObstacleLayer = 10;
constexpr float kStep = 0.02f;

/// The animation data the hero's body expects, reduced to what the driver needs: "Grounded" (a
/// blend tree on "Forward" whose root motion and playback scale with it), "Airborne" while not
/// "OnGround", "InVehicle" (no clip) after "GetIn", and a second layer with an IK pass that keeps
/// playing whatever the body does.
inline engine::ControllerPtr HeroController() {
    engine::ControllerPtr c = testing_support::HeroParameters("TestHero");
    engine::AnimatorLayer& base = testing_support::AddWalkLayer(*c, kRootSpeed);
    base.FindState("Grounded")
        ->AddTransition("InVehicle")
        .When(engine::AnimatorConditionMode::If, "GetIn")
        .Duration(0.f);
    engine::AnimatorState& seated = base.AddState("InVehicle");
    seated.AddEvent(0.1f, "StartTweak");
    seated.AddTransition("Grounded").When(engine::AnimatorConditionMode::If, "GetOut").Duration(0.f);

    engine::AnimatorLayer& look = c->AddLayer("Look");
    look.ikPass = true;
    look.AddState("Breathe").length = 2.f;
    return c;
}

/// Calls Move once per physics step after the driver's own step, as the player does.
class Pilot : public engine::Component {
  public:
    static constexpr int ExecutionOrder = 10;

    engine::Ref<AnimationController> driver;
    AnimationController::Input input;
    AttackState attack;
    bool withAttack = true;
    bool flying = true;
    /// Runs before each Move (to perturb the body or the animator).
    std::function<void()> before;
    /// The rigid body's velocity as each Move found it, and as Move left it.
    std::vector<Vector3> seen;
    Vector3 afterMove{0.f};

    void OnPhysicsStep() override {
        AnimationController* d = driver.Get();
        if (!flying || !d) return;
        if (before) before();
        auto* body = GetComponent<engine::Rigidbody>();
        seen.push_back(body->velocity());
        AnimationController::Input record = input;
        record.AttackState = withAttack ? &attack : nullptr;
        d->Move(record);
        afterMove = body->velocity();
    }
};

struct RigOptions {
    bool player = false;
    bool animator = true;
    /// The controller comes on the model's own animator, a child of the body.
    bool animatorOnModel = false;
    /// "spine" and "head" bones for the look.
    bool bones = false;
    bool capsule = true;
    /// Feet height at the start.
    float height = 0.f;
    /// How far below the feet the surface sensor finds ground.
    float sensorReach = 0.05f;
};

/// The body, its floor and its parts.
struct HeroRig {
    explicit HeroRig(testing_support::TestWorld& w, RigOptions options = {}) : world(w) {
        floor = &world.CreateObject("Floor");
        floor->SetLayer(kFloorLayer);
        floor->transform().SetPosition({0.f, -0.5f, 0.f});
        floor->AddComponent<engine::BoxCollider>().SetSize({60.f, 1.f, 60.f});

        root = &world.CreateObject("Hero");
        root->SetLayer(kBodyLayer);
        root->transform().SetPosition({0.f, options.height, 0.f});
        if (options.player) {
            // The driver only reads the player's fields; the pilot stands in for its step.
            player = &root->AddComponent<Player>();
            player->SetEnabled(false);
        }
        body = &root->AddComponent<engine::Rigidbody>();
        body->SetMass(70.f);
        body->SetConstraints(engine::kFreezeRotation);
        if (options.capsule) {
            auto& capsule = root->AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.8f);
        } else {
            root->AddComponent<engine::BoxCollider>().SetSize({0.6f, 1.8f, 0.6f});
        }
        if (options.bones) {
            engine::Transform& spine = world.CreateObject("spine", &root->transform()).transform();
            spine.SetLocalPosition({0.f, 1.f, 0.f});
            head = &world.CreateObject("head", &spine).transform();
            head->SetLocalPosition({0.f, 0.6f, 0.f});
        }
        if (options.animatorOnModel) {
            animator = &root->AddComponent<engine::Animator>();
            animator->SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
            model = &world.CreateObject("Model", &root->transform());
            model->AddComponent<engine::Animator>(HeroController());
        } else if (options.animator) {
            animator = &root->AddComponent<engine::Animator>(HeroController());
            animator->SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
        }

        engine::GameObject& sensorObject = world.CreateObject("Sensor");
        sensorObject.SetLayer(kBodyLayer);
        sensorObject.transform().SetParent(&root->transform(), false);
        sensorObject.transform().SetLocalPosition({0.f, 0.3f, 0.f});
        sensor = &sensorObject.AddComponent<Game::Character::SurfaceSensor>();
        sensor->SurfaceLayerMask = (1 << kFloorLayer) | (1 << kObstacleLayer);
        sensor->CheckingRayLenght = 0.3f + options.sensorReach;

        driver = &root->AddComponent<AnimationController>();
        driver->advancedSettings.GroundLayerMask = 1 << kObstacleLayer;
        pilot = &root->AddComponent<Pilot>();
        pilot->driver = driver;
        driver->Initialization();
    }

    /// Stands still long enough for jumps to be allowed.
    void Settle(int steps = 20) { world.Step(steps, kStep); }
    void Step(int steps = 1) { world.Step(steps, kStep); }
    Vector3 Position() const { return root->transform().position(); }

    testing_support::TestWorld& world;
    engine::GameObject* floor = nullptr;
    engine::GameObject* root = nullptr;
    Player* player = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* model = nullptr;
    engine::Transform* head = nullptr;
    Game::Character::SurfaceSensor* sensor = nullptr;
    AnimationController* driver = nullptr;
    Pilot* pilot = nullptr;
};

}  // namespace locomotion_test
