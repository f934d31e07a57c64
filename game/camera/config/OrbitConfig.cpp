/*
 * Defines the coded values of a one-set table and loads them: BuildTable stores the set and
 * applies the table text, then the base class makes "Default" current.
 */
#include "camera/config/OrbitConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

ParamSets OrbitConfig::DefaultSets() {
    // The ranges of "RotationYMax" and "RotationYMin" share only 0, so values kept inside them
    // cannot cross. Each "DragLimit" vector carries x = -10 and y = 10, and "DragLimits" starts
    // out false.
    ParamSet defaults = ParamSetBuilder()
                            .Range("FOV", 60, 20, 100)
                            .Range("ZoomSpeed", 2, 0, 10)
                            .Range("RotationSpeedX", 8, 0, 10)
                            .Range("RotationSpeedY", 5, 0, 10)
                            .Range("PanSpeed", 1, 0, 10)
                            .Range("RotationYMax", 90, 0, 90)
                            .Range("RotationYMin", -90, -90, 0)
                            .Bool("DragLimits", false)
                            .Vector2("DragLimitX", {-10, 10})
                            .Vector2("DragLimitY", {-10, 10})
                            .Vector2("DragLimitZ", {-10, 10})
                            .Bool("DisablePan", false)
                            .Bool("DisableZoom", false)
                            .Bool("DisableRotation", false)
                            .Range("TargetInterpolation", 0.5f, 0, 1)
                            .Bool("Orthographic", false)
                            .Build();
    return ParamSetBuilder::Sets(defaults);
}

void OrbitConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
