/*
 * Lowers the camera by a spring that is pushed during the first frames after Play, with the depth
 * capped by the landing speed.
 */
#include "camera/effects/Fall.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Game::Character {

void Fall::Init() {
    CameraEffect::Init();
    SetupSpring(spring);
}

void Fall::OnPlay() {
    SetupSpring(spring);
    frameCounter = float(ForceFrames);
}

void Fall::OnUpdate() {
    if (frameCounter > 0.f) {
        spring.velocity += Force;
        frameCounter -= 1.f;
    }
    const float d = spring.Calculate(engine::Time::DeltaTime());
    // ImpactVelocity 5 gives a cap of 1 unit, 10 or more gives 2.
    DistanceMax = 2.f * std::clamp(ImpactVelocity / 10.f, 0.f, 1.f);
    if (engine::Transform* camera = CameraTransform()) {
        camera->Translate(-engine::Vec3::Up * std::min(d, DistanceMax) * EnvelopeWeight());
    }
}

}  // namespace Game::Character
