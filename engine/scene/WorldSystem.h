#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

/// The places in a frame where engine systems run, in frame order (see World for the whole
/// frame, the components' hooks included).
enum class FramePhase : std::uint8_t {
    /// Start of the frame: devices are read.
    Input,
    /// After Input, before any physics step: the interface turns pointers into events.
    InterfaceEvents,
    /// Inside each physics step, after the components' OnPhysicsStep, before the simulation.
    PhysicsAnimation,
    /// Inside each physics step: the simulation and its trigger and contact callbacks.
    PhysicsSimulation,
    /// After OnFrame and the routines and calls by name it woke, before Animation.
    Navigation,
    /// Before OnLateFrame.
    Animation,
    /// After OnLateFrame, so the listener follows the placed camera.
    Audio,
    /// After Audio, before OnGui: the world is drawn.
    Render,
    /// After OnGui, before the routines waiting for the end of the frame: the frame is shown.
    Present,
};

inline constexpr std::size_t kFramePhaseCount = std::size_t(FramePhase::Present) + 1;

/// Where a system joins the frame: a phase and, within it, an order key (lower first; equal
/// keys run in the order the systems were added).
struct SystemSlot {
    SystemSlot(FramePhase phase, int order = 0) : phase(phase), order(order) {}
    FramePhase phase;
    int order;
};

/// An engine area that joins the frame (input, the interface's events, physics, drawing): it
/// runs in the phases it was added with.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void RunPhase(FramePhase /*phase*/) {}
};

}  // namespace engine
