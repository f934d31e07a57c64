#pragma once
#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

struct RoadPoint;

/// The city's traffic: for now its registration, the density limits that the quality settings
/// write and the sidewalk queries of the pedestrian brain; spawning belongs to the traffic itself.
/// Instance() is the registered manager (the newest) and throws
/// std::logic_error("TrafficManager is not initialized") without one.
/// The road graph is never loaded in this game, so the queries answer as for an empty graph; they
/// are virtual so that a graph (or a test) can answer them.
class TrafficManager : public engine::Component, public Game::Core::SceneSingleton<TrafficManager> {
  public:
    static constexpr const char* ClassName = "TrafficManager";

    /// The most pedestrians the traffic keeps.
    int MaxCountPedestrians = 5;
    /// The most vehicles the traffic keeps.
    int MaxCountVehicles = 5;

    void OnCreate() override { RegisterInstance(*this); }
    void OnDestroy() override { UnregisterInstance(*this); }

    /// The nearest sidewalk point of pos's sector; none without a loaded graph.
    virtual RoadPoint* FindClosestPedestrianPoint(const engine::Vector3& pos);
    /// Where a walk from `point` heads first; without links the point itself.
    virtual RoadPoint* BestDestinationPoint(RoadPoint* point);
    /// Start and end of sidewalk line `line` from `from` to `to`; without lane geometry the points.
    virtual void CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int line,
                                         engine::Vector3& startLine, engine::Vector3& endLine);
    /// The next leg after arriving at `to`; without links the way back along the same line.
    virtual void GetNextRoute(RoadPoint*& from, RoadPoint*& to, int& line);
};
