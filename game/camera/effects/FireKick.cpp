#include "camera/effects/FireKick.h"

#include <algorithm>

#include "camera/utils/Interpolation.h"
#include "engine/scene/Transform.h"

namespace Game::Character {

void FireKick::OnPlay() {
    diff = 0.f;
    KickTime = std::max(0.f, std::min(KickTime, Length));
}

std::optional<float> FireKick::KickAt(float time) const {
    if (time < KickTime) return Utils::Interpolation::LerpS2(0.f, KickAngle, time / KickTime);
    const float back = Length - KickTime;
    if (back <= 0.f) return std::nullopt;
    // Clamped so that the last frame, which runs past Length, lands exactly on no kick instead
    // of leaving the curve's overshoot on the camera.
    const float t = std::clamp((time - KickTime) / back, 0.f, 1.f);
    return Utils::Interpolation::LerpS(KickAngle, 0.f, t);
}

void FireKick::OnUpdate() {
    const std::optional<float> a = KickAt(timeout);
    engine::Transform* camera = CameraTransform();
    if (!a || !camera) return;
    engine::Vector3 euler = camera->eulerAngles();
    euler.x = euler.x - diff - *a;
    camera->SetEulerAngles(euler);
    diff = -*a;
}

}  // namespace Game::Character
