#pragma once
#include <vector>

#include "character/StatsList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSet.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine
namespace Game::Character {
class HitEntity;
class Player;
}  // namespace Game::Character
namespace Game::Items {
class GameItemWeapon;
}

namespace Game::Weapons {

class MeleeWeapon;
class RangedWeapon;

enum class AttackMethod { None = -1, Attack = 0, AttackByDirection = 1, AttackEntity = 2 };

/// The recorded attack request.
struct AttackTargetParameters {
    Weapons::AttackMethod AttackMethod = Weapons::AttackMethod::None;
    engine::Ref<Character::HitEntity> Victim;
    engine::Vector3 Direction{0.f};
};

/// The player's weapons: the loadout slots with their pooled weapon copies, the weapon in hand,
/// the attack request recorded from input, and the wiring of the weapon's events to sound,
/// muzzle flash, camera kick, ammunition text and damage. The request is recorded by the
/// player's step and carried out by the attack animation (AttackWithWeapon, MeleeWeaponAttack).
class WeaponController : public engine::Component {
  public:
    bool DebugLog = false;
    /// Plays fire and reload sounds.
    engine::Ref<engine::AudioSource> AudioSource;
    /// The character; found on the same object at initialisation.
    engine::Ref<Character::HitEntity> Owner;
    /// The HUD ammunition counter (the player's only).
    engine::Ref<engine::Text> AmmoText;
    /// The HUD icon of the weapon in hand.
    engine::Ref<engine::Image> WeaponImage;
    /// The name of the weapon in hand, written on its HUD icon: icons are drawn as plates, so
    /// the name is what tells the weapons apart.
    engine::Ref<engine::Text> WeaponNameText;
    /// Weapons for list-based selection.
    std::vector<engine::Ref<Weapon>> Weapons;
    engine::Ref<Weapon> StartWeapon;
    Weapons::WeaponSet WeaponSet;
    engine::Ref<Weapon> currentWeapon;
    int currentSlotIndex = 0;
    int currentWeaponIndex = 0;
    AttackTargetParameters attackTargetParameters;
    engine::Ref<Character::Player> player;
    float meleeWeaponDamageMultipler = 1.f;

    // ---- Set-up and queries ----
    /// Run by the player's initialiser: fists armed, owner found, request cleared.
    virtual void Initialization();
    Weapon* CurrentWeapon() const { return currentWeapon.Get(); }
    bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const { return weapon == CurrentWeapon(); }
    static WeaponSlotTypes GetTargetSlot(const Weapon& weapon);
    /// The fists: the instance of the first slot of type None; none without such a slot.
    Weapon* Fists() const;
    bool WeaponSlotIsEmpty(int index) const { return WeaponSet.SlotIsEmpty(index); }

    // ---- Attack requests (ignored without a weapon in hand) ----
    void Attack();
    void Attack(Character::HitEntity* entity);
    void Attack(const engine::Vector3& direction);
    /// Carries out the recorded request with the weapon in hand.
    void AttackWithWeapon();
    void InvokedAttack();
    /// The melee weapon in hand strikes with that move.
    void MeleeWeaponAttack(int attackState);
    void Aim() {}
    void Hold() {}
    void LostCurrentWeapon() {}

    // ---- Arming ----
    /// Arms the current weapon: icon, object on, Init, events wired, ammunition text.
    void InitWeapon();
    void DeInitWeapon(Weapon* weapon);
    /// Disarms, takes list weapon `index`, arms.
    void InitWeapon(int index);
    /// Arms the instance of the first slot of type None (the slot index stays).
    void ActivateFists();
    /// Arms the slot's instance; refused while locked or for a slot outside the set.
    void ChooseSlot(int index);
    void HideWeapon();
    void ShowWeapon();
    void LockWeponSet() { WeaponSet.Locked = true; }
    void UnlockWeponSet() { WeaponSet.Locked = false; }

    // ---- Equipping ----
    /// The item ID the loadout held for the slot before (0 when none); -1, nothing changed,
    /// while locked or for a slot outside the set.
    int EquipWeapon(Items::GameItemWeapon& item, int slotIndex, bool temporary);
    void UpdateWeaponSlotPlaceholder(int slotIndex);
    void UnEquipWeapon(int slotIndex);
    void UpdatePlayerStats();
    /// A ranged weapon in hand with an empty cartridge is refilled at once.
    void CheckReloadOnWakeUp();

    // ---- List-based selection ----
    void AddWeaponInList(Weapon& weapon);
    void RemoveWeaponFromList(Weapon& weapon);
    void GetWeapon(const std::string& name);
    void GetWeapon(int index);
    void SwitchWeapon(bool right);
    /// Arms the first listed weapon of the archetype (a ranged one only with ammunition); needs
    /// at least two listed weapons; false when none fits.
    bool ActivateWeaponByType(WeaponArchetype archetype);

    // ---- Handlers wired into the armed weapon ----
    void PerformAttackEvent(Weapon* weapon);
    void InflictDamageEvent(Weapon* weapon, Character::HitEntity* owner, Character::HitEntity* victim,
                            const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                            float defenceReduction);
    void AmmoChanged(Weapon* weapon);
    void RechargeStarted(Weapon* weapon);
    void UpdateAmmoText(RangedWeapon* weapon);
    void UpdateAmmoText();
    /// The FireKick camera effect for the player's shots.
    void MakeShotFireKick(float kickPower);

  private:
    /// Disarms the weapon in hand and arms `weapon` (none leaves the hands empty).
    void Rearm(Weapon* weapon);
    /// Why a slot index cannot be equipped or emptied; null when it can.
    const char* RefusalFor(int slotIndex) const;
    /// The player's stat, 1 when it is missing or not a positive number.
    float PositiveStat(::StatsList stat) const;
    void SetAmmoTextShown(bool shown);
};

}  // namespace Game::Weapons
