#pragma once

/// The game's frame order, one slot a line, lowest first. In every step hook (physics step,
/// frame, late frame, GUI) components run by their class's slot: a class takes one with
/// `static constexpr int ExecutionOrder = Game::Core::ExecutionOrder::Slot;` (a derived class
/// inherits it), and a class that names none runs in `Default`. Within one slot components run
/// in the order they became live, which no game code may rely on: a class whose hooks must see
/// another's work of the same step gets a slot of its own here. The gaps are room for the
/// subsystems still to come.
namespace Game::Core::ExecutionOrder {

/// The on-screen move stick and look pad (JoyPad, TouchPad) turn this frame's touches into axes.
inline constexpr int TouchAxes = -100;
/// The on-screen controls (MobileControls): the host's input poll of the camera reads them.
inline constexpr int MobileControls = -90;
/// The hero's surface sensor finds this step's ground before the locomotion driver tests it.
inline constexpr int PlayerSurfaceSensor = -80;
/// The locomotion driver (AnimationController) sets this step's flags for the player to read.
inline constexpr int Locomotion = -70;
/// The player reads the driver's flags and chooses the camera set the camera follows.
inline constexpr int Player = -60;
// -59 .. -51: free, room for the vehicles.
/// The camera manager reads the pads' axes and the player's camera set, and places the camera.
inline constexpr int CameraManager = -50;
// -49 .. -1: free, room for the traffic.
/// Every class that names no slot (the engine's own default).
inline constexpr int Default = 0;
/// The underwater look (UnderwaterEffect) reads the camera the camera manager placed.
inline constexpr int UnderwaterEffect = 10;
// 11 and up: free, room for the HUD.

}  // namespace Game::Core::ExecutionOrder
