#include "camera/config/RTSConfig.h"

#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

ParamSets RTSConfig::DefaultSets() {
    ParamSet defaults = ParamSetBuilder()
                            .Range("FOV", 60, 20, 100)
                            .Range("Distance", 10, 0, 100)
                            .Range("DistanceMin", 2, 0, 100)
                            .Range("DistanceMax", 50, 0, 100)
                            .Range("ZoomSpeed", 0.5f, 0, 10)
                            .Bool("EnableZoom", true)
                            .Bool("EnableRotation", true)
                            .Range("DefaultAngleX", 45, -180, 180)
                            .Range("RotationSpeed", 8, 0, 10)
                            .Range("GroundOffset", 0, -100, 100)
                            .Range("AngleY", 50, 0, 85)
                            .Range("AngleZoomMin", 50, 0, 85)
                            .Bool("FollowTargetY", true)
                            .Bool("DraggingMove", true)
                            .Bool("ScreenBorderMove", true)
                            .Range("ScreenBorderOffset", 10, 1, 500)
                            .Range("ScreenBorderSpeed", 1, 0, 10)
                            .Bool("KeyMove", true)
                            .Range("MoveSpeed", 1, 0, 10)
                            .Vector2("MapCenter", {0, 0})
                            .Vector2("MapSize", {100, 100})
                            .Range("SoftBorder", 5, 0, 20)
                            .Bool("DisableHorizontal", false)
                            .Bool("DisableVertical", false)
                            .Range("DragMomentum", 1, 0, 3)
                            .Bool("Orthographic", false)
                            .Range("OrthoMin", 1, 0, 100)
                            .Range("OrthoMax", 50, 0, 100)
                            .Build();
    ParamSets sets;
    sets.Set("Default", ParamSetBuilder::Copy(defaults));
    return sets;
}

void RTSConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
