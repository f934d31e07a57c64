/*
 * Settles the camera's position first in each update, then lets the subclass swap the old angle
 * offset for the new one.
 */
#include "camera/effects/NodEffect.h"

#include <cmath>

#include "camera/utils/Interpolation.h"
#include "engine/scene/Transform.h"

namespace Game::Character {

void NodEffect::OnPlay() {
    diff = 0.f;
    if (engine::Transform* camera = CameraTransform()) origPos = camera->position();
}

void NodEffect::OnUpdate() {
    engine::Transform* camera = CameraTransform();
    if (!camera) return;
    size = Angle * EnvelopeWeight();
    // Fading out, the hold blends toward the position the camera has when this update begins.
    currPos = fadeState == FadeState::FadeOut
                  ? Utils::Interpolation::LerpS2(origPos, camera->position(), fadeOutNormalized)
                  : origPos;
    const float offset = std::sin(timeout * Speed) * size;
    camera->SetPosition(currPos);
    ApplyOffset(*camera, offset);
    // Stored after ApplyOffset, which still needs the old value to take it off.
    diff = offset;
}

}  // namespace Game::Character
