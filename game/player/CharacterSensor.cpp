#include "player/CharacterSensor.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "npc/BaseNPC.h"
#include "npc/TalkingObject.h"
#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"
#include "vehicles/DrivableVehicle.h"

namespace Game::Character {

void CharacterSensor::OnTriggerEnter(engine::Collider& other) {
    if (!enabled()) return;
    engine::GameObject& touched = other.gameObject();
    auto* voice = touched.GetComponentInParent<Enemy::TalkingObject>();
    // A body whose voice sits on a child of its own object speaks through its link.
    if (!voice)
        if (auto* npc = touched.GetComponentInParent<Enemy::BaseNPC>()) voice = npc->NPCPhrases.Get();
    if (voice && voice->IsGreetingAvaible()) voice->TalkPhraseOfType(Enemy::PhraseType::Greeting);
}

void CharacterSensor::OnTriggerStay(engine::Collider& other) {
    // Trigger callbacks reach switched-off components too; in a vehicle the sensor is off.
    if (!enabled()) return;
    auto* vehicle = other.gameObject().GetComponentInParent<Vehicle::DrivableVehicle>();
    auto* interactions = GlobalComponent::PlayerInteractionsManager::TryInstance();
    if (!vehicle || !interactions) return;
    Player* player = interactions->Player();
    if (player && player->MoveToCar)
        interactions->AddObstacle(*vehicle);
    else
        interactions->NewNearestVehicle(*vehicle);
}

}  // namespace Game::Character
