/*
 * Adds two motions to the camera while playing: a noise offset on its rotation and a spring-driven
 * shift along a direction fixed at Play, both scaled by the envelope.
 */
#include "camera/effects/ExplosionCFX.h"

#include "camera/effects/SmoothRandom.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Game::Character {

void ExplosionCFX::OnPlay() {
    SetupSpring(posSpring);
    v0 = engine::Vector3(0.f);
    if (engine::Transform* camera = CameraTransform()) {
        const engine::Vector3 toExplosion = position - camera->position();
        const float length = glm::length(toExplosion);
        // The check avoids a division by zero; v0 then stays zero and only the rotation shakes.
        if (length > 0.f) v0 = toExplosion / length;
    }
    diff = engine::Vector3(0.f);
}

void ExplosionCFX::OnUpdate() {
    const float d = posSpring.Calculate(engine::Time::DeltaTime());
    const float e = EnvelopeWeight();
    size = Size * e;
    ApplyWorldRotationOffset(diff, SmoothRandom::GetVector3(Speed) * size);
    if (engine::Transform* camera = CameraTransform()) camera->Translate(v0 * d * e);
}

}  // namespace Game::Character
