/*
 * Turns three noise tracks into one rotation offset, which replaces the previous frame's offset.
 */
#include "camera/effects/NoiseShake.h"

#include "camera/effects/SmoothRandom.h"

namespace Game::Character {

void NoiseShake::OnUpdate() {
    size = Size * EnvelopeWeight();
    ApplyWorldRotationOffset(diff, SmoothRandom::GetVector3(Speed) * size);
}

}  // namespace Game::Character
