#pragma once
// A small scene for blasts and the projectiles that set them off: a pool, an explosion template
// and victims that remember every hit they take.
#include <stdexcept>
#include <string>
#include <vector>

#include "character/HitEntity.h"
#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/Explosion.h"

namespace blast_rig {

/// One hit as the victim saw it.
struct Hit {
    float damage = 0.f;
    engine::Vector3 position{0.f}, direction{0.f};
    Game::Character::HitEntity* owner = nullptr;
    Game::Character::DamageType type = Game::Character::DamageType::Instant;
    bool victimActive = true;
};

/// A damageable thing that keeps the raw hits it is handed, before any defence.
class RecordingEntity : public Game::Character::HitEntity {
  public:
    std::vector<Hit> hits;
    /// Sent back to its pool by the first hit, as a body dying in the blast is.
    engine::GameObject* vanishWith = nullptr;
    /// Its reaction to a hit fails.
    bool throws = false;

    void OnHit(Game::Character::DamageType type, HitEntity* owner, float damage, const engine::Vector3& at,
               const engine::Vector3& direction, float) override {
        hits.push_back({damage, at, direction, owner, type, gameObject().activeInHierarchy()});
        if (vanishWith) PoolManager::Instance().ReturnToPool(vanishWith);
        if (throws) throw std::runtime_error("its hit reaction broke");
    }
    float Taken() const {
        float sum = 0.f;
        for (const Hit& hit : hits) sum += hit.damage;
        return sum;
    }
};

struct BlastRig {
    testing_support::TestWorld world;
    PoolManager& pool = content::BuildPools(world);
    /// Range 10, damage 100, force 1000: the explosion's own settings.
    engine::GameObject& blastTemplate = world.CreateTemplate(
        "Blast", [](engine::GameObject& root) { root.AddComponent<Game::Weapons::Explosion>(); });

    BlastRig() {
        pool.InitPoolingPrefab(blastTemplate, 1);
        // Bodies and vehicles show their hit effects.
        world.CreateObject("Blood").AddComponent<Game::Weapons::BloodHitEffect>();
        world.CreateObject("Sparks").AddComponent<Game::Weapons::SparksHitEffect>();
    }

    /// A pooled explosion at `at`, not yet set off.
    Game::Weapons::Explosion& TakeBlast(const engine::Vector3& at = engine::Vec3::Zero) {
        return *pool.GetFromPool<Game::Weapons::Explosion>(blastTemplate, at);
    }
    /// A recording victim with a sphere collider whose nearest point is `at` seen from the origin
    /// along +x (its centre half a metre further).
    RecordingEntity& VictimAtDistance(const std::string& name, float distance) {
        engine::GameObject& object = world.CreateObject(name);
        object.transform().SetPosition({distance + 0.5f, 0.f, 0.f});
        object.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        return object.AddComponent<RecordingEntity>();
    }
    /// A free box body of `mass` with its centre at `at`, 1 m across.
    engine::Rigidbody& Body(const std::string& name, const engine::Vector3& at, float mass) {
        engine::GameObject& object = world.CreateObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(1.f));
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(false);
        return body;
    }
    int BlastsInUse() {
        PoolManager::PoolConfig* config = pool.GetConfig(blastTemplate);
        return config ? config->ItemsInUse() : 0;
    }
};

}  // namespace blast_rig
