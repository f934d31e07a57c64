#pragma once
#include "engine/base/Math.h"

/// A point of the road graph, as far as the pedestrians use it: where it lies and how many
/// sidewalk lines pass it in each direction.
struct RoadPoint {
    /// World position.
    engine::Vector3 Point{0.f};
    /// Lines per direction, counted from 1.
    int LineCount = 1;
};
