#pragma once
#include <cstdint>

#include "engine/base/Math.h"

namespace Game::Character::CharacterController {

/// How an obstacle in front of a character can be passed, by the height of its top.
enum class ObstacleType : int { None = 0, ObstacleLow = 1, ObstacleMedium = 2, ObstacleHigh = 3 };

/// What the probe found in front of a character; all zero with `Type` None when nothing fits.
struct Obstacle {
    ObstacleType Type = ObstacleType::None;
    /// The point found on top of the obstacle.
    engine::Vector3 WallPoint{0.f};
    /// The normal of the obstacle's front face.
    engine::Vector3 WallNormal{0.f};
    /// Length of the downward ray from its start to the top point, metres.
    float Height = 0.f;
    /// Distance along the forward ray to the front face, metres.
    float Distance = 0.f;
};

/// Looks for an obstacle in front of a character and classes it for vaulting or climbing.
class ObstacleHelper {
  public:
    /// Tops lower than this above the ground are low, metres.
    static constexpr float HeightObstacleLow = 1.0f;
    /// Tops lower than this are medium, metres.
    static constexpr float HeightObstacleMid = 1.5f;
    /// Tops lower than this are high; higher ones cannot be passed, metres.
    static constexpr float HeightObstacleHigh = 3.0f;
    /// Free room a character needs above a top to stand on it, metres.
    static constexpr float HeightCharacter = 2.0f;

    /// The obstacle whose steep front face is within `maxDistance` of `pos` (the character's
    /// feet) along `dir`, on the layers of `layerMask`, and whose top is found within
    /// `maxHeight` above the face's height.
    static Obstacle FindObstacle(engine::Vector3 pos, engine::Vector3 dir, float maxDistance, float maxHeight,
                                 std::int32_t layerMask);
    /// The class of a top point `wall` seen from the ground point `ground`: None when there is no
    /// room to stand on it or it is too high.
    static ObstacleType GetType(engine::Vector3 ground, engine::Vector3 wall);
};

}  // namespace Game::Character::CharacterController
