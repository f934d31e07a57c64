#pragma once
#include <vector>

#include "character/HitEntity.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace Game::Character {
class CharacterWaterSensor;
}

namespace Game::Enemy {

class RagdollWakeUper;
class RagdollDamageReciever;

/// The damageable ragdoll of a knocked-down body, on its wake-up object: its sourced bones take
/// the hits (the head five times over) on one shared health, it dies for the body it stands for,
/// and it tells its wake-up controller once every bone lies still.
class RagdollStatus : public Character::HitEntity {
  public:
    static constexpr float CanNotWakeUpSpeedPlayer = 0.3f;
    static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
    static constexpr float BeginCheckWakeUpAbilityTime = 1.f;
    static constexpr float CheckWakeUpAbilityPeriod = 1.f;
    static constexpr float HeadDamageMultiplier = 5.f;
    static constexpr float DefaultDamageMultiplier = 1.f;
    static constexpr const char* HeadName = "head";
    static constexpr float ToSpecificBodyForceCounter = 1.5f;
    static constexpr const char* SourcedBonesNames[] = {
        "hips", "head", "chest", "upper_arm.L", "upper_arm.R", "shin.L", "shin.R", "thigh.L", "thigh.R"};

    /// Template of the hit sensor put on every sourced bone.
    engine::Ref<engine::GameObject> BoneSource;
    engine::Ref<Character::CharacterWaterSensor> WaterSensor;

    void Init(float maxHp, float currentHp, const Character::Defence& newDefence,
              engine::GameObject& rootObject, Character::Faction newFaction);
    void DeInit();
    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
               const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;
    void OnDie() override;
    void Drowning(float waterDepth, float drowningDamageCounter) override;
    /// A velocity change of `force` on every bone, × 1.5 on the one hit.
    void ApplyForce(engine::Rigidbody& appliedBodyPart, const engine::Vector3& force);
    /// Starts (or restarts) the stillness checks when the object is active: after
    /// BeginCheckWakeUpAbilityTime, every CheckWakeUpAbilityPeriod, the ragdoll gets up once
    /// every sourced bone moves at most canNotWakeUpSpeed.
    void CheckWakeUpAbility();
    RagdollWakeUper* WakeUper() const;
    const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return rigidbodies; }
    engine::GameObject* MainRootObject() const { return mainRootObject.Get(); }
    const std::vector<engine::Ref<RagdollDamageReciever>>& DamageRecievers() const { return damageRecievers; }

  private:
    engine::Routine WakeUpCheck();
    bool AllBonesStill() const;
    void AddReciever(engine::Rigidbody& bone, engine::GameObject& rootObject);
    /// Every bone's own health shows the ragdoll's one.
    void ShareHealth();

    engine::Ref<RagdollWakeUper> wakeUper;
    engine::RoutineHandle wakeUpCheck;
    std::vector<engine::Ref<RagdollDamageReciever>> damageRecievers;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    engine::Ref<engine::GameObject> mainRootObject;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
};

}  // namespace Game::Enemy
