#pragma once
#include <vector>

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

/// The weapon buttons of the on-foot panel and the weapon-choice panel, for the arsenal to wire.
struct WeaponControls {
    /// Holds the named button "Fire" while pressed.
    engine::GameObject* fire = nullptr;
    /// Clickable: reload, take the next special weapon, open the choice panel.
    engine::GameObject* reload = nullptr;
    engine::GameObject* nextWeapon = nullptr;
    engine::GameObject* weapons = nullptr;
    /// The choice panel (hidden) and its slot buttons, one per slot index.
    engine::GameObject* choicePanel = nullptr;
    std::vector<engine::GameObject*> slotButtons;
};

/// Adds the weapon buttons to "UI/Canvas/Game/Controls/Character/OnFoot" and the choice panel
/// with `slotCount` slot buttons to "UI/Canvas/Game"; all fields stay null without the panel.
WeaponControls BuildWeaponControls(engine::World& world, int slotCount);

}  // namespace content
