/*
 * Steps the spring every update, camera or not, and shifts the camera vertically by the enveloped
 * displacement.
 */
#include "camera/effects/Stomp.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Game::Character {

void Stomp::OnUpdate() {
    const float d = spring.Calculate(engine::Time::DeltaTime());
    if (engine::Transform* camera = CameraTransform())
        camera->Translate(engine::Vec3::Up * d * EnvelopeWeight());
}

}  // namespace Game::Character
