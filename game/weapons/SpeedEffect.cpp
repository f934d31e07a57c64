/*
 * Turns the speed of the player's body into the depth and shake of the speed lines. Each frame
 * finds the body if needed, measures its speed, and either rests the object at minZPos or moves it
 * by EffectShare and jitters the roll and the lines.
 */
#include "weapons/SpeedEffect.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Weapons {

void SpeedEffect::FindPlayerBody() {
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    Character::Player* player = players ? players->Player.Get() : nullptr;
    playerRbody = player ? player->rigidbody.Get() : nullptr;
    if (!playerRbody.Get() && player) playerRbody = player->GetComponent<engine::Rigidbody>();
}

void SpeedEffect::OnStart() {
    if (!playerRbody.Get()) FindPlayerBody();
}

float SpeedEffect::EffectShare(float speed) const {
    const float range = velocityForMaxEffect - velocityForEnableEffect;
    // An empty or reversed range would divide by zero or give clamp its bounds in the wrong order,
    // so the effect becomes a plain on/off step.
    if (range <= 0.f) return speed >= velocityForMaxEffect ? 1.f : 0.f;
    // With the limits 5 and 20, a speed of 12.5 gives 7.5 / 15 = 0.5, which puts the local z
    // halfway, at -6 between -8 and -4.
    return (std::clamp(speed, velocityForEnableEffect, velocityForMaxEffect) - velocityForEnableEffect) /
           range;
}

void SpeedEffect::SetLocalZ(float z) {
    engine::Vector3 p = transform().localPosition();
    p.z = z;
    transform().SetLocalPosition(p);
}

void SpeedEffect::RandomizeLinesZPositions() {
    for (const auto& ref : lines) {
        engine::Transform* line = ref.Get();
        if (!line) continue;
        engine::Vector3 p = line->localPosition();
        p.z = lineLocalZPos + engine::Random::Range(-deltaZ, deltaZ);
        line->SetLocalPosition(p);
    }
}

void SpeedEffect::OnFrame() {
    if (!playerRbody.Get()) FindPlayerBody();
    const engine::Rigidbody* body = playerRbody.Get();
    // A missing or inactive body counts as standing still.
    const float speed = body && body->isActiveAndEnabled() ? glm::length(body->velocity()) : 0.f;
    if (speed <= velocityForEnableEffect) {
        SetLocalZ(minZPos);
        return;
    }
    SetLocalZ(minZPos + (maxZPos - minZPos) * EffectShare(speed));
    transform().SetLocalEulerAngles({0.f, 0.f, engine::Random::Range(-deltaRot, deltaRot)});
    RandomizeLinesZPositions();
}

}  // namespace Game::Weapons
