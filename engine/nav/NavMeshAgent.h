#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavPolyPath.h"
#include "engine/scene/Component.h"

class dtPathCorridor;

namespace engine {

class NavMesh;

/// Walks its object over the nav mesh to a destination, or only plans the way when the caller
/// moves the object itself (updatePosition off).
///
/// Each Navigation phase the agent follows its path: it turns toward the steering target (the
/// next corner), speeds up by `acceleration` to `speed`, brakes to stop within stoppingDistance of
/// the destination, and stays on the mesh. When a carving obstacle changes the mesh it plans again
/// from where it stands. Units: metres, seconds, degrees.
class NavMeshAgent : public Component {
  public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    /// Top speed (m/s), acceleration (m/s²) and turn rate (degrees/s); defaults 3.5, 8, 120.
    float speed = 3.5f;
    float acceleration = 8.f;
    float angularSpeed = 120.f;
    /// The agent stops this near to its destination; default 0.
    float stoppingDistance = 0.f;
    /// Slows down before the destination so as not to overshoot it; default true.
    bool autoBraking = true;
    /// The agent moves and turns its transform; with either off it only plans, and reads its
    /// position from the transform the caller moves. Default true.
    bool updatePosition = true;
    bool updateRotation = true;

    /// Plans a path from where the agent stands to `target` and follows it. False (logged for a
    /// bad point or no mesh) when no path could be made; the agent then keeps what it had.
    bool SetDestination(const Vector3& target);
    /// The point last asked for with SetDestination or SetPath.
    const Vector3& destination() const { return destination_; }
    /// A path from the agent to `target`, without following it.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;
    /// Follows `path` (from CalculatePath here or on the NavMesh); false for an invalid path.
    bool SetPath(const NavMeshPath& path);
    /// The path now followed, as corners from the agent's position.
    NavMeshPath path() const;
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    /// The corner the agent heads for now; its position without a path.
    Vector3 steeringTarget() const;
    /// Distance left along the path, metres; 0 without a path.
    float remainingDistance() const;
    /// A stopped agent keeps its path but brakes to a halt; default false.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }
    void Stop() { stopped_ = true; }
    void Resume() { stopped_ = false; }
    /// Drops the path; the agent brakes to a halt.
    void ResetPath();
    /// Moves the agent to the mesh point nearest `position` at once, with no path and no speed.
    /// False (logged) when no mesh is near it; the agent then stays.
    bool Warp(const Vector3& position);
    /// True when the agent stands on the mesh.
    bool isOnNavMesh() const { return onMesh_; }
    /// The agent's velocity (m/s) and its position on the mesh.
    const Vector3& velocity() const { return velocity_; }
    const Vector3& nextPosition() const { return position_; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- Used by the nav mesh ----
    /// One frame of `dt` seconds along the path.
    void NavigationStep(float dt);
    /// The nav mesh is gone (the world ends).
    void ForgetNavMesh() { nav_ = nullptr; }

  private:
    struct Corners;
    bool Locate(const Vector3& position);
    bool Follow(const Vector3& target);
    void Move(const Corners& corners, float dt);
    void Turn(float dt);
    Corners FindCorners() const;

    NavMesh* nav_ = nullptr;
    std::unique_ptr<dtPathCorridor> corridor_;
    /// The last plan's polygons, kept so planning again reuses their room.
    NavPolyPath polys_;
    Vector3 destination_{0.f};
    Vector3 position_{0.f};
    Vector3 velocity_{0.f};
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    std::uint64_t meshVersion_ = 0;
    bool hasPath_ = false;
    bool onMesh_ = false;
    bool stopped_ = false;
};

}  // namespace engine
