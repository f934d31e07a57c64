/*
 * Shows a brief light flash and emits muzzle particles when a weapon fires, sharing one light by
 * moving it under the muzzle that fired. StartShootSFX arms a countdown that OnFrame runs down,
 * and StopShootSFX ends it by darkening the light. OnCreate records the light's settings
 * beforehand, so that EnsureFlashLight can rebuild the light after losing it.
 */
#include "weapons/WeaponManager.h"

#include "core/GameplayUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "weapons/GunSFX.h"
#include "weapons/TraceSFX.h"

namespace Game::Weapons {

void WeaponManager::OnCreate() {
    RegisterInstance(*this);
    // The settings are copied while the scene's light still exists; without one, the defaults of
    // LightSettings stay for a light made later.
    if (engine::Light* light = FlashLight.Get()) {
        flashSettings = {light->type, light->range, light->color};
        light->intensity = 0.f;
    }
}

engine::Light* WeaponManager::EnsureFlashLight() {
    if (engine::Light* light = FlashLight.Get()) return light;
    engine::GameObject& holder = engine::World::Current().CreateObject("FlashLight", &transform());
    engine::Light& light = holder.AddComponent<engine::Light>();
    light.type = flashSettings.type;
    light.range = flashSettings.range;
    light.color = flashSettings.color;
    // Dark until StartShootSFX raises the intensity.
    light.intensity = 0.f;
    FlashLight = &light;
    return &light;
}

void WeaponManager::StartShootSFX(engine::Transform* muzzle, ShotSFXType type) {
    if (!muzzle) {
        engine::Log::Error("WeaponManager: a shot effect without a muzzle is skipped");
        return;
    }
    engine::Light* light = EnsureFlashLight();
    light->transform().SetParent(muzzle, false);
    light->transform().SetLocalPosition(engine::Vec3::Zero);
    light->intensity = 1.f;
    isFlashing = true;
    // A further shot restarts the countdown. With 0.1 s and frames of 0.04 s it goes 0.06, 0.02,
    // -0.02, so the third frame darkens the light.
    flashTimeout = FlashDuration;
    if (GunSFX* particles = GetShotSFX(type)) particles->Emit(muzzle->position(), muzzle->forward());
}

void WeaponManager::OnFrame() {
    if (!DoFlash || !isFlashing) return;
    flashTimeout -= engine::Time::DeltaTime();
    if (flashTimeout < 0.f) StopShootSFX();
}

void WeaponManager::StopShootSFX() {
    if (!isFlashing) return;
    if (engine::Light* light = FlashLight.Get()) light->intensity = 0.f;
    isFlashing = false;
}

void WeaponManager::ResetShootSFX() {
    StopShootSFX();
    // Off the muzzle, the light no longer goes down with the weapon when that is destroyed.
    if (engine::Light* light = FlashLight.Get()) light->transform().SetParent(&transform(), false);
}

GunSFX* WeaponManager::GetShotSFX(ShotSFXType type) const {
    switch (type) {
        case ShotSFXType::Laser:
            return LaserShotSfx.Get();
        case ShotSFXType::AlternativeLaser:
            return AlternativeLaserShotSfx.Get();
        // Gun and None both end up here.
        default:
            return GunShotSfx.Get();
    }
}

// The shared tracer draws the shot, so the passed tracer object and the length are ignored.
void WeaponManager::StartTraceSfx(engine::Transform* muzzle, engine::GameObject*,
                                  const engine::Vector3& direction, float) {
    TraceSFX* tracer = TraceSFX::TryInstance();
    if (!muzzle || !tracer) return;
    tracer->Emit(muzzle->position(), direction);
}

void WeaponManager::CloseWeaponPanel() {
    if (engine::GameObject* panel = chooseWeaponPanel.Get()) panel->SetActive(false);
    GameplayUtils::ResumeGame();
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    if (Character::Player* player = players ? players->Player.Get() : nullptr) player->UpdateStats();
}

}  // namespace Game::Weapons
