/*
 * Builds the RPG table in code: ZoomParams supplies the opening keys, and DefaultSets appends the
 * rest and clones the result into "Default" and "Interior", which therefore start out equal.
 * LoadDefault passes these sets on before the base class loads.
 */
#include "camera/config/RPGConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

// Hands back an unfinished builder so that the caller can append keys before Build; an edit here
// also changes the RTS table.
ParamSetBuilder RPGConfig::ZoomParams() {
    ParamSetBuilder builder;
    builder.Range("FOV", 60, 20, 100)
        .Range("Distance", 10, 0, 100)
        .Range("DistanceMin", 2, 0, 100)
        .Range("DistanceMax", 50, 0, 100)
        .Range("ZoomSpeed", 0.5f, 0, 10)
        .Bool("EnableZoom", true);
    return builder;
}

ParamSets RPGConfig::DefaultSets() {
    ParamSet defaults = ZoomParams()
                            .Range("DefaultAngleX", 45, -180, 180)
                            .Bool("EnableRotation", true)
                            .Range("RotationSpeed", 8, 0, 10)
                            .Range("AngleY", 50, 0, 85)
                            .Range("AngleZoomMin", 50, 0, 85)
                            .Vector3("TargetOffset", {0, 0, 0})
                            .Range("Spring", 0, 0, 1)
                            .Vector2("DeadZone", {0, 0})
                            .Bool("Orthographic", false)
                            .Range("OrthoMin", 1, 0, 100)
                            .Range("OrthoMax", 50, 0, 100)
                            .Build();
    return ParamSetBuilder::Sets(defaults, {"Interior"});
}

void RPGConfig::LoadDefault() {
    // Coded sets come first, so the table text is applied over them.
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
