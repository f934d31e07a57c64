#include "player/TargetManager.h"

#include "engine/scene/Transform.h"

namespace Game::GlobalComponent {

engine::Vector3 TargetManager::TargetLocalOffset() const {
    const engine::Transform* target = AutoAimTarget.Get();
    if (!target) return engine::Vector3(0.f);
    return target->right() * autoAimOffset.x + target->up() * autoAimOffset.y +
           target->forward() * autoAimOffset.z;
}

}  // namespace Game::GlobalComponent
