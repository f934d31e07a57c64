#pragma once
#include <cstdint>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "player/CastResult.h"
#include "weapons/WeaponNameList.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Toggle;
class Transform;
}  // namespace engine
namespace Game::Character {
class HitEntity;
class Player;
}  // namespace Game::Character
namespace Game::Weapons {
class RangedWeapon;
}

namespace Game::GlobalComponent {

/// The scene's aiming service: it casts every shot ray of the game into one shared CastResult,
/// keeps the auto-aim target under the crosshair (searched every aimingUpdateRate seconds, not
/// every frame), moves and colours the crosshair image, smooths the screen point the rope is
/// shot at, and stores the player's "AutoAim" setting.
///
/// Without a crosshair image or rest point auto-aim stays off, the search never runs and the
/// crosshair and rope point are left alone; the shot rays work all the same.
class TargetManager
    : public engine::Component,
      public Game::Core::SceneSingleton<TargetManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "TargetManager";
    /// Metres a shot goes on behind a vehicle's body looking for the driver's hit box.
    static constexpr float VehiclePierceRange = 4.f;
    /// Profile key of the auto-aim setting.
    static constexpr const char* AutoAimKey = "AutoAim";
    /// The layer "Character", looked up when the service is created; -1 when it has no name.
    static int chatacterLayerNumber;

    /// Layers the auto-aim search sees; every layer but layer 2 by default.
    std::int32_t AimingLayerMask = ~std::int32_t(1 << 2);
    /// Layers shot rays hit; every layer but layer 2 by default.
    std::int32_t ShootingLayerMask = ~std::int32_t(1 << 2);
    /// Kept for the weapon code: weapons that shoot without aiming.
    std::vector<WeaponNameList> weaponsWithoutAim;
    /// The crosshair is hidden; the hero's driver sets it while a melee or smash is requested.
    bool HideCrosshair = false;
    /// The crosshair image; none leaves auto-aim off.
    engine::Ref<engine::Image> CrosshairImage;
    /// The crosshair's normal colour; white.
    engine::Color CrosshairColor{1.f, 1.f, 1.f, 1.f};
    /// The crosshair's colour on an auto-aim target; red.
    engine::Color TargetCrosshairColor{1.f, 0.f, 0.f, 1.f};
    /// The crosshair's rest point on screen (also the weapons' friendly-fire ray); none leaves
    /// auto-aim off.
    engine::Ref<engine::Transform> CrosshairStart;
    /// Rate (per second) at which the crosshair and the rope point glide to their goal; 1.
    float autoAimPositioningSpeed = 1.f;
    /// Seconds between two auto-aim searches; 0.5.
    float aimingUpdateRate = 0.5f;
    /// The screen point (pixels, origin lower-left) the crosshair glides toward.
    engine::Vector3 crosshairImagePosition{0.f};
    /// Auto-aim assistance is on; loaded from the profile at start (default on).
    bool UseAutoAim = true;
    /// The settings switch; none when the interface has none.
    engine::Ref<engine::Toggle> AutoAimToggle;
    /// The crosshair follows the auto-aim target; set by the player's step while not firing.
    bool MoveCrosshair = false;
    /// The crosshair reddens on the auto-aim target; set by the player's step.
    bool ColorCrosshair = false;
    /// The living entity found under the crosshair by the last search; none when there is none.
    engine::Ref<engine::Transform> AutoAimTarget;
    /// The game camera; the camera manager's view camera when not set.
    engine::Ref<engine::Camera> Camera;
    /// Offset of a humanoid's gun from its position; one metre up.
    engine::Vector3 HumanoidWeaponHoldPosition{0.f, 1.f, 0.f};
    /// Smoothed screen point (pixels, origin lower-left) of the crosshair: the point the rope is
    /// shot at. While it is zero no crosshair has been placed and the rope aims at the centre of
    /// the screen.
    engine::Vector3 RopeAimPosition{0.f};
    /// The aim point on the target relative to its pivot, in the target's axes.
    engine::Vector3 autoAimOffset{0.f};

    // ---- Shot rays; each returns the shared result, overwritten by the next cast ----

    /// The camera shot of a player's weapon, as long as the camera's far plane.
    CastResult& ShootFromCamera(Character::HitEntity* owner, engine::Vector3 scatterVector,
                                Weapons::RangedWeapon* customWeapon = nullptr);
    /// A shot from the weapon's muzzle (without a weapon, from the owner's hold position) at the
    /// point under the crosshair, turned by `scatterVector`; `shotDirVector` receives the final
    /// unit direction. A length of 0 or less means the camera's far plane; a missing weapon
    /// means the player's current ranged weapon.
    CastResult& ShootFromCamera(Character::HitEntity* owner, engine::Vector3 scatterVector,
                                engine::Vector3& shotDirVector, float maxShotDistance,
                                Weapons::RangedWeapon* customWeapon, bool humanoidShoot);
    /// A ray from the owner's position + HumanoidWeaponHoldPosition along `direction`.
    CastResult& ShootAt(Character::HitEntity* owner, engine::Vector3 direction, float maxShootDistance);
    /// A ray from `fromPos` along `direction`.
    CastResult& ShootFromAt(Character::HitEntity* owner, engine::Vector3 fromPos, engine::Vector3 direction,
                            float maxShootDistance);
    /// Casts `ray` on ShootingLayerMask (triggers ignored) up to `maxDistance` (0 or less: the
    /// camera's far plane). The owner's own collider is never its target, a friendly or dead
    /// entity is no enemy, and a shot into a vehicle's body finds the driver's hit box up to
    /// VehiclePierceRange behind it. A ray without a usable direction or origin is logged and
    /// hits nothing: None, zero length, at its origin.
    CastResult& CastWithRay(Character::HitEntity* owner, engine::Ray ray, float maxDistance);
    /// The result of the last cast.
    const CastResult& LastCast() const { return castResult; }

    // ---- Crosshair and setting ----

    /// Zero without a target; else the target's right x offset.x + up x offset.y + forward x
    /// offset.z.
    engine::Vector3 TargetLocalOffset() const;
    /// The crosshair image's current screen position; the screen centre without an image.
    engine::Vector3 CurrCrosshairPosition() const;
    /// Flips auto-aim, shows it on the toggle, puts the crosshair back to its rest point and
    /// stores the setting.
    void ChangeAutoAim();
    /// Reads "AutoAim" from the profile (default on) and shows it on the toggle.
    void LoadAutoAim();
    /// Stores "AutoAim" in the profile at once.
    void SaveAutoAim() const;
    /// The search: the living entity under the crosshair's rest point becomes the target.
    void SlowUpdate();
    /// The camera shots are taken with; none when the scene has no camera.
    engine::Camera* ViewCamera() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override { UnregisterInstance(*this); }

  private:
    void ResetResult(const engine::Ray& ray, float length);
    void FillEntity(Character::HitEntity* owner, engine::GameObject& hitObject);
    void PierceVehicle(const engine::Vector3& from, const engine::Vector3& direction);
    float FarPlane() const;
    engine::Vector3 AimPoint(Character::HitEntity* owner, engine::Camera& camera) const;
    engine::Vector3 CrosshairRestPoint() const;
    void PlaceCrosshair();
    Weapons::RangedWeapon* PlayersRangedWeapon() const;

    CastResult castResult;
    engine::Ref<Character::Player> player;
    /// The crosshair and its search run; false without a crosshair image or rest point.
    bool crosshairWorks = false;
};

}  // namespace Game::GlobalComponent
