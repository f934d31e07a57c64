/*
 * Builds the third-person table in code. FollowParams supplies the opening keys, DefaultSets
 * completes them into one set of defaults, and each named set is a separate copy of it, some
 * changed through FollowFree. LoadDefault passes the result to BuildTable before the base class's
 * load.
 */
#include "camera/config/ThirdPersonConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {
ParamSetBuilder ThirdPersonConfig::FollowParams() {
    ParamSetBuilder builder;
    builder.Range("FOV", 60, 20, 100)
        .Range("Distance", 2, 0, 10)
        .Range("RotationSpeedX", 8, 0, 10)
        .Range("RotationSpeedY", 5, 0, 10)
        .Range("RotationYMax", 80, 0, 80)
        .Range("RotationYMin", -80, -80, 0)
        .Vector3("TargetOffset", {0, 0, 0})
        .Range("FollowCoef", 1, 0, 10)
        .Range("Spring", 0, 0, 1)
        .Range("DefaultYRotation", 0, -80, 80)
        .Range("AutoYRotation", 0, 0, 1)
        .Vector2("DeadZone", {0, 0});
    return builder;
}

namespace {

/// A copy of "Default" with "FOV" fov and "FollowCoef" 0.
ParamSet FollowFree(const ParamSet& defaults, float fov = 60.f) {
    ParamSet set = ParamSetBuilder::Copy(defaults);
    ParamSetBuilder::SetRangeValue(set, "FOV", fov);
    ParamSetBuilder::SetRangeValue(set, "FollowCoef", 0);
    return set;
}

}  // namespace

ParamSets ThirdPersonConfig::DefaultSets() {
    // "Orthographic" is appended here and not in FollowParams, so other tables that start from
    // those keys don't receive it from there.
    const ParamSet defaults = FollowParams().Bool("Orthographic", false).Build();
    ParamSets sets;
    sets.Set("Default", ParamSetBuilder::Copy(defaults));
    sets.Set("Crouch", ParamSetBuilder::Copy(defaults));
    sets.Set("Aim", FollowFree(defaults, 40));
    sets.Set("Sprint", ParamSetBuilder::Copy(defaults));
    sets.Set("Ragdoll", ParamSetBuilder::Copy(defaults));
    sets.Set("MeleeAim", FollowFree(defaults, 40));
    // These take the fov default of 60, which equals the "FOV" in defaults, so they differ from
    // "Default" only in "FollowCoef".
    for (const char* name : {"WallClimb", "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint"})
        sets.Set(name, FollowFree(defaults));
    // Narrows the vertical rotation from -80..80 to -50..50; the slider bounds of both keys stay
    // as they were.
    ParamSet nearWalls = FollowFree(defaults);
    ParamSetBuilder::SetRangeValue(nearWalls, "RotationYMax", 50);
    ParamSetBuilder::SetRangeValue(nearWalls, "RotationYMin", -50);
    sets.Set("SuperFlyNearWalls", std::move(nearWalls));
    return sets;
}

void ThirdPersonConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
