#include "npc/SmartHumanoidCollisionTrigger.h"

#include "npc/OwnColliders.h"
#include "npc/SmartHumanoidController.h"

namespace Game::Enemy {

void SmartHumanoidCollisionTrigger::OnCreate() {
    if (auto* own = GetComponent<engine::Collider>()) volume = *own;
}

void SmartHumanoidCollisionTrigger::OnPhysicsStep() {
    const SmartHumanoidController* brain = HumanoidController.Get();
    const bool needed = brain && brain->AvoidsObstacles();
    if (engine::Collider* box = volume.Get(); box && box->enabled() != needed) box->SetEnabled(needed);
}

void SmartHumanoidCollisionTrigger::OnTriggerStay(engine::Collider& other) {
    SmartHumanoidController* brain = HumanoidController.Get();
    // The NPC's own body and triggers stand beside every sensor: they never block its way.
    if (brain && !IsOwnCollider(brain, other)) brain->UpdateSensorInfo(SensorType);
}

}  // namespace Game::Enemy
