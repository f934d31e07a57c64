#pragma once
#include <memory>
#include <vector>

#include "character/AnimationController.h"
#include "character/Human.h"
#include "character/StatsManager.h"
#include "core/ExecutionOrder.h"
#include "engine/nav/NavMeshAgent.h"
#include "input/InputFilter.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"

namespace Game::Character::Modes {
class CameraMode;
}

namespace Game::Character {
class CameraEffect;
class CameraManager;
class InputManager;
enum class InputType;
}  // namespace Game::Character

namespace Game::GlobalComponent {
class PlayerInteractionsManager;
}

namespace Game::Character {

/// The hero: every physics step it reads the input slots, keeps the stamina, chooses a move
/// state and its camera parameter set, builds the attack request and hands one input record to
/// the locomotion driver. Its body events (landings, the flight ceiling, swimming and drowning,
/// knock-downs, death and resurrection) are in PlayerBodyEvents.cpp.
class Player : public Human {
  public:
    /// After the locomotion driver's own step, so that it reads this step's flags, and before
    /// the camera manager's (-50), whose mode follows the sets chosen here.
    static constexpr int ExecutionOrder = Game::Core::ExecutionOrder::Player;

    enum class MoveState { Default = 0, Aim = 1, Crouch = 2, Sprint = 3, Fly = 4, FlySprint = 5, FlyAim = 6 };

    struct Inputs {
        /// The crouch slot, read every step.
        bool crouch = false;
        /// The move slot, -1..1 a side (x right, y forward); a sprint sets y to 1.
        engine::Vector2 moveInput{0.f};
        /// The sprint slot; dropped for the step when the stamina is short of the sprint's cost.
        bool sprint = false;
        /// The reset slot: the camera mode is reset, and the locomotion driver leaves its Death state.
        bool reset = false;
        /// The jump slot; dropped for the step when the stamina is short of StaminaPerJump.
        bool jump = false;
        /// The rope slot.
        bool shootRope = false;
        /// The fly slot: toggles super flight with the flight ability.
        bool fly = false;
    };

    /// Downward landing speed, m/s, above which an ordinary landing hurts (the excess squared, times mass /
    /// 75 kg) and knocks him down; not in water.
    static constexpr float FallVelocityTreshhold = 10.f;
    /// Seconds of walking to a car that stands still enough, after which he gets in from where he is.
    static constexpr float MoveToCarTimeout = 10.f;
    /// Speed of the car he walks to, m/s, above which the walk's timeout starts again from 0.
    static constexpr float BlocketMoveToCarSpeed = 7.f;
    /// Seconds after a sprinting step or a jump before the stamina refills again.
    static constexpr float StaminaRefillDelayTimeout = 1.5f;
    /// Metres: the walk to a car ends when the car is farther away than this.
    static constexpr float RangeToStop = 15.f;
    /// Squared distance to the car door, m² (so about 0.7 m), within which the walk ends and he gets in.
    static constexpr float DistanceForDoor = 0.5f;
    /// Layer "SmallDynamic", looked up on first use: contacts with it never knock the hero down.
    static inline int smallDynamicLayerNumber = -1;

    // ---- Scene settings ----
    /// The player's stat levels and stamina.
    StatsManager stats;
    /// Alarm sound, played while the stamina is below 15 % of its maximum and stopped above.
    engine::Ref<engine::AudioSource> StaminaAduioSource;
    /// True: he walks (half speed) unless the walk slot is held; false: the walk slot makes him walk.
    bool WalkByDefault = false;
    /// Stamina per second spent while sprinting forward on foot; a sprint also needs at least this much to go
    /// on.
    float StaminaPerSprint = 0.4f;
    /// Stamina per second spent while sprinting in flight, as StaminaPerSprint; UpdateStats overwrites it
    /// from the stat SuperFlySprintStaminaCost.
    float StaminaPerFlySprint = 0.4f;
    /// Stamina per second spent while swimming.
    float StaminaPerSwim = 0.4f;
    /// Stamina one jump costs (once, at the jump), and the least a jump needs; below it the stamina help is
    /// offered.
    float StaminaPerJump = 5.f;
    /// Seconds left before the stamina refills; counts down every step, set to StaminaRefillDelayTimeout by
    /// sprints and jumps.
    float StaminaRefillDelay = 1.5f;
    /// Layers that would block the car door at the end of the walk; the door check takes it but finds every
    /// door free for now.
    std::int32_t BlockedLayerMask = 0;
    /// Steers the walk to a car door, off otherwise; taken from this object when not set (an error is logged
    /// without one).
    engine::Ref<engine::NavMeshAgent> agent;
    /// The body's collider, taken from this object when not set; switched on again at resurrection.
    engine::Ref<engine::Collider> collider;
    /// The body's rigid body, taken from this object when not set; its mass scales the fall damage (75 kg
    /// without it).
    engine::Ref<engine::Rigidbody> rigidbody;
    /// The object of the player's surface sensor, found in the children when not set; switched on again at
    /// resurrection.
    engine::Ref<engine::GameObject> CharacterSensor;
    /// Wind clips played while flying; the default model's serve every model.
    std::vector<engine::ClipRef> FlySounds;
    /// A superhero landing places LandingExplosionPrefab at his feet.
    bool UseSuperLandingExplosion = false;
    /// Pooled template of the superhero landing's blast; its explosion, if it has one, hurts and pushes
    /// everyone but the hero.
    engine::Ref<engine::GameObject> LandingExplosionPrefab;
    /// Metres added to the blast's place (the hero's x and z, the ground's height).
    engine::Vector3 LandingExplosionOffset{0.f, 0.03f, 0.f};
    /// Length of the scaled landing velocity, m/s, from which a superhero landing shakes the camera and sets
    /// off the blast.
    float TriggerSpeed = 5.f;
    /// Per-axis factors on the landing velocity before it is compared with TriggerSpeed (by default only the
    /// vertical part counts).
    engine::Vector3 TriggerSpeedMults{0.f, 1.f, 0.f};

    // ---- Run-time ----
    /// He is walking to a car door on the navigation mesh; any move input, a lost car or a car farther
    /// than RangeToStop ends the walk.
    bool MoveToCar = false;
    /// The car door he walks to.
    engine::Ref<engine::Transform> CarToMove;
    /// Seconds walked to the car so far, compared with MoveToCarTimeout; 0 while not walking.
    float MoveToCarTimer = 0.f;
    engine::Event<void()> PlayerDisableEvent;
    engine::Event<void()> PlayerEnableEvent;
    engine::Event<void(bool)> PlayerGetInOutVehicleEvent;
    /// Raised once each time the stamina falls below the jump cost (again only after it rose
    /// above it): the stamina help offer. The help-offer manager subscribes to it.
    engine::Event<void()> StaminaHelpOfferEvent;
    /// Raised at death instead of dying at once when a listener is there; the listener answers
    /// through OnDieAction (true: the hero was healed and lives on). Without listeners the
    /// hero dies at once. The help-offer manager's heal offer subscribes to it.
    engine::Event<void()> HealOfferEvent;

    bool IsFlying() const { return defMoveState == MoveState::Fly; }
    bool IsSprinting() const { return state == MoveState::Sprint || state == MoveState::FlySprint; }
    MoveState CurrentMoveState() const { return state; }
    MoveState DefaultMoveState() const { return defMoveState; }
    const Inputs& CurrentInputs() const { return inputs; }
    engine::Vector3 LookVector() const;
    Weapons::WeaponController* WeaponController();
    /// Health, regeneration and flight cost from the stats; the bullet, energy and explosion
    /// defence from the worn armour (kept as they are without an armour manager).
    void UpdateStats();
    void ResetMoveState() { defMoveState = MoveState::Default; }
    void AddHealth(float amount);
    /// One stack of the ranged weapon in hand's ammunition type; nothing for any other weapon.
    void AddAmmoForCurrentWeapon();
    void ShowWeapon();
    void ResetRotation();
    bool CheckIsPlayerWeapon(const Weapons::Weapon& weapon);
    /// The index of the respawn point drawn among `count` points: uniform over all of them
    /// (0 for fewer than two).
    static int RespawnPointIndex(int count);
    /// A point drawn from the death screen's respawn points; none without any.
    static engine::Transform* DrawRespawnPoint();

    // ---- Body events (PlayerBodyEvents.cpp) ----
    void UpdateOnFallImpact();
    void OnFallImpact(const engine::Vector3& velocity);
    void OnFallImpactSuperhero(const engine::Vector3& velocity);
    void LandingExplosion();
    bool CheckSwiming();
    bool CheckDrowning();
    void OnDieAction(bool notDie);

    // ---- Human / HitEntity overrides ----
    void Initialization(bool setUpHealth) override;
    void Resurrect() override;
    void OnDie() override;
    void Footsteps() override;
    void Swim() override;
    void OnDieSpecific() override;
    using Human::ReplaceOnRagdoll;
    void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning) override;
    void DropPickup() override {}
    void OnCollisionSpecific(const engine::Contact& contact) override;
    void VelocityCheck() override;

    // ---- Engine hooks ----
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnContactEnter(const engine::Contact& contact) override;

  private:
    void FindBodyParts();
    bool Slot(InputType type) const;
    void ReadInputs();
    void ApplyWalkFactor();
    void ResetInput(CameraManager* camera);
    bool CanShoot() const;
    bool AimAllowed() const;
    bool HoldsRangedWeapon();
    void UpdateCrosshair(bool fire);
    static AttackState IdleAttack();
    void DriveBody();
    void SetCameraSet(const char* name);
    static CameraEffect* SprintShakeEffect();
    static void StopSprintShake();
    void OfferStaminaHelp();
    void UpdateStaminaAlarm();
    void FreeMove(const engine::Vector2& moveInput);
    void StopWalkToCar();
    void WalkToDoor(GlobalComponent::PlayerInteractionsManager& interactions);
    const std::vector<engine::ClipRef>& FlySoundClips() const;
    static float SoundVolume();
    void RestoreBody();
    void RestoreDriver();
    void RestoreCamera();
    void ProceedStamina();
    void ChangeStaminaForJump();
    void MoveToCarFunction(const engine::Vector2& moveInput);
    void SelectMoveState(bool aim, const AttackState& attack);
    void SwitchControlsSubPanel(MoveState previous);
    void UpdateNearWallsCamera();
    void ApplyCameraSet(MoveState previous, const AttackState& attack);
    void BodyStep();
    void CheckHeightLimit();
    void UpdateSplashEmitter();

    Inputs inputs;
    MoveState state = MoveState::Default;
    MoveState defMoveState = MoveState::Default;
    bool needToSwitchDefMoveState = false;
    float moveStateSwitchTime = -1e9f;
    bool nearWalls = false;
    bool FlyingSound = false;
    engine::Vector3 move{0.f};
    engine::Vector3 camForward{0.f};
    engine::Vector3 lookPos{0.f};
    engine::Ref<engine::Transform> cam;
    engine::Ref<Modes::CameraMode> mode;
    engine::Ref<InputManager> inputManager;
    InputFilter velocityFilter{10, 1.f};
    engine::Ref<GlobalComponent::PlayerInteractionsManager> playerInteractionsManager;
    engine::Ref<Weapons::WeaponController> weaponControllerCache;
    AttackState attack;
    bool staminaHelpOffered = false;
    /// The respawn point drawn at start.
    engine::Ref<engine::Transform> startPoint;
    /// A death waits for the heal offer's answer.
    bool waitingForHealAnswer = false;
};

}  // namespace Game::Character
