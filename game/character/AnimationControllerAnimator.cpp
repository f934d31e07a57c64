// The animator side of the driver: the parameters written at the end of every Move, the root
// motion taken back as velocity, the look at the aim point, melee, smash and ranged attack
// parameters, the vehicle get-in and get-out animations and the animation events.
#include <array>
#include <cmath>
#include <vector>

#include "character/AnimationController.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "player/TargetManager.h"
#include "vehicles/DrivableVehicle.h"
#include "vehicles/VehicleType.h"
#include "weapons/Explosion.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace Game::Character::CharacterController {

namespace {

// Turns radians into degrees, 180 divided by pi. OnAnimatorMove needs it because std::atan2
// answers in radians while the rotation is handed over in degrees: 0.7854 becomes 45.
constexpr float kRadToDeg = 57.29578f;
// Smoothing time for Forward and Turn, passed along with the frame time so that the blend glides
// to a new value. StrafeDir is written without it and takes its value at once.
constexpr float kDampTime = 0.1f;
constexpr float kRobotProbeLength = 4.f;
/// Hits the robot probe keeps, nearest first: the body's own colliders and then whoever stands there.
constexpr std::size_t kRobotProbeHits = 16;

// Looked up afresh on each call and null when there is no manager, so callers have to test the
// result.
GlobalComponent::TargetManager* Targets() {
    return GlobalComponent::TargetManager::TryInstance();
}

}  // namespace

// ---- Set-up ----

void AnimationController::ComputeParameterIds() {
    // Names are hashed once here and the update code then works with the stored ids, so this has
    // to run before the first UpdateAnimator. Each string must match the animator's parameter
    // letter for letter. DoSmash has no id and is written by its string.
    auto id = [](const char* name) { return engine::Animator::StringToHash(name); };
    ids.Forward = id("Forward");
    ids.Turn = id("Turn");
    ids.Crouch = id("Crouch");
    ids.OnGround = id("OnGround");
    ids.Jump = id("Jump");
    ids.JumpLeg = id("JumpLeg");
    ids.Strafe = id("Strafe");
    ids.StrafeDir = id("StrafeDir");
    ids.Sprint = id("Sprint");
    ids.IsMoving = id("IsMoving");
    ids.IsOnWater = id("IsOnWater");
    ids.GroundedSpeedMultiplier = id("GroundedSpeedMultiplier");
    ids.Reset = id("Reset");
    ids.Die = id("Die");
    ids.NearWall = id("NearWall");
    ids.Gliding = id("Gliding");
    ids.IsFlying = id("IsFlying");
    ids.Flying = id("Flying");
    ids.UseSuperheroLandings = id("UseSuperheroLandings");
    ids.DoMelee = id("DoMelee");
    ids.Melee = id("Melee");
    ids.MeleeWeaponType = id("MeleeWeaponType");
    ids.MeleeWeaponAttackSpeed = id("MeleeWeaponAttackSpeed");
    ids.RangedWeaponShoot = id("RangedWeaponShoot");
    ids.RangedWeaponRecharge = id("RangedWeaponRecharge");
    ids.RangedWeaponType = id("RangedWeaponType");
    ids.ShootRopeFly = id("ShootRopeFly");
    ids.ShootRopeDrag = id("ShootRopeDrag");
    ids.RopeFail = id("RopeFail");
    ids.GetIn = id("GetIn");
    ids.GetOut = id("GetOut");
    ids.VehicleType = id("VehicleType");
    ids.CharacterLeftFromVehicle = id("CharacterLeftFromVehicle");
    ids.JumpOut = id("JumpOut");
    ids.ForceGet = id("ForceGet");
}

// The callbacks are held by this component's lifetime, so an animator that outlives the driver
// never calls into a destroyed one.
void AnimationController::BindAnimatorEvents() {
    engine::Animator* animator = MainAnimator.Get();
    // Binding again to the same animator does nothing, which keeps the callbacks from being
    // subscribed twice. If MainAnimator has changed, the old one is released first and the new one
    // is then subscribed.
    if (animator && boundAnimator.Get() == animator) return;
    UnbindAnimatorEvents();
    if (!animator) return;
    moveToken = animator->animatorMove.Add(*this, [this] { OnAnimatorMove(); });
    ikToken = animator->animatorIK.Add(*this, [this](int layer) { OnAnimatorIK(layer); });
    boundAnimator = animator;
}

// Works on boundAnimator rather than MainAnimator, because the tokens belong to the animator that
// issued them and MainAnimator may already point elsewhere. Clearing boundAnimator makes a second
// call harmless and lets the next bind subscribe again.
void AnimationController::UnbindAnimatorEvents() {
    if (engine::Animator* animator = boundAnimator.Get()) {
        animator->animatorMove.Remove(moveToken);
        animator->animatorIK.Remove(ikToken);
    }
    boundAnimator = nullptr;
}

// Makes the handlers reachable by name. GetInOutVehicle also schedules ExitAnimEnd through its
// string, so the spelling here and there has to stay the same.
void AnimationController::ExposeAnimationEvents() {
    ExposeMethod("Smash", [this] { Smash(); });
    ExposeMethod("StartTweak", [this] { StartTweak(); });
    ExposeMethod("ExitAnimStart", [this] { ExitAnimStart(); });
    ExposeMethod("ExitAnimEnd", [this] { ExitAnimEnd(); });
    ExposeMethod("ClimbStart", [this] { ClimbStart(); });
    ExposeMethod("ClimbEnd", [this] { ClimbEnd(); });
    ExposeMethod("RopeFlyReshoot", [this] { RopeFlyReshoot(); });
}

// ---- The animator update, last stage of Move ----

void AnimationController::UpdateAnimator() {
    engine::Animator* animator = MainAnimator.Get();
    if (!animator || !animator->isInitialized()) return;
    // Reset's pause lasts for its own step only; nothing else would ever restart the animator.
    if (playbackStopped && !resetting) {
        animator->SetSpeed(speedBeforeStop);
        playbackStopped = false;
    }
    // This flag covers rope flight, both while it starts and while it lasts. Super flight has its
    // own parameter, IsFlying.
    animator->SetBool(ids.Flying,
                      ropeState == RopeShootState::FlyStarting || ropeState == RopeShootState::Flying);
    // Root motion is on for ground, water and super flight. In an ordinary jump or fall it is off,
    // and OnAnimatorMove likewise leaves the velocity alone there.
    animator->SetApplyRootMotion(AnimOnGround || isSuperFlying || PlayerSwimming());
    UpdateMovementParameters();

    // Each trigger withdraws the other, so a pending one cannot fire later and undo the newer
    // request. If both inputs arrive in the same step, the second block runs last and Die wins.
    if (input.reset) {
        animator->SetTrigger(ids.Reset);
        animator->ResetTrigger(ids.Die);
    }
    if (input.die) {
        animator->SetTrigger(ids.Die);
        animator->ResetTrigger(ids.Reset);
    }
    animator->SetBool(ids.OnGround, AnimOnGround);
    // Written only in the air, so on the ground or in water the parameter keeps its last airborne
    // vertical speed.
    if (!AnimOnGround && !PlayerSwimming()) animator->SetFloat(ids.Jump, velocity.y);
    UpdateRunCycleAndSpeed();

    // Look and smash go back to their defaults every step before UpdateMeleeParameters runs, since
    // that call may switch the look off and DoSmash on. With the order reversed, a smash would be
    // wiped out in the step that asked for it.
    useIKLook = true;
    animator->SetBool("DoSmash", false);
    UpdateMeleeParameters();
    UpdateRangedParameters();
}

void AnimationController::UpdateMovementParameters() {
    // Dereferenced without a test: UpdateAnimator has already checked the animator, and any other
    // caller must do the same.
    engine::Animator& animator = *MainAnimator;
    const float dt = engine::Time::DeltaTime();
    const bool aiming = input.AttackState && input.AttackState->Aim;
    animator.SetBool(ids.NearWall, _hasWall);
    animator.SetBool(ids.Gliding, isGliding);
    animator.SetBool(ids.UseSuperheroLandings, useSuperheroLandings);
    animator.SetBool(ids.Strafe, aiming);
    animator.SetFloat(ids.StrafeDir, strafeAmount);
    animator.SetFloat(ids.Forward, forwardAmount, kDampTime, dt);
    animator.SetBool(ids.IsOnWater, PlayerSwimming());
    animator.SetBool(ids.Sprint, input.sprint);
    animator.SetBool(ids.IsFlying, isSuperFlying);
    Character::Player* p = isPlayer_ ? player_.Get() : nullptr;
    if (p && p->IsTransformer) {
        // A drowning car sinks rather than swims.
        if (p->IsDrowning) {
            // Overrides the IsOnWater value written above, so this has to stay after that line.
            animator.SetBool(ids.IsOnWater, false);
            animator.SetFloat(ids.GroundedSpeedMultiplier, advancedSettings.UnderWaterSpeedMult);
        } else {
            animator.SetFloat(ids.GroundedSpeedMultiplier, advancedSettings.DefaultSpeedMult);
        }
    }
    // Forward has a dead zone of 0.1 either way while any strafe counts: 0.05 forward alone is
    // standing still, 0.05 strafe is moving. The raw amounts are tested, not the damped ones the
    // animator sees.
    animator.SetBool(ids.IsMoving, strafeAmount != 0.f || forwardAmount < -0.1f || forwardAmount > 0.1f);
    // While aiming, Turn and Crouch are not touched and keep their last values.
    if (!aiming) {
        animator.SetFloat(ids.Turn, float(turnAnimMult) * turnAmount, kDampTime, dt);
        animator.SetBool(ids.Crouch, animState == AnimState::Crouch);
    }
}

void AnimationController::UpdateRunCycleAndSpeed() {
    engine::Animator& animator = *MainAnimator;
    if (AnimOnGround) {
        // Which leg leads in the run cycle decides the leg a jump starts from.
        float cycle =
            animator.GetCurrentAnimatorStateInfo(0).normalizedTime + advancedSettings.runCycleLegOffset;
        // Drops the whole loops and keeps the fraction from 0 up to 1. A time of 2.5 with an
        // offset of 0.2 gives 2.7, then 0.7, which lies in the second half, so JumpLeg gets the
        // negated forward amount.
        cycle -= std::floor(cycle);
        animator.SetFloat(ids.JumpLeg, cycle < 0.5f ? forwardAmount : -forwardAmount);
    }
    // Speed is written only with a multiplier of at least 1 and some movement input; otherwise the
    // animator keeps the speed it had. With 1.5 it plays at 1.5 on the ground and at 1 in the air
    // or in super flight.
    if (animSpeedMultiplier >= 1.f &&
        (input.camMove.x != 0.f || input.camMove.y != 0.f || input.camMove.z != 0.f))
        animator.SetSpeed(AnimOnGround && !isSuperFlying ? animSpeedMultiplier : 1.f);
}

void AnimationController::UpdateMeleeParameters() {
    engine::Animator& animator = *MainAnimator;
    GlobalComponent::TargetManager* targets = Targets();
    // Without an attack state the shared noAttack stands in, so the code below needs no null
    // tests.
    const Character::AttackState& attack = input.AttackState ? *input.AttackState : noAttack;
    if (attack.MeleeAttackState == Weapons::MeleeAttackState::None) {
        // Ending a melee move takes two idle steps: the first clears DoMelee and the flag, the
        // second gives the crosshair back. From then on each idle step writes HideCrosshair as
        // false.
        if (meleePerformed) {
            animator.SetBool(ids.DoMelee, false);
            meleePerformed = false;
        } else if (targets) {
            targets->HideCrosshair = false;
        }
        return;
    }
    // The probe ray is cast only for a body that has a smash prefab; without one the normal melee
    // move is chosen straight away.
    if (!SmashPrefab || RobotInFront()) {
        meleePerformed = true;
        animator.SetBool(ids.DoMelee, true);
        animator.SetFloat(ids.MeleeWeaponAttackSpeed, meleeWeaponAttackSpeedMultipler);
        animator.SetInteger(ids.Melee, int(attack.MeleeAttackState));
        animator.SetInteger(ids.MeleeWeaponType, int(attack.MeleeWeaponType));
    } else {
        // The look at the aim point is off during a smash, so OnAnimatorIK returns early. DoMelee
        // is cleared so that both moves are not requested together.
        useIKLook = false;
        animator.SetBool(ids.DoMelee, false);
        animator.SetBool("DoSmash", true);
    }
    if (targets) targets->HideCrosshair = true;
}

void AnimationController::UpdateRangedParameters() {
    engine::Animator& animator = *MainAnimator;
    const Character::AttackState& attack = input.AttackState ? *input.AttackState : noAttack;
    // Shoot and Recharge are both derived from the one attack state, so at most one of them is
    // true, and both fall back to false once the state changes.
    animator.SetBool(ids.RangedWeaponShoot, attack.RangedAttackState == Weapons::RangedAttackState::Shoot);
    animator.SetInteger(ids.RangedWeaponType, int(attack.RangedWeaponType));
    animator.SetBool(ids.RangedWeaponRecharge,
                     attack.RangedAttackState == Weapons::RangedAttackState::Recharge);
}

// A ground smash would not touch a robot or another player standing in front: they get a
// normal melee move instead. The body's own colliders are skipped.
bool AnimationController::RobotInFront() const {
    // The ray starts at the body's position, lifted by the length of the player's offset whatever
    // its direction: (0, 1.2, 0.5) lifts it by 1.3. For anyone but the player the lift is zero.
    float raise = 0.f;
    if (Character::Player* p = isPlayer_ ? player_.Get() : nullptr)
        raise = glm::length(p->NpcShootVectorOffset);
    GlobalComponent::TargetManager* targets = Targets();
    const std::int32_t mask = targets ? targets->ShootingLayerMask : engine::Physics::kDefaultRaycastLayers;
    const engine::Vector3 origin = transform().position() + engine::Vec3::Up * raise;
    const engine::Rigidbody* own = rigidbody.Get();
    std::array<engine::RaycastHit, kRobotProbeHits> hits;
    const int count =
        engine::Physics::RaycastNonAlloc(origin, transform().forward(), hits, kRobotProbeLength, mask);
    for (const engine::RaycastHit& hit : std::span(hits).first(std::size_t(count))) {
        // The loop relies on the hits being ordered nearest first. The first collider that is not
        // the body's own settles the answer, so a wall between the body and a robot gives false.
        if (!hit.collider || (own && hit.collider->attachedRigidbody() == own)) continue;
        const engine::GameObject& object = hit.collider->gameObject();
        return object.CompareTag("Player") || object.CompareTag("Robot");
    }
    return false;
}

// ---- Root motion and look ----

void AnimationController::OnAnimatorMove() {
    engine::Animator* animator = MainAnimator.Get();
    engine::Rigidbody* body = rigidbody.Get();
    // During a vehicle exit neither rotation nor velocity is taken from the animator; ExitAnimEnd
    // clears the flag and hands control back.
    if (isGetinOutState || !animator || !body) return;
    const float dt = engine::Time::DeltaTime();
    // The aim point in the body's own axes, taken before any turn below. SuperFlyMovement
    // therefore receives the direction as it was at the start of the call.
    const engine::Vector3 lookDelta = transform().InverseTransformDirection(lookPos - transform().position());
    if (animState == AnimState::MoveAim) {
        // Yaw from straight ahead to the aim point: local (1, 0, 1) gives 45 degrees. With
        // smoothing and a frame of 0.02 s the factor is 0.2, so this call turns 9 degrees and
        // later ones close the rest.
        float angle = std::atan2(lookDelta.x, lookDelta.z) * kRadToDeg;
        if (input.smoothAimRotation) angle *= dt * 10.f;
        transform().Rotate({0.f, angle, 0.f});
        body->SetRotation(transform().rotation());
    } else if (animState == AnimState::WallClimb) {
        ClimbingMovement();
    }
    if (isSuperFlying) {
        SuperFlyMovement(lookDelta);
    } else {
        body->SetRotation(animator->rootRotation());
        // A zero frame time would divide by zero below. In the air the velocity is left to
        // physics.
        if ((AnimOnGround || PlayerSwimming()) && dt > 0.f) {
            // Turns the animation's displacement in this frame into a speed: 0.05 units in 0.02 s
            // at a multiplier of 1 gives 2.5 units per second. The vertical part is then dropped.
            engine::Vector3 v = animator->deltaPosition() * moveSpeedMultiplier / dt;
            v.y = 0.f;
            body->SetVelocity(v);
        }
    }
    UpdateAimingFlag();
}

void AnimationController::UpdateAimingFlag() {
    const Character::AttackState& attack = input.AttackState ? *input.AttackState : noAttack;
    // Reloading counts as not aiming even though the movement state is still an aiming one.
    isAiming = (animState == AnimState::MoveAim || animState == AnimState::FlyAim) &&
               attack.RangedAttackState != Weapons::RangedAttackState::Recharge;
}

void AnimationController::OnAnimatorIK(int /*layer*/) {
    engine::Animator* animator = MainAnimator.Get();
    if (!animator || !useIKLook || !input.AttackState) return;
    const Character::AttackState& attack = *input.AttackState;
    const LookAtWeights* weights = &advancedSettings.IdlelookAtWeights;
    // Stays zero unless a current weapon is found through the whole chain below, and the look then
    // goes to lookPos itself.
    engine::Vector2 offset{0.f};
    if (attack.Aim || attack.CanAttack) {
        weights = isSuperFlying ? &advancedSettings.FlyAimlookAtWeights : &advancedSettings.AimlookAtWeights;
        if (auto* manager = GlobalComponent::PlayerManager::TryInstance())
            if (auto* human = dynamic_cast<Character::Human*>(manager->Player.Get()))
                if (Weapons::WeaponController* weapons = human->WeaponControllerOf())
                    if (Weapons::Weapon* weapon = weapons->CurrentWeapon()) offset = weapon->AimOffset;
    }
    animator->SetLookAtWeight(weights->weight, weights->bodyWeight, weights->headWeight, weights->eyesWeight,
                              weights->clampWeight);
    // Stored in the member, so OnAnimatorMove turns towards the same point. When the target is
    // gone, the last position remains in use.
    if (engine::Transform* target = lookTarget.Get()) lookPos = target->position();
    const engine::Vector3 position = transform().position();
    const float distance = glm::length(lookPos - position);
    // Scaling by distance keeps the offset at the same angle near and far: 0.1 shifts the point by
    // 1 unit at a distance of 10 and by 2 at 20.
    animator->SetLookAtPosition(lookPos + transform().right() * (offset.x * distance) +
                                engine::Vec3::Up * (offset.y * distance));
}

// ---- Vehicles ----

void AnimationController::GetInOutVehicle(Vehicle::VehicleType vehicleType, bool isGettingIn, bool force,
                                          bool isLeft, bool jump, bool jumpInAir) {
    engine::Animator* animator = MainAnimator.Get();
    if (!animator) return;
    animator->SetInteger(ids.VehicleType, int(vehicleType));
    animator->SetBool(ids.CharacterLeftFromVehicle, isLeft);
    animator->SetBool(ids.JumpOut, jump);
    if (isGettingIn) {
        animator->SetTrigger(ids.GetIn);
        animator->SetBool(ids.ForceGet, force);
    } else {
        animator->SetTrigger(ids.GetOut);
        // ForceGet is written only for an ordinary exit; a jump leaves it as it was. A jump in
        // mid-air also clears OnGround at once instead of waiting for the next UpdateAnimator.
        if (!jump) {
            animator->SetBool(ids.ForceGet, force);
        } else if (jumpInAir) {
            animator->SetBool(ids.OnGround, false);
        }
    }
    // The get-out counts as finished most of the way through the clip playing now.
    float delay = engine::Time::DeltaTime();
    const std::vector<engine::AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
    // A clip of 2 s with a multiplier of 0.8 ends the exit after 1.6 s. With no clip playing, the
    // delay stays at a single frame time.
    if (!clips.empty() && clips.front().clip) delay = clips.front().clip->length() * ExitTimeMultipler;
    // Only an exit with an active animator object raises the flag and schedules its end. The two
    // belong together, because the flag stops OnAnimatorMove until ExitAnimEnd runs.
    if (!isGettingIn && animator->gameObject().activeInHierarchy()) {
        isGetinOutState = true;
        Invoke("ExitAnimEnd", delay);
    }
}

// A shorter way in than GetInOutVehicle: the side, jump and force parameters are not written and
// keep whatever the last call left in them.
void AnimationController::SetGetInTrigger(const Vehicle::DrivableVehicle& vehicle) {
    engine::Animator* animator = MainAnimator.Get();
    if (!animator) return;
    animator->SetTrigger(ids.GetIn);
    animator->SetInteger(ids.VehicleType, int(vehicle.GetVehicleType()));
}

void AnimationController::ExitAnimStart() {
    // If GetInOutVehicle has already raised the flag, this event does nothing and the player
    // component is not disabled here.
    if (isGetinOutState) return;
    if (auto* own = GetComponent<Character::Player>()) own->SetEnabled(false);
    isGetinOutState = true;
}

void AnimationController::ExitAnimEnd() {
    Character::Player* p = player_.Get();
    // The end can arrive both from the animation event and from the delayed call. The flag lets
    // the first one through and makes the other a no-op.
    if (!isGetinOutState || !p) return;
    p->SetEnabled(true);
    if (engine::Collider* c = p->collider.Get()) c->SetEnabled(true);
    p->ShowWeapon();
    // A car-shaped body stays where the transformation left it.
    if (!p->IsTransformer) p->transform().SetParent(nullptr);
    isGetinOutState = false;
}

// ---- Animation events ----

void AnimationController::ClimbStart() {
    // Without gravity and the capsule, the body neither falls nor collides through that capsule
    // while climbing. ClimbEnd undoes both, so the two events must come as a pair.
    if (engine::Rigidbody* body = rigidbody.Get()) body->SetUseGravity(false);
    if (engine::CapsuleCollider* c = capsule.Get()) c->SetEnabled(false);
}

void AnimationController::ClimbEnd() {
    // Returns to the default state, which also stops OnAnimatorMove from calling ClimbingMovement.
    animState = defAnimState;
    if (engine::Rigidbody* body = rigidbody.Get()) body->SetUseGravity(true);
    if (engine::CapsuleCollider* c = capsule.Get()) c->SetEnabled(true);
}

// The smash is an explosion in front of the body that spares the body itself.
void AnimationController::Smash() {
    engine::GameObject* prefab = SmashPrefab.Get();
    if (!prefab) return;
    auto* pool = PoolManager::TryInstance();
    if (!pool) {
        engine::Log::Error("AnimationController: no PoolManager for the smash");
        return;
    }
    const engine::Transform& t = transform();
    // The offset is measured along the body's own axes, so it turns with the body: (0, 0, 2) is
    // two units ahead whichever way it faces. The spawned object itself gets no rotation.
    const engine::Vector3 at =
        t.position() + t.right() * SmashOffset.x + t.up() * SmashOffset.y + t.forward() * SmashOffset.z;
    engine::GameObject& smash = pool->GetFromPool(*prefab, at, engine::Identity());
    // A template without an explosion is only a visual placed there; it looks after itself.
    auto* explosion = smash.GetComponent<Weapons::Explosion>();
    if (!explosion) return;
    explosion->Init(GetComponentInParent<Human>(), {&gameObject()});
}

}  // namespace Game::Character::CharacterController
