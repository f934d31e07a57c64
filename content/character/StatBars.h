#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace Game::Character::Stats {
class StatBar;
}

namespace content {

/// The hero's two stat bars in the HUD's upper-left corner.
struct StatBars {
    Game::Character::Stats::StatBar* health = nullptr;
    Game::Character::Stats::StatBar* stamina = nullptr;
};

/// Builds the health and stamina bars under `game` (each a slider with its fill, a caption and a
/// glow that blinks on every change) and links them to the scene's hero, when there is one, so
/// that what hurts him or tires him shows at once.
StatBars BuildStatBars(engine::GameObject& game);

}  // namespace content
