#pragma once
#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "input/TouchControlTypes.h"

namespace Game::Character {

/// One tracked finger of the camera kit's touch host: follows the platform touch with its finger
/// id from frame to frame and reports it as Start, Stationary, Moving, End, then Invalid.
/// Positions are screen pixels, origin bottom-left.
class SimTouch {
  public:
    enum class MouseStatus { StartDown = 0, Down = 1, Up = 2, None = 3 };

    /// Held to make slots other than 0 act as a second finger with the mouse.
    static inline engine::KeyCode SimulationKey = engine::KeyCode::LeftAlt;

    SimTouch(int fingerID, engine::KeyCode simKey);

    int FingerId;
    engine::Vector2 Position{0.f};
    engine::Vector2 StartPosition{0.f};
    engine::Vector2 DeltaPosition{0.f};
    TouchStatus Status = TouchStatus::Invalid;
    int TapCount = 0;
    /// Seconds.
    float DeltaTime = 0.f;
    /// Seconds the finger has been held.
    float PressTime = 0.f;
    float TapTimeWindow = 0.3f;
    /// Pixels a finger must move from where it last counted as moving to count as moving again.
    float MoveThreshold = 0.5f;

    /// Follows the platform touch of this slot's finger for the current frame.
    void UpdateTouchInput();
    /// The same from the mouse's left button (slot 0; others while SimulationKey is held).
    void UpdateTouchSim();
    MouseStatus GetMouseStatus() const;
    void ScanInput() { UpdateTouchInput(); }

    /// The current platform touch of finger `id`; false when no finger has that id.
    static bool GetTouchByID(int id, engine::Touch& touch);

  private:
    void Follow(const engine::Touch& touch);
    void MoveOrRest();
    void Lose();

    engine::Vector2 lastPosition{0.f};
    float tapTimeout = 0.f;
    MouseStatus lastMouseStatus = MouseStatus::None;
};

}  // namespace Game::Character
