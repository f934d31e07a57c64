#pragma once
#include <vector>

#include "character/AttackState.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "weapons/WeaponController.h"

namespace Game::Weapons {
class Weapon;
}

namespace Game::Enemy {

class BaseNPC;
class BaseStatusNPC;
class WeaponForSmartHumanoidNPC;

/// The weapons of a fighting brain: the NPC's pooled weapon set, the weapon in hand, the attack
/// state of each frame and the attacks themselves, which the animation's state behaviours ask
/// for at the moment of the blow or shot. Every hit is done on behalf of the NPC's status.
class SmartHumanoidWeaponController : public engine::Component {
  public:
    bool DebugLog = false;
    engine::Ref<engine::AudioSource> WeaponAudio;
    /// Filled from the weapon set at Init.
    std::vector<engine::Ref<Weapons::Weapon>> Weapons;

    /// Takes the NPC's weapon set from the pool into the hands; one weapon is always in hand,
    /// else a ranged one with ammunition, else a melee one.
    void Init(BaseNPC& npc);
    void DeInit();
    void ChangeWeapon(Weapons::Weapon& weapon);
    void InitWeapon(Weapons::Weapon& weapon);
    void DeInitWeapon();
    /// True when the weapon in hand has that archetype or one of it (ranged: with ammunition)
    /// could be taken; false with fewer than two weapons.
    bool ActivateWeaponByType(Weapons::WeaponArchetype archetype);
    bool HaveWeaponArchetype(Weapons::WeaponArchetype archetype) const;
    /// The archetype of the weapon in hand; Melee without one.
    Weapons::WeaponArchetype CurrentArchetype() const;
    Weapons::Weapon* CurrentWeapon() const { return currentWeapon.Get(); }
    /// False only for a ranged weapon in hand with no ammunition at all.
    bool CheckCurrentWeaponAmmoExist() const;
    /// The attack state of this frame (one record reused).
    const Character::AttackState& UpdateAttackState(bool attack);
    /// Stores the victim of the next attack.
    void Attack(Character::HitEntity* entity);
    /// The weapon in hand attacks the stored victim on behalf of the NPC.
    void AttackWithWeapon();
    void InvokedAttack() { AttackWithWeapon(); }
    /// The melee weapon in hand (when active) strikes with that animation state's move.
    void MeleeWeaponAttack(int meleeState);
    void HideWeapon();
    void ShowWeapon();
    /// An empty cartridge is reloaded at once.
    void CheckReloadOnWakeUp();
    void OnEnable() override { CheckReloadOnWakeUp(); }
    BaseStatusNPC* Owner() const;

    /// The pooled weapon set in use; none while not inited or unarmed.
    WeaponForSmartHumanoidNPC* WeaponSet() const;
    /// The victim stored by Attack; none before.
    Character::HitEntity* StoredVictim() const;

  private:
    /// One weapon is always in hand; else a ranged one with ammunition, else a melee one.
    void ChooseFirstWeapon();
    void PerformAttackEvent(Weapons::Weapon* weapon);
    void InflictDamageEvent(Weapons::Weapon* weapon, Character::HitEntity* owner,
                            Character::HitEntity* victim, const engine::Vector3& hitPos,
                            const engine::Vector3& hitVector, float defenceReduction);
    void RechargeStartedEvent(Weapons::Weapon* weapon);

    engine::Ref<BaseStatusNPC> controllerOwner;
    engine::Ref<WeaponForSmartHumanoidNPC> usingWeapons;
    engine::Ref<WeaponForSmartHumanoidNPC> currentInitedWeapons;
    engine::Ref<Weapons::Weapon> currentWeapon;
    Weapons::AttackTargetParameters attackTargetParameters;
    Character::AttackState attackState;
};

}  // namespace Game::Enemy
