/*
 * Keeps the list of a scene's camera effects and drives it. Creating by value goes through the
 * class-based Create, which puts the component on this object, lists it and initialises it once.
 * From then on PostUpdate steps the entries that are playing, while StopAll and Delete work on the
 * same list. Effects hold their own playing flag, so being listed does not mean running.
 */
#include "camera/effects/EffectManager.h"

#include <algorithm>

#include "camera/effects/Earthquake.h"
#include "camera/effects/ExplosionCFX.h"
#include "camera/effects/FireKick.h"
#include "camera/effects/No.h"
#include "camera/effects/SprintShake.h"
#include "camera/effects/Stomp.h"
#include "camera/effects/Yes.h"

namespace Game::Character {

void EffectManager::OnCreate() {
    RegisterInstance(*this);
}

void EffectManager::OnDestroy() {
    UnregisterInstance(*this);
}

CameraEffect* EffectManager::Create(CameraEffects::Type effectType) {
    using CameraEffects::Type;
    switch (effectType) {
        case Type::Explosion:
            return &Create<ExplosionCFX>();
        case Type::Stomp:
            return &Create<Stomp>();
        case Type::Earthquake:
            return &Create<Earthquake>();
        case Type::Yes:
            return &Create<Yes>();
        case Type::No:
            return &Create<No>();
        case Type::FireKick:
            return &Create<FireKick>();
        case Type::SprintShake:
            return &Create<SprintShake>();
    }
    return nullptr;
}

void EffectManager::Register(CameraEffect* cameraEffect) {
    if (cameraEffect) effects.emplace_back(cameraEffect);
}

// Drops the first matching entry only; nothing here removes the component from its object. An
// effect that is not listed is ignored.
void EffectManager::Delete(CameraEffect* cameraEffect) {
    auto it =
        std::find_if(effects.begin(), effects.end(),
                     [cameraEffect](const engine::Ref<CameraEffect>& e) { return e.Get() == cameraEffect; });
    if (it != effects.end()) effects.erase(it);
}

bool EffectManager::IsRegistered(const CameraEffect& cameraEffect) const {
    return std::any_of(effects.begin(), effects.end(), [&cameraEffect](const engine::Ref<CameraEffect>& e) {
        return e.Get() == &cameraEffect;
    });
}

void EffectManager::StopAll() {
    // Entries stay listed, so a stopped effect can be played again. OnStop runs for idle effects
    // too, since playing is not tested first.
    for (const engine::Ref<CameraEffect>& ref : effects) {
        if (CameraEffect* effect = ref.Get()) {
            effect->playing = false;
            effect->OnStop();
        }
    }
}

void EffectManager::PostUpdate() {
    // By index: an effect may leave the list while it runs.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        CameraEffect* effect = effects[i].Get();
        if (effect && effect->Playing()) effect->PostUpdate();
    }
}

}  // namespace Game::Character
