#pragma once
#include "engine/scene/Component.h"

namespace Game::Character {

/// The hero's trigger sensor. Every physics step a vehicle beside him is reported to the
/// interaction manager: as an obstacle while he walks to a car, otherwise as a candidate to get
/// into. Switched off while he sits in a vehicle. (The greeting of calm NPCs and the metro
/// button join it with the NPC voices and the metro.)
class CharacterSensor : public engine::Component {
  public:
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace Game::Character
