#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

/// The "Game" scene's weapons: the shared shot, hit and explosion effects, the ammunition and
/// armour managers, the combo manager, the weapon, projectile and explosion templates with
/// their pools, the items that sell them, and the crosshair and weapon controls of the HUD.
void BuildArsenal(engine::World& world);

/// Hands the hero his weapons: the loadout that lets every weapon kind be played, and the
/// weapon buttons of the control panel.
void ArmTheHero(engine::World& world, engine::GameObject& hero);

}  // namespace content
