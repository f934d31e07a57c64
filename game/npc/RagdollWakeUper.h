#pragma once
#include "character/Defence.h"
#include "character/Faction.h"
#include "core/IInitable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Character {
class HitEntity;
class Human;
}  // namespace Game::Character

namespace Game::Enemy {

/// Where a knocked-down body is in its fall and get-up.
enum class RagdollState { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };

/// The get-up controller of a knocked-down body, a child of its ragdoll's hips. While the
/// ragdoll lies it carries the hidden body's health, defence and faction; once the hips have
/// lain nearly still for WakeUpStillTime (and the body is alive) it hands the ragdoll back: the
/// body is put where the hips lie, the ragdoll is cleared and the body is active again.
class RagdollWakeUper : public engine::Component, public IInitable {
  public:
    /// Hips speed at or below which the ragdoll counts as lying still, metres per second.
    static constexpr float CanNotWakeUpSpeedPlayer = 0.3f;
    static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
    /// Seconds the hips must lie still before the body gets up.
    float WakeUpStillTime = 1.f;
    /// Layers the body is put down on when it gets up.
    std::int32_t RayLayerMask = ~0;

    RagdollState CurrentState = RagdollState::Animated;

    /// Binds the ragdoll to the hidden body `rootObject` and carries its values until it wakes.
    void Init(engine::GameObject& rootObject, float maxHp, float currentHp,
              const Character::Defence& newDefence, Character::Faction newFaction);
    /// false restarts the stillness check (a wake-up in progress stops); true gets up now.
    void SetRagdollWakeUpStatus(bool wakeUp);
    /// Ends the fall. Alive: the body takes the carried health, is put at the hips' ground
    /// position, its ragdoll is cleared and it is active again. Dead: the body stays hidden and,
    /// with `callOnDieEvent`, its death is announced. Either way the controller lets go of the
    /// body and goes back to its pool.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent);
    /// Lets go of the body without waking it (its ragdoll is being cleared) and goes back to the
    /// pool.
    void Release();

    /// The hidden body; none when the controller is free.
    engine::GameObject* MainObject() const { return mainObject.Get(); }
    float MaxHp() const { return maxHp; }
    float CurrentHp() const { return currentHp; }
    const Character::Defence& CarriedDefence() const { return defence; }
    Character::Faction CarriedFaction() const { return faction; }
    bool IsPlayer() const;

    void OnPhysicsStep() override;
    void Init() override {}
    void DeInit() override;

  private:
    engine::Transform& Hips() const;
    engine::Vector3 GroundUnder(const engine::Vector3& point) const;
    void Forget();
    void WakeUpBody(engine::GameObject& body, Character::HitEntity* entity, Character::Human* human);

    engine::Ref<engine::GameObject> mainObject;
    engine::Ref<Character::HitEntity> mainHitEntity;
    engine::Ref<Character::Human> mainHuman;
    float maxHp = 0.f;
    float currentHp = 0.f;
    Character::Defence defence;
    Character::Faction faction = Character::Faction::NoneFaction;
    float stillTime = 0.f;
};

}  // namespace Game::Enemy
