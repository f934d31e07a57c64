#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace content {

using HeroDriver = Game::Character::CharacterController::AnimationController;

/// The rope: its line object on the hand's hook and the driver's rope layers and forces.
void AddHeroRope(engine::GameObject& hero, HeroDriver& driver);
/// The climbing sensors at chest and knee height and the driver's climbing and flight settings.
void AddHeroClimbing(engine::GameObject& hero, HeroDriver& driver);
/// The super kick's trigger in front of him and his character sensor.
void AddHeroKick(engine::GameObject& hero, HeroDriver& driver);

/// Hands the on-screen rope and sprint buttons of the "Game" scene's control panel to the hero.
void WireRopeButtons(engine::World& world, engine::GameObject& hero);
/// Hands the on-screen fly buttons to the hero.
void WireFlyButtons(engine::World& world, engine::GameObject& hero);
/// Hands the on-screen kick button to the hero and equips his abilities.
void WireKickButton(engine::World& world, engine::GameObject& hero);

}  // namespace content
