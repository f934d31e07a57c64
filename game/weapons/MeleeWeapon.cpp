/*
 * Runs melee blows as timed windows in which a move's trigger volume can hit. Start finds the
 * player and records the unscaled timings, Init and DeInit switch the trigger objects on and off,
 * and GetMeleeAttackState picks a move. MeleeAttack then starts a Swing routine for the entries
 * matching that move, and the routine arms and disarms their triggers. Attack speed rescales delay
 * and swing lengths from the recorded base values.
 */
#include "weapons/MeleeWeapon.h"

#include <cmath>

#include "character/HitEntity.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "npc/EntityManager.h"
#include "player/Player.h"
#include "weapons/MeleeDamageTrigger.h"

namespace Game::Weapons {

namespace {
MeleeDamageTrigger* TriggerOf(const MeleeWeapon::MeleeAnim& entry) {
    return entry.DamageTrigger.Get();
}
}  // namespace

void MeleeWeapon::Start() {
    Weapon::Start();
    Archetype = WeaponArchetype::Melee;
    // Start runs before Init names the owner, so the owner is looked for among the parents.
    Character::HitEntity* owner = WeaponOwner.Get();
    if (!owner) owner = GetComponentInParent<Character::HitEntity>();
    // For other owners `player` stays unset, which skips the speed scaling and the alarm.
    if (auto* hero = dynamic_cast<Character::Player*>(owner)) player = *hero;
    InitUpgrades();
}

void MeleeWeapon::Init() {
    Weapon::Init();
    DamageTriggerActivator(true);
}

void MeleeWeapon::DeInit() {
    DamageTriggerActivator(false);
}

float MeleeWeapon::AttackSpeedOf(const Character::Player& hero) {
    const float speed = hero.stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    if (std::isfinite(speed) && speed > 0.f) return speed;
    engine::Log::Warning("MeleeWeaponAttackSpeed is not a positive number, the melee speed stays 1");
    return 1.f;
}

void MeleeWeapon::InitUpgrades() {
    // The current delay and lengths are taken as the unscaled base, so this must run before any
    // speed is applied; a second run after scaling would compound it.
    baseDelay = AttackDelay;
    animationsLength.clear();
    for (MeleeAnim& entry : MeleeAnimations) {
        if (MeleeDamageTrigger* trigger = TriggerOf(entry)) {
            trigger->Init(*this);
            trigger->Damage = Damage;
            trigger->SetAttackStatus(false);
        }
        animationsLength.push_back(entry.AnimationLength);
    }
    swings.assign(MeleeAnimations.size(), {});
    // UpdateDelay returns at once until this is set, so it has to come before the call below.
    upgradesInited = true;
    if (const Character::Player* hero = player.Get()) {
        meleeWeaponPlayerAttackSpeed = AttackSpeedOf(*hero);
        UpdateDelay(meleeWeaponPlayerAttackSpeed);
    }
}

void MeleeWeapon::UpdateDelay(float attackSpeed) {
    if (!upgradesInited) return;
    if (!std::isfinite(attackSpeed) || attackSpeed <= 0.f) {
        engine::Log::Warning("A melee attack speed must be a positive number; the timing stays");
        return;
    }
    // Dividing the stored base keeps repeated calls from adding up: a base delay of 1 s gives 0.5
    // s at speed 2, and a later speed of 4 gives 0.25 s, not 0.125 s.
    AttackDelay = baseDelay / attackSpeed;
    for (std::size_t i = 0; i < MeleeAnimations.size() && i < animationsLength.size(); ++i)
        MeleeAnimations[i].AnimationLength = animationsLength[i] / attackSpeed;
}

void MeleeWeapon::UpdateStats(Character::Player* hero) {
    if (!hero) return;
    const float speed = AttackSpeedOf(*hero);
    // An equal or lower stat leaves the timing as it is.
    if (speed <= meleeWeaponPlayerAttackSpeed) return;
    meleeWeaponPlayerAttackSpeed = speed;
    UpdateDelay(speed);
}

void MeleeWeapon::DamageTriggerActivator(bool on) {
    for (MeleeAnim& entry : MeleeAnimations) {
        MeleeDamageTrigger* trigger = TriggerOf(entry);
        if (!trigger) continue;
        // The volume is disarmed in both directions, so a reactivated trigger object cannot come
        // back still armed; only a swing arms it.
        trigger->SetAttackStatus(false);
        trigger->gameObject().SetActive(on);
        if (on) trigger->Damage = Damage;
    }
}

MeleeAttackState MeleeWeapon::GetMeleeAttackState() {
    // The cooldown is tested first, so a weapon without moves also reports Idle until it ends.
    if (IsOnCooldown()) return MeleeAttackState::Idle;
    if (MeleeAnimations.empty()) return MeleeAttackState::None;
    animationRandom = engine::Random::Range(0, int(MeleeAnimations.size()));
    return MeleeAnimations[std::size_t(animationRandom)].AnimationState;
}

void MeleeWeapon::MeleeAttack(int attackState) {
    if (!enabled() || !gameObject().activeInHierarchy()) return;
    if (swings.size() != MeleeAnimations.size()) swings.resize(MeleeAnimations.size());
    for (std::size_t i = 0; i < MeleeAnimations.size(); ++i) {
        const MeleeAnim& entry = MeleeAnimations[i];
        // Several entries may share a state, for example two volumes of one move; each gets its
        // own swing and its own PerformAttackEvent.
        if (int(entry.AnimationState) != attackState) continue;
        lastAttackTime = engine::Time::GameTime();
        // The old routine must stop first, or its pending disarm would cut the new swing short.
        if (swings[i]) StopRoutine(swings[i]);
        if (MeleeDamageTrigger* trigger = TriggerOf(entry)) trigger->SetAttackStatus(false);
        swings[i] = StartRoutine(Swing(i, entry.AnimationLength));
        PerformAttackEvent.Invoke(this);
    }
    HitAlarm();
}

// A 1 s swing arms at 0.2 s and disarms at 1 s. The length is passed by value, so a speed change
// during the swing affects the next one.
engine::Routine MeleeWeapon::Swing(std::size_t entry, float length) {
    co_await engine::Wait(length / 5.f);
    // The move list may have shrunk during the wait, so the index is checked again after each one.
    if (entry >= MeleeAnimations.size()) co_return;
    if (MeleeDamageTrigger* trigger = TriggerOf(MeleeAnimations[entry])) trigger->SetAttackStatus(true);
    co_await engine::Wait(length - length / 5.f);
    if (entry >= MeleeAnimations.size()) co_return;
    if (MeleeDamageTrigger* trigger = TriggerOf(MeleeAnimations[entry])) trigger->SetAttackStatus(false);
    // Clearing the handle tells MeleeAttack that no swing of this entry is left to stop.
    if (entry < swings.size()) swings[entry] = {};
}

void MeleeWeapon::SetDamage(float newDamage) {
    Damage = newDamage;
    // Triggers deal damage from their own copy, so changing the weapon's value alone would not
    // alter the blows.
    for (MeleeAnim& entry : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = TriggerOf(entry)) trigger->Damage = newDamage;
}

void MeleeWeapon::HitAlarm() {
    if (Character::Player* hero = player.Get())
        Character::Extras::EntityManager::Instance().OverallAlarm(hero, nullptr, transform().position(),
                                                                  AlarmRange);
}

}  // namespace Game::Weapons
