#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "character/AttackState.h"
#include "core/ExecutionOrder.h"
#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Vehicle {
enum class VehicleType;
class DrivableVehicle;
}  // namespace Game::Vehicle

namespace Game::Character {
class Player;
class SurfaceSensor;
class Rope;
class ClimbingSensors;
}  // namespace Game::Character

namespace Game::Character::CharacterController {

/// The locomotion state of the humanoid body.
enum class AnimState {
    Move = 0,
    MoveAim = 1,
    Crouch = 2,
    Death = 3,
    Obstacle = 4,
    Jump = 5,
    WallClimb = 6,
    GetInOutVehicle = 7,
    Fly = 8,
    FlyAim = 9,
};

/// Moves the hero's humanoid body: once per physics step its owner hands it an Input through
/// Move. It keeps the locomotion state, checks for ground, sizes the capsule, turns the body,
/// sets walking, sprinting, crouching, jumping and falling velocities on the rigid body, feeds the
/// animator and takes the animation's root motion back as velocity. Its animator side (the
/// parameter contract, the look, attacks, vehicle get-in and get-out) lives in
/// AnimationControllerAnimator.cpp.
class AnimationController : public engine::Component {
  public:
    /// Runs before the player's physics step (-60), which reads the driver's flags, and so before
    /// the camera manager's (-50).
    static constexpr int ExecutionOrder = Game::Core::ExecutionOrder::Locomotion;

    /// The input record of one step.
    struct Input {
        engine::Vector3 camMove{0.f};
        engine::Vector3 inputMove{0.f};
        engine::Vector3 lookPos{0.f};
        bool crouch = false;
        bool jump = false;
        bool die = false;
        bool reset = false;
        bool smoothAimRotation = false;
        bool aimTurn = false;
        bool sprint = false;
        bool shootRope = false;
        bool fly = false;
        /// The attack request of this step; none for a body without attacks.
        const Character::AttackState* AttackState = nullptr;
    };

    struct LookAtWeights {
        float weight = 1.f;
        float bodyWeight = 0.2f;
        float headWeight = 2.5f;
        float eyesWeight = 0.f;
        float clampWeight = 0.5f;
    };

    struct AdvancedSettings {
        float stationaryTurnSpeed = 180.f;
        float movingTurnSpeed = 360.f;
        float crouchHeightFactor = 0.6f;
        float FlyHeightFactor = 1.2f;
        float autoTurnThresholdAngle = 100.f;
        float autoTurnSpeed = 2.f;
        engine::PhysicsMaterial zeroFrictionMaterial{0.f, 0.f, engine::PhysicsMaterialCombine::Minimum};
        engine::PhysicsMaterial highFrictionMaterial{2.f, 0.f, engine::PhysicsMaterialCombine::Maximum};
        float jumpRepeatDelayTime = 0.25f;
        float runCycleLegOffset = 0.2f;
        std::int32_t GroundLayerMask = 0;
        float groundStickyEffect = 1.f;
        LookAtWeights IdlelookAtWeights;
        LookAtWeights AimlookAtWeights;
        LookAtWeights FlyAimlookAtWeights;
        float DefaultSpeedMult = 1.f;
        float UnderWaterSpeedMult = 0.5f;
    };

    /// The rope's stage.
    enum class RopeShootState { FlyStarting = 0, DragStarting = 1, Flying = 2, Default = 3 };

    using Jumping = void();
    using OnFallImpact = void(const engine::Vector3& velocity);
    using SuperFlyDelegate = void();

    /// Orders ray hits by distance.
    struct RayHitComparer {
        bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
            return a.distance < b.distance;
        }
    };

    // ---- Settings ----
    float jumpPower = 12.f;
    float airSpeed = 6.f;
    float airControl = 2.f;
    float gravityMultiplier = 1.f;
    float moveToSprintMultiplier = 0.8f;
    float moveSpeedMultiplier = 1.f;
    float animSpeedMultiplier = 1.f;
    AdvancedSettings advancedSettings;
    /// The grounded flag.
    bool AnimOnGround = false;
    engine::Ref<Character::SurfaceSensor> SurfaceSensor;
    engine::Ref<engine::Animator> MainAnimator;
    engine::Ref<engine::GameObject> CharacterModel;
    bool useGravityMults = false;
    float jumpGravityMultiplier = 1.f;
    float fallGravityMultiplier = 1.f;
    float MaxFallSpeed = 110.f;
    float jumpToFallSpeed = 3.f;
    /// Called once at every landing with the velocity in the body's axes sampled before it.
    std::function<OnFallImpact> OnFallImpactCallback;
    engine::Event<SuperFlyDelegate> StartSuperFlyEvent;
    engine::Event<SuperFlyDelegate> StopSuperFlyEvent;
    engine::Event<Jumping> JumpEvent;

    // ---- Ability switches (set by the ability items and the player set-up) ----
    bool useRope = false;
    bool UseRopeWhileFlying = false;
    bool EnableClimbWalls = false;
    bool UseSuperFly = false;
    bool RDCollInvulOnFly = false;
    bool RDExpInvulOnFly = false;
    bool useSuperheroLandings = false;
    bool KeepFlyingAfterRagdoll = true;
    /// Flight ceiling and the damage per second above it.
    float MaxHigh = 100.f;
    float OverHighDamagePerTic = 25.f;
    float ClimbingSpeed = 1.f;
    /// Base flight speeds (metres per second) and the speeds UpdatePlayerStats makes of them with
    /// the player's flight speed stat.
    float SuperFlyDefaultSpeed = 10.f;
    float SuperFlyDefaultSprintSpeed = 30.f;
    float SuperFlySpeed = 10.f;
    float SuperFlyStrafeSpeed = 5.f;
    float SuperFlyBackwardsSpeed = 5.f;
    float SuperFlySprintSpeed = 30.f;

    // ---- Rope (AnimationControllerRope.cpp) ----
    std::int32_t WallsLayerMask = 0;
    std::int32_t DragLayerMask = 0;
    std::int32_t DoNotShootThroughThisLayerMask = 0;
    float maxRopeXZDistance = 100.f;
    float ropeStartForce = 1000.f;
    float ropeForce = 800.f;
    static constexpr float flyStartDelay = 0.4f;
    float dragDelay = 0.5f;
    static constexpr float dragVerticalSpeedComponent = 5.f;
    static constexpr engine::Vector3 targetOffset{0.f, 1.f, 0.f};
    float cooldownTime = 1.f;
    float StaminaCost = 0.f;
    float ropeExpandTime = 0.2f;
    float ropeStraighteningTime = 0.2f;
    engine::Ref<Character::Rope> rope;
    std::vector<engine::Ref<engine::GameObject>> ShootRopeButtons;
    engine::Ref<engine::GameObject> SprintButton;

    // ---- Wall climbing (AnimationControllerClimb.cpp) ----
    float JumpOffTheWallForce = 500.f;
    float climbDotParameter = 0.5f;
    static constexpr float ClimbingForwardSpeed = 3.f;
    engine::Ref<Character::ClimbingSensors> climbingSensors;

    // ---- Gliding and super flight (AnimationControllerFlight.cpp) ----
    float superheroAirSpeed = 5.f;
    float superheroFastAirSpeed = 10.f;
    float fallToGlideSpeed = 10.f;
    float MinHeightForGlide = 5.f;
    /// Set by the air drop while his parachute is open: the canopy holds the fall, so a fall
    /// under it never turns into a glide that would carry him into the buildings.
    bool UnderParachute = false;
    /// The on-screen fly buttons and their toggle cooldown, seconds.
    std::vector<engine::Ref<engine::GameObject>> FlyInputs = std::vector<engine::Ref<engine::GameObject>>(2);
    float FlyInputsCD = 1.f;
    /// Largest pitch near ground or water, degrees.
    float MaxAngleNearTheGround = 5.f;
    float FlyRotationLerpMult = 10.f;

    // ---- Animator side ----
    bool useIKLook = true;
    engine::Ref<engine::Transform> lookTarget;
    engine::Ref<engine::GameObject> SmashPrefab;
    engine::Vector3 SmashOffset{0.f, 0.f, 1.f};
    float meleeWeaponAttackSpeedMultipler = 1.f;
    /// Set by an animation event; read and cleared by the player's vehicle handling.
    bool tweakStart = false;
    static constexpr float ExitTimeMultipler = 0.7f;

    // ---- Operations ----
    void Initialization();
    void InicializeWithoutDestroyChildAnimator();
    void SetAnimator(engine::Animator* animator);
    /// One physics step of locomotion.
    void Move(const Input& input);
    /// Clears the motion state and runs one Move.
    void Reset();
    void UpdatePlayerStats();
    bool CanJump() const;
    float GetForwardAmount() const { return forwardAmount; }
    float GetStrafeAmount() const { return strafeAmount; }
    AnimState CurAnimState() const { return animState; }
    engine::Vector2 SpeedMults() const { return {moveSpeedMultiplier, animSpeedMultiplier}; }
    void SetSpeedMults(const engine::Vector2& mults);
    float AirSpeed() const { return airSpeed; }
    void SetAirSpeed(float speed) { airSpeed = speed; }
    void SetCapsuleToVertical();
    void SetCapsuleToHorizontal();
    bool IsWallClimbing() const { return animState == AnimState::WallClimb; }
    bool IsRopeFlying() const { return ropeIsActive; }
    bool CanStartSuperFly() const { return animState != AnimState::WallClimb && !ropeIsActive; }
    bool CanShootInCurrentState() const;
    bool NeedSpeedCheckInCurrentState() const;
    bool NeedCollisionCheckInCurrentState() const;
    bool FlyNearWalls() const { return flyNearWalls; }
    /// -1 while the flight slides along a wall (the turn animation is mirrored), 1 otherwise.
    int TurnAnimMult() const { return turnAnimMult; }
    bool IsSuperFlying() const { return isSuperFlying; }
    bool IsGliding() const { return isGliding; }
    bool isPlayer() const { return isPlayer_; }
    Character::Player* player() const;
    /// Clears the stored wall-contact normal and keeps the near-wall camera for one more step.
    void ResetCollisionNormal();

    // ---- Rope (AnimationControllerRope.cpp) ----
    /// A new shot from the default stage; raised by the animation data.
    void RopeFlyReshoot();
    /// The drag's pull at distance d: strongest (24) at 50, zero near 1 and 99 and none beyond.
    static float ForceScale(float d);
    /// Length of a rope ray along `direction` whose horizontal reach is maxXZ, never longer than
    /// maxRopeRayLength (a ray straight up would otherwise have no end).
    static float RopeRayLength(const engine::Vector3& direction, float maxXZ);
    static constexpr float maxRopeRayLength = 1000.f;
    RopeShootState RopeState() const { return ropeState; }
    const engine::RaycastHit& RopeTarget() const { return target; }

    // ---- Wall climbing (AnimationControllerClimb.cpp) ----
    /// The climbing sensors see a wall; a change switches the camera's "WallClimb" set.
    bool hasWall() const { return _hasWall; }
    void SetHasWall(bool value);
    engine::Vector3 GetWallNormal() const { return WallNormal; }

    // ---- Animator side (AnimationControllerAnimator.cpp) ----
    void GetInOutVehicle(Vehicle::VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft,
                         bool jump, bool jumpInAir);
    void SetGetInTrigger(const Vehicle::DrivableVehicle& vehicle);
    void ExitAnimStart();
    void ExitAnimEnd();
    void ClimbStart();
    void ClimbEnd();
    void Smash();
    void StartTweak() { tweakStart = true; }
    bool IsGettingInOrOut() const { return isGetinOutState; }
    bool IsAming() const { return isAiming; }

    // ---- Engine hooks ----
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;
    void OnContactEnter(const engine::Contact& contact) override;
    void OnContactStay(const engine::Contact& contact) override;
    void OnContactExit(const engine::Contact& contact) override;

  private:
    // Locomotion (AnimationController.cpp).
    void UpdateState();
    void ConvertInput();
    void IdleTurn();
    void ScaleCapsule();
    void ApplyExtraTurnRotation();
    void CheckGround();
    void SurfaceTest(bool wasGrounded);
    void SetFriction();
    bool SticksToGround() const;
    void HandleGroundedVelocities();
    void HandleAirborneVelocities();
    bool PlayerSwimming() const;
    /// The root-motion step, from the animator's move callback.
    void OnAnimatorMove();

    // Animator side (AnimationControllerAnimator.cpp).
    void ComputeParameterIds();
    void UpdateAnimator();
    void UpdateMeleeParameters();
    bool RobotInFront() const;
    void OnAnimatorIK(int layer);
    void UpdateAimingFlag();
    void BindAnimatorEvents();
    void UnbindAnimatorEvents();
    void TakeOverChildAnimator();
    void ExposeAnimationEvents();
    void UpdateMovementParameters();
    void UpdateRunCycleAndSpeed();
    void UpdateRangedParameters();
    void StickToGround();
    /// Gravity's extra pull for gravityMultiplier, as a force on the body.
    void AddGravityMultiplierForce();

    // Rope (AnimationControllerRope.cpp).
    void RopeStage();
    void RopeContactEnter(const engine::Contact& contact);
    void RestoreCameraAfterRope();
    void UpdateRopeButtons();
    void RopeShot();
    bool TakeRopeTarget(const engine::RaycastHit& hit);
    void BeginRopeFly();
    void BeginRopeDrag();
    void RopeLaunchStep();
    void RopeFlightStep();
    void RopeFlightFinish();
    void RopeFlightCancel();
    void RopeDragStep();
    void DragTarget();
    bool DragBodyPart(engine::Rigidbody& part);
    void RopePush(engine::Rigidbody& body, float directionMult, float upMult, const engine::Vector3& offset);
    void PlayRopeSound() const;
    bool RopeCooldownPassed() const;
    engine::Vector3 RopeTargetDirection() const;
    float RopeTargetDistance() const;

    // Wall climbing (AnimationControllerClimb.cpp).
    void WallClimbStage();
    void ReadClimbingSensors();
    /// The tweened lift over the top edge.
    void LiftOverTheEdge();
    /// Starts the climb or keeps it going.
    void KeepClimbing();
    void JumpOffTheWall();
    void FaceTheWall(const engine::Contact& contact);
    /// The root-motion step while climbing.
    void ClimbingMovement();

    // Gliding and super flight (AnimationControllerFlight.cpp).
    /// First stage of the player's Move with the flight ability on.
    void SuperFlyStartStop();
    /// In the player's airborne velocities: glides when falling fast with free height below.
    void GlideDecision();
    bool GlideHeightTest() const;
    void GlidingOn();
    void GlidingOff();
    void StartSuperFly();
    void StopSuperFly();
    void GiveBackFlyProtections();
    /// Reset's end of a flight: see AnimationControllerFlight.cpp.
    void EndSuperFlyOnReset();
    void ToggleFlyButtons();
    void RestoreFlyButtons();
    /// The root-motion step while super flying.
    void SuperFlyMovement(const engine::Vector3& lookDelta);
    void FlightContactEnter(const engine::Contact& contact);
    void FlightContactExit(const engine::Contact& contact);
    /// The contact is with a building or another static object of the city.
    bool IsStaticWall(const engine::Contact& contact) const;
    /// The flight's direction slid along the wall it pushes into (up the face when head on).
    engine::Vector3 AlongTheWall(const engine::Vector3& direction) const;

    Input input;
    Character::AttackState noAttack;
    AnimState animState = AnimState::Move;
    AnimState defAnimState = AnimState::Move;
    engine::Vector3 velocity{0.f};
    float forwardAmount = 0.f;
    float turnAmount = 0.f;
    float strafeAmount = 0.f;
    int turnAnimMult = 1;
    engine::Vector3 lookPos{0.f};
    float lastAirTime = 0.f;
    engine::Vector3 prevFallVelocity{0.f};
    float FUCounts = 0.f;
    float defaultDrag = 1.f;
    float capsuleHeight = 0.f;
    bool isPlayer_ = false;
    engine::Ref<Character::Player> player_;
    bool isSuperFlying = false;
    bool isGliding = false;
    bool flyNearWalls = false;
    bool resetNearWalls = false;
    engine::Vector3 collisionNormal{0.f};
    float FlyInputsCDstart = 0.f;
    /// The knock-down protections this flight took from the body, to be given back at its end.
    bool flyCollInvulHeld = false;
    bool flyExpInvulHeld = false;
    bool flyInputsMissingLogged = false;
    /// The layers of static walls in flight; computed on first use.
    mutable std::int32_t staticWallLayers = -1;
    /// The fly camera mode was switched on by the rope or by gliding.
    bool flyCameraEnabled = false;

    // Rope state.
    bool ropeIsActive = false;
    RopeShootState ropeState = RopeShootState::Default;
    float startTime = 0.f;
    float cooldownStartTime = 0.f;
    engine::RaycastHit target;
    /// What `target` hit, held weakly: the hit record's pointers last one frame only, and the
    /// drag reads them half a second later.
    engine::Ref<engine::Collider> targetCollider;
    engine::Ref<engine::Rigidbody> targetBody;
    engine::Vector3 movingTargetOffset{0.f};
    float activateTimer = 0.f;

    // Wall-climb state.
    bool _hasWall = false;
    engine::Vector3 WallNormal{0.f};
    bool tweening = false;
    bool reverseTurn = false;
    bool isGetinOutState = false;
    bool meleePerformed = false;
    bool isAiming = false;
    engine::Ref<engine::Transform> cameraTransform;
    RayHitComparer rayHitComparer;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::CapsuleCollider> capsule;
    /// The animator the root-motion and look callbacks are subscribed to.
    engine::Ref<engine::Animator> boundAnimator;
    int moveToken = 0;
    int ikToken = 0;
    /// Reset paused the animator; the next animator update gives it back this speed.
    bool playbackStopped = false;
    float speedBeforeStop = 1.f;
    /// Inside Reset's own Move: the pause lasts until the step after it.
    bool resetting = false;

    // Parameter ids, computed from their names once.
    struct ParameterIds {
        int Forward = 0, Turn = 0, Crouch = 0, OnGround = 0, Jump = 0, JumpLeg = 0, Strafe = 0, StrafeDir = 0,
            Sprint = 0, IsMoving = 0, IsOnWater = 0, GroundedSpeedMultiplier = 0, Reset = 0, Die = 0,
            NearWall = 0, Gliding = 0, IsFlying = 0, Flying = 0, UseSuperheroLandings = 0, DoMelee = 0,
            Melee = 0, MeleeWeaponType = 0, MeleeWeaponAttackSpeed = 0, RangedWeaponShoot = 0,
            RangedWeaponRecharge = 0, RangedWeaponType = 0, ShootRopeFly = 0, ShootRopeDrag = 0, RopeFail = 0,
            GetIn = 0, GetOut = 0, VehicleType = 0, CharacterLeftFromVehicle = 0, JumpOut = 0, ForceGet = 0;
    } ids;
};

}  // namespace Game::Character::CharacterController
