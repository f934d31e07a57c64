/*
 * Replaces the last frame's yaw offset: yaw 42, diff 2 and offset 3 give 43.
 */
#include "camera/effects/No.h"

#include "engine/scene/Transform.h"

namespace Game::Character {

void No::ApplyOffset(engine::Transform& camera, float offset) {
    engine::Vector3 euler = camera.localEulerAngles();
    euler.y = euler.y - diff + offset;
    camera.SetLocalEulerAngles(euler);
}

}  // namespace Game::Character
