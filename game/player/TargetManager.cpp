/*
 * Turns the point under the crosshair into world-space rays and reports what they hit. Shot
 * functions work out a start and a direction, then meet in CastWithRay, which overwrites the one
 * shared castResult, so a caller must read or copy it before the next cast. Separately, a timed
 * search picks a living entity under the rest point, and the frame step glides the crosshair
 * toward it. A camera shot aims through the crosshair's current position, so that glide steers the
 * shots too. OnCreate has to run before OnStart, which schedules the search by its registered
 * name.
 */
#include "player/TargetManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "camera/CameraManager.h"
#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "core/BaseProfile.h"
#include "engine/base/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"
#include "vehicles/VehicleStatus.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace Game::GlobalComponent {
namespace {

using engine::Vector3;

constexpr const char* kSlowUpdate = "SlowUpdate";

// NaN fails ordinary comparisons without notice, so each component is tested explicitly before a
// ray origin is used.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The object belongs to the owner's body: the owner's object or one of its children.
bool IsOwnBody(const Character::HitEntity* owner, const engine::GameObject& object) {
    // Without an owner nothing counts as own body, so the searches below accept the first hit that
    // has an object.
    return owner && object.transform().IsChildOf(owner->transform());
}

/// Hits kept by an aiming ray: the owner's own body parts and a few more.
constexpr int kAimRayHits = 16;

/// The first of `hits` (nearest first) that is not the owner's own body.
const engine::RaycastHit* FirstNotOwn(const Character::HitEntity* owner,
                                      std::span<const engine::RaycastHit> hits) {
    // The returned pointer points into the caller's array, so callers copy the hit before that
    // array goes away.
    for (const engine::RaycastHit& hit : hits) {
        engine::GameObject* object = hit.gameObject();
        if (object && !IsOwnBody(owner, *object)) return &hit;
    }
    return nullptr;
}

/// The nearest hit of the ray that is not the owner's own body; triggers never stop a shot.
bool NearestNotOwn(const Character::HitEntity* owner, const engine::Ray& ray, float length, std::int32_t mask,
                   engine::RaycastHit& nearest) {
    // Asked twice a second and on every shot: the nearest few hits on the stack do, and only a
    // ray whose every kept hit is the owner's own body asks for all of them.
    std::array<engine::RaycastHit, kAimRayHits> hits;
    const int count = engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, hits, length, mask,
                                                       engine::QueryTriggerInteraction::Ignore);
    const engine::RaycastHit* found = FirstNotOwn(owner, std::span(hits).first(std::size_t(count)));
    // A full buffer may have cut off hits further on, a partly filled one cannot. With 16 own-body
    // hits the ray is asked again in full; with 5 the search ends as not found.
    if (!found && count == int(hits.size())) {
        const std::vector<engine::RaycastHit> all = engine::Physics::RaycastAll(
            ray.origin, ray.direction, length, mask, engine::QueryTriggerInteraction::Ignore);
        const engine::RaycastHit* beyond = FirstNotOwn(owner, all);
        if (!beyond) return false;
        nearest = *beyond;
        return true;
    }
    if (!found) return false;
    nearest = *found;
    return true;
}

// Null stands for both no weapon and a weapon without a muzzle; callers treat the two alike.
const engine::Transform* MuzzleOf(const Weapons::RangedWeapon* weapon) {
    return weapon ? weapon->Muzzle.Get() : nullptr;
}

}  // namespace

int TargetManager::chatacterLayerNumber = -1;

// The name exposed here must be the one OnStart passes to InvokeRepeating, hence the shared
// constant.
void TargetManager::OnCreate() {
    RegisterInstance(*this);
    chatacterLayerNumber = engine::Layers::IndexOf("Character");
    ExposeMethod(kSlowUpdate, [this] { SlowUpdate(); });
}

void TargetManager::OnStart() {
    // The player is looked up once here; the auto-aim search skips his body, and camera shots
    // given no weapon borrow his.
    if (auto* interactions = PlayerInteractionsManager::TryInstance())
        if (Character::Player* current = interactions->Player()) player = *current;
    castResult = CastResult{};
    if (!Camera)
        if (auto* cameras = Character::CameraManager::TryInstance()) Camera = cameras->ViewCamera;
    if (!CrosshairImage) engine::Log::Warning("Crosshair Image is not set!");
    // Auto-aim is switched off for this run only: nothing is saved, so the stored setting
    // survives. crosshairWorks stays false, which stops the frame step.
    if (!CrosshairImage || !CrosshairStart) {
        UseAutoAim = false;
        return;
    }
    crosshairWorks = true;
    crosshairImagePosition = CrosshairRestPoint();
    // The rope point starts where the crosshair rests, not at the screen's corner it would
    // otherwise glide from for seconds.
    RopeAimPosition = crosshairImagePosition;
    // The first search comes one full period after start, so no target exists until then.
    InvokeRepeating(kSlowUpdate, aimingUpdateRate, aimingUpdateRate);
    if (engine::Toggle* toggle = AutoAimToggle.Get())
        toggle->onValueChanged.Add(*this, [this](bool) { ChangeAutoAim(); });
    // The listener is already attached at this point. Loading sets the toggle without notifying,
    // otherwise it would flip the setting just read.
    LoadAutoAim();
}

// ---- Auto-aim and crosshair ----

void TargetManager::SlowUpdate() {
    // Cleared first, so every early return below leaves no target rather than a stale one.
    AutoAimTarget = {};
    engine::Camera* camera = ViewCamera();
    if (!enabled() || !camera || !crosshairWorks) return;
    // The ray goes through the rest point, not the moved crosshair, so following a target does not
    // shift the next search.
    const engine::Ray ray = camera->ScreenPointToRay(CrosshairRestPoint());
    engine::RaycastHit hit;
    if (!NearestNotOwn(player.Get(), ray, camera->farClipPlane, AimingLayerMask, hit)) return;
    // Only the nearest foreign hit is examined, so a wall in front of an entity hides it.
    // NearestNotOwn returns only hits that have an object, so no null test is needed.
    auto* entity = hit.gameObject()->GetComponent<Character::HitEntity>();
    if (!entity || entity->IsDead()) return;
    AutoAimTarget = entity->transform();
    autoAimOffset = entity->NpcShootVectorOffset;
}

void TargetManager::OnFrame() {
    if (!crosshairWorks) return;
    // The clamp keeps a long frame from overshooting the goal. At speed 1 and a 0.02 s frame t is
    // 0.02, so a 100-pixel gap shrinks by 2 pixels.
    const float t = std::clamp(autoAimPositioningSpeed * engine::Time::DeltaTime(), 0.f, 1.f);
    // The goal used here was set by PlaceCrosshair on an earlier frame. The rope point keeps
    // gliding even while the crosshair is hidden.
    RopeAimPosition += (crosshairImagePosition - RopeAimPosition) * t;
    engine::Image* image = CrosshairImage.Get();
    if (!image) return;
    if (UseAutoAim) image->transform().SetPosition(RopeAimPosition);
    if (HideCrosshair) {
        if (image->enabled()) image->SetEnabled(false);
        return;
    }
    // The frame that shows the image again leaves goal and colour as they were; PlaceCrosshair
    // resumes on the next one.
    if (!image->enabled()) {
        image->SetEnabled(true);
        return;
    }
    PlaceCrosshair();
}

// Needs a crosshair image; OnFrame checks for it before calling.
void TargetManager::PlaceCrosshair() {
    engine::Image& image = *CrosshairImage;
    engine::Transform* target = AutoAimTarget.Get();
    engine::Camera* camera = ViewCamera();
    if (!target || !camera) {
        crosshairImagePosition = CrosshairRestPoint();
        image.color = CrosshairColor;
        return;
    }
    crosshairImagePosition = MoveCrosshair
                                 ? camera->WorldToScreenPoint(target->position() + TargetLocalOffset())
                                 : CrosshairRestPoint();
    // WorldToScreenPoint puts the depth in z, which has no place in a flat screen position.
    crosshairImagePosition.z = 0.f;
    image.color = ColorCrosshair && UseAutoAim ? TargetCrosshairColor : CrosshairColor;
}

// The offset turns with the target: (0, 1.5, 0) is 1.5 along its own up axis, even when it leans.
engine::Vector3 TargetManager::TargetLocalOffset() const {
    const engine::Transform* target = AutoAimTarget.Get();
    if (!target) return Vector3(0.f);
    return target->right() * autoAimOffset.x + target->up() * autoAimOffset.y +
           target->forward() * autoAimOffset.z;
}

engine::Vector3 TargetManager::CurrCrosshairPosition() const {
    if (const engine::Image* image = CrosshairImage.Get()) return image->transform().position();
    return CrosshairRestPoint();
}

// Falls back from the rest transform to the centre of the camera's picture, then to zero when
// there is no camera either.
engine::Vector3 TargetManager::CrosshairRestPoint() const {
    if (const engine::Transform* rest = CrosshairStart.Get()) return rest->position();
    if (const engine::Camera* camera = ViewCamera())
        return {camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f, 0.f};
    return Vector3(0.f);
}

// The camera manager is asked again on each call while no own camera is set, so one that appears
// after OnStart is still found.
engine::Camera* TargetManager::ViewCamera() const {
    if (engine::Camera* own = Camera.Get()) return own;
    if (auto* cameras = Character::CameraManager::TryInstance()) return cameras->ViewCamera.Get();
    return nullptr;
}

// ---- Setting ----

void TargetManager::ChangeAutoAim() {
    // The toggle's listener ends up here too and its value is ignored: the setting is simply
    // flipped. Updating the toggle without notifying keeps this from calling itself again.
    UseAutoAim = !UseAutoAim;
    if (engine::Toggle* toggle = AutoAimToggle.Get()) toggle->SetIsOnWithoutNotify(UseAutoAim);
    if (engine::Image* image = CrosshairImage.Get()) image->transform().SetPosition(CrosshairRestPoint());
    SaveAutoAim();
}

void TargetManager::LoadAutoAim() {
    UseAutoAim = ::BaseProfile::ResolveValue<bool>(AutoAimKey, true);
    if (engine::Toggle* toggle = AutoAimToggle.Get()) toggle->SetIsOnWithoutNotify(UseAutoAim);
}

void TargetManager::SaveAutoAim() const {
    ::BaseProfile::StoreValue<bool>(UseAutoAim, AutoAimKey);
}

// ---- Shot rays ----

CastResult& TargetManager::ShootFromCamera(Character::HitEntity* owner, Vector3 scatterVector,
                                           Weapons::RangedWeapon* customWeapon) {
    // Only a passed weapon limits the range. Without one the 0 becomes the far plane, although the
    // longer overload still takes the muzzle of the player's current ranged weapon.
    Vector3 direction;
    const float length = customWeapon ? customWeapon->AttackDistance : 0.f;
    return ShootFromCamera(owner, scatterVector, direction, length, customWeapon, false);
}

CastResult& TargetManager::ShootFromCamera(Character::HitEntity* owner, Vector3 scatterVector,
                                           Vector3& shotDirVector, float maxShotDistance,
                                           Weapons::RangedWeapon* customWeapon, bool humanoidShoot) {
    if (maxShotDistance <= 0.f) maxShotDistance = FarPlane();
    Weapons::RangedWeapon* weapon = customWeapon ? customWeapon : PlayersRangedWeapon();
    // A muzzle is found only when there is a weapon; the barrel test below relies on this when it
    // reads the weapon.
    const engine::Transform* muzzle = MuzzleOf(weapon);
    Vector3 start = muzzle  ? muzzle->position()
                    : owner ? owner->transform().position() + HumanoidWeaponHoldPosition
                            : Vector3(0.f);
    // Keeps the muzzle's sideways offset but takes the hold height and no forward reach. With the
    // default hold, a muzzle at local (0.3, 1.4, 0.8) starts the ray at (0.3, 1, 0).
    if (humanoidShoot && muzzle && owner) {
        const Vector3 local = owner->transform().InverseTransformPoint(start);
        start = owner->transform().TransformPoint({local.x, HumanoidWeaponHoldPosition.y, 0.f});
    }
    engine::Camera* camera = ViewCamera();
    // Scatter is not applied on this path, but shotDirVector is still written, so the caller gets
    // a direction either way.
    if (!camera) {
        engine::Log::Error("TargetManager: a camera shot without a camera goes along the muzzle");
        shotDirVector = muzzle ? muzzle->forward() : Vector3(0.f, 0.f, 1.f);
        return CastWithRay(owner, {start, shotDirVector}, maxShotDistance);
    }
    const Vector3 forward = camera->transform().forward();
    // The view ray and the shot start at different places, so the aim point is found from the
    // camera first and the gun is then turned toward it.
    Vector3 direction = AimPoint(owner, *camera) - start;
    const float length = glm::length(direction);
    // An aim point exactly at the start has no direction, and dividing by its zero length would
    // give NaN.
    direction = length > 0.f ? direction / length : forward;
    // A point behind the gun (the crosshair over something between the camera and the hero)
    // would turn the shot backwards: the camera's view goes instead, unless the weapon shoots
    // wherever it is pointed from (a beam from the eyes has no barrel to follow).
    if (muzzle && !weapon->IgnoreMuzzleDirection && glm::dot(direction, muzzle->forward()) < 0.f)
        direction = forward;
    // Scatter is added to a unit vector, so its spread is an angle whatever the distance: 0.1
    // sideways turns the shot by about 5.7 degrees. It comes after the barrel test, so it cannot
    // trigger that test.
    direction += scatterVector;
    // Scatter that exactly cancels the direction leaves nothing to normalise, so the camera's view
    // is used.
    shotDirVector = glm::length(direction) > 0.f ? glm::normalize(direction) : forward;
    return CastWithRay(owner, {start, shotDirVector}, maxShotDistance);
}

engine::Vector3 TargetManager::AimPoint(Character::HitEntity* owner, engine::Camera& camera) const {
    // Uses the same layers as the shot itself, so layers the shot passes through cannot supply the
    // aim point.
    const engine::Ray ray = camera.ScreenPointToRay(CurrCrosshairPosition());
    engine::RaycastHit hit;
    // The camera looks over the shooter's shoulder: his own body is no aim point.
    if (NearestNotOwn(owner, ray, camera.farClipPlane, ShootingLayerMask, hit)) return hit.point;
    // With nothing under the crosshair, a far point on the view ray makes the shot converge with
    // the line of sight.
    return ray.GetPoint(camera.farClipPlane);
}

CastResult& TargetManager::ShootAt(Character::HitEntity* owner, Vector3 direction, float maxShootDistance) {
    // The shared result is still reset, so the caller does not read the previous shot's target.
    if (!owner) {
        engine::Log::Error("TargetManager: ShootAt needs a shooter");
        ResetResult({Vector3(0.f), Vector3(0.f)}, 0.f);
        return castResult;
    }
    // The hold offset is added in world axes and does not turn with the owner.
    return ShootFromAt(owner, owner->transform().position() + HumanoidWeaponHoldPosition, direction,
                       maxShootDistance);
}

CastResult& TargetManager::ShootFromAt(Character::HitEntity* owner, Vector3 fromPos, Vector3 direction,
                                       float maxShootDistance) {
    return CastWithRay(owner, {fromPos, direction}, maxShootDistance);
}

CastResult& TargetManager::CastWithRay(Character::HitEntity* owner, engine::Ray ray, float maxDistance) {
    // Written as a negated test so that NaN, like zero and negative lengths, becomes the far
    // plane.
    if (!(maxDistance > 0.f)) maxDistance = FarPlane();
    const float directionLength = glm::length(ray.direction);
    // Must come before the division below: a zero, NaN or overflowing length would spoil the
    // direction and all that is derived from it.
    if (!Finite(ray.origin) || !std::isfinite(directionLength) || !(directionLength > 0.f)) {
        engine::Log::Error("TargetManager: a shot ray without a direction hits nothing");
        if (!Finite(ray.origin)) ray.origin = Vector3(0.f);
        ResetResult({ray.origin, Vector3(0.f)}, 0.f);
        return castResult;
    }
    // Distances along the ray are metres only for a unit direction: (0, 0, 5) with a range of 100
    // must end 100 away, not 500.
    ray.direction /= directionLength;
    // A miss returns exactly this: no target, full length and the hit position at the end of the
    // ray.
    ResetResult(ray, maxDistance);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, ShootingLayerMask,
                                  engine::QueryTriggerInteraction::Ignore))
        return castResult;
    engine::GameObject& object = *hit.gameObject();
    castResult.TargetObject = object;
    // Default means that something was hit; FillEntity raises it to Enemy when that fits.
    castResult.TargetType = TargetType::Default;
    castResult.HitPosition = hit.point;
    castResult.RayLength = glm::length(hit.point - ray.origin);
    // A collider under a rigid body is part of that body: a capsule on a body's model answers for
    // the entity on the body's object when its own object carries none.
    engine::GameObject* entityObject = &object;
    if (!object.GetComponent<Character::HitEntity>() && hit.rigidbody)
        entityObject = &hit.rigidbody->gameObject();
    // Has to precede the vehicle test, which reads the HitEntity filled in here. A dead vehicle is
    // not pierced.
    FillEntity(owner, *entityObject);
    if (auto* vehicle = dynamic_cast<Vehicle::VehicleStatus*>(castResult.HitEntity.Get());
        vehicle && !vehicle->IsDead())
        PierceVehicle(hit.point, ray.direction);
    return castResult;
}

void TargetManager::ResetResult(const engine::Ray& ray, float length) {
    castResult.TargetObject = {};
    castResult.HitEntity = {};
    castResult.TargetType = TargetType::None;
    castResult.HitVector = ray.direction;
    castResult.RayLength = length;
    castResult.HitPosition = ray.GetPoint(length);
}

// No entity, or the owner himself, leaves HitEntity empty. A dead entity is recorded, but the type
// stays Default.
void TargetManager::FillEntity(Character::HitEntity* owner, engine::GameObject& hitObject) {
    auto* entity = hitObject.GetComponent<Character::HitEntity>();
    if (!entity || entity == owner) return;
    castResult.HitEntity = *entity;
    if (entity->IsDead()) return;
    // A shot without an owner is judged as coming from NoneFaction.
    const Character::Faction side = owner ? owner->Faction : Character::Faction::NoneFaction;
    auto* factions = Character::FactionsManager::TryInstance();
    const Character::Relations relation =
        factions ? factions->GetRelations(side, entity->Faction) : Character::Relations::Neutral;
    // Neutral counts as an enemy, so without a factions manager every living entity hit here is
    // one.
    if (relation != Character::Relations::Friendly) castResult.TargetType = TargetType::Enemy;
}

// The car's body stops the ray; the driver's hit box sits inside it, on the "Character" layer.
void TargetManager::PierceVehicle(const Vector3& from, const Vector3& direction) {
    // Shifting by a negative layer number is undefined, so an unnamed layer ends the search here.
    if (chatacterLayerNumber < 0) return;
    engine::RaycastHit hit;
    // The mask holds that one layer's bit (index 8 would give 256), so the vehicle's other layers
    // do not block the second ray.
    if (!engine::Physics::Raycast(from, direction, hit, VehiclePierceRange,
                                  std::int32_t(1) << chatacterLayerNumber,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    auto* driver = hit.gameObject()->GetComponent<Character::HitEntity>();
    if (!driver) return;
    // Only the position and the entity move to the driver. TargetObject, TargetType and RayLength
    // still describe the hit on the vehicle's body.
    castResult.HitPosition = hit.point;
    castResult.HitEntity = *driver;
}

// Without a camera the physics query limit serves as the range, so a cast still has a positive
// length.
float TargetManager::FarPlane() const {
    if (const engine::Camera* camera = ViewCamera()) return camera->farClipPlane;
    return engine::Physics::kMaxQueryDistance;
}

Weapons::RangedWeapon* TargetManager::PlayersRangedWeapon() const {
    Character::Player* current = player.Get();
    Weapons::WeaponController* weapons = current ? current->WeaponController() : nullptr;
    // The cast gives null for a melee weapon or empty hands, and the shot then starts from the
    // owner's hold position.
    return weapons ? dynamic_cast<Weapons::RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
}

}  // namespace Game::GlobalComponent
