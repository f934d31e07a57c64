#include "camera/config/EmptyConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

ParamSets EmptyConfig::DefaultSets() {
    ParamSet defaults = ParamSetBuilder().Bool("Orthographic", false).Build();
    ParamSets sets;
    sets.Set("Default", ParamSetBuilder::Copy(defaults));
    return sets;
}

void EmptyConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
