#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Enemy {

/// Sinks a ragdoll that fell into water: every physics step its hips are slowed to a drift and
/// drawn toward the water height, so the body settles just under the surface instead of falling
/// through the water volume.
class RagdollDrowning : public engine::Component {
  public:
    /// Upward pull per metre below the water height, newtons.
    static constexpr float FloatingForсe = 1100.f;
    /// The largest speed the hips keep on each axis, metres per second.
    static constexpr float ClampVelocity = 0.5f;

    /// Height the hips are drawn toward.
    float waterHight = 0.f;

    /// Starts sinking from the water height; `hips` must carry a rigid body.
    void Init(engine::Transform* hips, float height);
    bool IsInit() const { return isInit; }

    void OnPhysicsStep() override;
    void OnDisable() override { isInit = false; }

  private:
    engine::Ref<engine::Rigidbody> hips;
    bool isInit = false;
};

}  // namespace Game::Enemy
