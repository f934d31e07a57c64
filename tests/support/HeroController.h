#pragma once
// The smallest animator data the hero's locomotion driver can run on: every parameter it writes,
// and a "Grounded" walk on "Forward" with a fall while not "OnGround".
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace testing_support {

/// A controller named `name` with every parameter the driver writes, under its name and type.
inline engine::ControllerPtr HeroParameters(const std::string& name) {
    using T = engine::AnimatorParameterType;
    auto c = std::make_shared<engine::AnimatorController>(name);
    for (const char* p : {"Forward", "Turn", "Jump", "JumpLeg", "StrafeDir", "MeleeWeaponAttackSpeed"})
        c->AddParameter(p, T::Float);
    c->AddParameter("GroundedSpeedMultiplier", T::Float, 1.f);
    for (const char* p :
         {"Crouch", "OnGround", "Strafe", "Sprint", "IsMoving", "IsOnWater", "NearWall", "Gliding",
          "IsFlying", "Flying", "UseSuperheroLandings", "DoMelee", "DoSmash", "RangedWeaponShoot",
          "RangedWeaponRecharge", "CharacterLeftFromVehicle", "JumpOut", "ForceGet"})
        c->AddParameter(p, T::Bool);
    for (const char* p : {"Melee", "MeleeWeaponType", "RangedWeaponType", "VehicleType"})
        c->AddParameter(p, T::Int);
    for (const char* p : {"Reset", "Die", "ShootRopeFly", "ShootRopeDrag", "RopeFail", "GetIn", "GetOut"})
        c->AddParameter(p, T::Trigger);
    return c;
}

/// Adds to `c` a base layer whose "Grounded" blends an idle and a walk on "Forward", moving at
/// `rootSpeed` m/s at full "Forward", and goes to "Airborne" while not "OnGround" and back.
inline engine::AnimatorLayer& AddWalkLayer(engine::AnimatorController& c, float rootSpeed) {
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.f);
    auto walk = std::make_shared<engine::AnimationClip>("Walk", 1.f);
    engine::AnimatorLayer& base = c.AddLayer("Base");
    engine::AnimatorState& grounded = base.AddBlendTree("Grounded", "Forward");
    grounded.AddBlendChild(idle, 0.f).AddBlendChild(walk, 1.f);
    grounded.rootVelocity = {0.f, 0.f, rootSpeed};
    grounded.speedParameter = "Forward";
    grounded.AddTransition("Airborne").When(engine::AnimatorConditionMode::IfNot, "OnGround").Duration(0.f);
    engine::AnimatorState& airborne = base.AddState("Airborne");
    airborne.AddTransition("Grounded").When(engine::AnimatorConditionMode::If, "OnGround").Duration(0.f);
    return base;
}

}  // namespace testing_support
