/*
 * Turns trigger contacts into target changes on a fighting brain. Both handlers first need an
 * initialised brain and a collider that is not the brain's own, then search the collider's parents
 * for what was touched. One entering contact can add both an entity and a vehicle's status, while
 * a leaving contact removes the entity it finds.
 */
#include "npc/NPCSensor.h"

#include "character/HitEntity.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "npc/OwnColliders.h"
#include "npc/SmartHumanoidController.h"
#include "vehicles/DrivableVehicle.h"
#include "vehicles/VehicleStatus.h"

namespace Game::Enemy {

SmartHumanoidController* NPCSensor::InitedBrain() const {
    SmartHumanoidController* brain = SmartNpcController.Get();
    // An uninitialised brain counts as none, so contacts during that time leave its targets
    // unchanged.
    return brain && brain->IsInited ? brain : nullptr;
}

void NPCSensor::OnTriggerEnter(engine::Collider& other) {
    SmartHumanoidController* brain = InitedBrain();
    if (!brain || IsOwnCollider(brain, other)) return;
    engine::GameObject& object = other.gameObject();
    // The component is searched upwards because the collider may sit on a child, such as a limb or
    // a car part.
    auto* entity = object.GetComponentInParent<Character::HitEntity>();
    auto* vehicle = object.GetComponentInParent<Vehicle::DrivableVehicle>();
    if (entity) brain->AddTarget(entity, false);
    // The driver of a car that drives in (exposed: a secondary target; armoured: the car as a
    // primary one) joins here once vehicles have drivers.
    if (vehicle && brain->VehiclesAsTargets) {
        auto* status = vehicle->GetComponentInChildren<Vehicle::VehicleStatus>(true);
        // A vehicle without a status has nothing to aim at; an entity found by the same contact
        // has already been added.
        if (!status) {
            if (GameManager::ShowDebugs) engine::Log::Debug("Какая-то херь");
            return;
        }
        brain->AddTarget(status, true);
    }
}

void NPCSensor::OnTriggerExit(engine::Collider& other) {
    SmartHumanoidController* brain = InitedBrain();
    if (!brain || IsOwnCollider(brain, other)) return;
    auto* entity = other.gameObject().GetComponentInParent<Character::HitEntity>();
    if (!entity) return;
    brain->RemoveTarget(entity, true);
    if (DebugLog && GameManager::ShowDebugs)
        engine::Log::Debug(entity->gameObject().name() + " left the sensor");
}

}  // namespace Game::Enemy
