/*
 * Builds a small world in which a test can knock an NPC down, follow its ragdoll and count what
 * the pool has handed out. The constructor lays the ground, `Npc` makes bodies that share one
 * ragdoll template and one wake-up template, and the test then steps the world through `RunUntil`.
 * `InUse` and `Reciever` only look: one reads the pool's count for a template, the other finds a
 * hit receiver on the ragdoll the status reports.
 */
#pragma once
// A street corner for knock-downs: a ground, the pool and the event hub, and NPC bodies with
// the shared humanoid model, the ragdoll template and the wake-up template the game uses.
#include <gtest/gtest.h>

#include <string>

#include "content/character/HumanoidModel.h"
#include "content/character/Ragdoll.h"
#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Pose.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "npc/BaseNPC.h"
#include "npc/HumanoidStatusNPC.h"
#include "npc/RagdollDamageReciever.h"
#include "npc/RagdollStatus.h"
#include "npc/RagdollWakeUper.h"
#include "quests/GameEventManager.h"
#include "support/TestWorld.h"
#include "weapons/BaseHitEffect.h"

namespace ragdoll_fixture {

using engine::GameObject;
using engine::Vector3;
using Game::Enemy::HumanoidStatusNPC;
using Game::Enemy::RagdollDamageReciever;
using Game::Enemy::RagdollState;
using Game::Enemy::RagdollStatus;
using Game::Enemy::RagdollWakeUper;

struct RagdollCycleTest : ::testing::Test {
    // Must stay the first member: the references below are initialised from it in declaration
    // order, and it is destroyed after them.
    testing_support::TestWorld world;
    PoolManager& pool = content::BuildPools(world);
    Game::GlobalComponent::Qwest::GameEventManager& events =
        world.CreateObject("Events").AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    Game::Weapons::BloodHitEffect& blood =
        world.CreateObject("Blood").AddComponent<Game::Weapons::BloodHitEffect>();
    GameObject& ragdollTemplate =
        world.CreateTemplate("NpcRagdoll", [](GameObject& root) { content::BuildRagdoll(root); });
    GameObject& wakeUperTemplate = content::CreateWakeUperTemplate(world, "NpcWakeUper");
    GameObject& ground = world.CreateObject("Road");

    RagdollCycleTest() {
        ground.SetLayer(engine::LayerMask::NameToLayer("Terrain"));
        // The box is 1 m high, so a centre at -0.5 puts its top at y = 0, the height at which
        // `Npc` places a body by default.
        ground.transform().SetPosition({0.f, -0.5f, 0.f});
        ground.AddComponent<engine::BoxCollider>().SetSize({200.f, 1.f, 200.f});
    }

    /// A standing NPC body at `at` facing +z (turned by `euler` degrees), with full health.
    HumanoidStatusNPC& Npc(Vector3 at = {0.f, 0.f, 0.f}, Vector3 euler = Vector3(0.f)) {
        GameObject& go = world.CreateObject("Npc");
        go.transform().SetPosition(at);
        go.transform().SetEulerAngles(euler);
        GameObject& model = go.CreateChild("Model");
        content::BuildHumanoidModel(model);
        auto& body = go.AddComponent<Game::Enemy::BaseNPC>();
        body.RootModel = model;
        auto& status = go.AddComponent<HumanoidStatusNPC>();
        // Both templates are shared by all bodies of the test, so `InUse` counts the ragdolls of
        // every NPC together.
        status.Ragdoll = ragdollTemplate;
        status.RagdollWakeUper = wakeUperTemplate;
        status.Health.Setup(100.f, 100.f);
        status.Faction = Game::Character::Faction::Gang;
        return status;
    }

    // A template the pool has no configuration for counts as 0.
    int InUse(const GameObject& prefab) {
        const PoolManager::PoolConfig* config = pool.GetConfig(prefab);
        return config ? config->ItemsInUse() : 0;
    }

    // Null when there is no current ragdoll, no bone of that name, or no receiver on that bone.
    static RagdollDamageReciever* Reciever(const HumanoidStatusNPC& npc, const std::string& bone) {
        const GameObject* ragdoll = npc.CurrentRagdoll();
        engine::Transform* t = ragdoll ? engine::FindBone(ragdoll->transform(), bone) : nullptr;
        return t ? t->gameObject().GetComponent<RagdollDamageReciever>() : nullptr;
    }

    /// Runs frames until `done` or `seconds` passed; true when it happened.
    template <class Done>
    bool RunUntil(float seconds, Done done) {
        // The condition is tested before each step, so one that already holds costs no frame; 1 s
        // allows about 50 steps.
        for (int i = 0; i < int(seconds / 0.02f); ++i) {
            if (done()) return true;
            world.Step(1);
        }
        // The loop leaves after a step whose result it has not tested yet.
        return done();
    }
};

}  // namespace ragdoll_fixture
