#pragma once

namespace Game::Enemy {

/// The side of a fighting NPC a contact trigger watches.
enum class HumanoidSensorType { Front = 0, Right = 1, Left = 2 };

}  // namespace Game::Enemy
