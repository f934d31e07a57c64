#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/scene/World.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btBroadphaseProxy;

namespace engine {

class Collider;
class Rigidbody;
class Joint;

/// The Bullet simulation of one World, joined to its frame as a WorldSystem. Made on first use by
/// the first collider, body or query of the world and kept until the world ends.
///
/// Each Simulate (one per physics step, after the components' OnPhysicsStep) picks up moved
/// transforms, runs exactly one Bullet step of the fixed length (no substeps), writes the bodies'
/// poses back, then delivers trigger and contact callbacks (see ContactTracker).
class PhysicsWorld : public WorldSystem {
  public:
    /// User index of a rigid body's Bullet object (its user pointer is the Rigidbody); other
    /// objects point at their Collider.
    static constexpr int kBodyObject = 1;

    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The physics of `world`, made and adopted by it on first use.
    static PhysicsWorld& Of(World& world);
    /// The physics of the current world.
    static PhysicsWorld& Current();

    /// Gravity, metres per second squared; default (0, -9.81, 0).
    const Vector3& gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);

    void RunPhase(FramePhase phase) override;
    void Simulate(float step);
    /// Brings moved static colliders, triggers and relayered bodies up to date; done before every
    /// step. Costs only what moved.
    void SyncTransforms();
    /// Brings the colliders moved since the last sync up to date.
    void SyncMovedColliders();
    /// Brings up to date only the moved colliders a query with layer mask `mask` can hit
    /// (triggers only when `triggers`); costs nothing when none of them moved.
    void SyncMovedColliders(std::int32_t mask, bool triggers);
    /// Number of steps simulated so far.
    std::int64_t stepCount() const { return stepCount_; }
    /// Work of the steps' pair searches so far: leaves searched one by one, walks of the whole
    /// trees, and sorts of the pair order (for tests and benchmarks).
    struct PairSearchCounts {
        std::uint64_t leaves = 0, wholeTrees = 0, sorts = 0;
    };
    PairSearchCounts pairSearchCounts() const;

    /// The Bullet world, for queries and benchmarks.
    btDiscreteDynamicsWorld& dynamicsWorld() const;

    // ---- Registration, used by colliders, bodies and joints ----
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// Before a collider drops its shape: takes it out of Bullet's structures.
    void ColliderShapeChanging(Collider& collider);
    /// After: puts the new shape in.
    void ColliderShapeChanged(Collider& collider);
    /// The collider's sensor or group setting changed: its pairs are filtered again.
    void ColliderPairRulesChanged(Collider& collider);
    /// Bullet user slots the pair filter reads: a trigger's apart-from-sensors flag and the pair
    /// group of any object.
    static void ApplyPairRules(btCollisionObject& object, bool apartFromSensors, int group);
    /// A standalone collider's transform moved (or its layer changed): sync it before the next
    /// step or query.
    void ColliderMoved(Collider& collider);
    void AddBody(Rigidbody& body);
    /// Takes the body out; returns its colliders, which are out of the world too.
    std::vector<Collider*> RemoveBody(Rigidbody& body);
    /// Takes the body out and adds it again (after a kinematic switch).
    void ReaddBody(Rigidbody& body);
    /// The body's pose or compound changed: refresh its bounds and filter group.
    void BodyMoved(Rigidbody& body);
    /// The body's compound, kind or pair group was rebuilt: BodyMoved, and its pairs are searched
    /// again in the next step.
    void BodyRebuilt(Rigidbody& body);
    /// The body's Bullet shape was swapped for another kind: drop the pairs made for the old one.
    void BodyShapeSwapped(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    /// The rigid body `collider` belongs to now: the nearest one on it or above it.
    Rigidbody* FindBodyFor(const Collider& collider) const;

  private:
    struct Bullet;
    void AddStandalone(Collider& collider);
    void RemoveStandalone(Collider& collider);
    void SyncStandalone(Collider& collider);
    static std::uint32_t MovedLayerBits(const Collider& collider);
    void ReattachCollidersBelow(Rigidbody& body);
    void InsertBody(Rigidbody& body);
    void DropStalePairs();
    /// After the proxy's layer or pair rules changed: drops the pairs they now forbid and has the
    /// next step look for the ones they now allow.
    void RefilterPairs(btBroadphaseProxy* proxy);
    void CollectAndDeliver();

    std::unique_ptr<Bullet> bt_;
    Vector3 gravity_{0.f, -9.81f, 0.f};
    std::vector<Collider*> standalone_;
    std::vector<Collider*> moved_;  // standalone colliders to sync, each once (moveQueued)
    // Layer bits of the solid and of the trigger colliders in moved_ (a superset after a partial
    // sync), so a query that can reach none of them skips the list.
    std::uint32_t movedSolidLayers_ = 0;
    std::uint32_t movedTriggerLayers_ = 0;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    ContactTracker tracker_;
    std::uint32_t matrixVersion_ = 0;
    std::int64_t stepCount_ = 0;
    std::uint64_t lastPairKey_ = 0;
};

}  // namespace engine
