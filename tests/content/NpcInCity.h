#pragma once
// The hero in the "Game" city with its townspeople: NPCs of every kind taken from the city's
// pools, standing on the street in front of him, with what the tests read of their bodies,
// brains, ragdolls and pools.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CombatInCity.h"
#include "content/npc/Npcs.h"
#include "content/world/City.h"
#include "core/PoolManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "npc/BaseControllerNPC.h"
#include "npc/HumanoidNPC.h"
#include "npc/HumanoidStatusNPC.h"
#include "npc/RagdollStatus.h"
#include "npc/RagdollWakeUper.h"
#include "npc/SimpleHumanoidController.h"
#include "npc/SmartHumanoidController.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "weapons/PickUpManager.h"
#include "weapons/Weapon.h"

namespace content_test {

class NpcInCity : public CombatInCity {
  protected:
    using NpcKind = content::NpcKind;
    using HumanoidNPC = Game::Enemy::HumanoidNPC;
    using HumanoidStatusNPC = Game::Enemy::HumanoidStatusNPC;
    using SimpleHumanoidController = Game::Enemy::SimpleHumanoidController;
    using SmartHumanoidController = Game::Enemy::SmartHumanoidController;
    using NPCControllerType = Game::Enemy::NPCControllerType;
    using PoolManager = ::PoolManager;
    using PickUpManager = Game::PickUps::PickUpManager;

    /// The pick-up templates and every copy their pools made.
    std::vector<engine::Ref<engine::GameObject>> pickupCopies;

    /// Where the hero stands in these tests: on the north-south street through the city's
    /// centre, facing +z (north) along it.
    static constexpr engine::Vector3 kHeroAt{0.f, 0.f, 20.f};

    /// An NPC of `kind` from its pool at `at`, facing `heading`.
    HumanoidNPC& Spawn(NpcKind kind, engine::Vector3 at, engine::Vector3 heading = {0.f, 0.f, -1.f}) {
        return content::SpawnNpc(rig.world, kind, at, heading);
    }
    /// The hero settled on the street and an NPC of `kind` `distance` metres in front of him,
    /// facing him.
    HumanoidNPC& FaceAnNpc(NpcKind kind, float distance) {
        StandOnTheStreet(kHeroAt);
        HumanoidNPC& npc = Spawn(kind, kHeroAt + engine::Vector3{0.f, 0.f, distance});
        Run(0.3f);  // it stands on the street
        return npc;
    }

    static HumanoidStatusNPC& StatusOf(const HumanoidNPC& npc) {
        auto* status = dynamic_cast<HumanoidStatusNPC*>(npc.StatusNpc.Get());
        EXPECT_NE(status, nullptr) << "an NPC without a humanoid status";
        return *status;
    }
    static SimpleHumanoidController* SimpleBrainOf(const HumanoidNPC& npc) {
        return dynamic_cast<SimpleHumanoidController*>(npc.CurrentController());
    }
    static SmartHumanoidController* SmartBrainOf(const HumanoidNPC& npc) {
        return dynamic_cast<SmartHumanoidController*>(npc.CurrentController());
    }
    static engine::Vector3 PositionOf(const HumanoidNPC& npc) { return npc.transform().position(); }

    // ---- Pools ----
    static PoolManager& Pools() { return PoolManager::Instance(); }
    /// True while `object` is handed out by a pool (alive in the city), false once it is parked.
    static bool TakenFromPool(const engine::GameObject& object) {
        return Pools().PrefabOf(&object) != nullptr && object.activeInHierarchy();
    }
    static bool BackInPool(const engine::GameObject& object) {
        return Pools().PrefabOf(&object) == nullptr && !object.activeInHierarchy();
    }

    // ---- The city ----
    engine::Vector3 LakeCentre() const { return rig.world.Find("City/Lake")->transform().position(); }
    /// True when `point` lies on the nav mesh (within 0.5 m of it).
    bool OnNavMesh(const engine::Vector3& point) {
        engine::NavMeshHit hit;
        return engine::NavMesh::Of(rig.world).SamplePosition(point, hit, 0.5f);
    }
    /// A wooden crate, a metre on each side, of the park's kind, resting on the street at `at`.
    engine::GameObject& PlaceCrate(engine::Vector3 at) {
        engine::GameObject& crate = rig.world.CreateObject("Crate");
        crate.SetLayer(engine::LayerMask::NameToLayer("SmallDynamic"));
        crate.transform().SetPosition(at + engine::Vector3{0.f, 0.5f, 0.f});
        crate.AddComponent<engine::BoxCollider>().SetSize({1.f, 1.f, 1.f});
        auto& body = crate.AddComponent<engine::Rigidbody>();
        body.SetMass(20.f);
        return crate;
    }

    // ---- Pick-ups ----
    /// Registers a pick-up template for each health pack size, for the bullets of every
    /// ammunition type and for every weapon (fists included, so a wrong drop shows), as the
    /// scene's pick-up list would.
    void RegisterPickups() {
        PickUpManager& manager = PickUpManager::Instance();
        using HealthPackType = PickUpManager::HealthPackType;
        for (HealthPackType size : {HealthPackType::Small, HealthPackType::Medium, HealthPackType::Large})
            manager.healthPackTemplates[size] = PickupTemplate("HealthPack" + std::to_string(int(size)));
        for (int ammo = int(Game::Weapons::AmmoTypes::mm9); ammo <= int(Game::Weapons::AmmoTypes::HVBattery);
             ++ammo)
            manager.bulletsPickupTemplates[Game::Weapons::AmmoTypes(ammo)] =
                PickupTemplate("Bullets" + std::to_string(ammo));
        for (int weapon = int(WeaponNameList::Fists); weapon <= int(WeaponNameList::PlasmaBlades); ++weapon)
            manager.weaponPackTemplates[WeaponNameList(weapon)] =
                PickupTemplate("WeaponPack" + std::to_string(weapon));
    }
    /// Pick-ups of the registered templates of `registry` lying in the city now.
    template <class Key>
    static int Lying(const std::map<Key, engine::Ref<engine::GameObject>>& registry) {
        int count = 0;
        for (const auto& [key, pickupTemplate] : registry)
            if (pickupTemplate)
                if (PoolManager::PoolConfig* pool = Pools().GetConfig(*pickupTemplate))
                    count += pool->ItemsInUse();
        return count;
    }
    static int LyingHealthPacks() { return Lying(PickUpManager::Instance().healthPackTemplates); }
    static int LyingBullets() { return Lying(PickUpManager::Instance().bulletsPickupTemplates); }
    static int LyingWeapons() { return Lying(PickUpManager::Instance().weaponPackTemplates); }
    /// Gives every lying pick-up back, as the hero walking over them would.
    void CollectAllPickups() {
        for (const engine::Ref<engine::GameObject>& made : pickupCopies)
            if (engine::GameObject* pickup = made.Get(); pickup && Pools().PrefabOf(pickup))
                Pools().ReturnToPool(pickup);
    }

  private:
    engine::GameObject* PickupTemplate(const std::string& name) {
        return &rig.world.CreateTemplate("Pickup" + name, [this](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
            pickupCopies.emplace_back(root);
        });
    }
};

}  // namespace content_test
