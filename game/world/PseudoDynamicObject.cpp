/*
 * Turns a prop into a moving body on its first hit, then caps its speed on each physics step.
 */
#include "world/PseudoDynamicObject.h"

#include "engine/scene/GameObject.h"

void PseudoDynamicObject::ReplaceOnDynamic(const engine::Vector3& force, const engine::Vector3& direction) {
    engine::Rigidbody* rb = body_.Get();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!rb) {
        rb = &gameObject().AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
    }
    // Tested before body_ is set below, so repeated hits do not stack up clamps.
    if (!body_) {
        auto& clamp = gameObject().AddComponent<PropSpeedClamp>();
        clamp.body = rb;
        clamp.MaxSpeed = MaxSpeed;
    }
    body_ = rb;
    rb->SetKinematic(false);
    rb->AddForce(force, engine::ForceMode::Impulse);
    // A direction parallel to Up gives a zero axis and so no spin.
    const engine::Vector3 axis = glm::cross(engine::Vec3::Up, direction);
    rb->AddTorque(axis * glm::length(force) * TorqueFactor, engine::ForceMode::VelocityChange);
}

void PropSpeedClamp::OnPhysicsStep() {
    engine::Rigidbody* rb = body.Get();
    if (!rb) return;
    const engine::Vector3 v = rb->velocity();
    const float speed = glm::length(v);
    // Scaling keeps the heading: at 60 with a limit of 30, the velocity is halved.
    if (speed > MaxSpeed) rb->SetVelocity(v * (MaxSpeed / speed));
}
