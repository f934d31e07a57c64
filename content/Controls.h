#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

/// Builds the on-screen controls of the "Game" scene: the object "UI/Canvas/Game/Controls" with
/// its panel switcher and one control panel per controlled kind (Character with its on-foot and
/// flying sub-panels, Car, Moto, Bike, Tank, Copter, Mech, DropShip, Parachute), each laid out
/// with the sticks, pads, wheel and buttons that publish the game's named axes and buttons. The
/// Character panel opens first; the others start hidden. Returns the root object "UI".
engine::GameObject& BuildControls(engine::World& world);

}  // namespace content
