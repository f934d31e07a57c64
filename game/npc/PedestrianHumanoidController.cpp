#include "npc/PedestrianHumanoidController.h"

namespace Game::Enemy {

PedestrianHumanoidController::PedestrianHumanoidController() = default;
PedestrianHumanoidController::~PedestrianHumanoidController() = default;

void PedestrianHumanoidController::Init(BaseNPC& controlledNPC) {
    SimpleHumanoidController::Init(controlledNPC);
}
void PedestrianHumanoidController::DeInit() {
    SimpleHumanoidController::DeInit();
}
void PedestrianHumanoidController::OnPhysicsStep() {}
void PedestrianHumanoidController::InitPedestrianPath(::RoadPoint* fromPoint, ::RoadPoint* toPoint,
                                                      int line) {
    currentFromPoint = fromPoint;
    currentToPoint = toPoint;
    currentLine = line;
}
void PedestrianHumanoidController::RecalcMovePoint() {}
void PedestrianHumanoidController::SlowUpdate() {}

}  // namespace Game::Enemy
