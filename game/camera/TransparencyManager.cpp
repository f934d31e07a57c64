/*
 * Fades reported objects and restores them by writing the alpha of their shared material.
 * UpdateObject starts tracking an object or renews its report, and OnFrame ages each report and
 * moves the alpha one smoothing step. An object whose reports stop turns around, fades back to its
 * remembered alpha and is then dropped from the list.
 */
#include "camera/TransparencyManager.h"

#include <cmath>

#include "camera/CameraInstance.h"
#include "camera/utils/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Character {

namespace {
engine::Material* SharedMaterialOf(const engine::GameObject& obj) {
    const engine::MeshRenderer* renderer = obj.GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->sharedMaterial().get() : nullptr;
}
}  // namespace

TransparencyManager& TransparencyManager::MakeInstance() {
    return CameraInstance::CreateInstance<TransparencyManager>("TransparencyManager");
}

void TransparencyManager::OnCreate() {
    RegisterInstance(*this);
    objects.clear();
}

void TransparencyManager::OnDestroy() {
    UnregisterInstance(*this);
}

void TransparencyManager::UpdateObject(engine::GameObject& obj) {
    const std::size_t i = IndexOf(obj);
    if (i < objects.size()) {
        // The remembered alpha is left alone here: by now the material may be half faded, and
        // taking that value would make the fade permanent.
        objects[i].trans.fadeIn = true;
        objects[i].trans.fadeoutTimer = 0.f;
        return;
    }
    objects.push_back({engine::Ref<engine::GameObject>(obj), TransObject{GetAlpha(obj), true, 0.f}});
}

float TransparencyManager::GetAlpha(const engine::GameObject& obj) {
    const engine::Material* material = SharedMaterialOf(obj);
    return material ? material->color.a : 1.f;
}

void TransparencyManager::SetAlpha(engine::GameObject& obj, float alpha) {
    if (engine::Material* material = SharedMaterialOf(obj)) material->color.a = alpha;
}

bool TransparencyManager::IsTracked(const engine::GameObject& obj) const {
    return Find(obj) != nullptr;
}

const TransparencyManager::TransObject* TransparencyManager::Find(const engine::GameObject& obj) const {
    const std::size_t i = IndexOf(obj);
    return i < objects.size() ? &objects[i].trans : nullptr;
}

std::size_t TransparencyManager::IndexOf(const engine::GameObject& obj) const {
    std::size_t i = 0;
    while (i < objects.size() && objects[i].obj.Get() != &obj) ++i;
    return i;
}

void TransparencyManager::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    for (std::size_t i = 0; i < objects.size();) {
        engine::GameObject* obj = objects[i].obj.Get();
        if (!obj) {
            // A destroyed object has nothing left to restore.
            objects.erase(objects.begin() + std::ptrdiff_t(i));
            // The next entry has moved into this slot, so the index stays where it is.
            continue;
        }
        if (Step(*obj, objects[i].trans, dt)) {
            // One object is forgotten per frame; the rest wait for the next frame.
            objects.erase(objects.begin() + std::ptrdiff_t(i));
            return;
        }
        ++i;
    }
}

bool TransparencyManager::Step(engine::GameObject& obj, TransObject& trans, float dt) {
    trans.fadeoutTimer += dt;
    // The short grace period keeps an object from flickering when a report is missed. With steps
    // of 0.03 s the timer reads 0.03, 0.06, 0.09 and 0.12, so the fade turns around on the fourth
    // step after the last report.
    if (trans.fadeoutTimer > fadeoutTimerMax) trans.fadeIn = false;
    const float alpha = GetAlpha(obj);
    if (trans.fadeIn) {
        SetAlpha(obj, Utils::Math::SmoothDamp(alpha, TransparencyMax, fadeVelocity, TransparencyFadeIn,
                                              Utils::Math::Unlimited, dt));
        // A reported object is never finished, even at TransparencyMax, because its original alpha
        // still has to be restored.
        return false;
    }
    const float back = Utils::Math::SmoothDamp(alpha, trans.originalAlpha, fadeVelocity, TransparencyFadeOut,
                                               Utils::Math::Unlimited, dt);
    if (std::fabs(back - trans.originalAlpha) < restoreTolerance) {
        // Writes the exact remembered value, so that repeated fades leave no small error behind in
        // the material.
        SetAlpha(obj, trans.originalAlpha);
        return true;
    }
    SetAlpha(obj, back);
    return false;
}

void TransparencyManager::OnApplicationQuit() {
    // No frames are left for a gradual fade, so the alpha is put back in one step; entries whose
    // object is gone are skipped.
    for (const Entry& entry : objects)
        if (engine::GameObject* obj = entry.obj.Get()) SetAlpha(*obj, entry.trans.originalAlpha);
}

}  // namespace Game::Character
