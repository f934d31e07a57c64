/*
 * Derives its sets from CarConfig's coded "Default", so a change there reaches this table too.
 */
#include "camera/config/FlyConfig.h"

#include "camera/config/CarConfig.h"
#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

ParamSets FlyConfig::DefaultSets() {
    // The sets are a temporary that dies with this statement, so the values must be copied here.
    ParamSet defaults = ParamSetBuilder::Copy(*CarConfig::DefaultSets().Find("Default"));
    defaults.Erase("DefaultYRotation");
    return ParamSetBuilder::Sets(defaults, {"Glide"});
}

void FlyConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
