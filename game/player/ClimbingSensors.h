#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Character {

/// Two rays along the hero's forward tell whether a climbable wall is in front of him and
/// whether he has reached its top edge.
class ClimbingSensors : public engine::Component {
  public:
    float RaycastLength = 1.f;
    engine::Ref<engine::Transform> TopPoint;
    engine::Ref<engine::Transform> BottomPoint;
    engine::Ref<engine::Transform> playerTransform;
    std::int32_t HookLayerMask = 0;
    int maxNoWallTick = 10;
    float disableTime = 1.f;

    /// One check per physics step of the driver's climbing test.
    void CheckWall(bool& hasWall, bool& shouldClimbToTop);
    /// No wall is reported for disableTime after a jump off a wall.
    void DisableSensorsForJumpOffTheWall();
    void EnableSensors();
};

}  // namespace Game::Character
