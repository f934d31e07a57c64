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
    /// Editor drawing only; nothing reads it in the game.
    bool DrawDebug = false;
    engine::Ref<engine::Transform> TopPoint;
    engine::Ref<engine::Transform> BottomPoint;
    /// Whose forward is probed; the sensors' own object when not set.
    engine::Ref<engine::Transform> playerTransform;
    std::int32_t HookLayerMask = 0;
    int maxNoWallTick = 10;
    float disableTime = 1.f;

    /// One check per physics step of the driver's climbing test. A wall lost for a few checks
    /// (a window, a ledge between the rays) is still reported, up to maxNoWallTick checks.
    void CheckWall(bool& hasWall, bool& shouldClimbToTop);
    /// No wall is reported for disableTime after a jump off a wall.
    void DisableSensorsForJumpOffTheWall();
    void EnableSensors();
    bool IsDisabled() const { return disabled; }

    void OnCreate() override;

  private:
    bool Probe(const engine::Transform* from, const engine::Vector3& forward) const;

    bool prevHasWall = false;
    int timer = 0;
    bool disabled = false;
    float lastCheckTime = 0.f;
};

}  // namespace Game::Character
