#pragma once
#include "input/GameInput.h"

namespace Game::Character {

/// A preset that polls nothing: an outside source pushes values, which go straight into
/// InputManager::Instance()'s slots (Enabled or not) and stay valid until ResetInputArray().
class CustomInput : public GameInput {
  public:
    InputPreset PresetType() const override { return InputPreset::Custom; }
    /// The set-up step: no filters, and the array is not reset every frame.
    void OnCreate() override { ResetInputArray = false; }
    void UpdateInput(InputArray&) override {}

    void OnPan(engine::Vector2 position) { Push(InputType::Pan, position); }
    void OnZoom(float zoom) { Push(InputType::Zoom, zoom); }
    void OnRotate(engine::Vector2 rotate) { Push(InputType::Rotate, rotate); }
    void OnMove(engine::Vector2 move) { Push(InputType::Move, move); }
    void OnAim(bool on) { Push(InputType::Aim, on); }
    void OnFire(bool on) { Push(InputType::Fire, on); }
    void OnCrouch(bool on) { Push(InputType::Crouch, on); }
    void OnWalk(bool on) { Push(InputType::Walk, on); }
    void OnSprint(bool on) { Push(InputType::Sprint, on); }
    void OnJump(bool on) { Push(InputType::Jump, on); }
    void OnDie(bool on) { Push(InputType::Die, on); }
    /// Ignores its argument: casts the waypoint ray through the pointer position and, on a hit,
    /// writes the point to WaypointPos.
    void OnWaypoint(engine::Vector3 ignored);

  private:
    static void Push(InputType type, Input::ValueType value);
};

}  // namespace Game::Character
