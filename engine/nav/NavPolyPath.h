#pragma once
#include <DetourNavMesh.h>

#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// The polygons a path crosses, with its ends snapped to them: what a path corridor is set from.
struct NavPolyPath {
    dtPolyRef startRef = 0;
    Vector3 start{0.f};
    std::vector<dtPolyRef> polys;
    /// The end on the last polygon: the target, or the reachable point nearest to it.
    Vector3 end{0.f};
};

}  // namespace engine
