/*
 * Walks a pedestrian along sidewalk lines, one leg between two road points at a time.
 * RecalcMovePoint turns the current pair of points and the line into a move point for the simple
 * brain, and SlowUpdate, driven by the physics step, picks the next leg on arrival or swaps the
 * points when the walker is held up. The points are raw pointers into the traffic manager's graph,
 * so they are used only after RouteOwner has confirmed that the manager still exists.
 */
#include "npc/PedestrianHumanoidController.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "npc/BaseNPC.h"
#include "npc/DummyNPCSensor.h"
#include "world/RoadPoint.h"
#include "world/TrafficManager.h"

namespace Game::Enemy {

PedestrianHumanoidController::PedestrianHumanoidController()
    : slowUpdateProc(std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, SlowUpdatePeriod)) {}

PedestrianHumanoidController::~PedestrianHumanoidController() = default;

void PedestrianHumanoidController::Init(BaseNPC& controlledNPC) {
    SimpleHumanoidController::Init(controlledNPC);
    // Cleared first, because the early returns below must not leave a route from an earlier body
    // behind.
    ForgetRoute();
    TrafficManager* traffic = TrafficManager::TryInstance();
    if (!traffic) {
        engine::Log::Warning("TrafficManager is not initialized: pedestrian " +
                             controlledNPC.gameObject().name() + " stands at its place");
        return;
    }
    routeOwner = traffic;
    currentFromPoint = traffic->FindClosestPedestrianPoint(controlledNPC.transform().position());
    if (!currentFromPoint) return;
    currentLine = engine::Random::Range(1, currentFromPoint->LineCount + 1);
    currentToPoint = traffic->BestDestinationPoint(currentFromPoint);
    RecalcMovePoint();
}

void PedestrianHumanoidController::DeInit() {
    ForgetRoute();
    SimpleHumanoidController::DeInit();
}

void PedestrianHumanoidController::ForgetRoute() {
    currentFromPoint = nullptr;
    currentToPoint = nullptr;
    currentLine = 1;
    stayingTime = 0.f;
    routeOwner.Reset();
}

void PedestrianHumanoidController::OnPhysicsStep() {
    slowUpdateProc->ProceedOnFixedUpdate();
}

void PedestrianHumanoidController::InitPedestrianPath(::RoadPoint* fromPoint, ::RoadPoint* toPoint,
                                                      int line) {
    // The owner is stored together with the points, since it alone tells later whether they still
    // exist. Without a manager, RecalcMovePoint drops the points just set and no move point is
    // given.
    routeOwner = TrafficManager::TryInstance();
    currentFromPoint = fromPoint;
    currentToPoint = toPoint;
    currentLine = line;
    RecalcMovePoint();
}

TrafficManager* PedestrianHumanoidController::RouteOwner() {
    TrafficManager* traffic = routeOwner.Get();
    if (!traffic && currentFromPoint) {
        // The points lived in the gone manager's graph.
        currentFromPoint = nullptr;
        currentToPoint = nullptr;
    }
    return traffic;
}

void PedestrianHumanoidController::RecalcMovePoint() {
    TrafficManager* traffic = RouteOwner();
    if (!traffic || !currentFromPoint || !currentToPoint) return;
    engine::Vector3 start{0.f}, end{0.f};
    traffic->CalcTargetSidewalkPoint(*currentFromPoint, *currentToPoint, currentLine, start, end);
    SetMovePoint(end);
    // A new leg counts as under way at once: the route tick may come before the next frame step.
    UpdateMoving();
    stayingTime = 0.f;
}

void PedestrianHumanoidController::SlowUpdate() {
    if (!IsInited) return;
    TrafficManager* traffic = RouteOwner();
    if (!traffic || !currentFromPoint || !currentToPoint) return;
    const DummyNPCSensor* sensor = ObstacleSensor.Get();
    bool wayClear = !sensor || sensor->CanMove();
    // Arrived: the next leg. Handled first, so the turn-back below is only for a held-up walker.
    if (!isMoving && wayClear) {
        traffic->GetNextRoute(currentFromPoint, currentToPoint, currentLine);
        // When no next leg results, the walker stays where it is and later ticks end at the check
        // above until a new path is set.
        if (!currentFromPoint || !currentToPoint) return;
        RecalcMovePoint();
    }
    // Tested before this tick's time is added: with ticks of 0.5 s and a timeout of 4, the ninth
    // held-up tick brings the time to 4.5 and the tenth turns the walker back.
    if (stayingTime > StayTimeout) {
        std::swap(currentFromPoint, currentToPoint);
        RecalcMovePoint();
    }
    if (isMoving)
        stayingTime = 0.f;
    else
        stayingTime += slowUpdateProc->DeltaTime();
}

}  // namespace Game::Enemy
