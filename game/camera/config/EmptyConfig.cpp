/*
 * Builds a table whose only coded key is "Orthographic", then loads it through BuildTable and the
 * base class's LoadDefault.
 */
#include "camera/config/EmptyConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

ParamSets EmptyConfig::DefaultSets() {
    ParamSet defaults = ParamSetBuilder().Bool("Orthographic", false).Build();
    return ParamSetBuilder::Sets(defaults);
}

void EmptyConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
