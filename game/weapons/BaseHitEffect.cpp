#include "weapons/BaseHitEffect.h"

#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "weapons/GunSFX.h"

namespace Game::Weapons {

void BaseHitEffect::OnCreate() {
    emmiters = GunSFX::CollectEmitters(gameObject());
}

void BaseHitEffect::Emit(const engine::Vector3& position) {
    transform().SetPosition(position);
    GunSFX::EmitAll(emmiters);
    ++emitCount;
}

bool BaseHitEffect::PlaceSplash(const std::vector<engine::Ref<engine::GameObject>>& templates,
                                const engine::Vector3& position, float seconds) {
    std::vector<const engine::GameObject*> live;
    for (const auto& splash : templates)
        if (const engine::GameObject* object = splash.Get()) live.push_back(object);
    PoolManager* pool = PoolManager::TryInstance();
    if (live.empty() || !pool) {
        if (!warnedNoSplash)
            engine::Log::Warning(
                gameObject().name() +
                ": a blood splash needs a live template and a pool; the emitters bleed instead");
        warnedNoSplash = true;
        return false;
    }
    const engine::GameObject& chosen = *live[std::size_t(engine::Random::Range(0, int(live.size())))];
    engine::GameObject& copy = pool->GetFromPool(chosen, position, engine::Identity());
    pool->ReturnToPoolWithDelay(&copy, seconds);
    return true;
}

}  // namespace Game::Weapons
