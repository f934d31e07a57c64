/*
 * Builds the two animation controllers that NPC bodies play, a small one with idle and walk and a
 * large one for fighting, and moves the body by the small one's walk. Both are assembled once, on
 * the first request, from the hero's clip set, and then shared by all who ask, so a change to one
 * reaches every NPC playing it. States and transitions refer to one another by name, which lets a
 * transition point at a state that is added later. The move table, the state names and the weapon
 * lookup feed both the transitions into the melee states and the states themselves, so they have
 * to agree. The root motion component listens to the animator and turns its steps into velocity on
 * the rigid body above, but only while the shared quiet controller is playing.
 */
#include "content/npc/NpcAnimator.h"

#include <string>

#include "content/player/HeroClips.h"
#include "content/weapons/GunFamilies.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "npc/NPCMeleeHitAssistant.h"
#include "npc/NPCShootingAssistant.h"
#include "vehicles/VehicleType.h"

namespace content {
namespace {

using engine::AnimatorLayer;
using engine::AnimatorState;
using engine::Vector2;
using engine::Vector3;
using Game::Weapons::MeleeAttackState;
using Game::Weapons::MeleeWeaponType;
using Game::Weapons::RangedWeaponType;
using Mode = engine::AnimatorConditionMode;
using Type = engine::AnimatorParameterType;

// The starting values leave a freshly bound body standing still: "OnGround" begins true, or
// locomotion would drop into the airborne state at once, and "Melee" begins at None, which no
// attack transition matches. "ShootSpeed" begins at 1, so the shooting clips run at their own pace
// until a weapon sets another.
constexpr NpcAnimatorParameter kCombatParameters[] = {
    {"Forward", Type::Float, 0.f},
    {"Turn", Type::Float, 0.f},
    {"OnGround", Type::Bool, 1.f},
    {"Strafe", Type::Bool, 0.f},
    {"StrafeDir", Type::Float, 0.f},
    {"IsMoving", Type::Bool, 0.f},
    {"DoMelee", Type::Bool, 0.f},
    {"Melee", Type::Int, float(int(MeleeAttackState::None))},
    {"MeleeWeaponType", Type::Int, 0.f},
    {"DoSmash", Type::Bool, 0.f},
    {"RangedWeaponType", Type::Int, float(int(RangedWeaponType::None))},
    {"RangedWeaponShoot", Type::Bool, 0.f},
    {"RangedWeaponRecharge", Type::Bool, 0.f},
    {"ForceGet", Type::Bool, 0.f},
    {"StartInCar", Type::Trigger, 0.f},
    {"DeadInCar", Type::Bool, 0.f},
    {"VehicleType", Type::Int, float(int(Game::Vehicle::VehicleType::None))},
    {"ShootSpeed", Type::Float, 1.f},
};

// Each move listed here gets a state in Fighting and a way into it from locomotion and strafing in
// Attacks. A new move also needs its own name in NpcMeleeStateName and the right weapon in
// NpcMeleeWeaponOf.
constexpr MeleeAttackState kMeleeMoves[] = {
    MeleeAttackState::PunchLeft1,    MeleeAttackState::PunchLeft2,     MeleeAttackState::PunchLeft3,
    MeleeAttackState::PunchRight1,   MeleeAttackState::PunchRight2,    MeleeAttackState::PunchRight3,
    MeleeAttackState::PunchRight4,   MeleeAttackState::LowKickLeft1,   MeleeAttackState::LowKickRight1,
    MeleeAttackState::HighKickLeft1, MeleeAttackState::HighKickRight1, MeleeAttackState::HighKickRight2,
    MeleeAttackState::StabRight1,    MeleeAttackState::StabRight2,     MeleeAttackState::StabRight3,
    MeleeAttackState::DoubleArmHit1, MeleeAttackState::DoubleArmHit2,  MeleeAttackState::DoubleArmHit3,
    MeleeAttackState::BattleAxeHit1, MeleeAttackState::BattleAxeHit2,
};

// Blend length shared by changes of pace, stance and reloading; attacks and the start of shooting
// use a shorter 0.1.
constexpr float kFade = 0.2f;

// Conditions and defaults are given as floats even for Int parameters. Whole numbers up to 2^24
// are exact in a float, so an Equals test on an enum value is not upset by rounding.
float AsParameter(auto value) {
    return float(int(value));
}

// ---- The quiet controller ----

engine::ControllerPtr MakeQuietController() {
    const HeroClipSet& clips = HeroClips();
    auto ctrl = std::make_shared<engine::AnimatorController>("NpcQuiet");
    ctrl->AddParameter("Walk", Type::Bool, 0.f);
    AnimatorLayer& base = ctrl->AddLayer(NpcStates::BaseLayer);
    AnimatorState& idle = base.AddState(NpcStates::Idle, clips.idle);
    idle.AddTransition(NpcStates::Walk).When(Mode::If, "Walk").Duration(kFade);
    AnimatorState& walk = base.AddState(NpcStates::Walk, clips.walk);
    // NpcQuietRootMotion takes the body's speed from this root movement, so changing it changes
    // how fast a quiet NPC really crosses the ground, not just how the walk looks.
    walk.rootVelocity = {0.f, 0.f, NpcGait::QuietWalkSpeed};
    walk.AddTransition(NpcStates::Idle).When(Mode::IfNot, "Walk").Duration(kFade);
    return ctrl;
}

// ---- The combat controller: base layer ----

void Attacks(AnimatorState& from) {
    // All three conditions must hold together. StabRight2, for example, starts only with
    // "MeleeWeaponType" at Knife; the same move asked for with bare hands matches no transition
    // and the body stays in its state.
    for (MeleeAttackState move : kMeleeMoves)
        from.AddTransition(NpcMeleeStateName(move))
            .When(Mode::If, "DoMelee")
            .When(Mode::Equals, "Melee", AsParameter(move))
            .When(Mode::Equals, "MeleeWeaponType", AsParameter(NpcMeleeWeaponOf(move)))
            .Duration(0.1f);
    from.AddTransition(NpcStates::Smash).When(Mode::If, "DoSmash").Duration(0.1f);
}

// Given to locomotion, strafing and the melee moves. The smash and the get-out states have no such
// exit, so losing the ground does not cut them short.
void ToTheAir(AnimatorState& from) {
    from.AddTransition(NpcStates::Airborne).When(Mode::IfNot, "OnGround").Duration(kFade);
}

void OnFoot(AnimatorLayer& base, const HeroClipSet& clips) {
    using G = NpcGait;
    // Between two children the weights are shared, and the root speed with them: "Forward" at 0.75
    // lies halfway between walk and run, giving (1.4 + 3.8) / 2 = 2.6 metres a second.
    AnimatorState& moving = base.AddBlendTree(NpcStates::Locomotion, "Forward")
                                .AddBlendChild(clips.idle, 0.f)
                                .AddBlendChild(clips.walk, G::WalkForward, {0.f, 0.f, G::WalkSpeed})
                                .AddBlendChild(clips.run, G::RunForward, {0.f, 0.f, G::RunSpeed})
                                .AddBlendChild(clips.sprint, G::SprintForward, {0.f, 0.f, G::SprintSpeed});
    moving.AddTransition(NpcStates::Strafing).When(Mode::If, "Strafe").Duration(kFade);
    ToTheAir(moving);
    Attacks(moving);

    // The fighting brain asks sideways and forward amounts of up to its move speed (1 a run).
    AnimatorState& strafing = AddStrafingTree(base, NpcStates::Strafing);
    strafing.AddTransition(NpcStates::Locomotion).When(Mode::IfNot, "Strafe").Duration(kFade);
    ToTheAir(strafing);
    Attacks(strafing);

    // No attack starts from here, so a blow asked for in the air has to wait for the landing.
    // Landing leads to locomotion even while "Strafe" is set; locomotion's own transition then
    // leads on to strafing.
    AnimatorState& air = base.AddState(NpcStates::Airborne, clips.falling);
    air.AddTransition(NpcStates::Locomotion).When(Mode::If, "OnGround").Duration(0.1f);
}

void Fighting(AnimatorLayer& base, const HeroClipSet& clips) {
    for (MeleeAttackState move : kMeleeMoves) {
        // A move without a clip still gets its state, with a null clip, so that the transitions
        // made in Attacks have a target.
        auto clip = clips.melee.find(move);
        AnimatorState& s =
            base.AddState(NpcMeleeStateName(move), clip != clips.melee.end() ? clip->second : nullptr);
        s.tag = "Melee";
        s.loop = false;
        // Hands the blow of the move to the weapon in hand once per entry.
        s.AddBehaviour<Game::Enemy::NPCMeleeHitAssistant>();
        // Leaves without any condition near the end of the swing. A blow begun while strafing also
        // returns through locomotion, where the next attack can start.
        s.AddTransition(NpcStates::Locomotion).ExitTime(0.95f).Duration(0.1f);
        ToTheAir(s);
    }
    AnimatorState& smash = base.AddState(NpcStates::Smash, clips.groundSmash);
    smash.loop = false;
    smash.AddTransition(NpcStates::Locomotion).ExitTime(0.95f).Duration(0.15f);
}

/// A driver pulled or stepping out of a vehicle: the climb out of its kind, held while "ForceGet"
/// keeps the body from moving, then on foot; a dead driver slumps instead.
void Vehicles(AnimatorLayer& base, const HeroClipSet& clips) {
    // Has no transition of its own out, so a dead driver stays slumped unless an any-state
    // transition takes over.
    AnimatorState& dead = base.AddState(NpcStates::DeadInCar, clips.death);
    dead.loop = false;
    // Every vehicle set must bring a get-out clip, because the clip's name is read right away to
    // name the state.
    for (const auto& [kind, set] : clips.vehicles) {
        // The clip is named "GetOut" + the kind, and so is its state.
        const std::string name = set.getOut->name();
        AnimatorState& out = base.AddState(name, set.getOut);
        out.loop = false;
        // Both parts are needed: the clip must have played to its end and "ForceGet" must be
        // clear, so a body still held in place stays in the last pose.
        out.AddTransition(NpcStates::Locomotion).When(Mode::IfNot, "ForceGet").ExitTime(1.f).Duration(0.15f);
        // This transition and the next differ only in "DeadInCar", so for a given vehicle kind at
        // most one of them can match when "StartInCar" fires.
        base.AddAnyStateTransition(NpcStates::DeadInCar)
            .When(Mode::If, "StartInCar")
            .When(Mode::If, "DeadInCar")
            .When(Mode::Equals, "VehicleType", AsParameter(kind))
            .Duration(0.1f);
        base.AddAnyStateTransition(name)
            .When(Mode::If, "StartInCar")
            .When(Mode::IfNot, "DeadInCar")
            .When(Mode::Equals, "VehicleType", AsParameter(kind))
            .Duration(0.1f);
    }
}

// ---- The combat controller: the arms ----

/// One family's shooting or reloading state, left for "Empty" when its flag clears or a gun of
/// another family comes in hand.
void GunState(AnimatorLayer& arms, const GunFamily& family, bool shooting, const engine::ClipPtr& clip) {
    AnimatorState& s = arms.AddState(shooting ? family.states.shoot : family.states.recharge, clip);
    s.loop = true;
    // Changing to a gun of another family passes through the empty state, which then picks the new
    // family by its type. The test compares addresses, so GunFamilies() must hand out the same
    // objects on every call; with copies, a family would also be left on its own gun types.
    for (const GunFamily& other : GunFamilies())
        if (&other != &family)
            for (RangedWeaponType type : other.types)
                s.AddTransition(NpcStates::ArmsEmpty)
                    .When(Mode::Equals, "RangedWeaponType", AsParameter(type))
                    .Duration(0.1f);
    if (shooting) {
        // One pass of the clip is one attack delay of the gun; the assistant fires once a pass.
        s.speedParameter = "ShootSpeed";
        s.AddBehaviour<Game::Enemy::NPCShootingAssistant>();
        s.AddTransition(family.states.recharge).When(Mode::If, "RangedWeaponRecharge").Duration(kFade);
        s.AddTransition(NpcStates::ArmsEmpty).When(Mode::IfNot, "RangedWeaponShoot").Duration(kFade);
    } else {
        s.AddTransition(family.states.shoot).When(Mode::If, "RangedWeaponShoot").Duration(0.1f);
        s.AddTransition(NpcStates::ArmsEmpty).When(Mode::IfNot, "RangedWeaponRecharge").Duration(kFade);
    }
}

void Arms(engine::AnimatorController& ctrl, const HeroClipSet& clips) {
    AnimatorLayer& arms = ctrl.AddLayer(NpcStates::ArmsLayer);
    // Limits the layer to the arms, so the base layer keeps driving the legs while the NPC shoots
    // or reloads on the move.
    arms.mask = {"shoulder.L", "shoulder.R"};
    AnimatorState& empty = arms.AddState(NpcStates::ArmsEmpty);
    for (const GunFamily& family : GunFamilies())
        for (RangedWeaponType type : family.types) {
            // Conditions on one transition must all hold, and Equals tests a single value, so a
            // family with three gun types needs three transitions to the same state.
            empty.AddTransition(family.states.shoot)
                .When(Mode::If, "RangedWeaponShoot")
                .When(Mode::Equals, "RangedWeaponType", AsParameter(type))
                .Duration(0.1f);
            empty.AddTransition(family.states.recharge)
                .When(Mode::If, "RangedWeaponRecharge")
                .When(Mode::Equals, "RangedWeaponType", AsParameter(type))
                .Duration(kFade);
        }
    for (const GunFamily& family : GunFamilies()) {
        // Clips are looked up by how the gun is held. A family without clips still gets both
        // states, with null clips, because the empty state already points at them.
        const auto gun = clips.guns.find(family.hold);
        const HeroClipSet::GunClips none{};
        const HeroClipSet::GunClips& set = gun != clips.guns.end() ? gun->second : none;
        GunState(arms, family, true, set.shoot);
        GunState(arms, family, false, set.recharge);
    }
}

engine::ControllerPtr MakeCombatController() {
    const HeroClipSet& clips = HeroClips();
    auto ctrl = std::make_shared<engine::AnimatorController>("NpcCombat");
    for (const NpcAnimatorParameter& p : kCombatParameters)
        ctrl->AddParameter(p.name, p.type, p.defaultValue);
    AnimatorLayer& base = ctrl->AddLayer(NpcStates::BaseLayer);
    base.ikPass = true;
    OnFoot(base, clips);
    Fighting(base, clips);
    Vehicles(base, clips);
    Arms(*ctrl, clips);
    return ctrl;
}

}  // namespace

std::span<const NpcAnimatorParameter> NpcCombatParameters() {
    return kCombatParameters;
}

std::span<const MeleeAttackState> NpcMeleeMoves() {
    return kMeleeMoves;
}

// These strings are the keys that join Attacks to Fighting, so two moves must not share one.
const char* NpcMeleeStateName(MeleeAttackState move) {
    switch (move) {
        case MeleeAttackState::PunchLeft1:
            return "PunchLeft1";
        case MeleeAttackState::PunchLeft2:
            return "PunchLeft2";
        case MeleeAttackState::PunchLeft3:
            return "PunchLeft3";
        case MeleeAttackState::PunchRight1:
            return "PunchRight1";
        case MeleeAttackState::PunchRight2:
            return "PunchRight2";
        case MeleeAttackState::PunchRight3:
            return "PunchRight3";
        case MeleeAttackState::PunchRight4:
            return "PunchRight4";
        case MeleeAttackState::StabRight1:
            return "StabRight1";
        case MeleeAttackState::StabRight2:
            return "StabRight2";
        case MeleeAttackState::StabRight3:
            return "StabRight3";
        case MeleeAttackState::DoubleArmHit1:
            return "DoubleArmHit1";
        case MeleeAttackState::DoubleArmHit2:
            return "DoubleArmHit2";
        case MeleeAttackState::DoubleArmHit3:
            return "DoubleArmHit3";
        case MeleeAttackState::BattleAxeHit1:
            return "BattleAxeHit1";
        case MeleeAttackState::BattleAxeHit2:
            return "BattleAxeHit2";
        case MeleeAttackState::LowKickLeft1:
            return "LowKickLeft1";
        case MeleeAttackState::LowKickRight1:
            return "LowKickRight1";
        case MeleeAttackState::HighKickLeft1:
            return "HighKickLeft1";
        case MeleeAttackState::HighKickRight1:
            return "HighKickRight1";
        case MeleeAttackState::HighKickRight2:
            return "HighKickRight2";
        case MeleeAttackState::HighKick360Right1:
            return "HighKick360Right1";
        case MeleeAttackState::GroundSmash:
            return "GroundSmash";
        case MeleeAttackState::None:
            return "None";
        case MeleeAttackState::Idle:
            return "Idle";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an arbitrary int.
    return "None";
}

MeleeWeaponType NpcMeleeWeaponOf(MeleeAttackState move) {
    const int value = int(move);
    // The range tests rely on each weapon's moves having consecutive enum values; an unrelated
    // move placed between StabRight1 and StabRight3 would count as a knife move.
    if (value >= int(MeleeAttackState::StabRight1) && value <= int(MeleeAttackState::StabRight3))
        return MeleeWeaponType::Knife;
    if (value >= int(MeleeAttackState::DoubleArmHit1) && value <= int(MeleeAttackState::DoubleArmHit3))
        return MeleeWeaponType::DoubleHand;
    if (value >= int(MeleeAttackState::BattleAxeHit1) && value <= int(MeleeAttackState::BattleAxeHit2))
        return MeleeWeaponType::BattleAxe;
    // Punches and kicks end here, and so do None and Idle.
    return MeleeWeaponType::Hand;
}

NpcGunStates NpcGunStatesOf(RangedWeaponType type) {
    const GunFamily* family = GunFamilyOf(type);
    // A type that belongs to no family gets the states of the first one, so the family table must
    // not be empty.
    return family ? family->states : GunFamilies().front().states;
}

engine::ControllerPtr NpcQuietController() {
    // Built once, even if several threads ask first at the same time. Walks() compares against
    // this very pointer, so a separately built controller with the same content would not move the
    // body.
    static const engine::ControllerPtr shared = MakeQuietController();
    return shared;
}

engine::ControllerPtr NpcCombatController() {
    static const engine::ControllerPtr shared = MakeCombatController();
    return shared;
}

// ---- Root motion of the quiet walk ----

void NpcQuietRootMotion::OnCreate() {
    animator = GetComponent<engine::Animator>();
    // The search starts above the model, where the rigid body sits. Without a parent the body
    // stays unset and Walks() remains false.
    if (engine::Transform* parent = transform().parent())
        body = parent->gameObject().GetComponentInParent<engine::Rigidbody>();
    if (engine::Animator* a = animator.Get())
        moveToken = a->animatorMove.Add(*this, [this] { OnAnimatorMove(); });
}

void NpcQuietRootMotion::OnDestroy() {
    // The handler captures this component, so it is taken off before the component goes; the
    // animator may already be gone by then.
    if (engine::Animator* a = animator.Get()) a->animatorMove.Remove(moveToken);
}

bool NpcQuietRootMotion::Walks() const {
    const engine::Animator* a = animator.Get();
    return a && body.Get() && a->controller() == NpcQuietController();
}

void NpcQuietRootMotion::OnAnimatorMove() {
    if (!Walks()) return;
    engine::Animator* a = animator.Get();
    engine::Rigidbody* rb = body.Get();
    // A far walker's animator steps over several frames at once: its speed is its step over them.
    const float dt = a->lastStepSeconds();
    // Avoids dividing by zero, and keeps the last known walking speed.
    if (dt <= 0.f) return;
    const Vector3 step = a->deltaPosition();
    // Three steps of 0.02 seconds taken at once move 0.084 metres; over 0.06 seconds that is 1.4
    // metres a second, where dividing by a single step would give 4.2.
    walkVelocity = {step.x / dt, 0.f, step.z / dt};
    rb->SetVelocity({walkVelocity.x, rb->velocity().y, walkVelocity.z});
    engine::Transform& root = rb->transform();
    // The turn is applied whole, once per animator step, and so is not repeated in OnPhysicsStep
    // as the speed is.
    root.SetRotation(a->deltaRotation() * root.rotation());
}

void NpcQuietRootMotion::OnPhysicsStep() {
    // Walks() comes first because it also proves that the animator and body exist. At a rate of
    // one, OnAnimatorMove already sets the speed on each step.
    if (!Walks() || animator->stepEvery() <= 1) return;
    engine::Rigidbody* rb = body.Get();
    rb->SetVelocity({walkVelocity.x, rb->velocity().y, walkVelocity.z});
}

}  // namespace content
