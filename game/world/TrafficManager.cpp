/*
 * Answers the sidewalk queries without a road graph: no point is found, and a walk goes back and
 * forth between its two ends.
 */
#include "world/TrafficManager.h"

#include <utility>

#include "world/RoadPoint.h"

RoadPoint* TrafficManager::FindClosestPedestrianPoint(const engine::Vector3& /*pos*/) {
    return nullptr;
}

RoadPoint* TrafficManager::BestDestinationPoint(RoadPoint* point) {
    return point;
}

void TrafficManager::CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int /*line*/,
                                             engine::Vector3& startLine, engine::Vector3& endLine) {
    startLine = from.Point;
    endLine = to.Point;
}

void TrafficManager::GetNextRoute(RoadPoint*& from, RoadPoint*& to, int& /*line*/) {
    // Swapping the caller's pointers makes the next leg the way back.
    std::swap(from, to);
}
