#pragma once
#include "character/HitEntity.h"
#include "engine/scene/Ref.h"

namespace Game::Enemy {

/// A separately hittable part of a body: passes hits on to `RerouteEntity`, melee blows as they
/// are and all others times `DamageCounter`.
class BodyPartDamageReciever : public Character::HitEntity {
  public:
    engine::Ref<Character::HitEntity> RerouteEntity;
    float DamageCounter = 1.f;

    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
               const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;
};

}  // namespace Game::Enemy
