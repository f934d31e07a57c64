/*
 * Walks a game object over the nav mesh. OnEnable joins the NavMesh and Locate finds the polygon
 * underfoot; SetDestination and SetPath then put a polygon route into corridor_. NavigationStep,
 * called by NavMesh once per Navigation phase, plans again when the mesh version has changed, then
 * looks up the next corners, moves and turns. Locate resets the corridor to a single polygon, so a
 * route has to be planned again after it. Polygon ids hold only for the mesh version kept in
 * meshVersion_.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavPolyPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Must not be below the longest route FindPolyPath can return, because setCorridor copies the
// whole list into a buffer of this size.
constexpr int kMaxAgentPathPolys = 4096;
/// Corners looked ahead each frame; beyond them the rest of the way counts as a straight line.
constexpr int kLookAheadCorners = 16;
/// Closer than this to the end the agent has arrived.
constexpr float kArrived = 0.01f;

bool Finite(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.f, v.z};
}

// Equal points return target at once, so d / len never divides by zero.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    return len <= maxDelta || len == 0.f ? target : current + d / len * maxDelta;
}

}  // namespace

/// The next corners of the path from the agent's position, and the distance along all of it.
struct NavMeshAgent::Corners {
    Vector3 points[kLookAheadCorners];
    unsigned char flags[kLookAheadCorners];
    int count = 0;
    float remaining = 0.f;
    bool firstIsEnd() const { return count > 0 && (flags[0] & DT_STRAIGHTPATH_END); }
};

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(kMaxAgentPathPolys);
}

// Defined here, where dtPathCorridor is a complete type that unique_ptr can delete.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    nav_ = &NavMesh::Of(world());
    nav_->AddAgent(*this);
    position_ = transform().position();
    onMesh_ = false;
    if (nav_->hasMesh()) Locate(position_);
    // Recorded even without a mesh: a later bake raises the version, and NavigationStep then
    // places the agent.
    meshVersion_ = nav_->version();
}

void NavMeshAgent::OnDisable() {
    // Runs while the agent still counts as on the mesh, so the corridor shrinks to the polygon it
    // stands on.
    ResetPath();
    velocity_ = Vec3::Zero;
    if (nav_) nav_->RemoveAgent(*this);
    nav_ = nullptr;
}

// Snaps the agent to the nearest walkable point within the agent search box. On failure onMesh_ is
// false, while position_ and the corridor keep their values.
bool NavMeshAgent::Locate(const Vector3& position) {
    onMesh_ = false;
    dtNavMeshQuery* query = nav_ && nav_->hasMesh() ? nav_->query() : nullptr;
    if (!query || !Finite(position)) return false;
    const Vector3 extents = nav_->AgentSearchExtents();
    dtPolyRef ref = 0;
    Vector3 snapped;
    query->findNearestPoly(&position.x, &extents.x, &nav_->filter(), &ref, &snapped.x);
    if (!ref) return false;
    corridor_->reset(ref, &snapped.x);
    position_ = snapped;
    onMesh_ = true;
    return true;
}

bool NavMeshAgent::Follow(const Vector3& target) {
    NavPolyPath& polys = polys_;
    const NavMeshPathStatus status = nav_->FindPolyPath(position_, target, polys);
    // Returns before the corridor is touched, since the search wrote only to polys_.
    if (status == NavMeshPathStatus::PathInvalid) return false;
    // setCorridor replaces the polygons and the target but not the position, so reset has to place
    // the agent on the first polygon beforehand.
    corridor_->reset(polys.startRef, &polys.start.x);
    corridor_->setCorridor(&polys.end.x, polys.polys.data(), int(polys.polys.size()));
    position_ = polys.start;
    status_ = status;
    hasPath_ = true;
    meshVersion_ = nav_->version();
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    const std::string& name = gameObject().name();
    if (!Finite(target)) {
        Log::Error("NavMeshAgent '" + name + "': the destination is not a point; ignored");
        return false;
    }
    if (!nav_ || !nav_->hasMesh()) {
        Log::Error("NavMeshAgent '" + name + "': no nav mesh to plan on (agent disabled or nothing baked)");
        return false;
    }
    // After a mesh change the corridor's polygon may no longer exist, so the agent is placed again
    // before planning. With updatePosition off, other code moves the transform, so the search
    // starts there.
    if (!onMesh_ || meshVersion_ != nav_->version())
        Locate(updatePosition ? position_ : transform().position());
    if (!onMesh_) {
        Log::Warning("NavMeshAgent '" + name + "': not on the nav mesh; no path");
        return false;
    }
    if (!Follow(target)) return false;
    destination_ = target;
    return true;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    if (!nav_) {
        path.Clear();
        Log::Error("NavMeshAgent '" + gameObject().name() + "': disabled; no path");
        return false;
    }
    return nav_->CalculatePath(onMesh_ ? position_ : transform().position(), target, path);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (path.status == NavMeshPathStatus::PathInvalid || path.corners.empty() || !nav_ || !nav_->hasMesh())
        return false;
    // The stored polygons can be reused only on the same mesh version and when the agent still
    // stands on the first of them. If a carve has raised the version from 7 to 8 since, the route
    // to the last corner is planned anew.
    const bool fresh = path.meshVersion == nav_->version() && !path.polygons.empty() && onMesh_ &&
                       corridor_->getFirstPoly() == path.polygons.front();
    if (!fresh) {
        if (!Follow(path.corners.back())) return false;
    } else {
        corridor_->setCorridor(&path.corners.back().x, path.polygons.data(), int(path.polygons.size()));
        hasPath_ = true;
        meshVersion_ = nav_->version();
    }
    status_ = path.status;
    destination_ = path.corners.back();
    return true;
}

NavMeshPath NavMeshAgent::path() const {
    NavMeshPath out;
    if (!hasPath_ || !nav_ || !nav_->hasMesh()) return out;
    std::vector<float> points(512 * 3);
    std::vector<unsigned char> flags(512);
    std::vector<dtPolyRef> polys(512);
    const int count = corridor_->findCorners(points.data(), flags.data(), polys.data(), 512, nav_->query(),
                                             &nav_->filter());
    // The corridor's corners lie ahead of the agent, so its own position is added as the start.
    out.corners.push_back(position_);
    for (int i = 0; i < count; ++i)
        out.corners.emplace_back(points[std::size_t(i) * 3], points[std::size_t(i) * 3 + 1],
                                 points[std::size_t(i) * 3 + 2]);
    out.polygons.assign(corridor_->getPath(), corridor_->getPath() + corridor_->getPathCount());
    out.meshVersion = nav_->version();
    out.status = status_;
    return out;
}

NavMeshAgent::Corners NavMeshAgent::FindCorners() const {
    Corners c;
    if (!hasPath_ || !nav_ || !nav_->hasMesh()) return c;
    float points[kLookAheadCorners * 3];
    dtPolyRef polys[kLookAheadCorners];  // Detour writes them whether asked or not
    c.count =
        corridor_->findCorners(points, c.flags, polys, kLookAheadCorners, nav_->query(), &nav_->filter());
    Vector3 from = position_;
    for (int i = 0; i < c.count; ++i) {
        c.points[i] = {points[i * 3], points[i * 3 + 1], points[i * 3 + 2]};
        // Sums the legs from the agent on: from (0, 0, 0) over (3, 0, 0) to (3, 0, 4) gives 3 + 4
        // = 7.
        c.remaining += glm::distance(from, c.points[i]);
        from = c.points[i];
    }
    // All slots are full and the last is not the end, so the rest is added as one straight leg;
    // the result can then be shorter than the real way.
    if (c.count == kLookAheadCorners && !(c.flags[c.count - 1] & DT_STRAIGHTPATH_END)) {
        const float* target = corridor_->getTarget();
        c.remaining += glm::distance(from, Vector3(target[0], target[1], target[2]));
    }
    return c;
}

Vector3 NavMeshAgent::steeringTarget() const {
    const Corners c = FindCorners();
    return c.count > 0 ? c.points[0] : position_;
}

// Also 0 without a path, so 0 alone does not mean that the agent arrived.
float NavMeshAgent::remainingDistance() const {
    return FindCorners().remaining;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    // Keeps the agent's place on the mesh and drops only the polygons ahead.
    if (onMesh_) corridor_->reset(corridor_->getFirstPoly(), &position_.x);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!Finite(position) || !Locate(position)) {
        Log::Warning("NavMeshAgent '" + gameObject().name() + "': no nav mesh near the warp point; stays");
        if (nav_ && nav_->hasMesh()) Locate(position_);
        return false;
    }
    // Locate has already emptied the route, so the path state is cleared to match.
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    velocity_ = Vec3::Zero;
    meshVersion_ = nav_->version();
    transform().SetPosition(position_);
    return true;
}

void NavMeshAgent::NavigationStep(float dt) {
    if (!nav_ || !nav_->hasMesh()) {
        onMesh_ = hasPath_ = false;
        return;
    }
    // With updatePosition off the transform leads and the agent's position follows it.
    if (!updatePosition) position_ = transform().position();
    if (meshVersion_ != nav_->version()) {
        // The mesh changed under the agent (a bake or a carve): stand on it again and plan anew.
        const bool followed = hasPath_;
        // Stored before planning, so a failed plan is not tried again each frame but waits for the
        // next mesh change or a new destination.
        meshVersion_ = nav_->version();
        hasPath_ = false;
        if (Locate(position_) && followed && !Follow(destination_)) status_ = NavMeshPathStatus::PathInvalid;
    }
    // A zero dt stops here, after any new planning, because Move divides by dt.
    if (!onMesh_ || dt <= 0.f) return;
    Move(FindCorners(), dt);
    Turn(dt);
}

void NavMeshAgent::Move(const Corners& corners, float dt) {
    Vector3 desired(0.f);
    float toCorner = 0.f;
    if (hasPath_ && !stopped_ && corners.count > 0 &&
        corners.remaining > std::max(stoppingDistance, kArrived)) {
        const Vector3 to = Flat(corners.points[0] - position_);
        toCorner = glm::length(to);
        float top = speed;
        // Brakes only when the end is among the corners found. The top speed is sqrt(2 * a * d),
        // from which acceleration a stops within d: with a = 8 and 1 m left before the stopping
        // distance it is 4 m/s. The condition above keeps the root's argument from going negative.
        if (autoBraking && corners.flags[corners.count - 1] & DT_STRAIGHTPATH_END)
            top = std::min(top, std::sqrt(2.f * acceleration * (corners.remaining - stoppingDistance)));
        if (toCorner > 1e-4f) desired = to / toCorner * top;
    }
    // Changes the velocity by at most acceleration * dt: with 8 and 0.05 s that is 0.4 m/s, so 4
    // m/s from rest takes ten unhindered steps.
    velocity_ = MoveTowards(velocity_, desired, acceleration * dt);
    Vector3 step = velocity_ * dt;
    // Never past the end of the path.
    if (corners.firstIsEnd() && glm::length(step) > toCorner)
        step = glm::length(step) > 0.f ? step / glm::length(step) * toCorner : step;
    const Vector3 next = updatePosition ? position_ + step : transform().position();
    // The corridor slides the move along the mesh surface and stops it at the edges, so the
    // position read back can differ from next.
    corridor_->movePosition(&next.x, nav_->query(), &nav_->filter());
    const float* at = corridor_->getPos();
    const Vector3 moved(at[0], at[1], at[2]);
    // Uses the distance really covered, so an agent pressed against an edge loses the speed it
    // could not use.
    if (dt > 0.f && updatePosition) velocity_ = Flat(moved - position_) / dt;
    position_ = moved;
    if (updatePosition) transform().SetPosition(position_);
}

void NavMeshAgent::Turn(float dt) {
    const Vector3 heading = Flat(velocity_);
    // A heading near zero has no direction to normalize, so a standing agent keeps its rotation.
    if (!updateRotation || glm::length(heading) < 1e-3f) return;
    const Quaternion current = transform().rotation();
    const Quaternion goal = LookRotation(glm::normalize(heading));
    // q and -q are the same rotation, so abs picks the shorter turn; min keeps rounding above 1
    // from making acos return NaN.
    const float angle = glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(current, goal)))));
    const float turn = angularSpeed * dt;
    // With angularSpeed 120 and dt 0.05 the step is 6 degrees, so a 90 degree turn advances by 6 /
    // 90 of the way. An angle of 0 takes the first branch and never divides.
    transform().SetRotation(angle <= turn ? goal : glm::slerp(current, goal, turn / angle));
}

}  // namespace engine
