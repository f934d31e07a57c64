/*
 * Arms one NPC from a pooled weapon set and carries out its attacks. Init borrows the set, which
 * fills the Weapons list, and picks the first weapon; DeInit undoes both and gives the set back.
 * ChangeWeapon pairs DeInitWeapon with InitWeapon, so the event handlers move along with the
 * weapon in hand. An attack takes two steps: Attack stores a victim and AttackWithWeapon later
 * passes it to the weapon, whose events are answered here with sound, effects and damage.
 */
#include "npc/SmartHumanoidWeaponController.h"

#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

namespace Game::Enemy {

using Weapons::MeleeWeapon;
using Weapons::RangedWeapon;
using Weapons::Weapon;
using Weapons::WeaponArchetype;

// ---------------------------------------------------------------- set-up

void SmartHumanoidWeaponController::Init(BaseNPC& npc) {
    // The linked status comes first; the component search is only the fallback.
    controllerOwner = npc.StatusNpc.Get();
    if (!controllerOwner) controllerOwner = npc.GetComponent<BaseStatusNPC>();
    const SpecificNPCLinks* links = npc.SpecificNpcLinks.Get();
    usingWeapons = links ? links->UsingWeapons.Get() : nullptr;
    if (!usingWeapons) {
        // Unarmed is a working state: no weapon comes into hand, and the methods below take their
        // no-weapon branch.
        engine::Log::Error(npc.gameObject().name() + " has no weapon set; it fights unarmed");
        return;
    }
    PoolManager* pool = PoolManager::TryInstance();
    // usingWeapons is only what the pool is asked for; the instance fitted out here and later
    // returned is currentInitedWeapons.
    WeaponForSmartHumanoidNPC* set = pool ? pool->GetFromPool(*usingWeapons) : nullptr;
    if (!set) {
        engine::Log::Error(npc.gameObject().name() + " could not take its weapon set " +
                           usingWeapons->gameObject().name() + " from the pool; it fights unarmed");
        return;
    }
    currentInitedWeapons = set;
    set->transform().SetParent(&transform(), false);
    set->transform().SetLocalPosition(engine::Vec3::Zero);
    set->transform().SetLocalRotation(engine::Identity());
    // The set appends its weapons to the Weapons list here, so the choice of a weapon must come
    // after it. Because it appends, a second Init needs a DeInit in between, or the list would
    // hold both lots.
    set->Init(npc, *this);
    ChooseFirstWeapon();
}

void SmartHumanoidWeaponController::ChooseFirstWeapon() {
    // A lone weapon is taken directly because ActivateWeaponByType refuses lists shorter than two.
    // It comes into hand whatever its archetype, even with no ammunition.
    if (Weapons.size() == 1) {
        if (Weapon* only = Weapons.front().Get()) ChangeWeapon(*only);
        return;
    }
    // With a knife and an empty gun, the ranged try skips the gun and returns false, so the knife
    // is taken. With two empty guns both tries fail and the hand stays empty.
    if (!ActivateWeaponByType(WeaponArchetype::Ranged)) ActivateWeaponByType(WeaponArchetype::Melee);
}

// Works from the inside out: the weapon in hand, then the set, then the references. Without a set
// or a weapon those steps are skipped.
void SmartHumanoidWeaponController::DeInit() {
    controllerOwner = nullptr;
    // Must come before the set goes back to the pool, so that the weapon does not carry this
    // controller's handlers into its next use and is returned switched off.
    DeInitWeapon();
    attackTargetParameters = {};
    if (WeaponForSmartHumanoidNPC* set = currentInitedWeapons.Get()) {
        // Brings the placeholders back from the NPC's hands; a set returned before this would
        // leave its weapons behind.
        set->DeInit();
        PoolManager* pool = PoolManager::TryInstance();
        if (!pool || !pool->ReturnToPool(set))
            engine::Log::Error(set->gameObject().name() + " is not pooled");
    }
    currentInitedWeapons = nullptr;
    usingWeapons = nullptr;
    Weapons.clear();
}

// ---------------------------------------------------------------- the weapon in hand

void SmartHumanoidWeaponController::ChangeWeapon(Weapon& weapon) {
    // Without this check, choosing the weapon already in hand would shut it down and start it
    // again, and would show it if it was hidden.
    if (currentWeapon.Get() == &weapon) return;
    DeInitWeapon();
    InitWeapon(weapon);
}

// Does not release an earlier weapon, so a switch goes through ChangeWeapon. The Contains checks
// let it run twice on one weapon without adding a handler twice; a doubled InflictDamageEvent
// handler would apply each hit two times.
void SmartHumanoidWeaponController::InitWeapon(Weapon& weapon) {
    currentWeapon = &weapon;
    weapon.gameObject().SetActive(true);
    weapon.Init();
    // Held by this component's lifetime: a brain destroyed with the weapon still wired is skipped.
    if (!weapon.PerformAttackEvent.Contains(this, &SmartHumanoidWeaponController::PerformAttackEvent))
        weapon.PerformAttackEvent.Add(this, &SmartHumanoidWeaponController::PerformAttackEvent);
    if (!weapon.InflictDamageEvent.Contains(this, &SmartHumanoidWeaponController::InflictDamageEvent))
        weapon.InflictDamageEvent.Add(this, &SmartHumanoidWeaponController::InflictDamageEvent);
    if (auto* ranged = dynamic_cast<RangedWeapon*>(&weapon))
        if (!ranged->RechargeStartedEvent.Contains(this,
                                                   &SmartHumanoidWeaponController::RechargeStartedEvent))
            ranged->RechargeStartedEvent.Add(this, &SmartHumanoidWeaponController::RechargeStartedEvent);
}

void SmartHumanoidWeaponController::DeInitWeapon() {
    Weapon* weapon = currentWeapon.Get();
    // Cleared first, so CurrentWeapon() already answers none while the weapon is being shut down
    // below.
    currentWeapon = nullptr;
    if (!weapon) return;
    // Only this controller's handlers go: others listening to the weapon keep theirs.
    weapon->PerformAttackEvent.Remove(this, &SmartHumanoidWeaponController::PerformAttackEvent);
    weapon->InflictDamageEvent.Remove(this, &SmartHumanoidWeaponController::InflictDamageEvent);
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon))
        ranged->RechargeStartedEvent.Remove(this, &SmartHumanoidWeaponController::RechargeStartedEvent);
    weapon->DeInit();
    weapon->gameObject().SetActive(false);
}

bool SmartHumanoidWeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    // The weapon in hand is accepted without an ammunition check: an empty gun in hand still gives
    // true for Ranged. CheckCurrentWeaponAmmoExist tells that case apart.
    if (const Weapon* current = currentWeapon.Get(); current && current->Archetype == archetype) return true;
    if (Weapons.size() < 2) return false;
    // The first match in list order wins. Of two guns with 0 and 12 rounds the second is taken;
    // melee weapons fail the cast below and are not tested for ammunition.
    for (const engine::Ref<Weapon>& ref : Weapons) {
        Weapon* weapon = ref.Get();
        if (!weapon || weapon->Archetype != archetype) continue;
        if (const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon);
            ranged && ranged->AmmoCount() <= 0)
            continue;
        ChangeWeapon(*weapon);
        return true;
    }
    return false;
}

// Looks at the weapons carried, not at the hand, and ignores ammunition, so true does not promise
// that ActivateWeaponByType will succeed.
bool SmartHumanoidWeaponController::HaveWeaponArchetype(WeaponArchetype archetype) const {
    for (const engine::Ref<Weapon>& weapon : Weapons)
        if (weapon && weapon->Archetype == archetype) return true;
    return false;
}

WeaponArchetype SmartHumanoidWeaponController::CurrentArchetype() const {
    const Weapon* weapon = currentWeapon.Get();
    return weapon ? weapon->Archetype : WeaponArchetype::Melee;
}

bool SmartHumanoidWeaponController::CheckCurrentWeaponAmmoExist() const {
    const auto* ranged = dynamic_cast<const RangedWeapon*>(currentWeapon.Get());
    // A melee weapon or an empty hand fails the cast and counts as having ammunition.
    return !ranged || ranged->AmmoCount() != 0;
}

// ---------------------------------------------------------------- attacks

const Character::AttackState& SmartHumanoidWeaponController::UpdateAttackState(bool attack) {
    // Reset on each call so nothing lingers from the last frame. The returned reference is to this
    // same record, so a caller who keeps it sees the next call's values.
    attackState = {};
    attackState.MeleeAttackState = Weapons::MeleeAttackState::None;
    attackState.RangedAttackState = Weapons::RangedAttackState::None;
    attackState.RangedWeaponType = Weapons::RangedWeaponType::None;
    attackState.MeleeWeaponType = Weapons::MeleeWeaponType::Hand;
    Weapon* weapon = currentWeapon.Get();
    if (DebugLog && weapon) engine::Log::Info("NPC weapon: " + weapon->gameObject().name());
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    // Filled in even when no attack is asked for, unlike the melee type, which stays Hand until
    // then.
    if (ranged) attackState.RangedWeaponType = ranged->RangedWeaponType;
    if (!attack) return attackState;
    if (ranged) {
        // Aim is set for any ranged state, but CanAttack only for Shoot, so a gun that cannot fire
        // yet is still aimed.
        attackState.Aim = true;
        attackState.RangedAttackState = ranged->GetRangedAttackState();
        attackState.CanAttack = attackState.RangedAttackState == Weapons::RangedAttackState::Shoot;
    } else if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) {
        attackState.MeleeWeaponType = melee->MeleeType;
        attackState.Aim = false;
        // During the cooldown the weapon is not asked for a move, and CanAttack keeps its reset
        // value. Afterwards any state other than None or Idle allows the attack.
        if (melee->IsOnCooldown()) {
            attackState.MeleeAttackState = Weapons::MeleeAttackState::Idle;
            return attackState;
        }
        attackState.MeleeAttackState = melee->GetMeleeAttackState();
        attackState.CanAttack = attackState.MeleeAttackState != Weapons::MeleeAttackState::None &&
                                attackState.MeleeAttackState != Weapons::MeleeAttackState::Idle;
    }
    return attackState;
}

// Only records the target; no blow or shot starts here.
void SmartHumanoidWeaponController::Attack(Character::HitEntity* entity) {
    attackTargetParameters.AttackMethod = Weapons::AttackMethod::AttackEntity;
    attackTargetParameters.Victim = entity;
}

void SmartHumanoidWeaponController::AttackWithWeapon() {
    Weapon* weapon = currentWeapon.Get();
    if (!weapon) return;
    // The victim is read now, so the latest Attack call decides the target. It is not cleared
    // afterwards: further calls use the same victim until Attack or DeInit changes it.
    weapon->Attack(controllerOwner.Get(), attackTargetParameters.Victim.Get());
}

void SmartHumanoidWeaponController::MeleeWeaponAttack(int meleeState) {
    auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.Get());
    // HideWeapon switches the object off but leaves it in hand, so the active check keeps a hidden
    // weapon from striking.
    if (melee && melee->gameObject().activeInHierarchy()) melee->MeleeAttack(meleeState);
}

// The weapon stays in hand with its handlers wired, which lets ShowWeapon bring back the same one.
void SmartHumanoidWeaponController::HideWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->gameObject().SetActive(false);
}

void SmartHumanoidWeaponController::ShowWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->gameObject().SetActive(true);
}

// Runs whenever the component is enabled, which may be before Init; with no ranged weapon in hand
// it does nothing. It calls RechargeFinish directly, with no reload started first.
void SmartHumanoidWeaponController::CheckReloadOnWakeUp() {
    auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.Get());
    if (ranged && ranged->IsCartridgeEmpty()) ranged->RechargeFinish();
}

BaseStatusNPC* SmartHumanoidWeaponController::Owner() const {
    return controllerOwner.Get();
}

WeaponForSmartHumanoidNPC* SmartHumanoidWeaponController::WeaponSet() const {
    return currentInitedWeapons.Get();
}

Character::HitEntity* SmartHumanoidWeaponController::StoredVictim() const {
    return attackTargetParameters.Victim.Get();
}

// ---------------------------------------------------------------- the weapon's events

void SmartHumanoidWeaponController::PerformAttackEvent(Weapon* weapon) {
    if (!weapon) return;
    weapon->PlayAttackSound(WeaponAudio.Get());
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    if (!ranged) return;
    // The shot effect needs both the manager and a muzzle. Without either it is skipped, though
    // the attack sound has already been requested.
    if (Weapons::WeaponManager* shots = Weapons::WeaponManager::TryInstance())
        if (engine::Transform* muzzle = ranged->Muzzle.Get()) shots->StartShootSFX(muzzle, ranged->ShotSfx);
}

void SmartHumanoidWeaponController::InflictDamageEvent(Weapon* weapon, Character::HitEntity* owner,
                                                       Character::HitEntity* victim,
                                                       const engine::Vector3& hitPos,
                                                       const engine::Vector3& hitVector,
                                                       float defenceReduction) {
    if (!weapon || !victim) return;
    // Damage and its type are read from the weapon when the event arrives; the owner, the hit's
    // place and direction and the defence reduction come with the event.
    victim->OnHit(weapon->WeaponDamageType, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

void SmartHumanoidWeaponController::RechargeStartedEvent(Weapon* weapon) {
    // A null weapon needs no check of its own, since casting null gives null.
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    engine::AudioSource* source = WeaponAudio.Get();
    if (!ranged || !source || !ranged->RechargeSound) return;
    // At the source's own full level: its volume is the effects volume, which a reload must not
    // raise for this sound and every shot after it.
    source->clip = ranged->RechargeSound;
    source->loop = false;
    source->Play();
}

}  // namespace Game::Enemy
