/*
 * Builds the RTS table in code from the zoom keys shared with RPGConfig, followed by its own keys
 * for rotation, movement, borders and projection. The chain's order is the order of keys in the
 * set. LoadDefault passes the finished sets to BuildTable and then runs the base class's load.
 */
#include "camera/config/RTSConfig.h"

#include "camera/config/RPGConfig.h"

namespace Game::Character::Config {

ParamSets RTSConfig::DefaultSets() {
    // The chained calls return a reference to the temporary builder, so Build has to end the same
    // expression: it moves the set out before the temporary is destroyed.
    ParamSet defaults = RPGConfig::ZoomParams()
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
    // No further names are given, so the table holds "Default" alone.
    return ParamSetBuilder::Sets(defaults);
}

void RTSConfig::LoadDefault() {
    BuildTable(DefaultSets());
    Config::LoadDefault();
}

}  // namespace Game::Character::Config
