// Gliding and super flight: the glide decision of a fast fall, the flight's start and stop, the
// fly buttons, the flight movement and its slide along walls.
#include <algorithm>
#include <cmath>

#include "camera/CameraManager.h"
#include "character/AnimationController.h"
#include "character/SurfaceSensor.h"
#include "engine/base/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "player/Player.h"

namespace Game::Character::CharacterController {

namespace {

constexpr float kRadToDeg = 57.29578f;
/// Stick deflection below which the flying hero is left to drift.
constexpr float kStickDeadZone = 0.1f;
/// Below this much of the flight's direction left along a wall's face (within 30 degrees of head
/// on), the flight rises up the wall instead of sliding along it.
constexpr float kHeadOnSlide = 0.5f;

bool IsZero(const engine::Vector3& v) {
    return v.x == 0.f && v.y == 0.f && v.z == 0.f;
}

/// An angle of 0..360 degrees as -180..180, so that a nose slightly up reads as a small negative
/// pitch rather than as one close to 360.
float Signed(float degrees) {
    return degrees > 180.f ? degrees - 360.f : degrees;
}

}  // namespace

// ---- Gliding ----

void AnimationController::GlideDecision() {
    if (!UnderParachute && rigidbody->velocity().y < -fallToGlideSpeed && GlideHeightTest()) {
        GlidingOn();
    } else {
        GlidingOff();
    }
}

// Free height below him; a glide under way keeps going down to the ground.
bool AnimationController::GlideHeightTest() const {
    if (isGliding) return true;
    const engine::Vector3 from = transform().position() + engine::Vec3::Up * 0.1f;
    return !engine::Physics::Raycast(from, engine::Vec3::Down, MinHeightForGlide,
                                     advancedSettings.GroundLayerMask,
                                     engine::QueryTriggerInteraction::Ignore);
}

void AnimationController::GlidingOn() {
    if (!isGliding) {
        if (auto* cameras = Character::CameraManager::TryInstance())
            cameras->SetMode(Modes::Type::Fly, false);
        flyCameraEnabled = true;
        isGliding = true;
    }
    velocity.x = 0.f;
    velocity.z = 0.f;
    engine::Vector3 forward = rigidbody->rotation() * engine::Vec3::Forward;
    forward.y = 0.f;
    if (!IsZero(forward)) forward = glm::normalize(forward);
    velocity += forward * superheroAirSpeed +
                engine::Vector3{input.camMove.x, 0.f, input.camMove.z} * superheroFastAirSpeed;
}

void AnimationController::GlidingOff() {
    if (!isGliding) return;
    if (auto* cameras = Character::CameraManager::TryInstance()) cameras->ResetCameraMode();
    flyCameraEnabled = false;
    isGliding = false;
}

// ---- Flight start and stop ----

void AnimationController::SuperFlyStartStop() {
    Character::Player* p = player_.Get();
    const bool flyMode = p && p->IsFlying();
    if (flyMode && isGliding) GlidingOff();
    if (flyMode && !isSuperFlying) {
        StartSuperFly();
    } else if (!flyMode && isSuperFlying) {
        StopSuperFly();
    }
}

void AnimationController::StartSuperFly() {
    rigidbody->SetDrag(1.f);
    Character::Player* p = player_.Get();
    // Only what is taken here is given back at the stop: the protections are counted, and an
    // item may switch its flag while he flies.
    if (p && RDCollInvulOnFly && !flyCollInvulHeld) {
        p->SetRDCollInvul(true);
        flyCollInvulHeld = true;
    }
    if (p && RDExpInvulOnFly && !flyExpInvulHeld) {
        p->SetRDExpInvul(true);
        flyExpInvulHeld = true;
    }
    ToggleFlyButtons();
    isSuperFlying = true;
    StartSuperFlyEvent.Invoke();
}

void AnimationController::StopSuperFly() {
    rigidbody->SetDrag(defaultDrag);
    GiveBackFlyProtections();
    ToggleFlyButtons();
    isSuperFlying = false;
    StopSuperFlyEvent.Invoke();
    const engine::Quaternion upright = engine::Euler(0.f, transform().eulerAngles().y, 0.f);
    transform().SetRotation(upright);
    rigidbody->SetRotation(upright);
    SetCapsuleToVertical();
}

void AnimationController::GiveBackFlyProtections() {
    Character::Player* p = player_.Get();
    if (flyCollInvulHeld) {
        if (p) p->SetRDCollInvul(false);
        flyCollInvulHeld = false;
    }
    if (flyExpInvulHeld) {
        if (p) p->SetRDExpInvul(false);
        flyExpInvulHeld = false;
    }
}

// A flight that goes on after the reset restarts in the reset's own Move and takes its
// protections again, so it hands them back first; one that does not go on (the flight item was
// taken away, or the player left fly mode) ends with all its stop steps.
void AnimationController::EndSuperFlyOnReset() {
    if (!isSuperFlying) return;
    Character::Player* p = player_.Get();
    const bool goesOn = UseSuperFly && p && p->IsFlying();
    if (goesOn) {
        GiveBackFlyProtections();
        isSuperFlying = false;
    } else {
        StopSuperFly();
    }
}

// ---- Fly buttons ----

void AnimationController::ToggleFlyButtons() {
    const float now = engine::Time::GameTime();
    if (now < FlyInputsCDstart + FlyInputsCD) return;
    for (const engine::Ref<engine::GameObject>& button : FlyInputs)
        if (engine::GameObject* go = button.Get()) go->SetActive(!go->activeSelf());
    FlyInputsCDstart = now;
}

void AnimationController::RestoreFlyButtons() {
    engine::GameObject* first = FlyInputs.empty() ? nullptr : FlyInputs.front().Get();
    if (!first) {
        if (!flyInputsMissingLogged)
            engine::Log::Error(
                "AnimationController: no fly button in FlyInputs; the fly buttons are not restored");
        flyInputsMissingLogged = true;
        return;
    }
    if (first->activeSelf() || engine::Time::GameTime() < FlyInputsCDstart + FlyInputsCD) return;
    for (const engine::Ref<engine::GameObject>& button : FlyInputs)
        if (engine::GameObject* go = button.Get()) go->SetActive(true);
}

// ---- Flight movement ----

void AnimationController::SuperFlyMovement(const engine::Vector3& lookDelta) {
    engine::Rigidbody& body = *rigidbody;
    engine::Transform& self = transform();
    const float dt = engine::Time::DeltaTime();
    engine::Quaternion yawTurn = engine::Identity();
    engine::Quaternion pitchTurn = engine::Identity();
    const engine::Quaternion startRotation = self.rotation();
    engine::Transform* view = cameraTransform.Get();
    engine::Vector3 direction = view ? view->forward() : self.forward();
    const engine::Vector3 right = view ? view->right() : self.right();

    body.SetUseGravity(false);
    flyNearWalls = !IsZero(collisionNormal);
    if (resetNearWalls) {
        flyNearWalls = true;
        resetNearWalls = false;
    }

    const bool moving =
        std::fabs(input.inputMove.y) >= kStickDeadZone || std::fabs(input.inputMove.x) >= kStickDeadZone;
    const bool aiming = input.AttackState && input.AttackState->Aim;
    const float aimScale = input.smoothAimRotation ? dt * 10.f : 1.f;
    if (input.sprint) {
        const float a = std::atan2(lookDelta.y, lookDelta.z) * kRadToDeg * aimScale;
        pitchTurn = engine::AngleAxis(-a, engine::Vec3::Right);
    } else if (moving || aiming) {
        const float b = std::atan2(lookDelta.x, lookDelta.z) * kRadToDeg * aimScale;
        yawTurn = engine::AngleAxis(b, engine::Vec3::Up);
    }
    const engine::Vector3 euler = engine::EulerAngles(startRotation * yawTurn * pitchTurn);
    float pitch = Signed(euler.x);
    const float yaw = euler.y;

    Character::SurfaceSensor* sensor = SurfaceSensor.Get();
    const bool inWater = sensor && sensor->InWater();
    const bool nearGround = AnimOnGround || inWater || (sensor && sensor->AboveWater());
    if (nearGround) {
        // Positive pitch is nose down: near the ground only a shallow dive is allowed.
        pitch = std::min(pitch, MaxAngleNearTheGround);
        if (direction.y < 0.f && input.inputMove.y > 0.f) direction.y = 0.f;
    }
    if (inWater) {
        const engine::Vector3 position = body.position();
        const engine::Vector3 surface{position.x, sensor->CurrWaterSurfaceHeight(), position.z};
        body.SetPosition(position + (surface - position) * std::clamp(2.f * dt, 0.f, 1.f));
    }

    engine::Quaternion target;
    if (flyNearWalls) {
        turnAnimMult = -1;
        direction = AlongTheWall(direction);
        target = startRotation;
    } else {
        turnAnimMult = 1;
        target = engine::Euler(pitch, yaw, 0.f);
    }

    float speed = 0.f;
    float sideSpeed = 0.f;
    if (input.sprint) {
        speed = SuperFlySprintSpeed;
        self.SetRotation(target);
        SetCapsuleToHorizontal();
    } else {
        speed = input.inputMove.y < 0.f ? SuperFlyBackwardsSpeed : SuperFlySpeed;
        sideSpeed = SuperFlyStrafeSpeed;
        const float t = std::clamp(dt * FlyRotationLerpMult, 0.f, 1.f);
        self.SetRotation(glm::normalize(glm::slerp(self.rotation(), engine::Euler(0.f, yaw, 0.f), t)));
        SetCapsuleToVertical();
    }
    body.SetRotation(self.rotation());

    // Without the stick he drifts on, slowed by the flight's drag.
    if (!moving) return;
    if (input.sprint) {
        // Against a wall the nose points into it: the slide along the wall leads instead.
        const engine::Vector3 heading = nearGround || flyNearWalls ? direction : self.forward();
        body.SetVelocity(heading * forwardAmount * speed);
    } else {
        body.SetVelocity(direction * forwardAmount * speed + right * strafeAmount * sideSpeed);
    }
}

// ---- Walls in flight ----

// Into the wall the flight slides along it instead. Head on there is too little of the push left
// along the face to slide anywhere, and pressing on would hold him hovering against the wall:
// he rises up its face instead, over the roof's edge.
engine::Vector3 AnimationController::AlongTheWall(const engine::Vector3& direction) const {
    const float into = glm::dot(direction, collisionNormal);
    if (into >= 0.f || input.inputMove.y <= 0.f) return direction;
    const engine::Vector3 along = direction - collisionNormal * into;
    if (glm::length(along) < kHeadOnSlide) return engine::Vec3::Up;
    return glm::normalize(along);
}

void AnimationController::FlightContactEnter(const engine::Contact& contact) {
    if (!IsStaticWall(contact)) return;
    if (!IsZero(contact.impulse)) {
        collisionNormal = glm::normalize(contact.impulse);
    } else if (!contact.contacts.empty()) {
        // A grazing touch pushes nothing yet; its surface still says where the wall is.
        collisionNormal = contact.contacts.front().normal;
    }
}

void AnimationController::FlightContactExit(const engine::Contact& contact) {
    if (IsStaticWall(contact)) collisionNormal = engine::Vec3::Zero;
}

bool AnimationController::IsStaticWall(const engine::Contact& contact) const {
    const engine::GameObject* other = contact.gameObject();
    if (!other) return false;
    if (staticWallLayers < 0) {
        staticWallLayers = engine::LayerMask::GetMask("ComplexStaticObject", "SimpleStaticObject");
    }
    return (staticWallLayers >> other->layer()) & 1;
}

void AnimationController::ResetCollisionNormal() {
    resetNearWalls = true;
    collisionNormal = engine::Vec3::Zero;
}

}  // namespace Game::Character::CharacterController
