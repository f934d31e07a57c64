#pragma once
#include <optional>

#include "camera/effects/CameraEffect.h"

namespace Game::Character {

/// The recoil of a shot: the view kicks upward by KickAngle over KickTime and eases back to
/// where it was by the end of Length. Has no envelope.
class FireKick : public CameraEffect {
  public:
    /// Seconds to reach the full kick; clamped into [0, Length] by Play; default 0 (full kick at
    /// once).
    float KickTime = 0.f;
    /// The kick, degrees upward; set by the caller before each play; default 0.
    float KickAngle = 0.f;
    /// The pitch offset applied in the previous frame, degrees.
    float diff = 0.f;

    /// The kick angle at `time` seconds after Play; none when no return phase is left (KickTime
    /// equal to Length).
    std::optional<float> KickAt(float time) const;

  protected:
    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace Game::Character
