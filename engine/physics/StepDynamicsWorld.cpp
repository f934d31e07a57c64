/*
 * Refits bounds from Bullet's non-static body list alone, so other collision objects are not
 * visited.
 */
#include "engine/physics/StepDynamicsWorld.h"

namespace engine {

void StepDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // With m_forceUpdateAllAabbs set, sleeping bodies are refitted too.
        if (m_forceUpdateAllAabbs || body->isActive()) updateSingleAabb(body);
    }
}

}  // namespace engine
