/*
 * Builds the hero's animation state machine in code and relays the events of its clips to his
 * movement driver. One controller gets the parameter table first, then a base layer for the whole
 * body, an arms layer for guns and a legs layer for turning on the spot. Small builder functions
 * each add a group of states to a layer, joined by state names and by conditions on the
 * parameters, so a name spelt differently in two places breaks the link between them. The clips
 * come from the shared clip set, and the finished controller is built once and handed to each
 * caller. At run time an event put on a state here is matched by name to a method that
 * HeroAnimationEvents exposes, and that method calls the driver found on a parent object.
 */
#include "content/player/HeroAnimator.h"

#include <string>

#include "character/AnimationController.h"
#include "content/core/SoundClips.h"
#include "content/player/HeroClips.h"
#include "content/weapons/GunFamilies.h"
#include "core/PlaySoundOnAnimation.h"
#include "engine/scene/GameObject.h"
#include "player/ShootingAssistant.h"
#include "weapons/MeleeHitAssistant.h"

namespace content {
namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorLayer;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::Vector2;
using engine::Vector3;
using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Defaults are floats whatever the type, so 1 on a Bool means true. The three speed multipliers
// start at 1 because a zero would hold the states that use them still until a value is written.
// Conditions, blend trees and speed parameters below refer to these entries by their text, so
// renaming one means changing each use of it.
constexpr HeroAnimatorParameter kParameters[] = {
    {"Forward", Type::Float, 0.f},
    {"Turn", Type::Float, 0.f},
    {"Crouch", Type::Bool, 0.f},
    {"OnGround", Type::Bool, 1.f},
    {"Jump", Type::Float, 0.f},
    {"JumpLeg", Type::Float, 0.f},
    {"Strafe", Type::Bool, 0.f},
    {"StrafeDir", Type::Float, 0.f},
    {"Sprint", Type::Bool, 0.f},
    {"IsMoving", Type::Bool, 0.f},
    {"IsOnWater", Type::Bool, 0.f},
    {"GroundedSpeedMultiplier", Type::Float, 1.f},
    {"Reset", Type::Trigger, 0.f},
    {"Die", Type::Trigger, 0.f},
    {"NearWall", Type::Bool, 0.f},
    {"Gliding", Type::Bool, 0.f},
    {"IsFlying", Type::Bool, 0.f},
    {"Flying", Type::Bool, 0.f},
    {"UseSuperheroLandings", Type::Bool, 0.f},
    {"DoMelee", Type::Bool, 0.f},
    {"Melee", Type::Int, -2.f},
    {"MeleeWeaponType", Type::Int, 0.f},
    {"MeleeWeaponAttackSpeed", Type::Float, 1.f},
    {"DoSmash", Type::Bool, 0.f},
    {"RangedWeaponShoot", Type::Bool, 0.f},
    {"RangedWeaponRecharge", Type::Bool, 0.f},
    {"RangedWeaponType", Type::Int, -1.f},
    {"ShootSpeed", Type::Float, 1.f},
    {"ShootRopeFly", Type::Trigger, 0.f},
    {"ShootRopeDrag", Type::Trigger, 0.f},
    {"RopeFail", Type::Trigger, 0.f},
    {"GetIn", Type::Trigger, 0.f},
    {"GetOut", Type::Trigger, 0.f},
    {"VehicleType", Type::Int, -1.f},
    {"CharacterLeftFromVehicle", Type::Bool, 0.f},
    {"JumpOut", Type::Bool, 0.f},
    {"ForceGet", Type::Bool, 0.f},
    {"DoAbility", Type::Trigger, 0.f},
};

// The usual blend length between states; blows and landings use a shorter one to feel immediate,
// water and flight a longer one.
constexpr float kFade = 0.2f;

// The standing tree goes from idle to sprint along "Forward". The vector given with a clip is its
// root velocity, which is what carries the body ahead, so clip and speed change together.
AnimatorState& Grounded(AnimatorLayer& base, const HeroClipSet& clips) {
    using G = HeroGait;
    AnimatorState& s = base.AddBlendTree(HeroStates::Grounded, "Forward")
                           .AddBlendChild(clips.idle, 0.f)
                           .AddBlendChild(clips.walk, G::WalkForward, {0.f, 0.f, G::WalkSpeed})
                           .AddBlendChild(clips.run, G::RunForward, {0.f, 0.f, G::RunSpeed})
                           .AddBlendChild(clips.sprint, G::SprintForward, {0.f, 0.f, G::SprintSpeed});
    // Scales the playing speed of the whole tree, whichever gait is blended in.
    s.speedParameter = "GroundedSpeedMultiplier";
    return s;
}

/// Off the ground and rising or falling at least this fast (m/s, on "Jump"), the body is in the
/// air. A step up a curb loses the ground for a moment at a walking body's vertical speed: that
/// must not play a fall and a landing, which carry no root motion and would stop him.
constexpr float kAirborneSpeed = 2.f;

// Conditions on one transition must hold together, so rising and falling need a transition each.
// Off the ground with "Jump" at 1.5 neither fires and he keeps walking; at -3 the second one does.
void ToTheAir(AnimatorState& s) {
    s.AddTransition(HeroStates::Airborne)
        .When(Mode::IfNot, "OnGround")
        .When(Mode::Greater, "Jump", kAirborneSpeed)
        .Duration(kFade);
    s.AddTransition(HeroStates::Airborne)
        .When(Mode::IfNot, "OnGround")
        .When(Mode::Less, "Jump", -kAirborneSpeed)
        .Duration(kFade);
}

/// The ways out of the standing states into the air and the water, shared by them.
void LeaveFoot(AnimatorState& s) {
    // Water is listed ahead of the air, so a body that is both in the water and off the ground has
    // its way to swimming first.
    s.AddTransition(HeroStates::Swimming).When(Mode::If, "IsOnWater").Duration(0.3f);
    ToTheAir(s);
    s.AddTransition(HeroStates::SuperFly).When(Mode::If, "IsFlying").Duration(0.3f);
}

/// Melee moves and the smash start from standing and from aiming.
void Attacks(AnimatorState& s, const HeroClipSet& clips) {
    // The target state is named after the clip, and Fighting adds its states under the same names.
    // "DoMelee" says that a blow is wanted and "Melee" which one, so the number has to match the
    // enum value of a move in the clip set.
    for (const auto& [move, clip] : clips.melee)
        s.AddTransition(clip->name())
            .When(Mode::If, "DoMelee")
            .When(Mode::Equals, "Melee", float(int(move)))
            .Duration(0.1f);
    s.AddTransition(HeroStates::GroundSmash).When(Mode::If, "DoSmash").Duration(0.1f);
}

// Standing, crouching and aiming. Crouching gets the ways into air, water and flight but not the
// attacks, so a blow asked for while crouched has no transition until he is standing or aiming
// again.
void OnFoot(AnimatorLayer& base, const HeroClipSet& clips) {
    AnimatorState& grounded = Grounded(base, clips);
    grounded.AddTransition(HeroStates::Crouching).When(Mode::If, "Crouch").Duration(kFade);
    grounded.AddTransition(HeroStates::Strafing).When(Mode::If, "Strafe").Duration(kFade);
    LeaveFoot(grounded);
    Attacks(grounded, clips);

    // Full crouch walk is reached at 0.8 on "Forward"; at 0.4 the idle and the walk weigh half
    // each.
    AnimatorState& crouching = base.AddBlendTree(HeroStates::Crouching, "Forward")
                                   .AddBlendChild(clips.crouchIdle, 0.f)
                                   .AddBlendChild(clips.crouchWalk, 0.8f, {0.f, 0.f, 1.8f});
    crouching.AddTransition(HeroStates::Grounded).When(Mode::IfNot, "Crouch").Duration(kFade);
    LeaveFoot(crouching);

    AnimatorState& strafing = AddStrafingTree(base, HeroStates::Strafing);
    strafing.AddTransition(HeroStates::Grounded).When(Mode::IfNot, "Strafe").Duration(kFade);
    LeaveFoot(strafing);
    Attacks(strafing, clips);
}

void InTheAir(AnimatorLayer& base, const HeroClipSet& clips) {
    // Blends by vertical speed: -8 is all fall, 0 the top of the arc and 8 all rise, so -4 is half
    // fall and half apex. The upper end equals the jump's take-off speed, so a jump begins on the
    // full rising pose.
    AnimatorState& air = base.AddBlendTree(HeroStates::Airborne, "Jump")
                             .AddBlendChild(clips.falling, -8.f)
                             .AddBlendChild(clips.apex, 0.f)
                             .AddBlendChild(clips.rising, 8.f);
    air.AddTransition(HeroStates::Landing).When(Mode::If, "OnGround").Duration(0.1f);
    air.AddTransition(HeroStates::Swimming).When(Mode::If, "IsOnWater").Duration(0.3f);
    air.AddTransition(HeroStates::Glide).When(Mode::If, "Gliding").Duration(0.3f);
    air.AddTransition(HeroStates::SuperFly).When(Mode::If, "IsFlying").Duration(0.3f);

    AnimatorState& landing = base.AddState(HeroStates::Landing, clips.landing);
    landing.loop = false;
    landing.AddBehaviour<PlaySoundTypeOnAnimation>(TypeOfSound::NormalLanding);
    // Leaves before the clip ends, so the last fifth does not hold him in place.
    landing.AddTransition(HeroStates::Grounded).ExitTime(0.8f).Duration(0.15f);
    // Lets him fall again from the landing itself, for instance when he slides off an edge,
    // without waiting for the exit time.
    ToTheAir(landing);

    AnimatorState& glide = base.AddState(HeroStates::Glide, clips.glide);
    glide.AddTransition(HeroStates::Airborne).When(Mode::IfNot, "Gliding").Duration(0.3f);
    glide.AddTransition(HeroStates::Landing).When(Mode::If, "OnGround").Duration(0.1f);

    // Flight has no landing of its own: when "IsFlying" clears he passes through Airborne, which
    // then goes on to the landing if he is on the ground.
    AnimatorState& fly = base.AddState(HeroStates::SuperFly, clips.superFly);
    fly.AddTransition(HeroStates::Airborne).When(Mode::IfNot, "IsFlying").Duration(0.3f);

    AnimatorState& rope = base.AddState(HeroStates::RopeFly, clips.ropeFly);
    // Both parts must hold: "Flying" cleared and the exit time of 0.3 reached. The rope flight
    // therefore gets its opening moments even if the flag is not up yet when the trigger fires.
    rope.AddTransition(HeroStates::Airborne).When(Mode::IfNot, "Flying").ExitTime(0.3f).Duration(kFade);
    AnimatorState& drag = base.AddState(HeroStates::RopeDrag, clips.ropeDrag);
    drag.loop = false;
    drag.AddTransition(HeroStates::Grounded).ExitTime(1.f).Duration(kFade);
    AnimatorState& fail = base.AddState(HeroStates::RopeFail, clips.ropeFail);
    fail.loop = false;
    fail.AddTransition(HeroStates::Grounded).ExitTime(1.f).Duration(kFade);
    // The rope states start from whatever state is playing, so they need no transition in each of
    // the others. Their parameters are triggers, which a taken transition uses up; a flag left
    // standing could start the state over and over.
    base.AddAnyStateTransition(HeroStates::RopeFly).When(Mode::If, "ShootRopeFly").Duration(0.1f);
    base.AddAnyStateTransition(HeroStates::RopeDrag).When(Mode::If, "ShootRopeDrag").Duration(0.1f);
    base.AddAnyStateTransition(HeroStates::RopeFail).When(Mode::If, "RopeFail").Duration(0.1f);
}

/// Climbing: stuck to a wall while the climbing sensors see it, left for the fall when they
/// lose it and for the landing on the ground.
void OnTheWall(AnimatorLayer& base, const HeroClipSet& clips) {
    using C = HeroClimb;
    // "StrafeDir" is the x of each point and "Forward" the y. One climbing clip serves the four
    // directions, and just the root velocity set below tells them apart.
    AnimatorState& climbing = base.AddBlendTree(HeroStates::Climbing, "StrafeDir",
                                                engine::BlendTreeType::SimpleDirectional2D, "Forward")
                                  .AddBlendChild(clips.climbHang, Vector2(0.f, 0.f))
                                  .AddBlendChild(clips.climb, Vector2(0.f, 1.f))
                                  .AddBlendChild(clips.climb, Vector2(0.f, -1.f))
                                  .AddBlendChild(clips.climb, Vector2(1.f, 0.f))
                                  .AddBlendChild(clips.climb, Vector2(-1.f, 0.f));
    // Same order and count as the children of the tree above: the entry at index 3 belongs to the
    // point (1, 0) and moves him sideways. Forward input becomes motion along y here, up the wall
    // instead of ahead.
    const Vector3 speeds[] = {Vector3(0.f),
                              {0.f, C::UpSpeed, 0.f},
                              {0.f, -C::DownSpeed, 0.f},
                              {C::SideSpeed, 0.f, 0.f},
                              {-C::SideSpeed, 0.f, 0.f}};
    // Runs over the tree's children, so adding a child without adding a speed would read past the
    // end of the array.
    for (std::size_t i = 0; i < climbing.motions.size(); ++i) climbing.motions[i].rootVelocity = speeds[i];
    // Touching the ground is listed before losing the wall, so climbing down to the street ends in
    // the landing and not in a fall.
    climbing.AddTransition(HeroStates::Landing).When(Mode::If, "OnGround").Duration(0.1f);
    climbing.AddTransition(HeroStates::Airborne).When(Mode::IfNot, "NearWall").Duration(kFade);
    climbing.AddTransition(HeroStates::SuperFly).When(Mode::If, "IsFlying").Duration(0.3f);
    // From standing too: a body held against a wall in the air has no vertical speed to leave
    // the ground states for the fall.
    for (const char* from : {HeroStates::Grounded, HeroStates::Landing, HeroStates::Airborne,
                             HeroStates::Glide, HeroStates::RopeFly})
        base.FindState(from)
            ->AddTransition(HeroStates::Climbing)
            .When(Mode::If, "NearWall")
            .When(Mode::IfNot, "OnGround")
            .Duration(kFade);
}

void InTheWater(AnimatorLayer& base, const HeroClipSet& clips) {
    AnimatorState& swim = base.AddBlendTree(HeroStates::Swimming, "Forward")
                              .AddBlendChild(clips.swimIdle, 0.f)
                              .AddBlendChild(clips.swimStroke, 0.8f, {0.f, 0.f, 2.f});
    // He comes into the water with a splash, whether he falls, jumps or wades in.
    swim.AddBehaviour<PlaySoundOnAnimation>(SoundClip("Splash"));
    // The way out of the water is to standing; if he is in fact above the ground and moving fast
    // enough, Grounded sends him on to the air.
    swim.AddTransition(HeroStates::Grounded).When(Mode::IfNot, "IsOnWater").Duration(0.3f);
}

// One state per melee move, named after its clip so that the transitions made by Attacks find it.
void Fighting(AnimatorLayer& base, const HeroClipSet& clips) {
    for (const auto& [move, clip] : clips.melee) {
        AnimatorState& s = base.AddState(clip->name(), clip);
        s.tag = "Melee";
        s.loop = false;
        s.speedParameter = "MeleeWeaponAttackSpeed";
        // Hands the blow to the weapon in hand once per swing, so its hit volume is armed.
        s.AddBehaviour<Game::Weapons::MeleeHitAssistant>();
        // The exit has no condition, so clearing "DoMelee" halfway does not cut a swing short. A
        // blow begun while aiming also ends here, and Grounded returns to Strafing if "Strafe" is
        // still set.
        s.AddTransition(HeroStates::Grounded).ExitTime(0.95f).Duration(0.1f);
    }
    AnimatorState& smash = base.AddState(HeroStates::GroundSmash, clips.groundSmash);
    smash.loop = false;
    // The event carries the smash itself: its name must equal the one exposed in
    // HeroAnimationEvents::OnCreate, or the clip would play without reaching the driver.
    smash.AddEvent(0.55f, "Smash");
    smash.AddTransition(HeroStates::Grounded).ExitTime(0.95f).Duration(0.15f);
}

/// The super kick: a wind-up and a straight kick from standing, back to standing when done.
void Abilities(AnimatorLayer& base, const HeroClipSet& clips) {
    AnimatorState& kick = base.AddState(HeroStates::SuperKick, clips.superKick);
    kick.loop = false;
    kick.AddTransition(HeroStates::Grounded).ExitTime(0.95f).Duration(0.15f);
    // The kick's entry is added to a state built elsewhere, so OnFoot has to run first. Without
    // Grounded the lookup gives null and the kick is left with no way in, and no error tells of
    // it.
    if (AnimatorState* grounded = base.FindState(HeroStates::Grounded))
        grounded->AddTransition(HeroStates::SuperKick).When(Mode::If, "DoAbility").Duration(0.1f);
}

// Death has no exit time: he stays down after the clip ends until "Reset" is raised.
void Dying(AnimatorLayer& base, const HeroClipSet& clips) {
    AnimatorState& death = base.AddState(HeroStates::Death, clips.death);
    death.loop = false;
    death.AddTransition(HeroStates::Grounded).When(Mode::If, "Reset").Duration(0.3f);
    base.AddAnyStateTransition(HeroStates::Death).When(Mode::If, "Die").Duration(0.1f);
}

// Each kind of vehicle gets its own chain: getting in runs on into riding by itself, while riding
// has no transition of its own and is left through the any-state ones, such as getting out.
void Vehicles(AnimatorLayer& base, const HeroClipSet& clips) {
    for (const auto& [kind, set] : clips.vehicles) {
        const std::string getIn = set.getIn->name(), ride = set.ride->name(), getOut = set.getOut->name();
        AnimatorState& in = base.AddState(getIn, set.getIn);
        in.loop = false;
        in.AddEvent(0.3f, "StartTweak");
        in.AddTransition(ride).ExitTime(1.f).Duration(0.1f);
        base.AddState(ride, set.ride);
        AnimatorState& out = base.AddState(getOut, set.getOut);
        out.loop = false;
        out.AddEvent(0.f, "ExitAnimStart");
        out.AddEvent(0.9f, "ExitAnimEnd");
        out.AddTransition(HeroStates::Grounded).ExitTime(1.f).Duration(0.15f);
        const float type = float(int(kind));
        // The trigger alone would fit every kind, so "VehicleType" picks the clip. It has to hold
        // the right kind by the time the trigger is evaluated.
        base.AddAnyStateTransition(getIn)
            .When(Mode::If, "GetIn")
            .When(Mode::Equals, "VehicleType", type)
            .Duration(0.15f);
        base.AddAnyStateTransition(getOut)
            .When(Mode::If, "GetOut")
            .When(Mode::Equals, "VehicleType", type)
            .Duration(0.1f);
    }
}

using Game::Weapons::RangedWeaponType;

// The list behind the transitions that make a state let go when another gun comes in hand. A gun
// type left out of it would not move the other families' states, or the plain ones, back to
// "Empty".
constexpr RangedWeaponType kAllGunTypes[] = {RangedWeaponType::Pistol,       RangedWeaponType::Revolver,
                                             RangedWeaponType::Shotgun,      RangedWeaponType::SemiRiffle,
                                             RangedWeaponType::AssaultRifle, RangedWeaponType::Launcher,
                                             RangedWeaponType::Lasergun,     RangedWeaponType::RocketLauncher,
                                             RangedWeaponType::Minigun,      RangedWeaponType::FireEyes};

// Conditions compare floats; small whole numbers convert exactly, so testing them with Equals is
// sound.
float AsParameter(RangedWeaponType type) {
    return float(int(type));
}

/// A state of one family: shooting (timed by the weapon through the ShootingAssistant) or
/// reloading, left for "Empty" when its flag clears or a gun of another family comes in hand,
/// so the new gun's state starts afresh with its own rate.
AnimatorState& GunState(AnimatorLayer& arms, const GunFamily& family, bool shooting,
                        const engine::ClipPtr& clip) {
    // The family's name for the state is also the target used by UpperBody's transitions and the
    // name HeroGunStatesOf returns.
    AnimatorState& s = arms.AddState(shooting ? family.states.shoot : family.states.recharge, clip);
    // One transition per foreign type, since several Equals on one transition could not hold at
    // once. A family owning two of the ten listed types gets eight of them, and swapping between
    // its own two guns leaves the state playing.
    for (RangedWeaponType other : kAllGunTypes)
        if (!family.Has(other))
            s.AddTransition("Empty")
                .When(Mode::Equals, "RangedWeaponType", AsParameter(other))
                .Duration(0.1f);
    if (shooting) {
        // One pass of the state lasts one attack delay of the weapon, and its passes time the shots.
        s.speedParameter = "ShootSpeed";
        s.AddBehaviour<Game::Character::ShootingAssistant>();
        // Listed before the way to "Empty", so when the shooting flag clears as the reload flag
        // rises the arms go straight into the reload.
        s.AddTransition(family.states.recharge).When(Mode::If, "RangedWeaponRecharge").Duration(kFade);
        s.AddTransition("Empty").When(Mode::IfNot, "RangedWeaponShoot").Duration(kFade);
    } else {
        s.AddTransition(family.states.shoot).When(Mode::If, "RangedWeaponShoot").Duration(0.1f);
        s.AddTransition("Empty").When(Mode::IfNot, "RangedWeaponRecharge").Duration(kFade);
    }
    return s;
}

/// Shooting and reloading move the arms only, over whatever the legs do; each family of guns
/// has its own pair of states, chosen by "RangedWeaponType". A gun of no known family (none
/// written yet) shoots and reloads with the plain "Shoot" and "Recharge".
void UpperBody(engine::AnimatorController& ctrl, const HeroClipSet& clips) {
    AnimatorLayer& arms = ctrl.AddLayer(HeroStates::UpperBodyLayer);
    // Limits the layer to the two shoulders and what hangs from them, leaving the legs and trunk
    // to the base layer.
    arms.mask = {"shoulder.L", "shoulder.R"};
    // A state without a clip, the resting point between gun actions. Its reference is still used
    // after more states are added, so the layer must not move its states in memory.
    AnimatorState& empty = arms.AddState("Empty");
    for (const GunFamily& family : GunFamilies())
        for (RangedWeaponType type : family.types) {
            const float t = AsParameter(type);
            // These targets are added further down; a transition holds a name, so it may be made
            // before its state exists.
            empty.AddTransition(family.states.shoot)
                .When(Mode::If, "RangedWeaponShoot")
                .When(Mode::Equals, "RangedWeaponType", t)
                .Duration(0.1f);
            empty.AddTransition(family.states.recharge)
                .When(Mode::If, "RangedWeaponRecharge")
                .When(Mode::Equals, "RangedWeaponType", t)
                .Duration(kFade);
        }
    for (const GunFamily& family : GunFamilies()) {
        // Throws if the clip set has no entry for the family's hold, so a new family needs its
        // clips before the controller can be built.
        const HeroClipSet::GunClips& gun = clips.guns.at(family.hold);
        GunState(arms, family, true, gun.shoot);
        GunState(arms, family, false, gun.recharge);
    }

    // These carry no type condition and so must stay after the families' transitions. A gun whose
    // type is in a family matches one of those first; with the type at its default of -1, if no
    // family claims that value, the arms fall through to here.
    empty.AddTransition(HeroStates::Shoot).When(Mode::If, "RangedWeaponShoot").Duration(0.1f);
    empty.AddTransition(HeroStates::Recharge).When(Mode::If, "RangedWeaponRecharge").Duration(kFade);
    AnimatorState& shoot = arms.AddState(HeroStates::Shoot, clips.armsShoot);
    shoot.speedParameter = "ShootSpeed";
    shoot.AddBehaviour<Game::Character::ShootingAssistant>();
    shoot.AddTransition(HeroStates::Recharge).When(Mode::If, "RangedWeaponRecharge").Duration(kFade);
    shoot.AddTransition("Empty").When(Mode::IfNot, "RangedWeaponShoot").Duration(kFade);
    AnimatorState& recharge = arms.AddState(HeroStates::Recharge, clips.armsRecharge);
    recharge.AddTransition(HeroStates::Shoot).When(Mode::If, "RangedWeaponShoot").Duration(0.1f);
    recharge.AddTransition("Empty").When(Mode::IfNot, "RangedWeaponRecharge").Duration(kFade);
    // A family's gun taken in hand while the plain states play moves on to its own.
    for (AnimatorState* plain : {&shoot, &recharge})
        for (RangedWeaponType type : kAllGunTypes)
            plain->AddTransition("Empty")
                .When(Mode::Equals, "RangedWeaponType", AsParameter(type))
                .Duration(0.1f);
}

/// Standing still and turning steps the feet round; any movement, water or crouch stops it.
void Legs(engine::AnimatorController& ctrl, const HeroClipSet& clips) {
    AnimatorLayer& legs = ctrl.AddLayer(HeroStates::LegsLayer);
    legs.mask = {"thigh.L", "thigh.R"};
    AnimatorState& still = legs.AddState("Still");
    // The sign mirrors one set of rules for both sides, flipping the comparisons as well as the
    // thresholds.
    const std::pair<const char*, float> turns[] = {{"TurnRight", 1.f}, {"TurnLeft", -1.f}};
    for (const auto& [name, side] : turns) {
        // Starting takes a turn beyond 0.6 and stopping one below 0.3. At 0.5 a turn under way
        // goes on but a new one does not begin, so a value wavering near one threshold does not
        // make the feet stutter. To the left the same limits are -0.6 and -0.3.
        auto& in = still.AddTransition(name)
                       .When(side > 0.f ? Mode::Greater : Mode::Less, "Turn", 0.6f * side)
                       .When(Mode::IfNot, "IsMoving")
                       .When(Mode::IfNot, "IsOnWater")
                       .When(Mode::IfNot, "Crouch")
                       .When(Mode::If, "OnGround");
        in.Duration(kFade);
        AnimatorState& turn = legs.AddState(name, side > 0.f ? clips.turnRight : clips.turnLeft);
        turn.AddTransition("Still")
            .When(side > 0.f ? Mode::Less : Mode::Greater, "Turn", 0.3f * side)
            .Duration(kFade);
        // Starting needs these conditions together, but a single one is enough to stop, hence a
        // separate transition for each.
        for (const char* stop : {"IsMoving", "IsOnWater", "Crouch"})
            turn.AddTransition("Still").When(Mode::If, stop).Duration(kFade);
        turn.AddTransition("Still").When(Mode::IfNot, "OnGround").Duration(0.1f);
    }
}

}  // namespace

// Adds the aiming tree under the given name and returns it with no transitions; the caller
// supplies the ways in and out, as OnFoot does.
AnimatorState& AddStrafingTree(AnimatorLayer& layer, const std::string& name) {
    const HeroClipSet& clips = HeroClips();
    AnimatorState& strafing =
        layer.AddBlendTree(name, "StrafeDir", engine::BlendTreeType::SimpleDirectional2D, "Forward")
            .AddBlendChild(clips.aimIdle, Vector2(0.f, 0.f))
            .AddBlendChild(clips.aimForward, Vector2(0.f, 1.f))
            .AddBlendChild(clips.aimBackward, Vector2(0.f, -1.f))
            .AddBlendChild(clips.aimStrafeRight, Vector2(1.f, 0.f))
            .AddBlendChild(clips.aimStrafeLeft, Vector2(-1.f, 0.f));
    // Root velocities in the order of the children above. With "Forward" at 1 and "StrafeDir" at 0
    // he advances at 2.5; walking backward is slower, at 2.
    const Vector3 speeds[] = {
        Vector3(0.f), {0.f, 0.f, 2.5f}, {0.f, 0.f, -2.f}, {2.5f, 0.f, 0.f}, {-2.5f, 0.f, 0.f}};
    for (std::size_t i = 0; i < strafing.motions.size(); ++i) strafing.motions[i].rootVelocity = speeds[i];
    return strafing;
}

// Must agree with what UpperBody builds: the family's own pair if the type belongs to one,
// otherwise the plain pair.
HeroGunStates HeroGunStatesOf(Game::Weapons::RangedWeaponType type) {
    if (const GunFamily* family = GunFamilyOf(type)) return family->states;
    return {HeroStates::Shoot, HeroStates::Recharge};
}

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const HeroAnimatorParameter> HeroAnimatorParameters() {
    return kParameters;
}

// Makes a new controller on each call; HeroAnimatorController is the way to the shared one.
engine::ControllerPtr MakeHeroAnimatorController() {
    const HeroClipSet& clips = HeroClips();
    auto ctrl = std::make_shared<engine::AnimatorController>("Hero");
    for (const HeroAnimatorParameter& p : kParameters) ctrl->AddParameter(p.name, p.type, p.defaultValue);
    AnimatorLayer& base = ctrl->AddLayer(HeroStates::BaseLayer);
    base.ikPass = true;
    // Set by name before OnFoot adds the state.
    base.defaultState = HeroStates::Grounded;
    Dying(base, clips);  // the any-state way into death is tried first
    OnFoot(base, clips);
    InTheAir(base, clips);
    // Has to follow OnFoot and InTheAir: it looks up Grounded, Landing, Airborne, Glide and
    // RopeFly and uses the results without a null check.
    OnTheWall(base, clips);
    InTheWater(base, clips);
    Fighting(base, clips);
    Vehicles(base, clips);
    Abilities(base, clips);
    UpperBody(*ctrl, clips);
    Legs(*ctrl, clips);
    return ctrl;
}

engine::ControllerPtr HeroAnimatorController() {
    // Built on the first call, once even if threads race for it. Later calls return the same
    // controller, so nothing belonging to a single hero can be put into it.
    static const engine::ControllerPtr shared = MakeHeroAnimatorController();
    return shared;
}

// ---------------------------------------------------------------- the events' relay

using Game::Character::CharacterController::AnimationController;

// Repeats the parent lookup while the reference is empty, so a driver added after this component
// was created is still found. The result is null if no parent has one, which is why each relay
// tests it.
AnimationController* HeroAnimationEvents::Driver() {
    if (!driver) driver = GetComponentInParent<AnimationController>();
    return driver.Get();
}

// The first four names are those that AddEvent puts on the smash and vehicle states. Each relay
// captures this component and asks for the driver when the event arrives, not when it is
// registered.
void HeroAnimationEvents::OnCreate() {
    driver = GetComponentInParent<AnimationController>();
    ExposeMethod("Smash", [this] {
        if (auto* d = Driver()) d->Smash();
    });
    ExposeMethod("StartTweak", [this] {
        if (auto* d = Driver()) d->StartTweak();
    });
    ExposeMethod("ExitAnimStart", [this] {
        if (auto* d = Driver()) d->ExitAnimStart();
    });
    ExposeMethod("ExitAnimEnd", [this] {
        if (auto* d = Driver()) d->ExitAnimEnd();
    });
    ExposeMethod("ClimbStart", [this] {
        if (auto* d = Driver()) d->ClimbStart();
    });
    ExposeMethod("ClimbEnd", [this] {
        if (auto* d = Driver()) d->ClimbEnd();
    });
    // Goes through the driver's call by name, where the other relays call a method directly.
    ExposeMethod("RopeFlyReshoot", [this] {
        if (auto* d = Driver()) d->CallByName("RopeFlyReshoot");
    });
}

}  // namespace content
