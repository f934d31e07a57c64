#pragma once
#include <map>

#include "character/AttackState.h"
#include "engine/anim/AnimationClip.h"
#include "vehicles/VehicleType.h"

namespace content {

/// How the arms carry a gun, one family of "RangedWeaponType" each: a pistol held out in the
/// right hand, a long gun at the shoulder with both hands, a tube on the shoulder, the heavy
/// gun at the hip, and the eye beams, which leave the arms where they are.
enum class HeroGunHold { OneHanded, TwoHanded, Shoulder, Hip, Eyes };

/// The hero's clips, keyed by hand in code: local rotations of the humanoid bones (see
/// HumanoidModel.h for the axes) and the hips' height. Built once and shared by every animator
/// playing the hero's controller.
struct HeroClipSet {
    // Standing and moving on foot; cycles start with the right foot striking ahead.
    engine::ClipPtr idle, walk, run, sprint;
    /// Stepping on the spot while turning without moving, toward the right (mirrored for left).
    engine::ClipPtr turnLeft, turnRight;
    engine::ClipPtr crouchIdle, crouchWalk;
    /// Aiming on foot: holding still, and stepping forward, back and sideways.
    engine::ClipPtr aimIdle, aimForward, aimBackward, aimStrafeLeft, aimStrafeRight;
    /// In the air by vertical speed, and the touch-down.
    engine::ClipPtr rising, apex, falling, landing;
    engine::ClipPtr swimIdle, swimStroke;
    /// Falling over backwards and lying; one pass.
    engine::ClipPtr death;
    /// The leap and the two-fisted blow on the ground.
    engine::ClipPtr groundSmash;
    /// The super kick: the knee drawn up, then the leg driven out straight.
    engine::ClipPtr superKick;
    // Arms only, for the upper-body layer.
    engine::ClipPtr armsAim, armsShoot, armsRecharge;
    /// Arms only: one pass of `shoot` is one shot (a second long, sped up to the gun's rate);
    /// `recharge` loops while reloading. Both none for the eyes.
    struct GunClips {
        engine::ClipPtr shoot, recharge;
    };
    std::map<HeroGunHold, GunClips> guns;
    // Rope, glide and flight.
    engine::ClipPtr ropeShot, ropeDrag, ropeFail, ropeFly, glide, superFly;
    /// On a wall: hanging on with both hands, and the hand-over-hand climb (up, down and
    /// sideways play the same reach).
    engine::ClipPtr climbHang, climb;
    /// One clip per melee move the controller plays.
    std::map<Game::Weapons::MeleeAttackState, engine::ClipPtr> melee;
    /// Per vehicle kind: climbing in, sitting (or standing) at the controls, climbing out.
    struct VehicleClips {
        engine::ClipPtr getIn, ride, getOut;
    };
    std::map<Game::Vehicle::VehicleType, VehicleClips> vehicles;
};

/// The clips, made on first use.
const HeroClipSet& HeroClips();

}  // namespace content
