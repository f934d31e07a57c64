#include "camera/config/CarConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

ParamSets CarConfig::DefaultSets() {
    ParamSet defaults = ParamSetBuilder()
                            .Range("FOV", 60, 20, 100)
                            .Range("Distance", 2, 0, 10)
                            .Range("RotationSpeedX", 8, 0, 10)
                            .Range("RotationSpeedY", 5, 0, 10)
                            .Range("RotationYMax", 80, 0, 80)
                            .Range("RotationYMin", -80, -80, 0)
                            .Vector3("TargetOffset", {0, 0, 0})
                            .Range("FollowCoef", 1, 0, 10)
                            .Range("Spring", 0, 0, 1)
                            .Range("DefaultYRotation", 0, -80, 80)
                            .Range("AutoYRotation", 0, 0, 1)
                            .Vector2("DeadZone", {0, 0})
                            .Range("WhenRotateSpeed", 20, 0, 300)
                            .Range("SpeedRollback", 0.03f, 0.001f, 1)
                            .Range("AutoResetTimeout", 1, 0, 360)
                            .Range("AutoTurnMinSpeed", 5, 0.1f, 720)
                            .Range("AutoTurnMaxSpeed", 180, 1, 720)
                            .Range("AutoTurnAcceleration", 1.1f, 1, 10)
                            .Bool("AutoReset", true)
                            .Bool("Orthographic", false)
                            .Build();
    ParamSets sets;
    sets.Set("Default", ParamSetBuilder::Copy(defaults));
    for (const char* name : {"Bike", "Tank", "Helicopter"}) sets.Set(name, ParamSetBuilder::Copy(defaults));
    return sets;
}

void CarConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
