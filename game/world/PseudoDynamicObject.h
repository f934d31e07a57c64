#pragma once
#include "engine/base/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// A static city prop that becomes a physics body when something strikes or pulls it.
class PseudoDynamicObject : public engine::Component {
  public:
    /// The prop's mass once it is a physics body, kilograms.
    float mass = 20.f;
    /// Fastest the loose prop may fly, metres per second, so a hard hit does not fling it
    /// across the city.
    float MaxSpeed = 30.f;
    /// Spin per unit of force about the axis across the direction, radians per second.
    float TorqueFactor = 0.05f;

    /// Turns the prop into a physics body (a rigid body of its mass on first use) and applies
    /// the force and a torque about the direction to it.
    void ReplaceOnDynamic(const engine::Vector3& force, const engine::Vector3& direction);
    /// The prop's body; none until it first became dynamic.
    engine::Rigidbody* body() const { return body_.Get(); }

  private:
    engine::Ref<engine::Rigidbody> body_;
};

/// Caps a loosened prop's speed every physics step; added with the prop's body, so the many
/// props that never come loose cost nothing a step.
class PropSpeedClamp : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> body;
    float MaxSpeed = 30.f;

    void OnPhysicsStep() override;
};
