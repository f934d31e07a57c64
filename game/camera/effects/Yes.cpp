/*
 * Swaps the previous pitch offset for the new one: pitch 10, diff 2, offset -1 give 7.
 */
#include "camera/effects/Yes.h"

#include "engine/scene/Transform.h"

namespace Game::Character {

void Yes::ApplyOffset(engine::Transform& camera, float offset) {
    engine::Vector3 euler = camera.eulerAngles();
    euler.x = euler.x - diff + offset;
    camera.SetEulerAngles(euler);
}

}  // namespace Game::Character
