#pragma once

namespace Game::Enemy {

/// An NPC's temperament: how it answers a disturbance near it.
enum class ActionType { Coward = 0, Neutral = 1, Agressive = 2 };

}  // namespace Game::Enemy
