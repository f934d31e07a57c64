// The rope stage of the driver: the on-screen rope buttons, the shot along the rope crosshair,
// the flight to a wall and the drag of what the rope caught.
#include <algorithm>
#include <array>
#include <cmath>

#include "camera/CameraManager.h"
#include "character/AnimationController.h"
#include "character/Human.h"
#include "core/PointSoundManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "npc/RagdollWakeUper.h"
#include "player/Player.h"
#include "player/Rope.h"
#include "player/TargetManager.h"
#include "weapons/WeaponController.h"
#include "world/PseudoDynamicObject.h"

namespace Game::Character::CharacterController {

namespace {

/// Seconds a hidden rope button waits before it comes back.
constexpr float kButtonDelay = 0.5f;
/// Parents walked from a loose body part up to its hips.
constexpr int kMaxHipsSearch = 20;

// The range test comes first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined. Such a layer simply counts as outside the mask.
bool InMask(std::int32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1) != 0;
}

/// The direction on the ground plane, or zero when it has none.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.f;
    const float length = glm::length(v);
    // Too short a flat part gives zero instead of a division by almost nothing. Callers compare
    // the result with zero and then keep the rotation they have.
    return length > 1e-6f ? v / length : engine::Vec3::Zero;
}

}  // namespace

// Strength of the pull over the distance d, the parabola d - 0.01d² - 1. At 10 units it gives 10 -
// 1 - 1 = 8, at 50 units its peak of 24. It is zero up to about 1.01 units and again from about
// 99.
float AnimationController::ForceScale(float d) {
    // The parabola goes negative beyond its far root: a rope only ever pulls.
    return std::max(d - 0.01f * d * d - 1.f, 0.f);
}

// Stretches the ray with its slope so that its reach over the ground stays maxXZ, capped at
// maxRopeRayLength. With maxXZ 20 and a ray 60 degrees up, the cosine is 0.5 and the length 40, if
// the cap allows that much.
float AnimationController::RopeRayLength(const engine::Vector3& direction, float maxXZ) {
    const float length = glm::length(direction);
    // The negated comparison also catches NaN. A direction without a usable length gets the
    // smaller of the two limits.
    if (!(length > 0.f) || !std::isfinite(length)) return std::min(maxXZ, maxRopeRayLength);
    // Rounding could push the ratio slightly past 1 and make the square root below take a negative
    // number.
    const float sine = std::clamp(direction.y / length, -1.f, 1.f);
    const float cosine = std::sqrt(1.f - sine * sine);
    // Comparing by multiplication keeps a vertical ray, whose cosine is 0, away from the division
    // below: it gets the full cap.
    if (!(cosine * maxRopeRayLength > maxXZ)) return maxRopeRayLength;
    return maxXZ / cosine;
}

bool AnimationController::RopeCooldownPassed() const {
    return engine::Time::GameTime() - cooldownStartTime > cooldownTime;
}

// Unit vector from the body to the stored target point. On the point itself it is zero, so the
// forces built from it vanish instead of turning into NaN. The flight uses it as it is, the drag
// negates it to pull towards the hero.
engine::Vector3 AnimationController::RopeTargetDirection() const {
    const engine::Vector3 delta = target.point - rigidbody->position();
    const float length = glm::length(delta);
    return length > 0.f ? delta / length : engine::Vec3::Zero;
}

float AnimationController::RopeTargetDistance() const {
    return glm::length(target.point - rigidbody->position());
}

void AnimationController::PlayRopeSound() const {
    if (PointSoundManager* sounds = PointSoundManager::TryInstance())
        sounds->PlaySoundAtPoint(transform().position(), TypeOfSound::RopeShoot);
}

// ---- The stage ----

void AnimationController::RopeStage() {
    if (!isGliding)
        if (engine::GameObject* model = CharacterModel.Get())
            model->transform().SetLocalRotation(engine::Identity());
    // Code outside this stage may end the rope by clearing the flag. Resetting the state here
    // keeps the switch below from resuming a launch or drag that is over.
    if (!ropeIsActive) ropeState = RopeShootState::Default;
    RestoreCameraAfterRope();
    UpdateRopeButtons();

    // The button and the cooldown matter only for starting an idle rope. An active one goes on to
    // its next step without them.
    const bool shot = input.shootRope && RopeCooldownPassed();
    if (shot) {
        if (!ropeIsActive) {
            if (animState == AnimState::WallClimb) JumpOffTheWall();
            ropeIsActive = true;
        }
    } else if (!ropeIsActive) {
        return;
    }
    // One step runs per call. A shot moves Default to FlyStarting or DragStarting, the launch
    // moves on to Flying, and the end of a flight or drag returns to Default with the rope
    // inactive.
    switch (ropeState) {
        case RopeShootState::FlyStarting:
            RopeLaunchStep();
            break;
        case RopeShootState::DragStarting:
            RopeDragStep();
            break;
        case RopeShootState::Flying:
            RopeFlightStep();
            break;
        case RopeShootState::Default:
            if (input.shootRope) RopeShot();
            break;
    }
}

// Gives back the starting camera once he stands or climbs after a flight. The flag is raised by
// the rope launch and by gliding, and clearing it makes the switch happen once.
void AnimationController::RestoreCameraAfterRope() {
    if (!flyCameraEnabled || !(AnimOnGround || animState == AnimState::WallClimb)) return;
    if (CameraManager* cameras = CameraManager::TryInstance()) {
        cameras->SetMode(cameras->ActivateModeOnStart.Get(), false);
        // SetHasWall picks the camera set only when its flag changes, so a wall found before this
        // mode switch has to be applied again to the new mode.
        if (hasWall())
            if (Modes::CameraMode* mode = cameras->GetCurrentCameraMode())
                mode->SetCameraConfigMode("WallClimb");
    }
    flyCameraEnabled = false;
}

void AnimationController::UpdateRopeButtons() {
    if (engine::GameObject* sprint = SprintButton.Get())
        sprint->SetActive(!(ropeIsActive || animState == AnimState::WallClimb));
    const Character::Player* p = player_.Get();
    // Without a player the stamina counts as zero, which can hide the rope buttons.
    const float stamina = p ? p->stats.stamina.Current : 0.f;
    if (stamina >= StaminaCost && animState != AnimState::MoveAim) {
        // One timer for all the buttons: it counts once per hidden button and step.
        for (const auto& ref : ShootRopeButtons) {
            engine::GameObject* button = ref.Get();
            if (!button || button->activeSelf()) continue;
            if (activateTimer >= kButtonDelay) {
                button->SetActive(true);
                // Starting over makes the buttons return one after another. With two hidden and a
                // step of 0.02 s the timer gains 0.04 a step, so the first returns after about 12
                // steps; the other, now counting alone, needs about 25 more.
                activateTimer = 0.f;
            } else {
                activateTimer += engine::Time::FixedDeltaTime();
            }
        }
    } else {
        for (const auto& ref : ShootRopeButtons)
            if (engine::GameObject* button = ref.Get()) button->SetActive(false);
        // Hiding the buttons restarts the wait, so they do not pop back the moment the stamina
        // suffices again.
        activateTimer = 0.f;
    }
}

// Fires again without going through RopeStage. The state must be Default first, because
// BeginRopeFly and BeginRopeDrag do nothing in any other. RopeShot uses the body and the animator
// unchecked, hence the guard.
void AnimationController::RopeFlyReshoot() {
    if (!rigidbody || !MainAnimator) return;
    ropeState = RopeShootState::Default;
    RopeShot();
}

// ---- The shot ----

void AnimationController::RopeShot() {
    engine::Animator* animator = MainAnimator.Get();
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // While the drag or fail animation still plays, the shot is dropped before the cooldown is
    // started.
    if (state.IsName("RopeDrag") || state.IsName("Fail")) {
        ropeState = RopeShootState::Default;
        ropeIsActive = false;
        return;
    }
    // RopeFlyReshoot arrives here without a cooldown check of its own. From this point the
    // cooldown runs even if the shot hits nothing.
    if (!RopeCooldownPassed()) return;
    cooldownStartTime = engine::Time::GameTime();

    // Fallback without a camera: straight ahead from one unit above his position. With a camera
    // the ray goes through the middle of the screen, or through RopeAimPosition when that is set.
    engine::Ray ray{transform().position() + engine::Vec3::Up, transform().forward()};
    if (CameraManager* cameras = CameraManager::TryInstance())
        if (engine::Camera* view = cameras->ViewCamera.Get()) {
            engine::Vector3 aim{view->pixelWidth() * 0.5f, view->pixelHeight() * 0.5f, 0.f};
            if (auto* targets = GlobalComponent::TargetManager::TryInstance())
                if (targets->RopeAimPosition != engine::Vec3::Zero) aim = targets->RopeAimPosition;
            ray = view->ScreenPointToRay(aim);
        }
    const float length = RopeRayLength(ray.direction, maxRopeXZDistance);
    // The nearest hits: the hero's own sensors and limbs come first, then what he aims at.
    std::array<engine::RaycastHit, 32> buffer;
    const int count =
        engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, buffer, length,
                                         WallsLayerMask | DragLayerMask | DoNotShootThroughThisLayerMask);
    const std::span<engine::RaycastHit> hits = std::span(buffer).first(std::size_t(count));
    // The loop below relies on near-to-far order: a blocking layer must stop what lies behind it,
    // not what lies before it.
    std::sort(hits.begin(), hits.end(), rayHitComparer);

    // He turns towards the shot before the hits are examined, so a miss turns him too. A vertical
    // ray has no heading and leaves him as he is.
    const engine::Vector3 facing = Flat(ray.direction);
    if (facing != engine::Vec3::Zero) rigidbody->SetRotation(engine::LookRotation(facing));

    for (const engine::RaycastHit& hit : hits) {
        engine::GameObject* other = hit.gameObject();
        if (!other) continue;
        if (InMask(DoNotShootThroughThisLayerMask, other->layer())) break;
        // His own sensors and limbs are no target, tagged or not.
        if (other->CompareTag("Player") || other->transform().IsChildOf(transform()) || hit.distance <= 1.f)
            continue;
        // A refused hit, such as a wall layer's surface that is too level to climb, does not end
        // the search; the next one farther along is tried.
        if (TakeRopeTarget(hit)) return;
    }
    PlayRopeSound();
    if (Character::Rope* line = rope.Get())
        line->ShootFail(ray.direction, length, ropeExpandTime, ropeStraighteningTime, false);
    // In a plain jump or fall the miss shows only the rope and the sound, with no fail animation.
    if (AnimOnGround || isSuperFlying) animator->SetTrigger(ids.RopeFail);
    ropeState = RopeShootState::Default;
    // A missed shot fired during a rope flight ends that flight here as well.
    ropeIsActive = false;
}

// Stores the hit and then chooses what the rope does with it. The flight to a wall is tested
// before the drag, so a climbable surface in both masks is flown to. After a refusal the target
// fields still hold the refused hit.
bool AnimationController::TakeRopeTarget(const engine::RaycastHit& hit) {
    const int layer = hit.gameObject()->layer();
    target = hit;
    targetCollider = hit.collider;
    targetBody = hit.rigidbody;
    // A vertical wall has a level normal and gives 0, a floor or ceiling gives 1. With a limit of
    // 0.5, surfaces within 30 degrees of vertical pass.
    const bool climbable = std::abs(glm::dot(engine::Vec3::Up, hit.normal)) < climbDotParameter;
    if (!isSuperFlying && InMask(WallsLayerMask, layer) && climbable && EnableClimbWalls) {
        // Only the point he flies to is shifted; the rope is still drawn to the real hit point.
        target.point -= targetOffset;
        if (Character::Rope* line = rope.Get())
            line->ShootTarget(hit.point, ropeExpandTime, ropeStraighteningTime, false);
        BeginRopeFly();
        PlayRopeSound();
        return true;
    }
    if (InMask(DragLayerMask, layer) && animState != AnimState::WallClimb && !isGliding) {
        PlayRopeSound();
        engine::Transform& caught = *hit.transform();
        // Measured from the caught object's position, so that the rope can follow it while it
        // moves. The general case of DragTarget reuses it as the place to push.
        movingTargetOffset = hit.point - caught.position();
        if (Character::Rope* line = rope.Get())
            line->ShootMovingTarget(caught, movingTargetOffset, ropeExpandTime, ropeStraighteningTime, false);
        BeginRopeDrag();
        return true;
    }
    return false;
}

void AnimationController::BeginRopeFly() {
    // Stamina is paid and the timer started once per shot, since a rope already under way is
    // turned away here.
    if (ropeState != RopeShootState::Default) return;
    rigidbody->SetUseGravity(false);
    if (Character::Player* p = player_.Get()) p->stats.stamina.SetAmount(-StaminaCost);
    startTime = engine::Time::GameTime();
    ropeState = RopeShootState::FlyStarting;
    MainAnimator->SetTrigger(ids.ShootRopeFly);
    // From the ground he is thrown upwards first, because RopeFlightStep cancels a flight as soon
    // as AnimOnGround is set.
    if (AnimOnGround) {
        velocity.y = 10.f;
        AnimOnGround = false;
        JumpEvent.Invoke();
    }
}

void AnimationController::BeginRopeDrag() {
    if (ropeState != RopeShootState::Default) return;
    if (Character::Player* p = player_.Get()) p->stats.stamina.SetAmount(-StaminaCost);
    startTime = engine::Time::GameTime();
    ropeState = RopeShootState::DragStarting;
    MainAnimator->SetTrigger(ids.ShootRopeDrag);
}

// ---- The flight ----

void AnimationController::RopeLaunchStep() {
    if (!(engine::Time::GameTime() - startTime > flyStartDelay)) return;
    // A wall reached during the delay makes the flight needless. Its trigger is withdrawn so that
    // the fly animation does not start in the middle of the climb.
    if (hasWall()) {
        MainAnimator->ResetTrigger(ids.ShootRopeFly);
        animState = AnimState::WallClimb;
        if (Character::Rope* line = rope.Get()) line->Disable();
        ropeIsActive = false;
        return;
    }
    // The old motion is cleared so that the impulse alone decides the direction and speed of the
    // launch.
    rigidbody->SetVelocity(engine::Vec3::Zero);
    if (CameraManager* cameras = CameraManager::TryInstance())
        if (cameras->CameraModes().count(Modes::Type::Fly)) cameras->SetMode(Modes::Type::Fly, true);
    flyCameraEnabled = true;
    rigidbody->AddForce(RopeTargetDirection() * ropeStartForce, engine::ForceMode::Impulse);
    // The impulse is in the body's velocity now; the end of Move writes `velocity` back.
    velocity = rigidbody->velocity();
    ropeState = RopeShootState::Flying;
}

void AnimationController::RopeFlightStep() {
    const engine::Vector3 toTarget = target.point - rigidbody->position();
    // Almost on the target there is no direction left to look in, so the last rotation stays.
    if (glm::length(toTarget) > 1e-4f) rigidbody->SetRotation(engine::LookRotation(glm::normalize(toTarget)));
    rigidbody->AddForce(RopeTargetDirection() * ropeForce, engine::ForceMode::Force);
    if (Character::Player* p = player_.Get())
        if (Weapons::WeaponController* weapons = p->WeaponController()) weapons->ActivateFists();
    const engine::Vector3 bodyVelocity = rigidbody->velocity();
    // Within half a unit of the target's height the vertical speed is taken out of the working
    // velocity, which keeps him from swinging past that height.
    if (std::abs(target.point.y - rigidbody->position().y) < 0.5f && bodyVelocity.y != 0.f)
        velocity = {bodyVelocity.x, 0.f, bodyVelocity.z};

    // Ground, wall or jump win over arrival, and arrival over a new shot. He has arrived when the
    // target is within ten physics steps of travel: at 30 units a second and a step of 0.02 s,
    // within 6 units. The faster he flies, the earlier he is caught.
    if (AnimOnGround || hasWall() || input.jump) {
        RopeFlightCancel();
    } else if (RopeTargetDistance() < glm::length(bodyVelocity) * engine::Time::FixedDeltaTime() * 10.f) {
        RopeFlightFinish();
    } else if (input.shootRope && RopeCooldownPassed()) {
        ropeState = RopeShootState::Default;
        RopeShot();
    }
}

// Ends the flight on the wall, ready to climb. Both velocities are cleared, as Move would
// otherwise write the old speed back into the body. RopeContactEnter also calls this, after
// replacing the target with the touched point.
void AnimationController::RopeFlightFinish() {
    velocity = engine::Vec3::Zero;
    rigidbody->SetVelocity(engine::Vec3::Zero);
    ropeState = RopeShootState::Default;
    animState = AnimState::WallClimb;
    ropeIsActive = false;
    // Half a unit off the target point along the normal: for a point at x = 10 with the normal
    // (-1, 0, 0) he is set at x = 9.5.
    rigidbody->SetPosition(target.point + target.normal * 0.5f);
    const engine::Vector3 facing = Flat(-target.normal);
    if (facing != engine::Vec3::Zero) rigidbody->SetRotation(engine::LookRotation(facing));
    if (Character::Rope* line = rope.Get()) line->Disable();
}

// Ends the flight without a climb. The flight had tilted him towards the target, so he is set
// upright with his heading kept; his velocity is left alone.
void AnimationController::RopeFlightCancel() {
    const engine::Vector3 facing = Flat(rigidbody->rotation() * engine::Vec3::Forward);
    if (facing != engine::Vec3::Zero) rigidbody->SetRotation(engine::LookRotation(facing));
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
    if (Character::Rope* line = rope.Get()) line->Disable();
}

void AnimationController::RopeContactEnter(const engine::Contact& contact) {
    engine::GameObject* other = contact.gameObject();
    if (!other || !InMask(WallsLayerMask, other->layer()) || contact.contacts.empty() || !rigidbody) return;
    const engine::ContactPoint& first = contact.GetContact(0);
    // The touched surface replaces the aimed one, so that RopeFlightFinish sets him down where he
    // really met the wall. The first contact alone decides whether it is steep enough to climb.
    target.point = first.point;
    target.normal = first.normal;
    if (std::abs(glm::dot(engine::Vec3::Up, first.normal)) < climbDotParameter) {
        RopeFlightFinish();
    } else {
        RopeFlightCancel();
    }
}

// ---- The drag ----

void AnimationController::RopeDragStep() {
    if (!(engine::Time::GameTime() - startTime > dragDelay)) return;
    if (Character::Rope* line = rope.Get()) line->Decrease();
    // The rope is released before the pull, so the stage is over whatever DragTarget finds.
    ropeIsActive = false;
    ropeState = RopeShootState::Default;
    DragTarget();
}

void AnimationController::DragTarget() {
    engine::Collider* caught = targetCollider.Get();
    if (!caught) return;  // it went away while the rope flew
    engine::Rigidbody* caughtBody = targetBody.Get();
    // A compound object is handled through its body's object; a collider without a body stands for
    // itself.
    engine::GameObject& o = caughtBody ? caughtBody->gameObject() : caught->gameObject();

    if (auto* prop = o.GetComponent<PseudoDynamicObject>()) {
        prop->ReplaceOnDynamic(engine::Vec3::Zero, engine::Vec3::Zero);
        if (engine::Rigidbody* body = prop->body()) {
            // The change is applied at the hit point, on top of the motion the prop already has.
            // At 10 units it is 8 towards the hero plus the upward component.
            const engine::Vector3 change = -RopeTargetDirection() * ForceScale(RopeTargetDistance()) +
                                           engine::Vec3::Up * dragVerticalSpeedComponent;
            body->AddForceAtPosition(change, target.point, engine::ForceMode::VelocityChange);
        }
        return;
    }
    if (auto* human = o.GetComponent<Character::Human>()) {
        engine::GameObject* ragdoll = nullptr;
        human->ReplaceOnRagdoll(true, ragdoll, false);
        // The ragdoll is handed back through the argument and may still be null. The push goes to
        // the first body found in it, without an offset.
        if (ragdoll)
            if (auto* body = ragdoll->GetComponentInChildren<engine::Rigidbody>())
                RopePush(*body, 6.f, 6.f, engine::Vec3::Zero);
        return;
    }
    // NPC bodies and vehicles have no cases of their own yet: they are pulled as any body.
    const int smallDynamic = engine::LayerMask::NameToLayer("SmallDynamic");
    // If no hips are found above the part, the general pull below still takes it.
    if (o.layer() == smallDynamic)
        if (auto* own = o.GetComponent<engine::Rigidbody>())
            if (DragBodyPart(*own)) return;
    if (auto* body = o.GetComponentInParent<engine::Rigidbody>())
        RopePush(*body, 1.5f, 1.f, movingTargetOffset);
}

// A loose limb pulls its whole ragdoll by the hips. Without hips above it, it is no body part
// and falls to the general case.
bool AnimationController::DragBodyPart(engine::Rigidbody& part) {
    engine::Transform* hips = &part.transform();
    // The search starts at the part itself and ends at the hips, at the root or after 20 parents.
    // The check after it tells these endings apart.
    for (int i = 0; hips && hips->gameObject().name() != "hips" && i < kMaxHipsSearch; ++i)
        hips = hips->parent();
    if (!hips || hips->gameObject().name() != "hips") return false;
    const engine::Vector3 offset = hips->position() - part.transform().position();
    engine::Rigidbody* pushed = &part;
    if (auto* hipsBody = hips->gameObject().GetComponent<engine::Rigidbody>()) {
        pushed = hipsBody;
        if (auto* wakeUper = hips->gameObject().GetComponentInChildren<Enemy::RagdollWakeUper>())
            if (wakeUper->CurrentState != Enemy::RagdollState::Ragdolled)
                wakeUper->SetRagdollWakeUpStatus(false);
    }
    RopePush(*pushed, 6.f, 6.f, offset);
    return true;
}

// Clearing the velocity first makes the pull the same however the body was moving. At 50 units the
// scale is 24, so a factor of 1.5 gives 36 towards the hero. Where the scale is zero, only the
// upward part remains.
void AnimationController::RopePush(engine::Rigidbody& body, float directionMult, float upMult,
                                   const engine::Vector3& offset) {
    body.SetVelocity(engine::Vec3::Zero);
    const engine::Vector3 change = -RopeTargetDirection() * ForceScale(RopeTargetDistance()) * directionMult +
                                   engine::Vec3::Up * dragVerticalSpeedComponent * upMult;
    body.AddForceAtPosition(change, body.position() + offset, engine::ForceMode::VelocityChange);
}

}  // namespace Game::Character::CharacterController
