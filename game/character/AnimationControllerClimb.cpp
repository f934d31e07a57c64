// The wall-climb stage of the driver: the climbing sensors' reading, the climb itself, the lift
// over the top edge, the jump off the wall and the turn to face it.
#include <cmath>

#include "camera/CameraManager.h"
#include "character/AnimationController.h"
#include "core/Tweener.h"
#include "engine/scene/Time.h"
#include "player/ClimbingSensors.h"
#include "player/Player.h"
#include "player/Rope.h"
#include "weapons/WeaponController.h"

namespace Game::Character::CharacterController {

namespace {

/// The lift over the top edge: its length, and how far past the upper sensor it sets him down.
constexpr float kClimbToTopTime = 0.2f;
constexpr engine::Vector3 kOverTheEdge{0.f, 0.f, 1.f / 1.5f};

bool IsZero(const engine::Vector3& v) {
    return v.x == 0.f && v.y == 0.f && v.z == 0.f;
}

void SelectCameraSet(const char* name) {
    auto* cameras = Character::CameraManager::TryInstance();
    if (!cameras) return;
    if (Modes::CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode(name);
}

}  // namespace

void AnimationController::SetHasWall(bool value) {
    if (_hasWall == value) return;
    _hasWall = value;
    SelectCameraSet(value ? "WallClimb" : "Default");
}

void AnimationController::WallClimbStage() {
    if (AnimOnGround) {
        SetHasWall(false);
    } else {
        ReadClimbingSensors();
    }
    if (animState != AnimState::WallClimb) return;
    if (input.jump && !IsZero(WallNormal)) {
        JumpOffTheWall();
        return;
    }
    if (AnimOnGround || !_hasWall) animState = AnimState::Move;
}

void AnimationController::ReadClimbingSensors() {
    bool toTop = false;
    if (Character::ClimbingSensors* sensors = climbingSensors.Get()) {
        bool wall = false;
        sensors->CheckWall(wall, toTop);
        SetHasWall(wall);
    }
    // Jumping up along a wall is a jump, not a climb; the hands are freed for it.
    if (input.jump && _hasWall && rigidbody->velocity().y > 0.f) {
        if (Character::Player* p = player_.Get())
            if (Weapons::WeaponController* weapons = p->WeaponController()) weapons->ActivateFists();
        return;
    }
    if (animState == AnimState::WallClimb && toTop && !tweening) {
        LiftOverTheEdge();
    } else if (_hasWall && !AnimOnGround && !tweening && !input.jump &&
               ropeState != RopeShootState::FlyStarting) {
        KeepClimbing();
    }
}

void AnimationController::LiftOverTheEdge() {
    Character::ClimbingSensors* sensors = climbingSensors.Get();
    engine::Transform* top = sensors ? sensors->TopPoint.Get() : nullptr;
    if (!top) return;
    engine::Transform& bodyTransform = rigidbody->transform();
    const engine::Vector3 target = bodyTransform.TransformPoint(top->localPosition() + kOverTheEdge);
    tweening = true;
    // The tweener may outlive the body: it finds the driver again through a handle.
    engine::Ref<AnimationController> self(this);
    Tweener::Instance().MoveTo(bodyTransform, target, kClimbToTopTime, [self] {
        if (AnimationController* driver = self.Get()) driver->tweening = false;
    });
}

void AnimationController::KeepClimbing() {
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
    animState = AnimState::WallClimb;
    rigidbody->SetUseGravity(false);
    strafeAmount = input.inputMove.x;
    forwardAmount = input.inputMove.y;
    if (Character::Rope* line = rope.Get())
        if (line->RopeEnabled()) line->Disable();
}

void AnimationController::JumpOffTheWall() {
    animState = defAnimState;
    if (Character::ClimbingSensors* sensors = climbingSensors.Get())
        sensors->DisableSensorsForJumpOffTheWall();
    // Move writes its working velocity back last, so the push goes in there as well as into
    // the body.
    const engine::Vector3 impulse = WallNormal * JumpOffTheWallForce;
    rigidbody->AddForce(impulse, engine::ForceMode::Impulse);
    velocity = rigidbody->velocity();
}

void AnimationController::FaceTheWall(const engine::Contact& contact) {
    WallNormal = engine::Vec3::Zero;
    reverseTurn = false;
    for (const engine::ContactPoint& point : contact.contacts) {
        // Contacts that disagree are a corner: pushing into one face would push off the other.
        if (!reverseTurn && !IsZero(WallNormal) && glm::dot(WallNormal, point.normal) < 0.8f)
            reverseTurn = true;
        if (std::fabs(glm::dot(engine::Vec3::Up, point.normal)) < climbDotParameter)
            WallNormal += point.normal;
    }
    if (IsZero(WallNormal) || !_hasWall) return;
    WallNormal = glm::normalize(WallNormal);
    engine::Transform& bodyTransform = rigidbody->transform();
    bodyTransform.SetRotation(engine::LookRotation(-WallNormal, engine::Vec3::Up));
}

void AnimationController::ClimbingMovement() {
    engine::Animator* animator = MainAnimator.Get();
    const float dt = engine::Time::DeltaTime();
    if (!animator || dt <= 0.f) return;
    engine::Transform& bodyTransform = rigidbody->transform();
    engine::Vector3 v = bodyTransform.InverseTransformDirection(animator->deltaPosition() / dt);
    // The speed combo quickens the climb over the wall, not the press into it.
    v.x *= ClimbingSpeed;
    v.y *= ClimbingSpeed;
    v.z = reverseTurn ? 0.f : ClimbingForwardSpeed;
    rigidbody->SetVelocity(bodyTransform.TransformDirection(v));
}

}  // namespace Game::Character::CharacterController
