#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine {

/// Bullet's dynamics world that refits, in the step, only the bounds of the rigid bodies (the
/// awake ones). A collider of its own (a static one, or a trigger following a body) changes its
/// pose only when the physics world syncs it, which refits its bounds then; refitting every one
/// of a city's static colliders each step would only find them where they were.
class StepDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    StepDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

    void updateAabbs() override;
};

}  // namespace engine
