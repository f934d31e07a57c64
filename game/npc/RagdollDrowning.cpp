#include "npc/RagdollDrowning.h"

#include <algorithm>

#include "core/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Enemy {

void RagdollDrowning::Init(engine::Transform* hipsTransform, float height) {
    waterHight = height;
    engine::Rigidbody* body =
        hipsTransform ? hipsTransform->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
    hips = body ? engine::Ref<engine::Rigidbody>(*body) : engine::Ref<engine::Rigidbody>();
    isInit = body != nullptr;
}

void RagdollDrowning::OnPhysicsStep() {
    engine::Rigidbody* body = hips.Get();
    if (!isInit || !body) return;
    // Out of the player's sight a sinking body is not worth simulating: it is handed back.
    if (const auto* players = GlobalComponent::PlayerManager::TryInstance();
        players && players->Player && !players->OnPlayerSignline(transform())) {
        isInit = false;
        if (auto* pool = PoolManager::TryInstance()) pool->ReturnToPool(&gameObject());
        return;
    }
    float dt = engine::Time::DeltaTime();
    engine::Vector3 position = body->position();
    body->AddForce(engine::Vec3::Up * (FloatingForсe * (waterHight - position.y)));
    engine::Vector3 v = body->velocity();
    auto clamp = [](float value) { return std::clamp(value, -ClampVelocity, ClampVelocity); };
    // The rise is held too: the float force alone throws light bodies out of the water.
    body->SetVelocity({clamp(v.x), clamp(v.y), clamp(v.z)});
    engine::Vector3 spin = body->angularVelocity();
    body->SetAngularVelocity({spin.x, 0.f, spin.z});
    position.y += (waterHight - position.y) * std::min(dt, 1.f);
    body->SetPosition(position);
}

}  // namespace Game::Enemy
