/*
 * Builds the vehicle camera's parameter sets by extending the third-person follow parameters, then
 * hands them to the base class to be overlaid with the table text and made current.
 */
#include "camera/config/CarConfig.h"

#include "camera/config/ParamSetBuilder.h"
#include "camera/config/ThirdPersonConfig.h"

namespace Game::Character::Config {

ParamSets CarConfig::DefaultSets() {
    ParamSet defaults = ThirdPersonConfig::FollowParams()
                            .Range("WhenRotateSpeed", 20, 0, 300)
                            .Range("SpeedRollback", 0.03f, 0.001f, 1)
                            .Range("AutoResetTimeout", 1, 0, 360)
                            .Range("AutoTurnMinSpeed", 5, 0.1f, 720)
                            .Range("AutoTurnMaxSpeed", 180, 1, 720)
                            .Range("AutoTurnAcceleration", 1.1f, 1, 10)
                            .Bool("AutoReset", true)
                            .Bool("Orthographic", false)
                            .Build();
    return ParamSetBuilder::Sets(defaults, {"Bike", "Tank", "Helicopter"});
}

void CarConfig::LoadDefault() {
    // Has to come first: the base LoadDefault copies the "Default" set out of the table that this
    // call builds.
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
