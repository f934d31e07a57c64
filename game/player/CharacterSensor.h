#pragma once
#include "engine/scene/Component.h"

namespace Game::Character {

/// The hero's trigger sensor. Every physics step a vehicle beside him is reported to the
/// interaction manager: as an obstacle while he walks to a car, otherwise as a candidate to get
/// into. A calm NPC he touches greets him. Switched off while he sits in a vehicle. (The metro
/// button joins it with the metro.)
class CharacterSensor : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace Game::Character
