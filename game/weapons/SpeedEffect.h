#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class Rigidbody;
}

namespace Game::Weapons {

/// The speed lines before the camera: the faster the player's body moves, the nearer the lines
/// come (local z from minZPos to maxZPos between velocityForEnableEffect and
/// velocityForMaxEffect), shivering in roll and depth; below the enabling speed they rest at
/// minZPos.
class SpeedEffect : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Transform>> lines;
    float minZPos = -8.f;
    float maxZPos = -4.f;
    float lineLocalZPos = 10.f;
    float deltaZ = 0.5f;
    /// Degrees.
    float deltaRot = 0.5f;
    /// Metres per second.
    float velocityForMaxEffect = 20.f;
    float velocityForEnableEffect = 5.f;
    /// The current player's body; found when it starts unset and again when that body is gone.
    engine::Ref<engine::Rigidbody> playerRbody;

    /// 0 at the enabling speed, 1 at the speed of the full effect.
    float EffectShare(float speed) const;
    /// Every line at lineLocalZPos give or take deltaZ.
    void RandomizeLinesZPositions();

    void OnStart() override;
    void OnFrame() override;

  private:
    void FindPlayerBody();
    void SetLocalZ(float z);
};

}  // namespace Game::Weapons
