#pragma once
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace engine {

/// Overlap of a sphere and a capsule when either is a trigger: the exact distance between the
/// sphere's centre and the capsule's segment, in place of Bullet's general convex test. A trigger
/// only needs to know whether the two touch, and a crowd's sight spheres meet many capsules.
/// Pairs that push each other keep Bullet's own algorithm.
class TriggerSphereCapsule : public btActivatingCollisionAlgorithm {
  public:
    TriggerSphereCapsule(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                         const btCollisionObjectWrapper* b, bool sphereFirst);
    ~TriggerSphereCapsule() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return btScalar(1.);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    /// Makes the trigger algorithm for a trigger pair and `fallback`'s for any other.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        CreateFunc(btCollisionAlgorithmCreateFunc* fallback, bool sphereFirst)
            : fallback(fallback), sphereFirst(sphereFirst) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
        btCollisionAlgorithmCreateFunc* fallback;
        bool sphereFirst;
    };

  private:
    btPersistentManifold* manifold_ = nullptr;
    bool sphereFirst_;
};

}  // namespace engine
