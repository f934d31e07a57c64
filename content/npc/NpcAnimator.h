#pragma once
#include <span>

#include "character/AttackState.h"
#include "content/player/HeroAnimator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace content {

/// A parameter of an NPC controller, by name and type, with its value after a bind.
struct NpcAnimatorParameter {
    const char* name;
    engine::AnimatorParameterType type;
    float defaultValue;
};

/// Every parameter the fighting brains' animation controller writes or reads, in table order.
std::span<const NpcAnimatorParameter> NpcCombatParameters();

/// Names of the NPC controllers' layers and of the states other code asks for.
struct NpcStates {
    static constexpr const char* BaseLayer = "Base Layer";
    static constexpr const char* ArmsLayer = "Arms";
    // ---- The quiet controller ----
    static constexpr const char* Idle = "Idle";
    /// Walking forward at NpcGait::QuietWalkSpeed while the bool "Walk" is set.
    static constexpr const char* Walk = "Walk";
    // ---- The combat controller, base layer ----
    /// Standing, walking, running and sprinting on "Forward".
    static constexpr const char* Locomotion = "Locomotion";
    /// Aiming on foot: "StrafeDir" sideways, "Forward" ahead, while "Strafe".
    static constexpr const char* Strafing = "Strafing";
    /// In the air while not "OnGround".
    static constexpr const char* Airborne = "Airborne";
    /// The robots' blow on the ground, on "DoSmash".
    static constexpr const char* Smash = "Smash";
    /// Climbing out of a vehicle on "StartInCar"; "GetOut" + the vehicle kind ("GetOutCar").
    static constexpr const char* GetOutPrefix = "GetOut";
    /// Slumped at the wheel of a vehicle whose driver died ("DeadInCar").
    static constexpr const char* DeadInCar = "DeadInCar";
    // ---- The arms' layer ----
    static constexpr const char* ArmsEmpty = "Empty";
};

/// Ground speeds of the combat controller's "Locomotion" tree at full weight of each child
/// (metres a second) and the "Forward" values where each child has full weight: the fighting
/// brain asks 0.5 for a walk, 1 for a run and 2.5 for the sprint of a flight.
struct NpcGait {
    static constexpr float WalkForward = 0.5f, RunForward = 1.f, SprintForward = 2.5f;
    static constexpr float WalkSpeed = 1.4f, RunSpeed = 3.8f, SprintSpeed = 6.f;
    /// The quiet controller's walk.
    static constexpr float QuietWalkSpeed = 1.4f;
};

/// The name of the melee state of `move` (the move's own name, "PunchRight1"); the state is
/// entered on "DoMelee" with "Melee" = the move and "MeleeWeaponType" = the kind of weapon that
/// swings it.
const char* NpcMeleeStateName(Game::Weapons::MeleeAttackState move);
/// The kind of weapon whose swing `move` is.
Game::Weapons::MeleeWeaponType NpcMeleeWeaponOf(Game::Weapons::MeleeAttackState move);
/// Every move that has a melee state in the combat controller.
std::span<const Game::Weapons::MeleeAttackState> NpcMeleeMoves();

/// The shooting and reloading states of the arms' layer for a gun of `type`: "ShootPistol" /
/// "RechargePistol" for pistols and revolvers, "...Rifle" for long guns, "...Launcher" for tubes,
/// "...Minigun" and "...Eyes".
using NpcGunStates = HeroGunStates;
NpcGunStates NpcGunStatesOf(Game::Weapons::RangedWeaponType type);

/// The quiet brains' controller: standing, and a walk whose root motion carries the body forward
/// while the bool "Walk" is set. One shared controller, made on first use.
engine::ControllerPtr NpcQuietController();

/// The fighting brains' controller: every parameter of NpcCombatParameters; on the base layer the
/// locomotion tree, strafing, the air, a melee state per move (tagged "Melee", each with the
/// NPCMeleeHitAssistant), the smash and the vehicle get-out states; on the arms' layer a looping
/// shooting state per family of guns (timed by "ShootSpeed", with the NPCShootingAssistant) and
/// its reload. One shared controller, made on first use.
engine::ControllerPtr NpcCombatController();

/// Sits beside an NPC's animator and carries the body by the quiet controller's root motion: the
/// body's rigid body takes the walk's speed along the ground (its fall is kept) and its turn.
/// While any other controller plays, the fighting brain's animation controller moves the body and
/// this does nothing.
class NpcQuietRootMotion : public engine::Component {
  public:
    void OnCreate() override;
    void OnDestroy() override;
    /// Between the steps of an animator at a lower rate the body keeps the walk's speed: the
    /// ground's friction would slow it down otherwise, and a far walker would fall behind.
    void OnPhysicsStep() override;

  private:
    void OnAnimatorMove();
    bool Walks() const;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> body;
    int moveToken = -1;
    /// The walk's speed along the ground at the animator's last step.
    engine::Vector3 walkVelocity{0.f};
};

}  // namespace content
