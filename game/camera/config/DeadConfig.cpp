/*
 * Supplies the built-in values of a one-set table and loads it by passing them through BuildTable
 * before the base class's LoadDefault.
 */
#include "camera/config/DeadConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

ParamSets DeadConfig::DefaultSets() {
    ParamSet defaults = ParamSetBuilder()
                            .Range("FOV", 60, 20, 100)
                            .Range("Distance", 2, 0, 10)
                            .Range("RotationSpeed", 0.5f, -10, 10)
                            .Range("Angle", 50, 0, 80)
                            .Vector3("TargetOffset", {0, 0, 0})
                            .Bool("Collision", true)
                            .Bool("Orthographic", false)
                            .Build();
    return ParamSetBuilder::Sets(defaults);
}

// BuildTable must come first: the base step copies the current values from the finished "Default",
// table text included.
void DeadConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
