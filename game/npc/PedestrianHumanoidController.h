#pragma once
#include <memory>

#include "core/SlowUpdateProc.h"
#include "engine/scene/Ref.h"
#include "npc/SimpleHumanoidController.h"

/// A point of the road graph (its sidewalk lines).
struct RoadPoint;
class TrafficManager;

namespace Game::Enemy {

/// A quiet brain that walks the sidewalk lines of the road graph from point to point, turning
/// back when held up too long. Without a road graph (or a traffic manager) it stands.
class PedestrianHumanoidController : public SimpleHumanoidController {
  public:
    /// Seconds a pedestrian held up in front of an obstacle waits before it turns back.
    static inline float StayTimeout = 4.f;
    static constexpr float SlowUpdatePeriod = 0.5f;

    PedestrianHumanoidController();
    ~PedestrianHumanoidController() override;

    /// The simple brain's take-over, then a walk from the nearest sidewalk point, if any.
    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;
    void OnPhysicsStep() override;
    /// Walks line `line` (from 1) from `fromPoint` to `toPoint` of the current traffic manager.
    void InitPedestrianPath(::RoadPoint* fromPoint, ::RoadPoint* toPoint, int line);
    /// The move point becomes the end of the current sidewalk line; the standing time restarts.
    void RecalcMovePoint();

    // ---- Read by tests and tools ----
    ::RoadPoint* CurrentFromPoint() const { return currentFromPoint; }
    ::RoadPoint* CurrentToPoint() const { return currentToPoint; }
    int CurrentLine() const { return currentLine; }
    float StayingTime() const { return stayingTime; }

  private:
    void SlowUpdate();
    /// The manager whose graph the road points belong to; forgets the points when it is gone.
    TrafficManager* RouteOwner();
    void ForgetRoute();

    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    ::RoadPoint* currentFromPoint = nullptr;
    ::RoadPoint* currentToPoint = nullptr;
    int currentLine = 1;
    float stayingTime = 0.f;
    engine::Ref<TrafficManager> routeOwner;
};

}  // namespace Game::Enemy
