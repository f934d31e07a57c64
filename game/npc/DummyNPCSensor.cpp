/*
 * Runs a countdown that trigger contacts refill and frames drain; the NPC may move once it reaches
 * zero.
 */
#include "npc/DummyNPCSensor.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "npc/BaseControllerNPC.h"
#include "npc/OwnColliders.h"

namespace Game::Enemy {

void DummyNPCSensor::OnCreate() {
    if (auto* owner = gameObject().GetComponentInParent<BaseControllerNPC>()) brain = *owner;
}

void DummyNPCSensor::OnTriggerStay(engine::Collider& other) {
    if (IsOwnCollider(brain.Get(), other)) return;
    // Set, not added to, so repeated contacts never block longer than BlockTime after the last.
    counter = BlockTime;
}

void DummyNPCSensor::OnFrame() {
    if (counter > 0.f) counter -= engine::Time::DeltaTime();
}

}  // namespace Game::Enemy
