/*
 * Defines a small one-set table and loads it: BuildTable takes the coded set and applies the table
 * text, then the base class makes the result current.
 */
#include "camera/config/LookAtConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

ParamSets LookAtConfig::DefaultSets() {
    ParamSet defaults = ParamSetBuilder()
                            .Range("FOV", 60, 20, 100)
                            .Bool("InterpolateTarget", true)
                            .Bool("Orthographic", false)
                            .Build();
    return ParamSetBuilder::Sets(defaults);
}

void LookAtConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
