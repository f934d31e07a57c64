#include "npc/SmartHumanoidAnimationController.h"

#include "npc/BaseNPC.h"

namespace Game::Enemy {

void SmartHumanoidAnimationController::Init(BaseNPC& /*npc*/) {}
void SmartHumanoidAnimationController::DeInit() {}
void SmartHumanoidAnimationController::Move(const Input& newInput) {
    input = newInput;
}
bool SmartHumanoidAnimationController::CantMove() const {
    return false;
}
void SmartHumanoidAnimationController::StartInCar(int /*vehicleType*/, bool /*force*/, bool /*driverDead*/) {}
void SmartHumanoidAnimationController::Smash(Character::HitEntity* /*owner*/,
                                             const std::vector<engine::GameObject*>& /*ignored*/) {}
bool SmartHumanoidAnimationController::HasRobotInFront() const {
    return false;
}

}  // namespace Game::Enemy
