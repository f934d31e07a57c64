/*
 * Turns a per-frame move request into turning, velocity and animator parameters for one NPC body.
 * Move() copies the body's velocity, works out turn, forward and strafe amounts, settles whether
 * the body stands on ground, and only then picks friction, velocity and parameters, since all of
 * these read onGround. On the ground the speed comes from the animator: its move callback writes
 * the root motion step as velocity, while in the air the velocity left by Move() stands. Init()
 * must bind a body first, and DeInit() undoes the gravity, root motion and material settings that
 * the steps keep switching.
 */
#include "npc/SmartHumanoidAnimationController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>

#include "character/HitEntity.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "npc/BaseNPC.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "player/TargetManager.h"
#include "weapons/Explosion.h"

namespace Game::Enemy {

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDampTime = 0.1f;
// The ray starts 0.1 above the root so that a root lying level with the floor still hits it; with
// a length of 0.5 it reaches 0.4 below the root.
constexpr float kGroundRayRaise = 0.1f;
constexpr float kGroundRayLength = 0.5f;
constexpr float kFrontRayLength = 0.4f;
/// Hits kept by the blocked-ahead ray: the body's own colliders and a few more.
constexpr int kFrontRayHits = 8;
// What stands right in front of the feet changes slowly next to the step: the answer is kept
// this long, unless the body turned, moved or started to move since it was taken.
constexpr float kFrontLookPeriod = 0.2f;
// A turn of more than about 5 degrees, or this many metres walked, and the answer is taken again.
constexpr float kFrontLookTurnCos = 0.996f;
constexpr float kFrontLookMove = 0.1f;
// Scales degrees down to a turn amount: with AutoTurnSpeed 2, a look point 120 degrees aside adds
// 120 * 2 * 0.001 = 0.24.
constexpr float kAutoTurnFactor = 0.001f;
constexpr float kRobotRayRaise = 3.f;
constexpr float kRobotRayLength = 5.f;

/// The animator parameters of the NPC animation data, hashed once.
struct ParameterIds {
    // The order matters: Ids() fills these by position, and as all are ints a swapped pair would
    // compile and drive the wrong parameter.
    int Forward, Turn, OnGround, Strafe, StrafeDir, IsMoving, DoMelee, Melee, MeleeWeaponType, DoSmash,
        RangedWeaponType, RangedWeaponShoot, RangedWeaponRecharge, ForceGet, StartInCar, DeadInCar,
        VehicleType;
};

// Hashed on the first call and kept in a function-local static, so no hashing happens at program
// start or per frame.
const ParameterIds& Ids() {
    static const ParameterIds ids = [] {
        auto id = [](const char* name) { return engine::Animator::StringToHash(name); };
        return ParameterIds{id("Forward"),
                            id("Turn"),
                            id("OnGround"),
                            id("Strafe"),
                            id("StrafeDir"),
                            id("IsMoving"),
                            id("DoMelee"),
                            id("Melee"),
                            id("MeleeWeaponType"),
                            id("DoSmash"),
                            id("RangedWeaponType"),
                            id("RangedWeaponShoot"),
                            id("RangedWeaponRecharge"),
                            id("ForceGet"),
                            id("StartInCar"),
                            id("DeadInCar"),
                            id("VehicleType")};
    }();
    return ids;
}

// Never overshoots: from 0 to 10 with a limit of 2 gives 2, and from 9 to 10 gives exactly 10. The
// zero check keeps the division below from ever seeing a zero distance.
engine::Vector3 MoveTowards(const engine::Vector3& from, const engine::Vector3& to, float maxDistance) {
    const engine::Vector3 delta = to - from;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.f) return to;
    return from + delta * (maxDistance / distance);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void SmartHumanoidAnimationController::Init(BaseNPC& npc) {
    // A second Init without a DeInit between would otherwise leave the callbacks on the earlier
    // animator.
    UnbindAnimator();
    // The last look in front was taken for another body or place and must not answer for this one.
    front = {};
    controlledAnimator = npc.NPCAnimator.Get();
    rbody = npc.NPCRigidbody.Get();
    engine::GameObject* model = npc.RootModel.Get();
    mainCollider = model ? model->GetComponent<engine::Collider>() : nullptr;
    rootTransform = &npc.transform();
    // Starting as airborne makes the first step that finds ground count as a landing, so
    // OnFallImpactCallback hears of it.
    onGround = false;
    BindAnimator();
}

// Hands the body back with gravity, root motion and a default material, whatever the last step
// left switched. Each part is checked on its own, because any of them may already be gone.
void SmartHumanoidAnimationController::DeInit() {
    if (engine::Rigidbody* body = rbody.Get()) body->SetUseGravity(true);
    if (engine::Animator* animator = controlledAnimator.Get()) animator->SetApplyRootMotion(true);
    if (engine::Collider* collider = mainCollider.Get()) collider->SetMaterial(engine::PhysicsMaterial{});
    UnbindAnimator();
    controlledAnimator = nullptr;
    rbody = nullptr;
    mainCollider = nullptr;
    rootTransform = nullptr;
}

// Held by this component's lifetime, so an animator outliving the brain never calls a dead one.
void SmartHumanoidAnimationController::BindAnimator() {
    engine::Animator* animator = controlledAnimator.Get();
    if (!animator) return;
    moveToken = animator->animatorMove.Add(*this, [this] { OnAnimatorMove(); });
    ikToken = animator->animatorIK.Add(*this, [this](int layer) { OnAnimatorIK(layer); });
    // The tokens belong to this animator, so it is remembered apart from controlledAnimator, which
    // Init replaces before binding again.
    boundAnimator = animator;
}

// Does nothing when no animator is bound, so Init and DeInit may both call it without asking.
void SmartHumanoidAnimationController::UnbindAnimator() {
    if (engine::Animator* animator = boundAnimator.Get()) {
        animator->animatorMove.Remove(moveToken);
        animator->animatorIK.Remove(ikToken);
    }
    boundAnimator = nullptr;
}

// ---------------------------------------------------------------- the movement step

void SmartHumanoidAnimationController::Move(const Input& newInput) {
    input = newInput;
    // Taken before the body check and afresh each step: the IK pass may have put the position of
    // LookTarget here, and the auto turn must follow the request instead.
    lookPos = input.LookPos;
    engine::Rigidbody* body = rbody.Get();
    engine::Transform* root = rootTransform.Get();
    if (!body || !root) return;
    // The steps below change this copy, and it is written to the body once, at the end.
    velocity = body->velocity();
    const float dt = engine::Time::DeltaTime();
    ConvertMoveInput(*root);
    ApplyAutoTurn(*root);
    ApplyExtraTurnRotation(*root, dt);
    // The turn reaches the body with the ground's hold when there is one, so that the body is
    // teleported once a step, not once for each.
    if (!CheckGroundStatus(*root, *body, dt)) body->SetRotation(root->rotation());
    // Needs the onGround just settled above, as do the velocity and animator steps after it.
    SetFriction();
    UpdateVelocities(*body, dt);
    UpdateAnimator(dt);
    body->SetVelocity(velocity);
}

// Brings the world-space move into the body's own frame. The turn amount is the signed angle in
// radians from straight ahead: a move to the body's right gives forward 0, strafe 1 and turn about
// 1.57, and a zero move gives 0 for all three.
void SmartHumanoidAnimationController::ConvertMoveInput(const engine::Transform& root) {
    const engine::Vector3 local = root.InverseTransformDirection(input.CamMove);
    turnAmount = std::atan2(local.x, local.z);
    forwardAmount = local.z;
    strafeAmount = local.x;
    // While aiming, the body may step sideways or back without facing that way, so the amounts
    // come from InputMove; the turn amount still follows CamMove.
    if (input.AttackState.Aim) {
        forwardAmount = input.InputMove.y;
        strafeAmount = input.InputMove.x;
    }
}

// Turns a body that is not walking forward or back toward a look point far off to the side. At the
// default threshold of 100 degrees a point at 90 adds nothing, while one at 120 does.
void SmartHumanoidAnimationController::ApplyAutoTurn(const engine::Transform& root) {
    if (std::abs(forwardAmount) >= 0.01f) return;
    const engine::Vector3 local = root.InverseTransformPoint(lookPos);
    const float angle = std::atan2(local.x, local.z) * kRadToDeg;
    if (std::abs(angle) > AutoTurnThresholdAngle) turnAmount += angle * AutoTurnSpeed * kAutoTurnFactor;
}

// The turn rate slides from the stationary to the moving value with the forward amount: 0.5 gives
// 270 with the defaults, so a turn amount of 1 over 0.02 s rotates by 5.4. The clamp makes walking
// backwards turn at the stationary rate.
void SmartHumanoidAnimationController::ApplyExtraTurnRotation(engine::Transform& root, float dt) {
    const float turnSpeed =
        std::lerp(StationaryTurnSpeed, MovingTurnSpeed, std::clamp(forwardAmount, 0.f, 1.f));
    root.Rotate({0.f, turnAmount * turnSpeed * dt, 0.f});
}

bool SmartHumanoidAnimationController::CheckGroundStatus(engine::Transform& root, engine::Rigidbody& body,
                                                         float dt) {
    bool posed = false;
    const bool wasGrounded = onGround;
    // The limit is 2.5 upward. At that speed or above no ray is cast and onGround keeps its last
    // value.
    if (velocity.y < MaxCheckGroundVerticalVelocity * 0.5f) {
        // Assumes the air, with gravity on, until a hit below proves otherwise.
        onGround = false;
        body.SetUseGravity(true);
        const engine::Vector3 origin = root.position() + engine::Vec3::Up * kGroundRayRaise;
        const int count = engine::Physics::RaycastNonAlloc(origin, engine::Vec3::Down, currentHits,
                                                           kGroundRayLength, GroundLayerMask);
        // Only the first count entries belong to this ray; the rest of the buffer still holds
        // older hits.
        groundHits.assign(currentHits.begin(), currentHits.begin() + count);
        // The first hit that is neither a trigger nor part of the body decides, and the loop ends
        // there.
        for (const engine::RaycastHit& hit : groundHits) {
            if (!hit.collider || hit.collider->isTrigger() || hit.collider->attachedRigidbody() == &body)
                continue;
            onGround = true;
            if (velocity.y <= 0.f && !FrontBlockedNow(origin, root.forward(), body, wasGrounded)) {
                // Upright on the step's turn; the transform moved by hand hands its rotation to
                // the teleport of the position.
                root.SetRotation(engine::Euler(0.f, engine::EulerAngles(root.rotation()).y, 0.f));
                // The pull is limited per step: with a sticky effect of 1 and a step of 0.02 s the
                // body moves at most 0.02 toward the hit point, so it settles instead of snapping.
                body.SetPosition(MoveTowards(body.position(), hit.point, dt * GroundStickyEffect));
                posed = true;
            }
            break;
        }
    }
    if (onGround) body.SetUseGravity(false);
    // Fires only on the step from air to ground. It must come before UpdateVelocities, which
    // zeroes velocity.y on the ground and would lose the landing speed.
    if (!wasGrounded && onGround && OnFallImpactCallback) OnFallImpactCallback(std::abs(velocity.y));
    // False tells Move() that the turn has not reached the body yet.
    return posed;
}

bool SmartHumanoidAnimationController::FrontBlockedNow(const engine::Vector3& origin,
                                                       const engine::Vector3& forward,
                                                       const engine::Rigidbody& body, bool wasGrounded) {
    const float now = engine::Time::GameTime();
    const bool moving = IsMoving();
    // Starting to move ages the answer, stopping does not. The test that now is not before
    // front.at drops an answer whose time lies ahead of the clock, as after a restart of game
    // time.
    const bool fresh = front.looked && wasGrounded && !(moving && !front.moving) &&
                       now - front.at < kFrontLookPeriod && now >= front.at &&
                       glm::dot(forward, front.forward) > kFrontLookTurnCos &&
                       glm::distance(origin, front.origin) < kFrontLookMove;
    if (!fresh) {
        front.blocked = FrontBlocked(origin, forward, body);
        front.looked = true;
        front.at = now;
        // Origin and direction are those of the last real look, not of the last step, so small
        // moves add up: at 0.04 per step, the third step reaches 0.12 and looks again.
        front.origin = origin;
        front.forward = forward;
    }
    // Updated on every call, even when the old answer is reused, so a stop and a new start within
    // the 0.2 s still cause a new look.
    front.moving = moving;
    return front.blocked;
}

bool SmartHumanoidAnimationController::FrontBlocked(const engine::Vector3& origin,
                                                    const engine::Vector3& forward,
                                                    const engine::Rigidbody& body) const {
    // The nearest few hits are enough: only the body's own colliders are passed over, and when
    // every one of them is the body's own the whole ray is asked.
    std::array<engine::RaycastHit, kFrontRayHits> hits;
    const int count =
        engine::Physics::RaycastNonAlloc(origin, forward, hits, kFrontRayLength, GroundLayerMask);
    auto blocks = [&body](const engine::RaycastHit& hit) {
        return hit.collider && hit.collider->attachedRigidbody() != &body;
    };
    if (std::any_of(hits.begin(), hits.begin() + count, blocks)) return true;
    // With fewer than 8 hits nothing was cut off and the answer is final. With all 8 places taken
    // by the body's own colliders, a ninth hit could still be a wall.
    if (count < int(hits.size())) return false;
    const auto all = engine::Physics::RaycastAll(origin, forward, kFrontRayLength, GroundLayerMask);
    return std::any_of(all.begin(), all.end(), blocks);
}

void SmartHumanoidAnimationController::SetFriction() {
    engine::Collider* collider = mainCollider.Get();
    if (!collider) return;
    // Practically any nonzero move counts, a finer test than IsMoving(): a move of 0.05 already
    // frees the body from friction.
    const bool moving = glm::length(input.CamMove) > std::numeric_limits<float>::denorm_min();
    // High friction holds a standing body in place; in the air or on the move it would catch on
    // walls and floor.
    collider->SetMaterial(!onGround || moving ? ZeroFrictionMaterial : HighFrictionMaterial);
}

// The one threshold for walking, shared by the front look, the ground velocity and the animator's
// "IsMoving". It reads the amounts, so ConvertMoveInput must have run in this step.
bool SmartHumanoidAnimationController::IsMoving() const {
    return std::abs(strafeAmount) >= 0.1f || std::abs(forwardAmount) > 0.1f;
}

void SmartHumanoidAnimationController::UpdateVelocities(engine::Rigidbody& body, float dt) {
    if (onGround) {
        velocity.y = 0.f;
        // A standing body loses its leftover slide; a walking one keeps the horizontal speed the
        // root motion gave it.
        if (!IsMoving()) velocity.x = velocity.z = 0.f;
        return;
    }
    const engine::Vector3 airMove{input.CamMove.x * AirSpeed, velocity.y, input.CamMove.z * AirSpeed};
    // Eases toward the requested air speed: with AirControl 2 and a step of 0.02 s, 4 percent of
    // the difference per step. The target's y is the current y, so steering never changes the
    // fall.
    velocity = glm::mix(velocity, airMove, std::clamp(AirControl * dt, 0.f, 1.f));
    body.SetUseGravity(true);
    // The engine already applies gravity once, so only the rest is added: a multiplier of 2 adds
    // one more share.
    body.AddForce(engine::Physics::gravity() * (GravityMultiplier - 1.f), engine::ForceMode::Acceleration);
}

void SmartHumanoidAnimationController::UpdateAnimator(float dt) {
    engine::Animator* animator = controlledAnimator.Get();
    if (!animator || !animator->isInitialized()) return;
    const ParameterIds& ids = Ids();
    const Character::AttackState& attack = input.AttackState;
    // Off the ground the animation must not move the body, since air control does.
    animator->SetApplyRootMotion(onGround);
    animator->SetFloat(ids.Forward, forwardAmount, kDampTime, dt);
    // While aiming the body turns to the target by itself; the turn pose keeps its last value.
    if (!attack.Aim) animator->SetFloat(ids.Turn, turnAmount, kDampTime, dt);
    animator->SetBool(ids.OnGround, onGround);
    animator->SetBool(ids.Strafe, attack.Aim);
    // Set without damping, unlike Forward and Turn, so a change of side shows at once.
    animator->SetFloat(ids.StrafeDir, strafeAmount);
    animator->SetBool(ids.IsMoving, IsMoving());
    UpdateMeleeParameters(*animator, attack);
    animator->SetInteger(ids.RangedWeaponType, int(attack.RangedWeaponType));
    animator->SetBool(ids.RangedWeaponShoot, attack.RangedAttackState == Weapons::RangedAttackState::Shoot);
    animator->SetBool(ids.RangedWeaponRecharge,
                      attack.RangedAttackState == Weapons::RangedAttackState::Recharge);
    animator->SetSpeed(AnimSpeedMultiplier);
}

// A smash needs a melee request, a root tagged "Robot", a smash template and a target ahead. The
// ray comes last in the test, so bodies that fail the earlier conditions never pay for it.
void SmartHumanoidAnimationController::UpdateMeleeParameters(engine::Animator& animator,
                                                             const Character::AttackState& attack) {
    const ParameterIds& ids = Ids();
    // The smash lasts one request: left set, a robot would smash again and again.
    const bool smash = attack.MeleeAttackState != Weapons::MeleeAttackState::None && RootObject() &&
                       RootObject()->CompareTag("Robot") && SmashTemplate && HasRobotInFront();
    animator.SetBool(ids.DoSmash, smash);
    animator.SetBool(ids.DoMelee, attack.MeleeAttackState != Weapons::MeleeAttackState::None);
    // Without an attack, or during a smash, the last melee type and weapon stay set, so state None
    // is never written as a melee move.
    if (attack.MeleeAttackState == Weapons::MeleeAttackState::None || smash) return;
    animator.SetInteger(ids.Melee, int(attack.MeleeAttackState));
    animator.SetInteger(ids.MeleeWeaponType, int(attack.MeleeWeaponType));
}

engine::GameObject* SmartHumanoidAnimationController::RootObject() const {
    engine::Transform* root = rootTransform.Get();
    return root ? &root->gameObject() : nullptr;
}

// ---------------------------------------------------------------- animator callbacks

void SmartHumanoidAnimationController::OnAnimatorMove() {
    engine::Animator* animator = controlledAnimator.Get();
    engine::Rigidbody* body = rbody.Get();
    if (!animator || !body) return;
    // The moves turn the body themselves; a step of the animation without a turn of its own
    // leaves it as it stands, and teleporting it to the same pose would only cost.
    const engine::Quaternion turned = animator->rootRotation();
    if (turned != body->transform().rotation()) body->SetRotation(turned);
    // A root motion step of 0.05 over 0.02 s becomes a speed of 2.5. In the air this is skipped
    // and the velocity from Move() stays.
    const float dt = engine::Time::DeltaTime();
    // A paused frame has no time to turn the step's movement into a speed.
    if (onGround && dt > 0.f) body->SetVelocity(animator->deltaPosition() * MoveSpeedMultiplier / dt);
}

void SmartHumanoidAnimationController::OnAnimatorIK(int /*layer*/) {
    engine::Animator* animator = controlledAnimator.Get();
    if (!animator) return;
    // The word struct is needed here: the member of the same name hides the type.
    const struct LookAtWeights& w = LookAtWeights;
    animator->SetLookAtWeight(w.weight, w.bodyWeight, w.headWeight, w.eyesWeight, w.clampWeight);
    // A set LookTarget wins over the requested point, but only for the look-at, as Move()
    // overwrites lookPos before it turns the body.
    if (const engine::Transform* target = LookTarget.Get()) lookPos = target->position();
    animator->SetLookAtPosition(lookPos);
}

// ---------------------------------------------------------------- other requests

bool SmartHumanoidAnimationController::CantMove() const {
    // Without a ready animator the answer is false, so a missing animation never freezes the brain
    // that asks.
    const engine::Animator* animator = controlledAnimator.Get();
    return animator && animator->isInitialized() && animator->GetBool(Ids().ForceGet);
}

void SmartHumanoidAnimationController::StartInCar(int vehicleType, bool force, bool driverDead) {
    engine::Animator* animator = controlledAnimator.Get();
    if (!animator) return;
    const ParameterIds& ids = Ids();
    animator->SetInteger(ids.VehicleType, vehicleType);
    animator->SetBool(ids.ForceGet, force);
    animator->SetBool(ids.DeadInCar, driverDead);
    // Fired last, so that the transition it starts finds the vehicle type and both flags already
    // in place.
    animator->SetTrigger(ids.StartInCar);
}

void SmartHumanoidAnimationController::Smash(Character::HitEntity* owner,
                                             const std::vector<engine::GameObject*>& ignored) {
    const engine::GameObject* smash = SmashTemplate.Get();
    const engine::Transform* root = rootTransform.Get();
    PoolManager* pool = PoolManager::TryInstance();
    if (!smash || !root || !pool) return;
    // Declared outside the try so that an instance taken from the pool goes back even when setting
    // up its explosion throws.
    engine::GameObject* instance = nullptr;
    try {
        instance = &pool->GetFromPool(*smash, root->position() + root->forward(), root->rotation());
        // The blast plays its own sound and particles where it stands.
        if (auto* explosion = instance->GetComponentInChildren<Weapons::Explosion>())
            explosion->Init(owner, ignored);
    } catch (const std::exception& error) {
        engine::Log::Error(root->gameObject().name() + " failed to smash: " + error.what());
    }
    if (instance) pool->ReturnToPool(instance);
}

bool SmartHumanoidAnimationController::HasRobotInFront() const {
    const engine::Transform* root = rootTransform.Get();
    if (!root) return false;
    const auto* targets = GlobalComponent::TargetManager::TryInstance();
    // Without a target manager the ray falls back to the default layers instead of giving up.
    const std::int32_t mask = targets ? targets->ShootingLayerMask : engine::Physics::kDefaultRaycastLayers;
    const engine::Rigidbody* own = rbody.Get();
    const engine::Vector3 origin = root->position() + engine::Vec3::Up * kRobotRayRaise;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, root->forward(), kRobotRayLength, mask)) {
        // The first collider that is not the body's own settles the answer: a wall listed ahead of
        // a robot gives false.
        if (!hit.collider || (own && hit.collider->attachedRigidbody() == own)) continue;
        const engine::GameObject& object = hit.collider->gameObject();
        return object.CompareTag("Player") || object.CompareTag("Robot");
    }
    return false;
}

}  // namespace Game::Enemy
