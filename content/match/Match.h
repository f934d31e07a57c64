#pragma once

namespace engine {
class World;
}

namespace Game::GlobalComponent {
class GameplayFlowManager;
}

namespace content {

/// The match of the "Game" scene: the object "GameplayFlowManager" with the safe zone, the air
/// drop, the bots and their spawner and the match's interface, all wired. Needs the city, the
/// hero, the camera and the controls built first.
Game::GlobalComponent::GameplayFlowManager& BuildMatch(engine::World& world);

}  // namespace content
