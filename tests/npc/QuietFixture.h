#pragma once
// A World with a pool and the brain templates of the quiet NPC tests, and small bodies that take
// them: a body with a status, an animator whose bool "Walk" plays a state with root motion, and a
// voice.
#include <memory>

#include "character/HitEntity.h"
#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "npc/BaseStatusNPC.h"
#include "npc/DummyNPCSensor.h"
#include "npc/HumanoidNPC.h"
#include "npc/PedestrianHumanoidController.h"
#include "npc/SimpleHumanoidController.h"
#include "npc/SmartHumanoidController.h"
#include "npc/TalkingObject.h"
#include "support/TestWorld.h"

namespace quiet_fixture {

using namespace Game::Enemy;
using engine::GameObject;
using engine::Vector3;

/// Metres per second of the walk state's root motion.
inline constexpr float WalkSpeed = 1.5f;

/// A body whose brain switch takes brains from the pool, as the game's bodies do: the old brain
/// is de-initialised and parked first, the new one is set only after its Init.
class SwitchingBody : public HumanoidNPC {
  public:
    using BaseNPC::ChangeController;
    BaseControllerNPC* ChangeController(NPCControllerType type, BaseControllerNPC*& controller) override {
        if (type == currentControllerType) return controller = CurrentController();
        if (BaseControllerNPC* old = CurrentController()) {
            old->DeInit();
            PoolManager::Instance().ReturnToPool(old);
            currentNpcController.Reset();
            currentControllerType = NPCControllerType::None;
        }
        controller = nullptr;
        for (const NPCControllerLink& link : Controllers) {
            if (link.ControllerType != type || !link.Controller) continue;
            controller = PoolManager::Instance().GetFromPool(*link.Controller, transform().position(),
                                                             transform().rotation());
            controller->transform().SetParent(&transform());
            controller->Init(*this);
            currentNpcController = controller;
            currentControllerType = type;
            break;
        }
        return controller;
    }
};

inline engine::ControllerPtr WalkController() {
    auto controller = std::make_shared<engine::AnimatorController>("QuietBrain");
    controller->AddParameter("Walk", engine::AnimatorParameterType::Bool);
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Idle")
        .AddTransition("Walk")
        .When(engine::AnimatorConditionMode::If, "Walk")
        .Duration(0.f);
    auto& walk = layer.AddState("Walk");
    walk.rootVelocity = Vector3(0.f, 0.f, WalkSpeed);
    walk.AddTransition("Idle").When(engine::AnimatorConditionMode::IfNot, "Walk").Duration(0.f);
    return controller;
}

struct Body {
    SwitchingBody* npc = nullptr;
    BaseStatusNPC* status = nullptr;
    engine::Animator* animator = nullptr;
    TalkingObject* voice = nullptr;

    BaseControllerNPC* Brain() const { return npc->CurrentController(); }
    template <class T>
    T* BrainAs() const {
        return dynamic_cast<T*>(Brain());
    }
    Vector3 Position() const { return npc->transform().position(); }
};

struct QuietWorld {
    testing_support::TestWorld world;
    PoolManager& pool = content::BuildPools(world);
    GameObject& simpleTemplate =
        world.CreateTemplate("SimpleBrain", [](GameObject& root) { Brain<SimpleHumanoidController>(root); });
    GameObject& pedestrianTemplate = world.CreateTemplate(
        "PedestrianBrain", [](GameObject& root) { Brain<PedestrianHumanoidController>(root); });
    GameObject& smartTemplate = world.CreateTemplate(
        "SmartBrain", [](GameObject& root) { root.AddComponent<SmartHumanoidController>(); });

    /// A quiet brain with its obstacle trigger: a 1 m box 1 m ahead at chest height.
    template <class T>
    static void Brain(GameObject& root) {
        auto& brain = root.AddComponent<T>();
        GameObject& sensorObject = root.CreateChild("ObstacleSensor");
        sensorObject.transform().SetLocalPosition({0.f, 1.f, 1.f});
        auto& box = sensorObject.AddComponent<engine::BoxCollider>();
        box.SetSize({1.f, 1.f, 1.f});
        box.SetTrigger(true);
        brain.ObstacleSensor = sensorObject.AddComponent<DummyNPCSensor>();
    }

    /// A body at `at` facing world forward, on the brain of `quiet`.
    Body MakeBody(Vector3 at, NPCControllerType quiet = NPCControllerType::Simple,
                  Game::Character::Faction faction = Game::Character::Faction::NoneFaction) {
        GameObject& object = world.CreateObject("Npc");
        object.transform().SetPosition(at);
        Body body;
        body.animator = &object.AddComponent<engine::Animator>(WalkController());
        body.animator->SetApplyRootMotion(true);
        body.npc = &object.AddComponent<SwitchingBody>();
        body.status = &object.AddComponent<BaseStatusNPC>();
        body.status->Faction = faction;
        body.status->Initialization(true);
        GameObject& voiceObject = object.CreateChild("Voice");
        voiceObject.AddComponent<engine::AudioSource>();
        body.voice = &voiceObject.AddComponent<TalkingObject>();
        body.npc->NPCAnimator = body.animator;
        body.npc->StatusNpc = body.status;
        body.npc->NPCPhrases = body.voice;
        body.npc->QuietControllerType = quiet;
        body.npc->Controllers = {
            {NPCControllerType::Simple, simpleTemplate.GetComponent<BaseControllerNPC>()},
            {NPCControllerType::Pedestrian, pedestrianTemplate.GetComponent<BaseControllerNPC>()},
            {NPCControllerType::Smart, smartTemplate.GetComponent<BaseControllerNPC>()}};
        body.npc->ChangeController(quiet);
        return body;
    }

    /// A still box of `size` at `at` that triggers see.
    engine::BoxCollider& Obstacle(Vector3 at, Vector3 size = Vector3(0.6f)) {
        GameObject& object = world.CreateObject("Obstacle");
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        auto& rb = object.AddComponent<engine::Rigidbody>();
        rb.SetKinematic(true);
        return box;
    }
};

}  // namespace quiet_fixture
