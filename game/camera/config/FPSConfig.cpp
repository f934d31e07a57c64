/*
 * Defines a table of two sets from one list of values and loads it through BuildTable, then the
 * base class's LoadDefault.
 */
#include "camera/config/FPSConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

ParamSets FPSConfig::DefaultSets() {
    // The ranges of "RotationYMax" (0 to 80) and "RotationYMin" (-80 to 0) meet only at 0, so
    // values kept inside them cannot cross.
    ParamSet defaults = ParamSetBuilder()
                            .Range("FOV", 60, 20, 100)
                            .Range("RotationSpeedX", 8, 0, 10)
                            .Range("RotationSpeedY", 5, 0, 10)
                            .Range("RotationYMax", 80, 0, 80)
                            .Range("RotationYMin", -80, -80, 0)
                            .Vector3("TargetOffset", {0, 0, 0})
                            .Bool("Orthographic", false)
                            .Bool("HideTarget", true)
                            .Build();
    return ParamSetBuilder::Sets(defaults, {"Crouch"});
}

void FPSConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
