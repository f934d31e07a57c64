#pragma once

namespace engine {

/// Holds a window's frames to the display's refresh rate when the swap does not wait for it
/// (vsync refused, or a virtual display whose swap returns at once), so menus do not spin at
/// hundreds of frames a second. With a working vsync the swap has already waited a whole refresh
/// and the pacer adds nothing.
class FramePacer {
  public:
    /// The rate assumed when the display does not tell its own.
    static constexpr int kFallbackRate = 60;

    /// `refreshRate` in Hz as the display reports it; 0 (unknown) or a rate no display runs at
    /// falls back to kFallbackRate.
    explicit FramePacer(int refreshRate);

    /// The refresh rate the frames are held to.
    int rate() const { return rate_; }
    /// One refresh, seconds.
    double frameSeconds() const { return 1.0 / double(rate_); }
    /// Seconds still to wait when `elapsed` seconds have passed since the last frame began.
    double WaitBefore(double elapsed) const;

  private:
    int rate_;
};

}  // namespace engine
