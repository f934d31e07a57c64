/*
 * Extends the water check with one downward ray per check, sorts its hits into water and ground by
 * layer, and keeps the highest point of each. The flags are rebuilt every time, while a height
 * stays at its last value when nothing of its kind is hit.
 */
#include "character/SurfaceSensor.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace Game::Character {

void SurfaceSensor::OnCreate() {
    WaterSensor::OnCreate();
    groundHeight = waterHeight;
}

void SurfaceSensor::CheckSurface() {
    currSurfaceStatePack.InWater = waterTriggersCount > 0;
    engine::Vector3 origin = transform().position() + TransformPositionOffset;
    int count = engine::Physics::RaycastNonAlloc(origin, engine::Vec3::Down, currentHits, CheckingRayLenght,
                                                 SurfaceLayerMask);
    // Only the first count entries belong to this ray; the rest of the fixed array may hold older
    // hits.
    surfaceRaycastHits.assign(currentHits.begin(), currentHits.begin() + count);

    currSurfaceStatePack.AboveGround = false;
    currSurfaceStatePack.AboveWater = false;
    bool firstWater = true;
    bool firstGround = true;
    for (const engine::RaycastHit& hit : surfaceRaycastHits) {
        float height = hit.point.y;
        if (hit.collider && IsWater(*hit.collider)) {
            // While the body is in water, the height taken from the entered trigger stands and ray
            // hits don't replace it.
            if (!currSurfaceStatePack.InWater)
                waterHeight = firstWater ? height : std::max(waterHeight, height);
            firstWater = false;
            currSurfaceStatePack.AboveWater = true;
        } else {
            // The first ground hit replaces the height of the previous check, so ground can drop:
            // after 4.0, hits at 1.0 and 2.5 give 2.5.
            groundHeight = firstGround ? height : std::max(groundHeight, height);
            firstGround = false;
            currSurfaceStatePack.AboveGround = true;
        }
    }
    if (currSurfaceStatePack.InWater) currSurfaceStatePack.AboveWater = false;
}

}  // namespace Game::Character
