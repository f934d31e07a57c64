/*
 * Runs a timed camera effect from registration to removal. Play restarts the clock and clips the
 * fades to Length, PostUpdate advances the time and picks the fade state, and EnvelopeWeight turns
 * that state into a strength. OnPlay, OnStop and OnUpdate are called along the way.
 */
#include "camera/effects/CameraEffect.h"

#include <algorithm>

#include "camera/CameraManager.h"
#include "camera/effects/EffectManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"

namespace Game::Character {

void CameraEffect::Init() {
    playing = false;
    CameraManager* manager = CameraManager::TryInstance();
    ViewCamera = manager ? manager->ViewCamera : engine::Ref<engine::Camera>();
}

void CameraEffect::Play() {
    timeout = 0.f;
    playing = true;
    // Written as max(0, min(x, Length)) so that a negative Length gives 0 instead of an
    // inverted range.
    FadeIn = std::max(0.f, std::min(FadeIn, Length));
    FadeOut = std::max(0.f, std::min(FadeOut, Length));
    OnPlay();
}

void CameraEffect::Stop() {
    playing = false;
    OnStop();
}

void CameraEffect::Delete() {
    if (EffectManager* manager = EffectManager::TryInstance()) manager->Delete(this);
}

void CameraEffect::PostUpdate() {
    timeout += engine::Time::DeltaTime();
    // A Length of zero or less counts as finished, which also avoids a division by zero.
    timeoutNormalized = Length > 0.f ? std::clamp(timeout / Length, 0.f, 1.f) : 1.f;
    fadeState = FadeState::Full;
    if (FadeIn > 0.f) {
        if (timeout < FadeIn) {
            fadeInNormalized = timeout / FadeIn;
            fadeState = FadeState::FadeIn;
        } else {
            fadeInNormalized = 1.f;
        }
    }
    if (FadeOut > 0.f) {
        // Tested after the fade-in, so the fade-out wins where both overlap. With Length 10,
        // FadeOut 2 and timeout 9 the result is (9 - 8) / 2 = 0.5.
        if (timeout > Length - FadeOut) {
            fadeOutNormalized = (timeout - (Length - FadeOut)) / FadeOut;
            fadeState = FadeState::FadeOut;
        } else {
            fadeOutNormalized = 0.f;
        }
    }
    if (timeout > Length) {
        if (Loop) {
            Play();
        } else {
            Stop();
        }
    }
    // Runs after the end handling, so on the closing frame it follows OnStop, or OnPlay when
    // looping.
    OnUpdate();
}

float CameraEffect::EnvelopeWeight() const {
    switch (fadeState) {
        case FadeState::FadeIn: {
            const float f = fadeInNormalized;
            // Rises from 0 to 1; f = 0.5 gives 0.5 - 0.125 = 0.375.
            return 2.f * f * f - f * f * f;
        }
        case FadeState::FadeOut: {
            const float g = fadeOutNormalized;
            // The fade-in curve run backwards, with f = 1 - g.
            return 1.f - g - g * g + g * g * g;
        }
        case FadeState::Full:
            break;
    }
    return 1.f;
}

void CameraEffect::OnStart() {
    // A camera that is already set skips registration as well as Init.
    if (ViewCamera) return;
    EffectManager* manager = EffectManager::TryInstance();
    if (manager && !manager->IsRegistered(*this)) manager->Register(this);
    Init();
}

void CameraEffect::OnDestroy() {
    Delete();
}

engine::Transform* CameraEffect::CameraTransform() const {
    engine::Camera* camera = ViewCamera.Get();
    return camera ? &camera->transform() : nullptr;
}

void CameraEffect::ApplyWorldRotationOffset(engine::Vector3& diff, const engine::Vector3& offset) const {
    engine::Transform* camera = CameraTransform();
    if (!camera) return;
    // Takes off the offset applied last time before adding the new one, so offsets don't pile up:
    // an angle of 30 with diff 5 and offset 8 becomes 33.
    camera->SetEulerAngles(camera->eulerAngles() - diff + offset);
    diff = offset;
}

}  // namespace Game::Character
