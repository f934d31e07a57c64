#pragma once
#include <span>
#include <string>

#include "character/AttackState.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace content {

/// A parameter the hero's locomotion driver writes, by name and type.
struct HeroAnimatorParameter {
    const char* name;
    engine::AnimatorParameterType type;
    float defaultValue;
};

/// Every parameter of the hero's controller, in the order they are declared.
std::span<const HeroAnimatorParameter> HeroAnimatorParameters();

/// Names of the hero controller's layers and of the states other code asks for.
struct HeroStates {
    static constexpr const char* BaseLayer = "Base Layer";
    static constexpr const char* UpperBodyLayer = "UpperBody";
    static constexpr const char* LegsLayer = "Legs";
    /// Standing, walking, running and sprinting on "Forward"; the only state a jump starts from.
    static constexpr const char* Grounded = "Grounded";
    static constexpr const char* Crouching = "Crouching";
    static constexpr const char* Strafing = "Strafing";
    static constexpr const char* Airborne = "Airborne";
    static constexpr const char* Landing = "Landing";
    static constexpr const char* Swimming = "Swimming";
    static constexpr const char* Death = "Death";
    static constexpr const char* GroundSmash = "GroundSmash";
    static constexpr const char* SuperKick = "SuperKick";
    static constexpr const char* RopeFly = "RopeFly";
    static constexpr const char* RopeDrag = "RopeDrag";
    static constexpr const char* RopeFail = "Fail";
    static constexpr const char* Glide = "Glide";
    static constexpr const char* SuperFly = "SuperFly";
    /// On a wall, moved by "Forward" (up and down) and "StrafeDir" (sideways) while "NearWall".
    static constexpr const char* Climbing = "Climbing";
    static constexpr const char* Shoot = "Shoot";
    static constexpr const char* Recharge = "Recharge";
};

/// The arms' states of a family of guns: shooting, with the ShootingAssistant timing the shots,
/// and reloading.
struct HeroGunStates {
    const char* shoot;
    const char* recharge;
};

/// The states the arms play for a gun of `type` ("RangedWeaponType"): "ShootPistol" /
/// "RechargePistol" for pistols and revolvers, "...Rifle" for long guns held in both hands
/// (shotguns, rifles, the laser gun), "...Launcher" for tubes on the shoulder, "...Minigun" for
/// the heavy gun at the hip, "...Eyes" (no arm pose) for the eye beams; the plain "Shoot" and
/// "Recharge" for a type of no family.
HeroGunStates HeroGunStatesOf(Game::Weapons::RangedWeaponType type);

/// The aiming walk the hero and the townspeople play, named `name` on `layer`: a 2D tree on
/// "StrafeDir" and "Forward" over the aiming clips, each child with its own root motion.
engine::AnimatorState& AddStrafingTree(engine::AnimatorLayer& layer, const std::string& name);

/// Ground speeds the "Grounded" tree's root motion gives at full weight of each child, metres a
/// second, and the "Forward" values where each child has full weight. Without sprint the driver
/// scales a full stick to 0.8, which is the run.
/// Speeds of the "Climbing" tree's root motion at full stick, metres a second, in the body's
/// axes: up the wall, down it and sideways.
struct HeroClimb {
    static constexpr float UpSpeed = 2.f, DownSpeed = 2.5f, SideSpeed = 1.5f;
};

struct HeroGait {
    static constexpr float WalkForward = 0.25f, RunForward = 0.8f, SprintForward = 1.f;
    static constexpr float WalkSpeed = 1.5f, RunSpeed = 4.f, SprintSpeed = 6.5f;
};

/// Builds a fresh hero controller: the locomotion, crouch, aim, air, water, death, melee, smash,
/// rope and vehicle states on the base layer (whose IK pass the look step uses), every melee
/// state tagged "Melee" with the MeleeHitAssistant, shoot and recharge per family of guns on the
/// arms' layer, and turning on the spot on the legs' layer. Melee states are
/// named after their `MeleeAttackState` member ("PunchRight1"), vehicle states "GetIn" / "Ride"
/// / "GetOut" + the kind ("GetInCar").
engine::ControllerPtr MakeHeroAnimatorController();

/// One controller shared by every hero and humanoid that plays it (made on first use).
engine::ControllerPtr HeroAnimatorController();

/// Sits beside the hero's Animator on the model object and hands the clips' events (`Smash`,
/// `StartTweak`, `ExitAnimStart`, `ExitAnimEnd`, `ClimbStart`, `ClimbEnd`, `RopeFlyReshoot`) to
/// the locomotion driver among its parents, found once when it is created.
class HeroAnimationEvents : public engine::Component {
  public:
    void OnCreate() override;

  private:
    Game::Character::CharacterController::AnimationController* Driver();
    engine::Ref<Game::Character::CharacterController::AnimationController> driver;
};

}  // namespace content
