/*
 * Samples one shared noise field, so calls with equal speed at the same game time return the same
 * vector.
 */
#include "camera/effects/SmoothRandom.h"

#include "camera/effects/FractalNoise.h"
#include "engine/scene/Time.h"

namespace Game::Character {

std::unique_ptr<FractalNoise> SmoothRandom::s_Noise;

FractalNoise& SmoothRandom::Noise() {
    if (!s_Noise) s_Noise = std::make_unique<FractalNoise>(1.27f, 2.04f, 8.36f);
    return *s_Noise;
}

engine::Vector3 SmoothRandom::GetVector3(float speed) {
    // At speed 10 the sample point moves 0.1 along x per second.
    const float t = engine::Time::GameTime() * 0.01f * speed;
    FractalNoise& noise = Noise();
    return {noise.HybridMultifractal(t, 15.73f, 0.f), noise.HybridMultifractal(t, 63.94f, 0.f),
            noise.HybridMultifractal(t, 0.2f, 0.f)};
}

}  // namespace Game::Character
