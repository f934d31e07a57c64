/*
 * Turns the brain's decisions into one movement request per ProceedMove call. A chase plans or
 * keeps a nav mesh path and leaves its result in moveToDestination, moveSpeed and the agent;
 * ProceedMove, which has to run after those are set, picks a direction from them, smooths it,
 * bends it around obstacles and hands the request to the animation controller. The sight check
 * stands apart: it casts a line to the target and keeps the answer for a short time.
 */
#include <algorithm>
#include <limits>

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "npc/BaseStatusNPC.h"
#include "npc/SmartHumanoidController.h"

namespace Game::Enemy {

using engine::Vector3;

namespace {

// Vectors shorter than 1e-5 give zero instead of a division by almost nothing, so callers may pass
// the difference of two equal positions.
Vector3 Normalized(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3(0.f);
}

Vector3 Flat(Vector3 v, float height) {
    v.y = height;
    return v;
}

}  // namespace

// Fills the shared path member but does not give it to the agent; SetNavMeshPath does that. The
// old path is cleared first, so a false return leaves no stale corners behind.
bool SmartHumanoidController::CalculatePathToPoint(const Vector3& point) {
    path.Clear();
    const auto* agent = NavMeshAgent.Get();
    if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return false;
    agent->CalculatePath(point, path);
    // A partial path still leads the NPC toward the point.
    return path.status != engine::NavMeshPathStatus::PathInvalid;
}

bool SmartHumanoidController::ChasePlanStillLeadsTo(const Vector3& point) const {
    if (!chasePlan.live) return false;
    const auto* agent = NavMeshAgent.Get();
    if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh() || !agent->hasPath()) return false;
    // A plan made at 10.0 s serves until just before 10.25 s.
    if (engine::Time::GameTime() - chasePlan.time >= ChaseReplanPeriod) return false;
    // Someone else gave the agent another way, or the target walked off the planned end.
    if (agent->destination() != chasePlan.end) return false;
    const Vector3 moved = point - chasePlan.point;
    // Squared lengths avoid a root: a target that moved 0.6 m gives 0.36, above 0.25, and forces a
    // new plan.
    if (glm::dot(moved, moved) > ChaseReplanTargetMove * ChaseReplanTargetMove) return false;
    // A body pushed or carried off its corridor needs a way from where it stands now.
    const Vector3 drift = agent->nextPosition() - Position();
    return glm::dot(drift, drift) <= 1.f;
}

bool SmartHumanoidController::ChaseToPoint(const Vector3& point) {
    if (ChasePlanStillLeadsTo(point)) {
        // ProceedMove stops the agent in frames without movement, so a kept path has to be set
        // going again.
        if (auto* agent = NavMeshAgent.Get()) agent->Resume();
        moveToDestination = true;
        moveSpeed = RunSpeed;
        return true;
    }
    // Dropped before planning, so a failed attempt cannot leave the old plan to be reused.
    chasePlan.live = false;
    if (!CalculatePathToPoint(point)) return false;
    SetNavMeshPath();
    // The end is read back from the agent because a partial path may stop short of the point; the
    // exact comparison in ChasePlanStillLeadsTo relies on this same value.
    if (const auto* agent = NavMeshAgent.Get(); agent && agent->hasPath())
        chasePlan = {true, point, agent->destination(), engine::Time::GameTime()};
    return true;
}

void SmartHumanoidController::SetNavMeshPath() {
    if (auto* agent = NavMeshAgent.Get()) {
        agent->SetPath(path);
        agent->Resume();
    }
    moveToDestination = true;
    moveSpeed = RunSpeed;
}

void SmartHumanoidController::ProceedMove() {
    const float dt = engine::Time::DeltaTime();
    const Vector3 position = Position();
    const Vector3 forward = rootTransform ? rootTransform->forward() : transform().forward();
    const Vector3 lift(0.f, TargetHeightOffset, 0.f);
    auto* agent = NavMeshAgent.Get();
    const bool agentLive = agent && agent->isActiveAndEnabled();
    const Character::HitEntity* target = enemyTarget.Get();

    Vector3 direction(0.f);
    float targetSpeed = 0.f;
    Vector3 lookPoint = position + forward + lift;
    if (moveToDestination) {
        if (agentLive && agent->hasPath()) {
            direction = SmoothVelocityVector(Normalized(agent->steeringTarget() - position));
            // While attacking, the NPC holds its course along the path and ignores the side
            // triggers.
            if (!attackEnemy) direction = CalculateMoveVectorWithObstaclesAvoid(direction, true, EvadeTime);
            targetSpeed = moveSpeed;
            lookPoint = position + direction + lift;
        }
        // A flight needs no path: the NPC runs straight away from its target, around what blocks it.
        if (currentActionState == ActionState::RunOut && target) {
            // Height is dropped so the flight stays level; this direction replaces the one from a
            // path.
            const Vector3 away = Flat(position - target->transform().position(), 0.f);
            direction = CalculateMoveVectorWithObstaclesAvoid(SmoothVelocityVector(Normalized(away)), true,
                                                              RunOutEvadeTime);
            targetSpeed = moveSpeed;
            lookPoint = position + direction + lift;
        }
    } else {
        if (agentLive && agent->isOnNavMesh()) agent->Stop();
        lookPoint = enemyTargetPosition + lift;
        if (target) {
            direction = Normalized(enemyTargetPosition - position);
            moveSpeed = 0.01f;  // turns on the spot toward the target
        }
    }

    // The side-step: facing the target, the NPC steps to its right.
    Vector3 sideways(0.f);
    // Overrides the direction chosen above. The y of sideways is 0, so the forward amount eases
    // toward zero while the side-step lasts.
    if (strafeTimer > 0.f) {
        direction = Normalized(enemyTargetPosition - position);
        sideways = Vector3(1.f, 0.f, 0.f);
        targetSpeed = sideways.y;
        strafeTimer -= dt;
    }

    // With a 0.02 s step, 0.04 of the gap is closed: from 0 toward 1 gives 0.04, then about 0.078.
    // The clamp keeps a step over 0.5 s from overshooting.
    smoothedSpeed = glm::mix(smoothedSpeed, targetSpeed, std::clamp(LerpMult * dt, 0.f, 1.f));
    input.CamMove = direction * moveSpeed;
    input.InputMove = Vector3(sideways.x, smoothedSpeed, sideways.z);
    input.LookPos = lookPoint;
    input.SmoothAimRotation = true;
    input.AimTurn = true;
    input.AttackState = currentAttackState;
    if (auto* animation = AnimationController.Get()) animation->Move(input);
    DropSensorStatus();
}

// Filters on the ground plane only, with z carried in the 2D y. The result is normalized again
// because a filtered direction need not have length 1. velocityFilter must exist by now.
Vector3 SmartHumanoidController::SmoothVelocityVector(const Vector3& v) {
    velocityFilter->AddSample(engine::Vector2(v.x, v.z));
    const engine::Vector2 smoothed = velocityFilter->GetValue();
    return Normalized(Vector3(smoothed.x, 0.f, smoothed.y));
}

// Keeps a detour steady: while evadeTimer runs, the stashed direction replaces v, and a zero stash
// means none is held yet. A blocked front adds the body's right or left to v, so forward (0,0,1)
// with right (1,0,0) becomes about (0.71,0,0.71). If the front is still blocked next time, the
// stashed direction is turned further and the timer starts again.
Vector3 SmartHumanoidController::CalculateMoveVectorWithObstaclesAvoid(Vector3 v, bool resetEvade,
                                                                       float evadeTime) {
    if (evadeTimer > 0.f) {
        if (stashedMoveVector == Vector3(0.f))
            stashedMoveVector = v;
        else
            v = stashedMoveVector;
        if (resetEvade) {
            evadeTimer -= engine::Time::DeltaTime();
            if (evadeTimer <= 0.f) {
                evadeTimer = 0.f;
                stashedMoveVector = Vector3(0.f);
            }
        }
    }
    if (frontBlocked) {
        const Vector3 right = rootTransform ? rootTransform->right() : transform().right();
        // Left is taken only when the right alone is blocked; with both sides blocked or both
        // free, the NPC goes right.
        if (leftBlocked)
            v += right;
        else if (rightBlocked)
            v -= right;
        else
            v += right;
        v = Normalized(v);
        evadeTimer = evadeTime;
        stashedMoveVector = v;
    }
    return v;
}

bool SmartHumanoidController::TargetInSightLine(const Character::HitEntity& target) const {
    const auto* animation = AnimationController.Get();
    std::int32_t mask = animation ? animation->GroundLayerMask : engine::Physics::kDefaultRaycastLayers;
    if (VehiclesAsTargets) mask &= ~bigDynamicLM;
    const BaseStatusNPC* status = currentStatus.Get();
    const Vector3 from = transform().position() + (status ? status->NPCShootVectorOffset() : Vector3(0.f));
    const Vector3 to = target.transform().position() + target.NPCShootVectorOffset();
    // Only solid things block the view, never the sensors' triggers.
    return !engine::Physics::Linecast(from, to, mask, engine::QueryTriggerInteraction::Ignore);
}

bool SmartHumanoidController::TargetSeen(Character::HitEntity& target) {
    const float now = engine::Time::GameTime();
    const float age = now - keptSight.time;
    // A negative age means the clock went back, so the kept answer is discarded as well.
    if (keptSight.target != &target || age < 0.f || age >= SightLinePeriod)
        keptSight = {engine::Ref<Character::HitEntity>(target), now, TargetInSightLine(target)};
    return keptSight.seen;
}

}  // namespace Game::Enemy
