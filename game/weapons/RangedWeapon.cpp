/*
 * Runs a gun that hits by casting rays: it keeps the ammunition, reloads, decides whether a shot
 * is allowed and delivers the pellets. An attack passes PrepareAttack, which asks
 * GetRangedAttackState and spends a bullet, then makes one cast per pellet through the
 * TargetManager and hands the result to FirePellet for damage, trace and alarm. Asking for the
 * state is more than a query: it stamps the time that keeps a big gun's model visible and may
 * start a reload. Reloading runs from RechargeStart to RechargeFinish, with IsRecharging as the
 * flag the other methods consult.
 */
#include "weapons/RangedWeapon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "npc/EntityManager.h"
#include "player/CastResult.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "player/TargetManager.h"
#include "shop/HelpfullAdsManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/JointAmmoContainer.h"
#include "weapons/TraceSFX.h"
#include "weapons/WeaponController.h"

namespace Game::Weapons {

using Character::HitEntity;
using GlobalComponent::CastResult;
using GlobalComponent::TargetManager;

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
/// Hits kept by the friendly-fire ray: the owner's own colliders and a few more.
constexpr int kFriendlyRayHits = 8;

float Now() {
    return engine::Time::GameTime();
}

/// The unit vector of v, or v itself when it has no length (the cast reports such a ray).
engine::Vector3 SafeNormalize(const engine::Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : v;
}
}  // namespace

// ---- Set-up ----

void RangedWeapon::Start() {
    Weapon::Start();
    // The tangent gives the scatter radius at a distance of one, the scale GetScatterVector works
    // in: 45 degrees gives 1 and 5 degrees about 0.0875. A change of ScatterAngle after this point
    // does not alter the radius by itself.
    maxScatterRadius = std::tan(ScatterAngle * kDegToRad);
    if (DebugLog)
        engine::Log::Debug(gameObject().name() + " max scatter radius " + std::to_string(maxScatterRadius));
    if (!Muzzle) {
        if (engine::Transform* found = transform().Find(MuzzleName))
            Muzzle = *found;
        else
            engine::Log::Error("Can't find Muzzle");
    }
    Archetype = WeaponArchetype::Ranged;
    if (WeaponObjects.empty()) WeaponObjects.emplace_back(gameObject());
    if (RangedWeaponType == Weapons::RangedWeaponType::Shotgun && ShotgunBulletsCount <= 0)
        engine::Log::Error(gameObject().name() + ": a shotgun with " + std::to_string(ShotgunBulletsCount) +
                           " pellets never fires");
}

void RangedWeapon::Init() {
    Weapon::Init();
    keptLine = {};
    if (characterLayer < 0) {
        characterLayer = engine::Layers::IndexOf("Character");
        // Layer 3, for example, becomes mask 8. A missing layer gives mask 0, on which
        // FriendlyOnLine answers false without casting.
        characterLayerMask = characterLayer >= 0 ? std::int32_t(1u << characterLayer) : 0;
    }
    if (AmmoInCartridgeCount() <= 0) RechargeFinish();
    Character::Player* owner = dynamic_cast<Character::Player*>(WeaponOwner.Get());
    player = owner;
    if (!owner) return;
    if (AmmoManager* ammo = AmmoManager::Instance()) AmmoContainer = ammo->GetContainer(AmmoType);
}

Character::Player* RangedWeapon::PlayerOwner() const {
    return player.Get();
}

// ---- Ammunition ----

int RangedWeapon::AmmoInCartridgeCount() const {
    // With a player as owner, an energy weapon counts its shots from stamina: 25 at a cost of 10
    // makes 2 shots. The clamp keeps the conversion to int in range for a tiny cost.
    if (EnergyCost > 0.f)
        if (const Character::Player* owner = PlayerOwner())
            return int(std::clamp(owner->stats.stamina.Current / EnergyCost, 0.f, 1e9f));
    return ammoInCartridgeCount;
}

void RangedWeapon::SetAmmoInCartridgeCount(int count) {
    ammoInCartridgeCount = count;
}

int RangedWeapon::SpareAmmo() const {
    const JointAmmoContainer* container = AmmoContainer.Get();
    return container ? container->AmmoCount() : AmmoOutOfCartridgeCount;
}

void RangedWeapon::SetSpareAmmo(int count) {
    // SpareAmmo and this method must pick the same store: the container when there is one,
    // otherwise the weapon's own count. A mismatch would let a reload add bullets without taking
    // them from the reserve it read.
    if (JointAmmoContainer* container = AmmoContainer.Get())
        container->SetAmmoCount(count);
    else
        AmmoOutOfCartridgeCount = count;
}

int RangedWeapon::AmmoCount() const {
    return SpareAmmo() + ammoInCartridgeCount;
}

std::string RangedWeapon::AmmoCountText() const {
    if (!IsFiniteAmmo) return std::to_string(AmmoInCartridgeCount());
    return std::to_string(AmmoInCartridgeCount()) + " / " + std::to_string(SpareAmmo());
}

void RangedWeapon::ChangeAmmo(int amount) {
    // A spent shot and a gain go to different places: zero or less comes off the cartridge, or
    // costs a player one EnergyCost whatever the amount, while a positive amount goes to the
    // reserve and reaches the cartridge by a reload.
    if (amount <= 0) {
        Character::Player* owner = PlayerOwner();
        if (EnergyCost != 0.f && owner)
            owner->stats.stamina.SetAmount(-EnergyCost);
        else
            ammoInCartridgeCount += amount;
    } else {
        SetSpareAmmo(SpareAmmo() + amount);
    }
    AmmoChangedEvent(this);
}

// ---- Attack state ----

RangedAttackState RangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Now();
    // The order of these checks is the priority of the answers: a friend in the line hides a
    // cooldown, and a cooldown hides a running reload.
    if (WeaponOwner && FriendInLineOfFire()) return RangedAttackState::ShootInFriendly;
    if (IsOnCooldown()) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    if (AmmoInCartridgeCount() > 0) {
        helpOffered = false;
        return RangedAttackState::Shoot;
    }
    const bool wasRecharging = IsRecharging;
    CheckRecharge();
    const bool started = !wasRecharging && IsRecharging;
    // A reload on a switched-off weapon has already finished here and left IsRecharging false, so
    // the answer is Idle; the next ask can then find bullets. Weapons with an energy cost report
    // Idle as well.
    return started && EnergyCost == 0.f ? RangedAttackState::Recharge : RangedAttackState::Idle;
}

bool RangedWeapon::FriendlyOnLine() const {
    HitEntity* owner = WeaponOwner.Get();
    auto* factions = Character::FactionsManager::TryInstance();
    if (!owner || !factions || characterLayerMask == 0) return false;

    engine::Ray ray{MuzzlePosition(), owner->transform().forward()};
    TargetManager* aiming = TargetManager::TryInstance();
    engine::Camera* camera = aiming ? aiming->ViewCamera() : nullptr;
    if (PlayerOwner() && camera && aiming->CrosshairStart)
        ray = camera->ScreenPointToRay(aiming->CrosshairStart->position());

    std::array<engine::RaycastHit, kFriendlyRayHits> hits;
    const int count =
        engine::Physics::RaycastNonAlloc(ray.origin, ray.direction, hits, AttackDistance, characterLayerMask,
                                         engine::QueryTriggerInteraction::Ignore);
    // The owner's own body is often on the line (the camera looks past it); it never blocks.
    const engine::RaycastHit* nearest = nullptr;
    // No order of the hits is assumed, so the closest one is searched for. An object without a
    // HitEntity still counts and, when closest, hides a friend behind it.
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = hits[i].gameObject();
        if (!object || object->GetComponentInParent<HitEntity>() == owner) continue;
        if (!nearest || hits[i].distance < nearest->distance) nearest = &hits[i];
    }
    if (!nearest) return false;
    const HitEntity* victim = nearest->gameObject()->GetComponentInParent<HitEntity>();
    return victim &&
           factions->GetRelations(victim->Faction, owner->Faction) == Character::Relations::Friendly;
}

bool RangedWeapon::FriendInLineOfFire() {
    // The player's aim follows the crosshair from frame to frame; his line is looked at each time.
    if (PlayerOwner()) return FriendlyOnLine();
    const float now = Now();
    const HitEntity* owner = WeaponOwner.Get();
    // A kept answer belongs to one owner. With a period of 0.5, one from time 10.0 serves ordinary
    // asks until just before 10.5, while a trigger pull at 10.1 casts again; a clock that ran
    // backwards also discards it.
    const bool mine = keptLine.live && keptLine.owner == owner;
    // The trigger takes only an answer of this very instant; the others one of the last period.
    const bool stale =
        !mine || now < keptLine.time ||
        (pullingTrigger ? now != keptLine.time : now - keptLine.time >= FriendlyLineCheckPeriod);
    if (stale) keptLine = {true, owner, now, FriendlyOnLine()};
    return keptLine.friendly;
}

void RangedWeapon::CheckRecharge() {
    // The reserve is read before RechargeCall, which can finish at once and empty it. Reading it
    // afterwards would offer help for ammunition although the last bullets had just been loaded.
    const int spare = SpareAmmo();
    if (!IsRecharging && (spare > 0 || !IsFiniteAmmo) && AmmoInCartridgeCount() < AmmoCartridgeCapacity)
        RechargeCall();
    if (spare > 0 || !IsFiniteAmmo) {
        helpOffered = false;
        return;
    }
    OfferHelp();
}

void RangedWeapon::OfferHelp() {
    // The attack state is asked several times a step while the weapon is empty; one offer per
    // spell of emptiness is enough, and a new one comes only after ammunition came back.
    if (helpOffered || !IsPlayersCurrentWeapon()) return;
    Shop::HelpfullAdsManager* helps = Shop::HelpfullAdsManager::TryInstance();
    if (!helps) return;
    // Set before the call, so an offer that throws is not repeated on the next ask; set after the
    // manager check, so a missing manager does not use up the offer.
    helpOffered = true;
    const auto type = EnergyCost != 0.f ? Shop::HelpfullAdsType::Stamina : Shop::HelpfullAdsType::Ammo;
    try {
        helps->OfferAssistance(type, {});
    } catch (const std::logic_error& error) {
        engine::Log::Error(error.what());
    }
}

bool RangedWeapon::IsPlayersCurrentWeapon() const {
    Character::Player* owner = PlayerOwner();
    WeaponController* controller = owner ? owner->WeaponController() : nullptr;
    return controller && controller->CurrentWeapon() == this;
}

bool RangedWeapon::OwnedByDefaultPlayer() const {
    const auto* players = GlobalComponent::PlayerManager::TryInstance();
    const Character::Player* owner = PlayerOwner();
    return players && owner && players->DefaulPlayer.Get() == owner;
}

// ---- Reload ----

void RangedWeapon::RechargeCall() {
    if (IsRecharging) return;
    if (!gameObject().activeInHierarchy()) {
        // A routine cannot run on a switched-off weapon; the reload ends at once, as it would
        // when the weapon is switched off halfway.
        RechargeFinish();
        return;
    }
    rechargeRoutine = StartRoutine(Recharge());
}

engine::Routine RangedWeapon::Recharge() {
    RechargeStart();
    co_await engine::Wait(RechargeDelay);
    // The handle is cleared before RechargeFinish raises its events: a handler that starts another
    // reload stores a new handle, which a later clearing would lose.
    rechargeRoutine = {};
    RechargeFinish();
}

void RangedWeapon::RechargeStart() {
    IsRecharging = true;
    rechargeStartTime = Now();
    RechargeStartedEvent(this);
    if (BigGun) ShowBigGunModel(true);
}

void RangedWeapon::RechargeFinish() {
    IsRecharging = false;
    if (IsFiniteAmmo) {
        // A cartridge over its capacity neither gives bullets back nor takes more.
        const int room = std::max(0, AmmoCartridgeCapacity - ammoInCartridgeCount);
        const int spare = SpareAmmo();
        // With a capacity of 30, 12 loaded and 10 spare, the room is 18, 10 move, and the result
        // is 22 loaded and 0 spare. A negative reserve moves nothing.
        const int moved = std::clamp(spare, 0, room);
        ammoInCartridgeCount += moved;
        SetSpareAmmo(spare - moved);
    } else {
        ammoInCartridgeCount = AmmoCartridgeCapacity;
    }
    AmmoChangedEvent(this);
    RechargeSuccessfullEvent(this);
    SaveEnergyAmmo();
}

void RangedWeapon::Discharge() {
    if (IsFiniteAmmo) SetSpareAmmo(SpareAmmo() + ammoInCartridgeCount);
    ammoInCartridgeCount = 0;
    AmmoChangedEvent(this);
    SaveEnergyAmmo();
}

void RangedWeapon::SaveEnergyAmmo() {
    if (EnergyCost <= 0.f || !OwnedByDefaultPlayer()) return;
    if (JointAmmoContainer* container = AmmoContainer.Get()) container->SaveAmmo();
}

float RangedWeapon::GetRechargeStatus() const {
    // A reload of 2 seconds started at time 10 gives 0.5 at time 11. The value is not capped and
    // goes on growing past 1 after the reload, so it means progress only while IsRecharging holds.
    return RechargeDelay > 0.f ? (Now() - rechargeStartTime) / RechargeDelay : 1.f;
}

// ---- Attacks ----

bool RangedWeapon::PrepareAttack() {
    // The answer kept between asks may be a few steps old: a friend who stepped into the line
    // since then must not be shot.
    pullingTrigger = true;
    const RangedAttackState state = GetRangedAttackState();
    pullingTrigger = false;
    if (state != RangedAttackState::Shoot) return false;
    // From here the shot is spent: callers that stop later, for want of a TargetManager for
    // instance, do not give the bullet back.
    lastAttackTime = Now();
    ChangeAmmo(-1);
    PerformAttackEvent(this);
    return true;
}

int RangedWeapon::PelletCount() const {
    return RangedWeaponType == Weapons::RangedWeaponType::Shotgun ? ShotgunBulletsCount : 1;
}

engine::Vector3 RangedWeapon::GetScatterVector() const {
    if (ScatterAngle == 0.f) return engine::Vec3::Zero;
    const float u = engine::Random::Value();
    // Squaring the draw gathers shots near the centre: 0.5 gives a quarter of the greatest radius,
    // not half.
    float radius = u * u * maxScatterRadius;
    if (const Character::Player* owner = PlayerOwner())
        radius *= owner->stats.GetPlayerStat(StatsList::ScatterBullets);
    const float angle = engine::Random::Range(0.f, 360.f) * kDegToRad;
    const engine::Transform* basis = Muzzle.Get();
    if (!basis) basis = WeaponOwner ? &WeaponOwner->transform() : &transform();
    return basis->up() * (radius * std::sin(angle)) + basis->right() * (radius * std::cos(angle));
}

void RangedWeapon::Attack(HitEntity* owner) {
    // A shotgun without pellets would spend a bullet on nothing.
    if (PelletCount() <= 0) return;
    if (!PrepareAttack()) return;
    TargetManager* aiming = TargetManager::TryInstance();
    if (!aiming) return;
    for (int i = 0, n = PelletCount(); i < n; ++i) {
        engine::Vector3 direction{0.f};
        const CastResult& result =
            aiming->ShootFromCamera(owner, GetScatterVector(), direction, AttackDistance, this, true);
        FirePellet(owner, result, direction);
    }
}

void RangedWeapon::Attack(HitEntity* owner, const engine::Vector3& direction) {
    if (PelletCount() <= 0) return;
    if (!PrepareAttack()) return;
    TargetManager* aiming = TargetManager::TryInstance();
    if (!aiming) return;
    for (int i = 0, n = PelletCount(); i < n; ++i) {
        const engine::Vector3 pellet = direction + GetScatterVector();
        const CastResult& result =
            Muzzle ? aiming->ShootFromAt(owner, Muzzle->position(), SafeNormalize(pellet), AttackDistance)
                   : aiming->ShootAt(owner, pellet, AttackDistance);
        FirePellet(owner, result, result.HitVector);
    }
}

void RangedWeapon::Attack(HitEntity* owner, HitEntity* victim) {
    if (!victim) return;
    engine::Vector3 direction;
    // The scatter offset is sized for a direction of length one. Left at its length of 20, the
    // vector to a victim 20 units away would shrink the spread about twenty times.
    if (Muzzle)
        direction = SafeNormalize(victim->transform().position() + victim->NPCShootVectorOffset() -
                                  Muzzle->position());
    else
        direction =
            victim->transform().position() - (owner ? owner->transform().position() : transform().position());
    Attack(owner, direction);
}

void RangedWeapon::FirePellet(HitEntity* owner, const CastResult& cast, const engine::Vector3& direction) {
    // The shared result is overwritten by any cast a damage handler makes: keep what we need.
    const CastResult result = cast;
    HitEntity* victim =
        result.TargetType == GlobalComponent::TargetType::Enemy ? result.HitEntity.Get() : nullptr;
    if (victim) {
        InflictDamageEvent(this, owner, victim, result.HitPosition, result.HitVector, DefenceIgnorence);
        PlayHitSound(result.HitPosition);
    }
    MakeShootTrace(direction, result.RayLength);
    // Stored before AfterAttackEvent, so its listeners read this pellet's values; a handler of
    // InflictDamageEvent above still sees the previous ones.
    LastHitDirectionVector = direction;
    LastHitPosition = result.HitPosition;
    AfterAttackEvent(this);
    OnShootAlarm(owner, victim);
}

void RangedWeapon::OnShootAlarm(HitEntity* owner, HitEntity* victim) {
    if (!owner || ShootAlarmRange <= 0.f || !dynamic_cast<Character::Player*>(owner)) return;
    Character::Extras::EntityManager::Instance().OverallAlarm(owner, victim, MuzzlePosition(),
                                                              ShootAlarmRange);
}

void RangedWeapon::MakeShootTrace(const engine::Vector3& direction, float) {
    if (!Tracer) return;
    if (TraceSFX* tracer = TraceSFX::TryInstance()) tracer->Emit(MuzzlePosition(), direction);
}

engine::Vector3 RangedWeapon::MuzzlePosition() const {
    return Muzzle ? Muzzle->position() : transform().position();
}

// ---- Frame work ----

void RangedWeapon::ShowBigGunModel(bool show) {
    for (const auto& ref : WeaponObjects) {
        engine::GameObject* part = ref.Get();
        // The weapon's own object is skipped, since switching it off would also stop this
        // component, whose OnFrame brings the model back.
        if (!part || part == &gameObject() || part->activeSelf() == show) continue;
        part->SetActive(show);
    }
}

void RangedWeapon::OnFrame() {
    // The model stays up for TimeToDisableBigGunModel after the last state query; during a reload
    // it is left as RechargeStart showed it.
    if (BigGun && !IsRecharging) ShowBigGunModel(Now() - LastGetStateTime <= TimeToDisableBigGunModel);
    if (EnergyCost > 0.f && OwnedByDefaultPlayer()) {
        saveAmmoTimer -= engine::Time::DeltaTime();
        if (saveAmmoTimer <= 0.f) {
            if (JointAmmoContainer* container = AmmoContainer.Get()) container->SaveAmmo();
            saveAmmoTimer = SaveAmmoTime;
        }
    }
}

void RangedWeapon::OnDisable() {
    if (!IsRecharging) return;
    // Switching the weapon off completes the reload instead of cancelling it. The waiting routine
    // is stopped first, or it could finish the reload a second time later.
    if (rechargeRoutine) StopRoutine(std::exchange(rechargeRoutine, {}));
    RechargeFinish();
}

}  // namespace Game::Weapons
