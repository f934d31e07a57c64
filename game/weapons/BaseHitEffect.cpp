#include "weapons/BaseHitEffect.h"

#include "engine/scene/Transform.h"

namespace Game::Weapons {

void BaseHitEffect::Emit(const engine::Vector3& position) {
    transform().SetPosition(position);
    ++emitCount;
}

}  // namespace Game::Weapons
