// Set-up, the locomotion stages of Move, Reset and the state queries of the driver. The animator
// side (parameters, look, root motion, attacks, vehicles) is in AnimationControllerAnimator.cpp.
#include "character/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraManager.h"
#include "character/StatsList.h"
#include "character/SurfaceSensor.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "player/ClimbingSensors.h"
#include "player/Player.h"

namespace Game::Character::CharacterController {

namespace {

constexpr float kRadToDeg = 57.29578f;

// Returns the target itself once it is within maxDelta, so repeated steps end exactly there. From
// the origin toward (0, 3, 4) with maxDelta 1 the result is (0, 0.6, 0.8).
engine::Vector3 MoveTowards(const engine::Vector3& current, const engine::Vector3& target, float maxDelta) {
    engine::Vector3 delta = target - current;
    float distance = glm::length(delta);
    if (distance <= maxDelta || distance == 0.f) return target;
    return current + delta / distance * maxDelta;
}

// An exact test without tolerance: the smallest stick movement already counts as input.
bool IsZero(const engine::Vector3& v) {
    return v.x == 0.f && v.y == 0.f && v.z == 0.f;
}

}  // namespace

// ---- Set-up ----

void AnimationController::Initialization() {
    // This finds the references that the next two calls work on: the animator to hand over to and
    // the player whose stats are read.
    InicializeWithoutDestroyChildAnimator();
    TakeOverChildAnimator();
    UpdatePlayerStats();
    cameraTransform = nullptr;
    if (auto* cameras = Character::CameraManager::TryInstance())
        if (engine::Camera* view = cameras->ViewCamera.Get()) cameraTransform = &view->transform();
}

void AnimationController::InicializeWithoutDestroyChildAnimator() {
    rigidbody = GetComponent<engine::Rigidbody>();
    if (rigidbody) defaultDrag = rigidbody->drag();
    collider = GetComponent<engine::Collider>();
    player_ = GetComponentInParent<Character::Player>();
    if (!SurfaceSensor) SurfaceSensor = GetComponentInChildren<Character::SurfaceSensor>();
    isPlayer_ = player_.Get() != nullptr;
    if (!MainAnimator) MainAnimator = GetComponentInChildren<engine::Animator>();
    if (!climbingSensors) climbingSensors = GetComponentInChildren<Character::ClimbingSensors>();

    capsule = dynamic_cast<engine::CapsuleCollider*>(collider.Get());
    if (engine::CapsuleCollider* c = capsule.Get()) {
        // ScaleCapsule multiplies this height by its factors, so it has to be read while the
        // capsule has its standing size. Half of it as the centre puts the capsule's bottom at the
        // body's origin.
        capsuleHeight = c->height();
        c->SetCenter({0.f, capsuleHeight * 0.5f, 0.f});
    } else {
        engine::Log::Error(" collider cannot be cast to CapsuleCollider");
    }
    ComputeParameterIds();
    BindAnimatorEvents();
}

// The model's own animator (the one that came with the model and knows its bones) hands its
// controller over to the body's animator and goes away, so one animator drives the body.
void AnimationController::TakeOverChildAnimator() {
    if (auto* own = GetComponent<engine::Animator>()) MainAnimator = own;
    engine::Animator* main = MainAnimator.Get();
    for (engine::Animator* other : gameObject().GetComponentsInChildren<engine::Animator>(true)) {
        // Only the first initialised animator other than the main one is taken over; the loop ends
        // after it.
        if (other == main || !other->isInitialized()) continue;
        if (main) {
            if (!main->isInitialized()) main->SetController(other->controller());
            main->Rebind();
        }
        engine::Destroy(*other);
        break;
    }
    // MainAnimator may have changed since the set-up bound its events, so they are bound again.
    BindAnimatorEvents();
}

void AnimationController::SetAnimator(engine::Animator* animator) {
    MainAnimator = animator;
    BindAnimatorEvents();
}

// With the default speeds and a stat of 1.5 this gives 15 m/s forward, 7.5 sideways and backward,
// and 45 in the fast flight.
void AnimationController::UpdatePlayerStats() {
    Character::Player* p = player_.Get();
    if (!isPlayer_ || !p) return;
    meleeWeaponAttackSpeedMultipler = p->stats.GetPlayerStat(::StatsList::MeleeWeaponAttackSpeed);
    float m = p->stats.GetPlayerStat(::StatsList::SuperFlySpeedMult);
    SuperFlySpeed = SuperFlyDefaultSpeed * m;
    SuperFlyStrafeSpeed = SuperFlyDefaultSpeed * m * 0.5f;
    SuperFlyBackwardsSpeed = SuperFlyStrafeSpeed;
    SuperFlySprintSpeed = SuperFlyDefaultSprintSpeed * m;
}

void AnimationController::OnCreate() {
    ExposeAnimationEvents();
}

void AnimationController::OnPhysicsStep() {
    // Counts physics steps for CheckGround, which samples the fall velocity at 5 and starts again
    // from 0.
    FUCounts += 1.f;
    if (UseSuperFly) RestoreFlyButtons();
}

void AnimationController::OnContactEnter(const engine::Contact& contact) {
    if (ropeState == RopeShootState::Flying) RopeContactEnter(contact);
    if (isSuperFlying) FlightContactEnter(contact);
}

void AnimationController::OnContactStay(const engine::Contact& contact) {
    if (animState == AnimState::WallClimb) FaceTheWall(contact);
}

void AnimationController::OnContactExit(const engine::Contact& contact) {
    if (isSuperFlying) FlightContactExit(contact);
}

void AnimationController::OnDestroy() {
    UnbindAnimatorEvents();
}

// ---- Move ----

void AnimationController::Move(const Input& record) {
    // The stages below work on one copy of the body's velocity, which is written back at the end,
    // so a velocity set directly on the body in between is overwritten. Their order matters: the
    // state is settled first, then the move amounts, then the grounded flag that friction and the
    // velocity handlers read.
    if (!MainAnimator || !rigidbody) return;
    input = record;
    // The driver keeps its own copy of the attack request: Reset clears its aim.
    if (record.AttackState) {
        noAttack = *record.AttackState;
        input.AttackState = &noAttack;
    }
    // Runs before UpdateState, which picks the default state from isSuperFlying.
    if (isPlayer_ && UseSuperFly) SuperFlyStartStop();
    UpdateState();

    lookPos = input.lookPos;
    velocity = rigidbody->velocity();
    ConvertInput();
    IdleTurn();
    ScaleCapsule();
    ApplyExtraTurnRotation();
    CheckGround();
    SetFriction();

    bool playerFlying = isPlayer_ && isSuperFlying;
    if (AnimOnGround || PlayerSwimming()) {
        // Swimming enters this branch only to stay out of the airborne one: SticksToGround is
        // false in water, so no velocity is set here. A super flying hero gets neither handler.
        if (SticksToGround() && !playerFlying) HandleGroundedVelocities();
    } else if (!playerFlying) {
        HandleAirborneVelocities();
    }
    if (isPlayer_) {
        if (EnableClimbWalls && !isSuperFlying && !UnderParachute) WallClimbStage();
        const bool ropeAllowed = useRope || (isSuperFlying && UseRopeWhileFlying);
        if (ropeAllowed && !(animState == AnimState::Fly && input.sprint)) RopeStage();
    }

    UpdateAnimator();
    rigidbody->SetVelocity(velocity);
}

void AnimationController::UpdateState() {
    // The default state follows the flight flag, so the fallbacks to defAnimState below lead to
    // Fly in flight and to Move after it.
    if (defAnimState == AnimState::Fly && !isSuperFlying) {
        defAnimState = AnimState::Move;
    } else if (defAnimState == AnimState::Move && isSuperFlying) {
        defAnimState = AnimState::Fly;
    }
    const bool flying = animState == AnimState::Fly || animState == AnimState::FlyAim;
    switch (animState) {
        case AnimState::Move:
        case AnimState::MoveAim:
        case AnimState::Crouch:
        case AnimState::Fly:
        case AnimState::FlyAim:
            // The order is the priority: death beats crouching, crouching beats aiming. Crouching
            // is ignored in flight, where an aiming hero goes to FlyAim instead.
            if (input.die) {
                animState = AnimState::Death;
            } else if (input.crouch && !flying) {
                animState = AnimState::Crouch;
            } else if (input.AttackState && input.AttackState->Aim) {
                animState = flying ? AnimState::FlyAim : AnimState::MoveAim;
            } else {
                animState = defAnimState;
            }
            break;
        case AnimState::Death:
            if (input.reset) animState = defAnimState;
            break;
        case AnimState::Jump:
            // On foot a jump ends elsewhere: SurfaceTest ends it at the landing,
            // HandleAirborneVelocities once the fall is fast enough.
            if (isSuperFlying) animState = AnimState::Fly;
            break;
        default:
            // Obstacle, WallClimb and GetInOutVehicle are left alone here; input such as crouch or
            // aim does not end them.
            break;
    }
}

void AnimationController::ConvertInput() {
    // Scales the driver's own copy, so the later stages, the jump and the air steering included,
    // see the reduced move as well.
    if (!input.sprint) {
        input.camMove *= moveToSprintMultiplier;
        input.inputMove *= moveToSprintMultiplier;
    }
    engine::Vector3 local = transform().InverseTransformDirection(input.camMove);
    bool aiming = input.AttackState && input.AttackState->Aim;
    if (aiming || (isSuperFlying && !input.sprint)) {
        // The stick is used directly and the turn is zero, so sideways input strafes instead of
        // turning the body.
        turnAmount = 0.f;
        strafeAmount = input.inputMove.x;
        forwardAmount = input.inputMove.y;
    } else {
        forwardAmount = local.z;
        // The angle from straight ahead to the wished direction, positive to the right. A wish of
        // 0.8 straight to the right gives forward 0, turn 1.57 and strafe 0.8; no input gives 0
        // throughout.
        turnAmount = std::atan2(local.x, local.z);
        strafeAmount = local.x;
    }
}

// A body standing still turns toward a look point far behind its shoulder.
void AnimationController::IdleTurn() {
    if (std::fabs(forwardAmount) >= 0.01f) return;
    engine::Vector3 local = transform().InverseTransformDirection(lookPos - transform().position());
    float angle = std::atan2(local.x, local.z) * kRadToDeg;
    // With the defaults a look point 150 degrees round adds 150 * 2 * 0.001 = 0.3, which
    // ApplyExtraTurnRotation turns into 180 * 0.3 = 54 degrees per second. Up to 100 degrees the
    // body stays put.
    if (std::fabs(angle) > advancedSettings.autoTurnThresholdAngle)
        turnAmount += angle * advancedSettings.autoTurnSpeed * 0.001f;
}

// Eases the capsule toward its size for the state. The centre moves at half the speed of the
// height, which keeps the bottom at the origin on the way: from 2 m to a crouch of 1.2 m the
// height changes by 0.8 at 4 m/s and the centre by 0.4 at 2 m/s, both in 0.2 s.
void AnimationController::ScaleCapsule() {
    engine::CapsuleCollider* c = capsule.Get();
    if (!c) return;
    float factor = 1.f;
    if (animState == AnimState::Crouch && AnimOnGround) {
        factor = advancedSettings.crouchHeightFactor;
    } else if (animState == AnimState::Fly || animState == AnimState::FlyAim) {
        factor = advancedSettings.FlyHeightFactor;
    }
    const float dt = engine::Time::DeltaTime();
    const float height = factor * capsuleHeight;
    if (std::fabs(c->height() - height) > 0.01f)
        c->SetHeight(engine::MoveTowards(c->height(), height, 4.f * dt));
    const engine::Vector3 centre{0.f, height * 0.5f, 0.f};
    if (c->center() != centre) c->SetCenter(MoveTowards(c->center(), centre, 2.f * dt));
}

void AnimationController::ApplyExtraTurnRotation() {
    if (animState != AnimState::Move && animState != AnimState::Crouch && animState != AnimState::Fly) return;
    // Moving backward clamps to 0 and so turns at the standing rate. A forward amount of 0.5 gives
    // 270 degrees per second per radian with the defaults.
    float blend = std::clamp(forwardAmount, 0.f, 1.f);
    float rate = advancedSettings.stationaryTurnSpeed +
                 (advancedSettings.movingTurnSpeed - advancedSettings.stationaryTurnSpeed) * blend;
    transform().Rotate({0.f, rate * turnAmount * engine::Time::DeltaTime(), 0.f});
}

// ---- Ground ----

void AnimationController::CheckGround() {
    engine::Rigidbody& body = *rigidbody;
    if (PlayerSwimming() && !ropeIsActive) {
        body.SetUseGravity(false);
        animState = AnimState::Move;
    }
    // Kept from the last step, because the flag is overwritten below and a landing is the change
    // from false to true.
    const bool wasGrounded = AnimOnGround;
    // While rising fast (a jump's take-off) the ground below must not end the jump.
    if (velocity.y < jumpPower * 0.5f) {
        AnimOnGround = false;
        // Gravity goes on first and StickToGround switches it off again on the ground, so a body
        // that has just left an edge falls at once.
        if (!isSuperFlying && !PlayerSwimming()) body.SetUseGravity(true);
        SurfaceTest(wasGrounded);
    } else if (isSuperFlying) {
        // A flight has no take-off to protect, so its ground test also runs while it climbs fast.
        AnimOnGround = false;
        SurfaceTest(wasGrounded);
    }
    // Renewed on every airborne step, so the delay in CanJump counts from the last of them.
    if (!AnimOnGround) lastAirTime = engine::Time::GameTime();
    if (!wasGrounded && AnimOnGround && !isSuperFlying && OnFallImpactCallback) {
        // Runs only on the step that turns the flag from false to true, and not for a super
        // flight. The horizontal speed is dropped only when a callback is set.
        OnFallImpactCallback(prevFallVelocity);
        velocity.x = 0.f;
        velocity.z = 0.f;
    }
    // The landing speed is taken a few steps early: at the landing step itself the contact has
    // already stopped the body.
    if (FUCounts >= 5.f) {
        // Taken after the callback above, so a landing reports a sample from an earlier step and
        // not the one made here.
        prevFallVelocity = transform().InverseTransformDirection(velocity);
        FUCounts = 0.f;
    }
}

void AnimationController::SurfaceTest(bool /*wasGrounded*/) {
    Character::SurfaceSensor* sensor = SurfaceSensor.Get();
    // A body without a sensor counts as airborne.
    AnimOnGround = sensor && sensor->AboveGround();
    if (!AnimOnGround) return;
    if (SticksToGround() && !isSuperFlying) StickToGround();
    // This comes after the snap, and SticksToGround is false in Jump, so the landing step itself
    // is not snapped; the snap can begin with the next step.
    if (animState == AnimState::Jump) animState = defAnimState;
}

void AnimationController::StickToGround() {
    engine::Rigidbody& body = *rigidbody;
    const engine::Vector3 position = transform().position();
    const float groundHeight = SurfaceSensor->CurrGroundSurfaceHeight();
    const engine::Vector3 target{position.x, groundHeight, position.z};
    // The transform, not the simulated body, holds this step's turn until the next physics step.
    const engine::Vector3 forward = transform().forward();
    // An obstacle right ahead (a kerb, a step) would be climbed through by the snap: leave it.
    if (velocity.y <= 0.f &&
        !engine::Physics::Raycast(position, forward, 0.7f, advancedSettings.GroundLayerMask)) {
        // The snap is scaled by the forward speed: at 5 m/s, a 0.02 s step and a factor of 1 the
        // body moves up to 0.1 m. The floor of 0.1 m/s still lets a standing body settle, by 2 mm
        // a step. The target shares the body's x and z, so only the height changes.
        float speed = std::max(glm::dot(velocity, forward), 0.1f);
        if (std::fabs(groundHeight - position.y) > 0.2f)
            speed = std::max(speed, advancedSettings.groundStickyEffect);
        const float step = speed * engine::Time::DeltaTime() * advancedSettings.groundStickyEffect;
        // Read before the teleport, which puts the body's own (older) rotation on the transform.
        const float yaw = transform().eulerAngles().y;
        body.SetPosition(MoveTowards(position, target, step));
        // Only the yaw is kept, so pitch and roll left over from the air are dropped on the
        // ground.
        body.SetRotation(engine::Euler(0.f, yaw, 0.f));
        if (isPlayer_) transform().SetEulerAngles({0.f, yaw, 0.f});
    }
    // These two run even when the snap was skipped: being on the ground ends a glide, and gravity,
    // switched on earlier in CheckGround, has to go off again.
    GlidingOff();
    body.SetUseGravity(false);
}

// Standing still the body must not slide down slopes; moving it must not stick to walls.
void AnimationController::SetFriction() {
    engine::Collider* c = collider.Get();
    if (AnimOnGround && !isSuperFlying && IsZero(input.camMove)) {
        if (c) c->SetMaterial(advancedSettings.highFrictionMaterial);
        return;
    }
    if (c) c->SetMaterial(advancedSettings.zeroFrictionMaterial);
    // Pitch and roll are frozen so that contacts cannot tip the body over; yaw stays free. The
    // standing case above returns before this and leaves the constraints as they were.
    rigidbody->SetConstraints(engine::kFreezeRotationX | engine::kFreezeRotationZ);
}

// Move asks this before setting grounded velocities and SurfaceTest before snapping, so a new
// state with its own vertical motion belongs in this list.
bool AnimationController::SticksToGround() const {
    switch (animState) {
        case AnimState::Jump:
        case AnimState::WallClimb:
        case AnimState::Fly:
        case AnimState::FlyAim:
            return false;
        default:
            return !ropeIsActive && !PlayerSwimming();
    }
}

bool AnimationController::PlayerSwimming() const {
    if (!isPlayer_) return false;
    Character::Player* p = player_.Get();
    return p && p->IsSwiming;
}

// ---- Velocities ----

void AnimationController::HandleGroundedVelocities() {
    // StickToGround handles the height, so no vertical speed is carried along the ground. With
    // input, x and z keep the body's present speed.
    velocity.y = 0.f;
    if (IsZero(input.camMove)) {
        velocity.x = 0.f;
        velocity.z = 0.f;
    }
    if (input.jump && CanJump()) {
        JumpEvent.Invoke();
        // The cleared flag and the upward speed work together: CheckGround does not test the
        // ground until the speed falls below half of jumpPower, so the jump is not ended at its
        // start.
        AnimOnGround = false;
        animState = AnimState::Jump;
        // camMove is already scaled by ConvertInput: a full stick without sprint starts the jump
        // at 0.8 * 6 = 4.8 m/s along the move and 12 m/s upward with the defaults.
        velocity = {input.camMove.x * airSpeed, jumpPower, input.camMove.z * airSpeed};
    }
    if (engine::GameObject* model = CharacterModel.Get())
        model->transform().SetLocalEulerAngles(engine::Vec3::Zero);
}

void AnimationController::HandleAirborneVelocities() {
    engine::Rigidbody& body = *rigidbody;
    const bool gravityOn = !ropeIsActive && animState != AnimState::WallClimb;
    body.SetUseGravity(gravityOn);
    if (useGravityMults) {
        gravityMultiplier = animState == AnimState::Move ? fallGravityMultiplier : jumpGravityMultiplier;
    } else {
        // The wanted velocity repeats the present vertical speed, so steering changes only x and
        // z. With airControl 2 and a 0.02 s step, 4 percent of the difference is made up in a
        // step; the clamp stops a long step from overshooting.
        const engine::Vector3 wanted{input.camMove.x * airSpeed, velocity.y, input.camMove.z * airSpeed};
        const float t = std::clamp(engine::Time::DeltaTime() * airControl, 0.f, 1.f);
        velocity += (wanted - velocity) * t;
    }
    if (gravityOn) AddGravityMultiplierForce();
    if (!isPlayer_) return;
    // A small push of 0.1 m/s per step along the hero's facing, added even without input.
    velocity += (body.rotation() * engine::Vec3::Forward) * 0.1f;
    // Tests the body's own velocity, not the copy this step has been changing.
    if (body.velocity().y < -jumpToFallSpeed && animState == AnimState::Jump) animState = AnimState::Move;
    GlideDecision();
    // Comes last so that the cap also holds for whatever the steps above made of the vertical
    // speed.
    velocity.y = std::max(velocity.y, -MaxFallSpeed);
}

void AnimationController::AddGravityMultiplierForce() {
    const engine::Vector3 gravity = engine::Physics::gravity();
    engine::Rigidbody* massBody = rigidbody.Get();
    if (Character::Player* p = isPlayer_ ? player_.Get() : nullptr)
        if (engine::Rigidbody* main = p->MainRigidbody()) massBody = main;
    // The engine already applies gravity once, so only the difference is added: nothing at a
    // multiplier of 1, one and a half times the weight at 2.5. For a hero with a main rigid body
    // the mass is taken from that one, while the force still acts on this body.
    rigidbody->AddForce((gravity * gravityMultiplier - gravity) * massBody->mass());
}

bool AnimationController::CanJump() const {
    // After a last airborne step at 10.00 s and a delay of 0.25 s, a jump is possible only later
    // than 10.25 s.
    if (engine::Time::GameTime() <= lastAirTime + advancedSettings.jumpRepeatDelayTime) return false;
    engine::Animator* animator = MainAnimator.Get();
    // The animator must have reached its "Grounded" state too, so a jump cannot start while
    // another state is still playing on layer 0.
    if (!animator || !animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded")) return false;
    switch (animState) {
        case AnimState::MoveAim:
        case AnimState::Crouch:
        case AnimState::Death:
        case AnimState::Obstacle:
        case AnimState::Fly:
        case AnimState::FlyAim:
            return false;
        default:
            return true;
    }
}

// ---- Reset ----

void AnimationController::Reset() {
    if (engine::Animator* animator = MainAnimator.Get()) {
        // The speed is saved only on the first of several resets in a row; a second one would
        // otherwise save the 0 set here and the animator would stay paused.
        if (!playbackStopped) speedBeforeStop = animator->speed();
        animator->SetSpeed(0.f);
        playbackStopped = true;
    }
    // When the last input had an attack request, input.AttackState points at this copy, so the
    // Move below sees no aim.
    noAttack.Aim = false;
    input.crouch = false;
    input.die = false;
    input.jump = false;
    input.shootRope = false;

    // Together with the sensor set below, this makes the Move at the end start from a grounded
    // body, so the reset does not count as a landing.
    AnimOnGround = true;
    animState = defAnimState;
    SetHasWall(false);
    forwardAmount = 0.f;
    turnAmount = 0.f;
    strafeAmount = 0.f;
    velocity = engine::Vec3::Zero;
    prevFallVelocity = engine::Vec3::Zero;
    if (Character::SurfaceSensor* sensor = SurfaceSensor.Get()) sensor->SetAboveGround(true);
    EndSuperFlyOnReset();

    // Move takes a reference and writes to input, so handing it the member itself would make both
    // the same object.
    const Input stored = input;
    resetting = true;
    Move(stored);
    resetting = false;
}

// ---- Queries and capsule axis ----

void AnimationController::SetSpeedMults(const engine::Vector2& mults) {
    moveSpeedMultiplier = mults.x;
    animSpeedMultiplier = mults.y;
}

void AnimationController::SetCapsuleToVertical() {
    engine::CapsuleCollider* c = capsule.Get();
    // An upright capsule returns early and keeps the centre ScaleCapsule has given it. The fixed
    // centre set below is only a start, which ScaleCapsule then eases toward the state's height.
    if (!c || c->direction() == 1) return;
    c->SetDirection(1);
    c->SetCenter({0.f, 1.f, 0.f});
}

void AnimationController::SetCapsuleToHorizontal() {
    engine::CapsuleCollider* c = capsule.Get();
    if (!c) return;
    c->SetDirection(2);
    c->SetCenter({0.f, 0.55f, 0.f});
}

bool AnimationController::CanShootInCurrentState() const {
    // Tested first, because a rope flight or a climb rules out shooting even while AnimOnGround or
    // the flight flag is set.
    if (ropeIsActive || animState == AnimState::WallClimb) return false;
    return isSuperFlying || PlayerSwimming() || AnimOnGround;
}

bool AnimationController::NeedSpeedCheckInCurrentState() const {
    return !isSuperFlying && !useSuperheroLandings && !useRope && AnimOnGround && isGetinOutState;
}

bool AnimationController::NeedCollisionCheckInCurrentState() const {
    if (ropeIsActive || isGliding) return false;
    // Super flight alone does not switch the check off; it takes the RDCollInvulOnFly ability as
    // well.
    return !(isSuperFlying && RDCollInvulOnFly);
}

Character::Player* AnimationController::player() const {
    return player_.Get();
}

}  // namespace Game::Character::CharacterController
