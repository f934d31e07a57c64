#include "weapons/BaseHitEffect.h"

#include <exception>

#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "weapons/EmitOnEnable.h"
#include "weapons/GunSFX.h"

namespace Game::Weapons {

namespace {
/// Slack on a splash's due time, as a timed wait of the frame loop has.
constexpr float kDueSlack = 1e-4f;
/// Spent entries kept at the front of the list before they are dropped in one go.
constexpr std::size_t kSpentKept = 32;
}  // namespace

void BaseHitEffect::OnCreate() {
    emmiters = GunSFX::CollectEmitters(gameObject());
}

void BaseHitEffect::Emit(const engine::Vector3& position) {
    transform().SetPosition(position);
    GunSFX::EmitAll(emmiters);
    ++emitCount;
}

int BaseHitEffect::SplashesOut() const {
    int out = 0;
    for (std::size_t i = placedHead; i < placed.size(); ++i) out += placed[i].copy ? 1 : 0;
    return out;
}

const engine::GameObject* BaseHitEffect::DrawTemplate(
    const std::vector<engine::Ref<engine::GameObject>>& templates, std::size_t& index) {
    int live = 0;
    for (const auto& splash : templates) live += splash ? 1 : 0;
    if (live == 0) return nullptr;
    // The k-th live template, drawn as uniformly as from a list of the live ones alone.
    int k = engine::Random::Range(0, live);
    for (index = 0; index < templates.size(); ++index)
        if (const engine::GameObject* object = templates[index].Get(); object && k-- == 0) return object;
    return nullptr;
}

bool BaseHitEffect::PlaceSplash(const std::vector<engine::Ref<engine::GameObject>>& templates,
                                const engine::Vector3& position, float seconds) {
    std::size_t index = 0;
    const engine::GameObject* chosen = DrawTemplate(templates, index);
    PoolManager* pool = PoolManager::TryInstance();
    if (!chosen || !pool) {
        WarnNoSplash(": a blood splash needs a live template and a pool; the emitters bleed instead");
        return false;
    }
    const float due = engine::Time::GameTime() + seconds;
    // A fight may leave every splash of a kind in the air at once; the oldest is long faded by
    // then and plays again here, rather than the pool refusing the hit.
    const PoolManager::PoolConfig* config = pool->GetConfig(*chosen);
    if (config && config->ItemsInUse() >= config->MaximumCount) {
        if (ReplayOldestOf(index, position, due)) return true;
        WarnNoSplash(": every blood splash of " + chosen->name() + " is in use; the emitters bleed instead");
        return false;
    }
    try {
        engine::GameObject& copy = pool->GetFromPool(*chosen, position, engine::Identity());
        placed.push_back({engine::Ref<engine::GameObject>(&copy), index, due});
    } catch (const std::exception& error) {
        WarnNoSplash(std::string(": no blood splash: ") + error.what() + "; the emitters bleed instead");
        return false;
    }
    return true;
}

bool BaseHitEffect::ReplayOldestOf(std::size_t templateIndex, const engine::Vector3& position, float due) {
    for (std::size_t i = placedHead; i < placed.size(); ++i) {
        engine::GameObject* copy = placed[i].templateIndex == templateIndex ? placed[i].copy.Get() : nullptr;
        if (!copy) continue;
        // Kept out of the pool: placed as a fresh take would be, its bursts started again as
        // leaving the pool starts them.
        placed[i].copy.Reset();
        copy->transform().SetPositionAndRotation(position, engine::Identity());
        ReplayBursts(copy->transform());
        placed.push_back({engine::Ref<engine::GameObject>(copy), templateIndex, due});
        return true;
    }
    return false;
}

void BaseHitEffect::ReplayBursts(engine::Transform& part) {
    for (const auto& component : part.gameObject().components()) {
        const auto* burst = dynamic_cast<const EmitOnEnable*>(component.get());
        engine::ParticleSystem* system = burst && burst->enabled() ? burst->emitter.Get() : nullptr;
        if (!system) continue;
        system->Stop();
        system->Play();
    }
    for (int i = 0; i < part.childCount(); ++i)
        if (engine::Transform* child = part.GetChild(i)) ReplayBursts(*child);
}

void BaseHitEffect::ReturnSplash(PlacedSplash& splash) {
    engine::GameObject* copy = splash.copy.Get();
    splash.copy.Reset();
    PoolManager* pool = PoolManager::TryInstance();
    // Only a splash still out on this effect's take goes back; one the pool already has is left.
    if (copy && pool && pool->PrefabOf(copy)) pool->ReturnToPool(copy);
}

void BaseHitEffect::OnFrame() {
    const float now = engine::Time::GameTime();
    while (placedHead < placed.size()) {
        PlacedSplash& oldest = placed[placedHead];
        if (oldest.copy && now + kDueSlack < oldest.due) break;
        ReturnSplash(oldest);
        ++placedHead;
    }
    DropReturned();
}

void BaseHitEffect::DropReturned() {
    if (placedHead == placed.size()) {
        placed.clear();
        placedHead = 0;
    } else if (placedHead > kSpentKept && 2 * placedHead > placed.size()) {
        placed.erase(placed.begin(), placed.begin() + std::ptrdiff_t(placedHead));
        placedHead = 0;
    }
}

void BaseHitEffect::ReturnAllSplashes() {
    for (std::size_t i = placedHead; i < placed.size(); ++i) ReturnSplash(placed[i]);
    placed.clear();
    placedHead = 0;
}

void BaseHitEffect::OnDisable() {
    ReturnAllSplashes();
}

void BaseHitEffect::OnDestroy() {
    ReturnAllSplashes();
}

void BaseHitEffect::WarnNoSplash(const std::string& why) {
    if (!warnedNoSplash) engine::Log::Warning(gameObject().name() + why);
    warnedNoSplash = true;
}

}  // namespace Game::Weapons
