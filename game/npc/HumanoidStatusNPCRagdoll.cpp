#include "npc/HumanoidStatusNPC.h"
#include "npc/RagdollWakeUper.h"

namespace Game::Enemy {

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp) {
    ReplaceOnRagdollObject(canWakeUp);
}
void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& /*forceVector*/) {
    ReplaceOnRagdollObject(canWakeUp);
}
engine::GameObject* HumanoidStatusNPC::ReplaceOnRagdollObject(bool /*canWakeUp*/) {
    return nullptr;
}
engine::GameObject* HumanoidStatusNPC::ReplaceOnRagdoll(float /*health*/) {
    return nullptr;
}
void HumanoidStatusNPC::CopyTransformRecurse(engine::Transform& /*mainModelTransform*/,
                                             engine::GameObject& /*ragdoll*/) {}
engine::Transform* HumanoidStatusNPC::GetRagdollHips() const {
    return nullptr;
}

RagdollWakeUper* HumanoidStatusNPC::CurrentWakeUper() const {
    return currentWakeUper.Get();
}

}  // namespace Game::Enemy
