/*
 * Defines a one-set table in code and hands it to BuildTable, then to the base class, which makes
 * it current.
 */
#include "camera/config/DebugConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

ParamSets DebugConfig::DefaultSets() {
    // Range takes value, minimum, maximum: "MoveSpeed" starts at 0.5 between 0 and 1.
    ParamSet defaults = ParamSetBuilder()
                            .Range("FOV", 60, 20, 100)
                            .Bool("Orthographic", false)
                            .Range("RotationSpeedX", 8, 0, 10)
                            .Range("RotationSpeedY", 5, 0, 10)
                            .Range("MoveSpeed", 0.5f, 0, 1)
                            .Build();
    return ParamSetBuilder::Sets(defaults);
}

void DebugConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
