#pragma once
#include <memory>

#include "core/SlowUpdateProc.h"
#include "npc/SimpleHumanoidController.h"

/// A point of the road graph (its sidewalk lines).
struct RoadPoint;

namespace Game::Enemy {

/// A quiet brain that walks the sidewalk lines of the road graph from point to point, turning
/// back when held up too long.
class PedestrianHumanoidController : public SimpleHumanoidController {
  public:
    static inline float StayTimeout = 4.f;

    PedestrianHumanoidController();
    ~PedestrianHumanoidController() override;

    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;
    void OnPhysicsStep() override;
    void InitPedestrianPath(::RoadPoint* fromPoint, ::RoadPoint* toPoint, int line);
    void RecalcMovePoint();

  private:
    void SlowUpdate();

    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    ::RoadPoint* currentFromPoint = nullptr;
    ::RoadPoint* currentToPoint = nullptr;
    int currentLine = 1;
    float stayingTime = 0.f;
};

}  // namespace Game::Enemy
