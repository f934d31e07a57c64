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
        /// The wished move in world axes, length 0..1: outside aiming its local forward and turn (radians)
        /// drive the body; in the air it is the steering direction (times airSpeed).
        engine::Vector3 camMove{0.f};
        /// The stick itself (x strafe, y forward, -1..1): the strafe and forward amounts while aiming,
        /// climbing or flying without sprint.
        engine::Vector3 inputMove{0.f};
        /// World point the body looks at, turns to while aiming and turns toward when standing.
        engine::Vector3 lookPos{0.f};
        /// Crouch this step (never in flight).
        bool crouch = false;
        /// Jump this step: from the ground when CanJump, off a wall while climbing; it also ends a rope
        /// flight.
        bool jump = false;
        /// The body is dead: the Death state and the animator's "Die" trigger.
        bool die = false;
        /// Back from death: the default state and the animator's "Reset" trigger.
        bool reset = false;
        /// Aiming on foot and in super flight, each step turns 10 times the step (in seconds) of the angle
        /// to lookPos instead of all of it.
        bool smoothAimRotation = false;
        /// Not read by the driver.
        bool aimTurn = false;
        /// Sprint: the move keeps its full length (otherwise moveToSprintMultiplier); in super flight, the
        /// fast flight.
        bool sprint = false;
        /// Shoot the rope this step (with the rope ability, once cooldownTime has passed).
        bool shootRope = false;
        /// The hero is in fly mode; not read by the driver, which asks the player.
        bool fly = false;
        /// The attack request of this step; none for a body without attacks.
        const Character::AttackState* AttackState = nullptr;
    };

    struct LookAtWeights {
        /// Overall look weight, 0..1; 0 switches the look off.
        float weight = 1.f;
        /// The body bone's share of the turn toward the look point, times weight (a full turn at most).
        float bodyWeight = 0.2f;
        /// The head's share, times weight and capped at a full turn: above 1 the head turns fully at lower
        /// overall weights.
        float headWeight = 2.5f;
        /// The eyes' share; the eyes are not animated.
        float eyesWeight = 0.f;
        /// Limit of the turn, 0..1: 0 free, 0.5 at most 90 degrees, 1 no turn.
        float clampWeight = 0.5f;
    };

    struct AdvancedSettings {
        /// Degrees per second per radian of wished turn when standing (forward amount 0), in Move, Crouch and
        /// Fly.
        float stationaryTurnSpeed = 180.f;
        /// The same at a full forward amount; in between the two blend by the forward amount.
        float movingTurnSpeed = 360.f;
        /// Share of the capsule's height while crouching on the ground; the capsule changes at 4 m/s.
        float crouchHeightFactor = 0.6f;
        /// Share of the capsule's height in flight.
        float FlyHeightFactor = 1.2f;
        /// Degrees: standing still, a look point farther round than this turns the body toward it.
        float autoTurnThresholdAngle = 100.f;
        /// That turn: the angle in degrees times autoTurnSpeed times 0.001 is added to the turn amount each
        /// step.
        float autoTurnSpeed = 2.f;
        /// The collider's surface while moving or off the ground, so the body does not stick to walls.
        engine::PhysicsMaterial zeroFrictionMaterial{0.f, 0.f, engine::PhysicsMaterialCombine::Minimum};
        /// The collider's surface while standing on the ground without input, so the body does not slide down
        /// slopes.
        engine::PhysicsMaterial highFrictionMaterial{2.f, 0.f, engine::PhysicsMaterialCombine::Maximum};
        /// Seconds after the body was last off the ground before it may jump again.
        float jumpRepeatDelayTime = 0.25f;
        /// Share of the run cycle (0..1) added to its normalised time to decide which leg a jump starts from.
        float runCycleLegOffset = 0.2f;
        /// Layers of the ground: the obstacle probe 0.7 m ahead of the snap to the ground, and the
        /// free-height test of the glide.
        std::int32_t GroundLayerMask = 0;
        /// The snap to the ground: each step the body moves toward the ground's height by its forward speed
        /// (at least 0.1 m/s, at least this many m/s when the gap passes 0.2 m) times the step times this
        /// factor.
        float groundStickyEffect = 1.f;
        /// Look weights when neither aiming nor attacking.
        LookAtWeights IdlelookAtWeights;
        /// Look weights when aiming or attacking on foot.
        LookAtWeights AimlookAtWeights;
        /// Look weights when aiming or attacking in super flight.
        LookAtWeights FlyAimlookAtWeights;
        /// The animator's "GroundedSpeedMultiplier" for a transformed hero that is not drowning.
        float DefaultSpeedMult = 1.f;
        /// The animator's "GroundedSpeedMultiplier" for a transformed hero while drowning (a car sinks rather
        /// than swims).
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
    /// Upward speed of a jump, m/s; while rising faster than half of it the ground is not tested.
    float jumpPower = 12.f;
    /// Horizontal speed, m/s, a jump starts with along the move, and the speed the air steering aims at.
    float airSpeed = 6.f;
    /// Per second: each step in the air covers airControl times the step (at most all) of the way to the
    /// steered velocity; off with useGravityMults.
    float airControl = 2.f;
    /// Factor on gravity in the air (the extra is added as a force); with useGravityMults it is set every
    /// airborne step.
    float gravityMultiplier = 1.f;
    /// Factor on the move (camMove and inputMove) when not sprinting.
    float moveToSprintMultiplier = 0.8f;
    /// Factor on the root motion's velocity on the ground and when swimming.
    float moveSpeedMultiplier = 1.f;
    /// The animator's speed while moving on the ground (1 in the air); used only when at least 1, smaller
    /// values are ignored.
    float animSpeedMultiplier = 1.f;
    /// The finer settings: turning, capsule sizes, surfaces, ground snap and look weights.
    AdvancedSettings advancedSettings;
    /// The grounded flag.
    bool AnimOnGround = false;
    /// The ground and water sensor; found in the children when not set.
    engine::Ref<Character::SurfaceSensor> SurfaceSensor;
    /// The animator the driver feeds; this object's own, else found in the children.
    engine::Ref<engine::Animator> MainAnimator;
    /// The visible model, set upright again (local rotation zeroed) on the ground and in the rope stage.
    engine::Ref<engine::GameObject> CharacterModel;
    /// In the air gravity is scaled by jumpGravityMultiplier or fallGravityMultiplier, and the air steering
    /// is off.
    bool useGravityMults = false;
    /// Gravity factor in the air in any state but Move (a jump), with useGravityMults.
    float jumpGravityMultiplier = 1.f;
    /// Gravity factor in the air in the Move state (a fall), with useGravityMults.
    float fallGravityMultiplier = 1.f;
    /// Cap of the hero's downward speed in the air, m/s.
    float MaxFallSpeed = 110.f;
    /// Downward speed, m/s, at which the hero's jump turns into a fall (the Move state).
    float jumpToFallSpeed = 3.f;
    /// Called once at every landing with the velocity in the body's axes sampled before it.
    std::function<OnFallImpact> OnFallImpactCallback;
    /// Raised when the super flight starts.
    engine::Event<SuperFlyDelegate> StartSuperFlyEvent;
    /// Raised when the super flight stops.
    engine::Event<SuperFlyDelegate> StopSuperFlyEvent;
    /// Raised at each take-off: a jump from the ground, and a rope flight started on the ground.
    engine::Event<Jumping> JumpEvent;

    // ---- Ability switches (set by the ability items and the player set-up) ----
    /// The rope ability: the rope stage runs every step of the hero.
    bool useRope = false;
    /// The rope works in super flight too (not while sprinting in it).
    bool UseRopeWhileFlying = false;
    /// Wall climbing: the climb stage runs, and a rope shot at a climbable wall flies him to it.
    bool EnableClimbWalls = false;
    /// The flight ability: the fly slot toggles super flight; the fly buttons come back after their cooldown.
    bool UseSuperFly = false;
    /// A super flight holds the protection from collision knock-downs: no contact knocks him down while
    /// he flies.
    bool RDCollInvulOnFly = false;
    /// A super flight holds the protection from explosion knock-downs.
    bool RDExpInvulOnFly = false;
    /// Landings are superhero landings (the blast of the player's landing settings), and only "BigDynamic"
    /// contacts knock him down.
    bool useSuperheroLandings = false;
    /// A knock-down keeps the fly mode; false: it ends it.
    bool KeepFlyingAfterRagdoll = true;
    /// Flight ceiling and the damage per second above it.
    float MaxHigh = 100.f;
    /// Health per second (not per step, whatever the name says) lost above MaxHigh in fly mode.
    float OverHighDamagePerTic = 25.f;
    /// Factor on the climb's root motion across the wall's face; the speed combo raises it.
    float ClimbingSpeed = 1.f;
    /// Base flight speeds (metres per second) and the speeds UpdatePlayerStats makes of them with
    /// the player's flight speed stat.
    float SuperFlyDefaultSpeed = 10.f;
    /// Base speed of the fast flight, m/s.
    float SuperFlyDefaultSprintSpeed = 30.f;
    /// Forward flight speed, m/s, times the forward amount: SuperFlyDefaultSpeed times the stat.
    float SuperFlySpeed = 10.f;
    /// Sideways flight speed, m/s, times the strafe amount: half of SuperFlySpeed.
    float SuperFlyStrafeSpeed = 5.f;
    /// Backward flight speed, m/s: the strafe speed.
    float SuperFlyBackwardsSpeed = 5.f;
    /// Fast flight speed, m/s, times the forward amount: SuperFlyDefaultSprintSpeed times the stat.
    float SuperFlySprintSpeed = 30.f;

    // ---- Rope (AnimationControllerRope.cpp) ----
    /// Layers the rope flies him to (faces steep enough to climb, with wall climbing on).
    std::int32_t WallsLayerMask = 0;
    /// Layers whose objects the rope pulls toward him.
    std::int32_t DragLayerMask = 0;
    /// Layers that stop the rope's ray: nothing behind them is caught.
    std::int32_t DoNotShootThroughThisLayerMask = 0;
    /// Horizontal reach of the rope, metres (the ray never passes maxRopeRayLength).
    float maxRopeXZDistance = 100.f;
    /// Impulse toward the target at the start of a rope flight, N·s.
    float ropeStartForce = 1000.f;
    /// Force toward the target every step of a rope flight, N.
    float ropeForce = 800.f;
    /// Seconds from the shot at a wall to the start of the flight.
    static constexpr float flyStartDelay = 0.4f;
    /// Seconds from the shot at an object to its pull.
    float dragDelay = 0.5f;
    /// Upward speed change of a pulled object, m/s (times the pull's up factor).
    static constexpr float dragVerticalSpeedComponent = 5.f;
    /// Metres taken off a wall hit point to aim the flight below it.
    static constexpr engine::Vector3 targetOffset{0.f, 1.f, 0.f};
    /// Seconds between two rope shots.
    float cooldownTime = 1.f;
    /// Stamina taken at each rope flight or pull; below it the rope buttons are hidden.
    float StaminaCost = 0.f;
    /// Seconds the rope's line takes to reach out.
    float ropeExpandTime = 0.2f;
    /// Seconds the rope's line takes to straighten.
    float ropeStraighteningTime = 0.2f;
    /// The visible rope line.
    engine::Ref<Character::Rope> rope;
    /// The on-screen rope buttons: hidden while aiming or short of StaminaCost, back one by one 0.5 s apart.
    std::vector<engine::Ref<engine::GameObject>> ShootRopeButtons;
    /// The on-screen sprint button, hidden while the rope is active or he climbs.
    engine::Ref<engine::GameObject> SprintButton;

    // ---- Wall climbing (AnimationControllerClimb.cpp) ----
    /// Impulse along the wall's normal of the jump off a wall, N·s.
    float JumpOffTheWallForce = 500.f;
    /// A surface is a wall when |up · normal| is below this (here steeper than 60 degrees).
    float climbDotParameter = 0.5f;
    /// Speed into the wall while climbing, m/s (none at a corner).
    static constexpr float ClimbingForwardSpeed = 3.f;
    /// The climbing sensors; found in the children when not set.
    engine::Ref<Character::ClimbingSensors> climbingSensors;

    // ---- Gliding and super flight (AnimationControllerFlight.cpp) ----
    /// Forward speed of a glide, m/s.
    float superheroAirSpeed = 5.f;
    /// Speed added along the move while gliding, m/s per unit of move.
    float superheroFastAirSpeed = 10.f;
    /// Downward speed, m/s, above which a fall of the hero turns into a glide.
    float fallToGlideSpeed = 10.f;
    /// Free height below him, metres, a glide needs to begin.
    float MinHeightForGlide = 5.f;
    /// Set by the air drop while his parachute is open: the canopy holds the fall, so a fall
    /// under it never turns into a glide that would carry him into the buildings.
    bool UnderParachute = false;
    /// The on-screen fly buttons and their toggle cooldown, seconds.
    std::vector<engine::Ref<engine::GameObject>> FlyInputs = std::vector<engine::Ref<engine::GameObject>>(2);
    /// Seconds: the fly buttons toggle at most once within it and come back only after it.
    float FlyInputsCD = 1.f;
    /// Largest pitch near ground or water, degrees.
    float MaxAngleNearTheGround = 5.f;
    /// Per second: outside the fast flight each step turns FlyRotationLerpMult times the step (at most all)
    /// of the way upright.
    float FlyRotationLerpMult = 10.f;

    // ---- Animator side ----
    /// The look runs this step; switched on every step, off while a smash is asked for.
    bool useIKLook = true;
    /// When set, the body looks at it instead of at the input's lookPos.
    engine::Ref<engine::Transform> lookTarget;
    /// Pooled template of the ground smash: with it, a melee attack is a smash unless a robot or player
    /// stands within 4 m ahead.
    engine::Ref<engine::GameObject> SmashPrefab;
    /// Where the smash goes off, metres in the body's axes (right, up, forward).
    engine::Vector3 SmashOffset{0.f, 0.f, 1.f};
    /// The animator's "MeleeWeaponAttackSpeed"; the hero's stat sets it.
    float meleeWeaponAttackSpeedMultipler = 1.f;
    /// Set by an animation event; read and cleared by the player's vehicle handling.
    bool tweakStart = false;
    /// Share of the clip playing now after which a get-out of a vehicle counts as finished.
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
    /// Metres: the longest rope ray.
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
