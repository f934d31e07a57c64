#pragma once
#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "weapons/WeaponTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Weapons {

class GunSFX;

/// The scene's shared shot effects: one flash light and three muzzle-particle sets, and the
/// weapon-choice panel.
class WeaponManager : public engine::Component, public Game::Core::SceneSingleton<WeaponManager> {
  public:
    static constexpr const char* ClassName = "WeaponManager";
    static inline float TracerDestroyTime = 0.f;

    engine::Ref<engine::Light> FlashLight;
    engine::Ref<GunSFX> GunShotSfx, LaserShotSfx, AlternativeLaserShotSfx;
    bool DoFlash = true;
    float FlashDuration = 0.1f;
    /// The weapon-choice panel.
    engine::Ref<engine::GameObject> chooseWeaponPanel;
    float flashTimeout = 0.f;
    bool isFlashing = false;

    /// The flash at the muzzle and the particle set of that type there.
    void StartShootSFX(engine::Transform* muzzle, ShotSFXType type);
    void StopShootSFX();
    /// StopShootSFX, and the flash light back under the manager.
    void ResetShootSFX();
    GunSFX* GetShotSFX(ShotSFXType type) const;
    /// The shared tracer at the muzzle along the direction.
    void StartTraceSfx(engine::Transform* muzzle, engine::GameObject* tracer,
                       const engine::Vector3& direction, float length);
    /// Hides the choice panel, resumes the game and re-applies the player's stats.
    void CloseWeaponPanel();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override { UnregisterInstance(*this); }

  private:
    /// The flash light, made again under the manager when the muzzle it hung on was destroyed
    /// with its weapon (the light goes with its parent), so the next shot still flashes.
    engine::Light* EnsureFlashLight();

    /// The scene's flash light settings, for a light made again.
    struct LightSettings {
        engine::LightType type = engine::LightType::Point;
        float range = 10.f;
        engine::Color color;
    } flashSettings;
};

}  // namespace Game::Weapons
