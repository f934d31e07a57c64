#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "player/RopePointsMaker.h"

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine

namespace Game::Character {

/// The hero's rope as a line from the hook in his hand to its target: a coil that unrolls,
/// straightens, follows the target while the rope holds and shrinks away when it is let go.
/// The line lies in the rope object's own space, along its forward axis.
class Rope : public engine::Component {
  public:
    enum class State {
        disabled = 0,
        increasing = 1,
        straightening = 2,
        decreasing = 3,
        dragDecreasing = 4,
        fail = 5
    };

    /// The hook point in the hero's hand; the rope object follows it every frame.
    engine::Ref<engine::Transform> HookPlaceholder;
    float increasingTime = 0.5f;
    float straighteningTime = 0.5f;
    /// How long a released rope takes to shrink away, seconds.
    float dragDecreasingTime = 0.1f;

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
    /// How much of the line is shown, from the hook: the material's "_Progress".
    void SetRopeExpandProgress(float n);

    State state() const { return state_; }
    /// Where the rope ends now; the last known point once a moving target is gone.
    engine::Vector3 TargetPoint() const;
    const RopePointsMaker& maker() const { return maker_; }

    void OnCreate() override;
    void OnLateFrame() override;

  private:
    void Shoot(float distance, float incTime, float strTime);
    void FollowHook();
    void Straighten(float now);
    void SetLineShown(bool shown);
    engine::Vector3 LocalTarget() const;

    State state_ = State::disabled;
    float startTime = 0.f;
    bool failShoot = false;
    engine::Vector3 staticTarget{0.f};
    engine::Ref<engine::Transform> movingTarget;
    bool hasMovingTarget = false;
    engine::Vector3 offset{0.f};
    std::shared_ptr<engine::Material> mat;
    engine::Ref<engine::LineRenderer> lr;
    RopePointsMaker maker_{0.6283185f, 0.1f, 20.f, 0.1f};
    float t = 0.f;
};

}  // namespace Game::Character
