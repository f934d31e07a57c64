#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Character {

/// The hero's rope as a line from the hook in his hand to its target.
class Rope : public engine::Component {
  public:
    /// The hook point in the hero's hand; the rope object follows it every frame.
    engine::Ref<engine::Transform> HookPlaceholder;

    /// A shot at a fixed point; none when it is within 1 m of the hook.
    void ShootTarget(const engine::Vector3& target, float incTime, float strTime, bool useDelay);
    /// A shot at a point carried by a moving transform.
    void ShootMovingTarget(engine::Transform& target, const engine::Vector3& offset, float incTime,
                           float strTime, bool useDelay);
    /// A shot into the void, maxDistance along direction.
    void ShootFail(const engine::Vector3& direction, float maxDistance, float incTime, float strTime,
                   bool useDelay);
    /// The release: the line shortens toward the hook.
    void Decrease();
    /// The line vanishes at once.
    void Disable();
    bool RopeEnabled() const;
};

}  // namespace Game::Character
