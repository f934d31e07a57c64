#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "npc/BaseStatusNPC.h"

namespace Game::Character {
class CharacterWaterSensor;
}

namespace Game::Enemy {

class RagdollWakeUper;

/// The status of a person: drowns, counts attacks by the player as crimes, and falls as a ragdoll
/// when knocked down or killed; while it lies a wake-up controller on the ragdoll carries its
/// health until it gets up.
class HumanoidStatusNPC : public BaseStatusNPC {
  public:
    static constexpr float DeductedHpForDrowning = 12.f;
    static constexpr float VelocityTreshold = 30.f;
    static constexpr float VelocityReduction = 5.f;
    static constexpr const char* HipsPath = "metarig/hips";
    /// Layer "SmallDynamic", looked up once.
    static inline int SmallDynamicLayerNumber = -1;

    engine::Ref<Character::CharacterWaterSensor> WaterSensor;
    bool Ragdollable = true;
    /// Ragdoll template.
    engine::Ref<engine::GameObject> Ragdoll;
    /// Seconds a dead body's ragdoll lies before it goes back to its pool; 0 or less: until
    /// recycled otherwise.
    float RagdollDestroyTime = 10.f;
    /// Wake-up controller template.
    engine::Ref<engine::GameObject> RagdollWakeUper;
    bool IsTransformer = false;
    float LastWaterHeight = 0.f;

    // ---- HitEntity ----
    void Drowning(float waterHight, float drowningDamageCounter) override;
    /// A hit by the player may count as a crime; then the NPC's hit.
    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
               const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;
    /// A crime for a kill by the player; the final ragdoll (or the lying one told it died); the
    /// base death, the drop, back to the pool.
    void OnDie() override;

    // ---- IInitable ----
    /// Also binds the water sensor to this status.
    void Init() override;
    /// Clears the water flag and the ragdoll references.
    void DeInit() override;

    /// Knocks a ragdollable body down (getting up unless dead).
    void ReactToImpact(const engine::Contact* contact) override;

    // ---- Ragdoll ----
    void ReplaceOnRagdoll(bool canWakeUp);
    /// Also pushes the ragdoll's hips with `forceVector` (an impulse).
    void ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector);
    /// The main form: returns the ragdoll put in the body's place; none when no template is set
    /// or the body already lies as a ragdoll.
    engine::GameObject* ReplaceOnRagdollObject(bool canWakeUp);
    /// Only the ragdoll taken and posed (no drowning, mark or wake-up); the caller finishes it.
    engine::GameObject* ReplaceOnRagdoll(float health);
    /// Poses `ragdoll` like `mainModelTransform`, recursively by child name, on "SmallDynamic"
    /// and with the start velocity.
    void CopyTransformRecurse(engine::Transform& mainModelTransform, engine::GameObject& ragdoll);
    /// "metarig/hips" of the current ragdoll; none without one.
    engine::Transform* GetRagdollHips() const;
    engine::GameObject* CurrentRagdoll() const { return currentRagdoll.Get(); }
    Enemy::RagdollWakeUper* CurrentWakeUper() const;

  protected:
    void OnCreateSpecific() override;

    engine::Ref<engine::GameObject> currentRagdoll;
    engine::Ref<Enemy::RagdollWakeUper> currentWakeUper;
    engine::Vector3 ragdollStartVelocity{0.f};
};

}  // namespace Game::Enemy
