#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "npc/NpcLinks.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::Enemy {

/// The body of a computer-controlled person. So far it holds the links of its model and hears
/// the alarms its status passes on; the brains it switches between come with the NPC work.
class BaseNPC : public engine::Component {
  public:
    /// The model's scene values; read for the temperament.
    engine::Ref<SpecificNPCLinks> SpecificNpcLinks;

    /// Finds the model's links among the children when they are not set.
    void OnCreate() override;
    /// Something disturbed the NPC; `disturber` may be none.
    virtual void OnAlarm(Character::HitEntity* disturber);
    /// The temperament of the model; Neutral without links.
    ActionType SmartActionType() const;
};

}  // namespace Game::Enemy
