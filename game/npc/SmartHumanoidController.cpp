#include "npc/SmartHumanoidController.h"

#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/SmartHumanoidWeaponController.h"

namespace Game::Enemy {

SmartHumanoidController::SmartHumanoidController() = default;
SmartHumanoidController::~SmartHumanoidController() = default;

void SmartHumanoidController::Init(BaseNPC& npc) {
    BaseControllerNPC::Init(npc);
}
void SmartHumanoidController::DeInit() {
    BaseControllerNPC::DeInit();
}
void SmartHumanoidController::OnPhysicsStep() {}
void SmartHumanoidController::AddPersonalTarget(Character::HitEntity* /*newTarget*/) {}
void SmartHumanoidController::AddTarget(Character::HitEntity* /*newTarget*/, bool /*toSecondary*/) {}
void SmartHumanoidController::RemoveTarget(Character::HitEntity* /*oldTarget*/, bool /*fromSighnLine*/) {}
void SmartHumanoidController::InitBackToDummyLogic() {}
void SmartHumanoidController::ResetSearchTimer(Character::HitEntity* /*disturber*/) {
    BackToTargetSearching = BackToTargetSearchingTime;
}
void SmartHumanoidController::UpdateSensorInfo(HumanoidSensorType /*sensorType*/) {}
void SmartHumanoidController::DropSensorStatus() {
    frontBlocked = rightBlocked = leftBlocked = false;
}
void SmartHumanoidController::FrameStep() {}
void SmartHumanoidController::SlowUpdate() {}

}  // namespace Game::Enemy
