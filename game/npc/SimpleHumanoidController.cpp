#include "npc/SimpleHumanoidController.h"

#include "npc/BaseNPC.h"
#include "npc/DummyNPCSensor.h"

namespace Game::Enemy {

void SimpleHumanoidController::Init(BaseNPC& controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
}
void SimpleHumanoidController::DeInit() {
    BaseControllerNPC::DeInit();
}
void SimpleHumanoidController::MoveToPoint(const engine::Vector3& point) {
    MovePoint = point;
}
void SimpleHumanoidController::StayOnPosition() {}
void SimpleHumanoidController::BecomeSmartOnHit(Character::HitEntity* /*disturber*/) {}
void SimpleHumanoidController::FrameStep() {}
void SimpleHumanoidController::LerpLookToPoint(const engine::Vector3& /*point*/) {}

}  // namespace Game::Enemy
