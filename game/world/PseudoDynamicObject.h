#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

/// A static city prop that becomes a physics body when something strikes or pulls it.
class PseudoDynamicObject : public engine::Component {
  public:
    /// The prop's mass once it is a physics body, kilograms.
    float mass = 20.f;

    /// Turns the prop into a physics body (a rigid body of its mass on first use) and applies
    /// the force and a torque about the direction to it.
    void ReplaceOnDynamic(const engine::Vector3& force, const engine::Vector3& direction);
};
