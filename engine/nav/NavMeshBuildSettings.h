#pragma once
#include <cstdint>

namespace engine {

/// How a nav mesh is baked: the agent it is made for, the voxel grid Recast works on and which
/// colliders count. Lengths in metres, angles in degrees.
struct NavMeshBuildSettings {
    /// The agent: how wide (radius), how tall, how high a step it climbs and how steep a slope
    /// it walks. The mesh keeps `agentRadius` away from walls.
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentClimb = 0.4f;
    float agentSlope = 45.f;
    /// Edge of one voxel across and its height. Smaller is finer and slower to bake.
    float voxelSize = 0.3f;
    float voxelHeight = 0.2f;
    /// Voxels along the edge of one tile; an obstacle rebuilds only the tiles it touches.
    int tileSize = 64;
    /// Smallest walkable island kept, in square voxels, and regions smaller than this merged.
    int minRegionArea = 8;
    int mergeRegionArea = 20;
    /// How far a simplified border may stray from the voxels (in voxels) and its longest edge (m).
    float maxSimplificationError = 1.3f;
    float maxEdgeLength = 12.f;
    /// Layers whose colliders are baked; default every layer.
    std::int32_t layerMask = -1;
    /// Layers whose colliders block but are never walked on (their tops are not part of the mesh).
    std::int32_t notWalkableLayerMask = 0;
    /// Also bakes the colliders of inactive objects: for scenes that hide parts of themselves
    /// (by distance, by sector) but keep them solid for navigation; default false.
    bool includeInactiveObjects = false;
    /// Half the edge of the square a plane collider stands for at least (it also reaches under
    /// everything else baked).
    float planeHalfExtent = 100.f;
    /// Most carving obstacles alive at once.
    int maxObstacles = 256;
    /// Threads that voxelise tiles and build their mesh tiles during a bake; 0 picks one a core, up
    /// to 8. Any count bakes the same mesh; one leaves the mesh tiles to the tile cache's own build.
    int bakeThreads = 0;
};

}  // namespace engine
