/*
 * Reuses the coded sets of ThirdPersonConfig unchanged, so an edit to those defaults changes this
 * table as well.
 */
#include "camera/config/ThirdPersonConfigBIG.h"

#include "camera/config/ThirdPersonConfig.h"

namespace Game::Character::Config {

ParamSets ThirdPersonConfigBIG::DefaultSets() {
    return ThirdPersonConfig::DefaultSets();
}

void ThirdPersonConfigBIG::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
