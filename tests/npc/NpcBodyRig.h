#pragma once
#include <memory>
#include <string>

#include "NpcServices.h"
#include "character/FactionsManager.h"
#include "character/LevelManager.h"
#include "character/PlayerInfoManager.h"
#include "core/PoolManager.h"
#include "core/SectorManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Rigidbody.h"
#include "hud/UIGame.h"
#include "npc/BaseControllerNPC.h"
#include "npc/HumanoidNPC.h"
#include "npc/HumanoidStatusNPC.h"
#include "npc/NpcLinks.h"
#include "npc/SmartHumanoidController.h"
#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "quests/GameEventManager.h"
#include "support/GameScene.h"
#include "support/TestWorld.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/PickUpManager.h"
#include "weapons/Weapon.h"

namespace npc_body_rig {

using Game::Enemy::BaseControllerNPC;
using Game::Enemy::BaseNPC;
using Game::Enemy::NPCControllerType;

/// A quiet brain that remembers how the body looked while it set itself up.
class QuietBrain : public BaseControllerNPC {
  public:
    int inits = 0;
    int deinits = 0;
    NPCControllerType bodyTypeDuringInit = NPCControllerType::Bot;
    const engine::Transform* parentDuringInit = nullptr;

    void Init(BaseNPC& npc) override {
        ++inits;
        bodyTypeDuringInit = npc.CurrentControllerType();
        parentDuringInit = transform().parent();
        BaseControllerNPC::Init(npc);
    }
    void DeInit() override {
        ++deinits;
        BaseControllerNPC::DeInit();
    }
};

/// The combat brain, set up and let go as usual, with its fighting switched off so only the
/// body's switching is seen.
class CalmSmartBrain : public Game::Enemy::SmartHumanoidController {
  public:
    void OnPhysicsStep() override {}

  protected:
    void FrameStep() override {}
    void SlowUpdate() override {}
};

/// A weapon that never attacks; only its kind matters to the drop.
class PropWeapon : public Game::Weapons::Weapon {
  public:
    void Attack(Game::Character::HitEntity*) override {}
    void Attack(Game::Character::HitEntity*, const engine::Vector3&) override {}
    void Attack(Game::Character::HitEntity*, Game::Character::HitEntity*) override {}
};

/// A humanoid status that counts its knock-downs and holds the weapon it is given.
class WatchedStatus : public Game::Enemy::HumanoidStatusNPC {
  public:
    int impacts = 0;
    engine::Ref<Game::Weapons::Weapon> heldWeapon;

    void ReactToImpact(const engine::Contact* contact) override {
        ++impacts;
        HumanoidStatusNPC::ReactToImpact(contact);
    }
    Game::Weapons::Weapon* GetWeapon() const override {
        return heldWeapon ? heldWeapon.Get() : HumanoidStatusNPC::GetWeapon();
    }
};

/// A game scene over an in-memory profile with what a body needs around it: the pool, the event
/// hub, hit effects, factions, the level curve, the pick-ups, a sector grid following a viewer at
/// the origin and a registered player. NPC and brain templates are made by the tests.
struct NpcBodyRig {
    testing_support::GameScene scene;
    testing_support::TestWorld* world = &scene.world;
    PoolManager* pool = nullptr;
    Game::Character::FactionsManager* factions = nullptr;
    Game::Character::Player* player = nullptr;
    Game::PickUps::PickUpManager* pickups = nullptr;
    engine::GameObject* quietTemplate = nullptr;
    engine::GameObject* smartTemplate = nullptr;
    engine::GameObject* healthPackTemplate = nullptr;
    engine::GameObject* bulletsTemplate = nullptr;
    engine::GameObject* weaponPickupTemplate = nullptr;
    std::shared_ptr<engine::AnimatorController> quietMachine =
        std::make_shared<engine::AnimatorController>("QuietMachine");

    NpcBodyRig() {
        scene.Override("Game", [this](engine::World& w, engine::Scene&) { BuildScene(w); });
        scene.Load();
        player->Faction = Game::Character::Faction::Player;
        player->Initialization(true);
        BuildTemplates();
    }

    void BuildScene(engine::World& w) {
        const npc_test::NpcServices made = npc_test::BuildNpcServices(w);
        pool = made.pool;
        factions = made.factions;
        player = made.player;
        pickups = &w.CreateObject("PickUps").AddComponent<Game::PickUps::PickUpManager>();
        engine::GameObject& viewer = w.CreateObject("Viewer");
        w.CreateObject("Sectors").AddComponent<Game::GlobalComponent::SectorManager>().dynamicWorldCenter =
            &viewer.transform();
    }

    void BuildTemplates() {
        quietMachine->AddLayer("Base").AddState("Stroll");
        quietTemplate = &world->CreateTemplate("QuietBrain", [this](engine::GameObject& root) {
            root.AddComponent<QuietBrain>().AnimatorWithController =
                &root.AddComponent<engine::Animator>(quietMachine);
        });
        smartTemplate = &world->CreateTemplate(
            "SmartBrain", [](engine::GameObject& root) { root.AddComponent<CalmSmartBrain>(); });
        healthPackTemplate = &world->CreateTemplate("HealthPack", [](engine::GameObject&) {});
        bulletsTemplate = &world->CreateTemplate("Bullets", [](engine::GameObject&) {});
        weaponPickupTemplate = &world->CreateTemplate("WeaponPickup", [](engine::GameObject&) {});
        using HealthPackType = Game::PickUps::PickUpManager::HealthPackType;
        for (HealthPackType size : {HealthPackType::Small, HealthPackType::Medium, HealthPackType::Large})
            pickups->healthPackTemplates[size] = healthPackTemplate;
        pickups->bulletsPickupTemplates[Game::Weapons::AmmoTypes::mm9] = bulletsTemplate;
        pickups->weaponPackTemplates[WeaponNameList::Bat] = weaponPickupTemplate;
        pickups->weaponPackTemplates[WeaponNameList::Glock] = weaponPickupTemplate;
    }

    /// An NPC template: a still rigid body, an animator, the humanoid body with the given brain
    /// list, the watched status of `faction`, and a model child carrying the scene values.
    engine::GameObject& NpcTemplate(std::string name, bool withQuiet = true, bool withSmart = true,
                                    Game::Character::Faction faction = Game::Character::Faction::Gang) {
        return world->CreateTemplate(std::move(name), [=, this](engine::GameObject& root) {
            root.AddComponent<engine::Rigidbody>().SetKinematic(true);
            auto& animator = root.AddComponent<engine::Animator>();
            auto& body = root.AddComponent<Game::Enemy::HumanoidNPC>();
            body.NPCAnimator = &animator;
            body.QuietControllerType = NPCControllerType::Simple;
            if (withQuiet)
                body.Controllers.push_back(
                    {NPCControllerType::Simple, quietTemplate->GetComponent<QuietBrain>()});
            if (withSmart)
                body.Controllers.push_back(
                    {NPCControllerType::Smart, smartTemplate->GetComponent<CalmSmartBrain>()});
            root.AddComponent<WatchedStatus>().Faction = faction;
            root.CreateChild("Model").AddComponent<Game::Enemy::SpecificNPCLinks>();
        });
    }

    /// Takes an NPC of the template from the pool.
    Game::Enemy::HumanoidNPC& Take(const engine::GameObject& npcTemplate,
                                   engine::Vector3 at = {5.f, 0.f, 0.f}) {
        return *pool->GetFromPool(npcTemplate, at, engine::Identity())
                    .GetComponent<Game::Enemy::HumanoidNPC>();
    }
    static WatchedStatus& Status(const BaseNPC& npc) { return *npc.GetComponent<WatchedStatus>(); }
    /// Copies of the template's pool handed out now; 0 for a pool never made.
    int InUse(const engine::GameObject& poolTemplate) const {
        const PoolManager::PoolConfig* config = pool->GetConfig(poolTemplate);
        return config ? config->ItemsInUse() : 0;
    }
    /// Copies parked in the template's pool.
    int Parked(const engine::GameObject& poolTemplate) const {
        const PoolManager::PoolConfig* config = pool->GetConfig(poolTemplate);
        return config && config->Wrapper() ? config->Wrapper()->transform().childCount() : 0;
    }
};

}  // namespace npc_body_rig
