#pragma once
#include "character/HitEntity.h"
#include "engine/scene/Ref.h"

namespace Game::Enemy {

class BaseNPC;

/// The damageable half of an NPC. So far it only passes alarms on to its body; hits, knock-downs
/// and the ragdoll hand-over come with the NPC work.
class BaseStatusNPC : public Character::HitEntity {
  public:
    /// Range of the alarm an NPC raises when it is hit, metres.
    static constexpr float AlarmShoutRange = 20.f;

    /// The body on the same object, found at creation.
    engine::Ref<Game::Enemy::BaseNPC> BaseNPC;

    void OnCreate() override;
    /// Hands the disturbance to the body.
    void OnStatusAlarm(Character::HitEntity* disturber);
};

}  // namespace Game::Enemy
