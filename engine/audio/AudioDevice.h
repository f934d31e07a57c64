#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// How the process's sound reaches the speakers.
enum class AudioOutput {
    /// Nothing opened yet.
    None,
    /// The system's default playback device: what is mixed is heard.
    Playback,
    /// A loopback device: mixed only when asked, into memory (no device, headless runs, tests).
    Loopback,
    /// No OpenAL at all: sources keep their state and make no sound.
    Silent,
};

/// The one OpenAL device and context of the process, opened on first use and kept until exit
/// (clips that outlive every world still free their buffers on it).
///
/// Open(true) tries the default playback device first; without one (or with Open(false), as a
/// headless run asks) it opens the loopback device, mixed by Render() at kRate stereo. When even
/// that fails the output is Silent and every call here is harmless.
class AudioDevice {
  public:
    /// Mixing rate of the loopback device, samples per second.
    static constexpr int kRate = 22050;

    /// Opens the output once; later calls return the output already open. Without
    /// `allowLoopback` a missing playback device leaves the output Silent.
    static AudioOutput Open(bool allowPlayback, bool allowLoopback = true);
    static AudioOutput output();
    /// True while OpenAL calls reach a context (Playback or Loopback).
    static bool Live();
    /// Changes whenever a context is made, so buffers know whose they are.
    static std::uint64_t generation();

    /// Mixes `frames` stereo frames of everything playing into `out`, interleaved (left, right),
    /// -1..1; `out` keeps its storage from frame to frame. On anything but Loopback: silence, and
    /// the playing sources are not moved on.
    static void Render(int frames, std::vector<float>& out);
    /// Root mean square of interleaved samples: 0 for silence, ~0.707 x amplitude for a sine.
    static float Level(const std::vector<float>& samples);
};

}  // namespace engine
