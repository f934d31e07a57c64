#pragma once
#include <vector>

#include "engine/scene/Routine.h"
#include "weapons/Weapon.h"

namespace Game::Character {
class Player;
}

namespace Game::Weapons {

class MeleeDamageTrigger;

/// A weapon that strikes: the fists, knives, bats, axes. Its blows come from the animation: the
/// controller hands the animation's move to MeleeAttack, which arms that move's trigger volume
/// for the swing; its three attack calls do nothing.
class MeleeWeapon : public Weapon {
  public:
    using MeleeWeaponType = Weapons::MeleeWeaponType;
    static constexpr float AlarmRange = 5.f;

    /// One move of the weapon: the animator's melee state, the volume that hits during it and
    /// the swing's length in seconds.
    struct MeleeAnim {
        MeleeAttackState AnimationState = MeleeAttackState::None;
        engine::Ref<MeleeDamageTrigger> DamageTrigger;
        float AnimationLength = 0.f;
    };

    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }

    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
    std::vector<MeleeAnim> MeleeAnimations;
    /// Index of the last chosen entry.
    int animationRandom = 0;
    float fistPlayerAttackSpeed = 1.f;
    /// The attack-speed stat last applied.
    float meleeWeaponPlayerAttackSpeed = 1.f;
    /// AttackDelay before any speed-up.
    float baseDelay = 0.f;
    /// The unscaled AnimationLength of each entry.
    std::vector<float> animationsLength;
    engine::Ref<Character::Player> player;

    void Start() override;
    void Init() override;
    void DeInit() override;
    void Attack(Character::HitEntity*) override {}
    void Attack(Character::HitEntity*, const engine::Vector3&) override {}
    void Attack(Character::HitEntity*, Character::HitEntity*) override {}

    /// Idle while on cooldown, None without moves, else a random move (remembered).
    MeleeAttackState GetMeleeAttackState();
    /// Arms the trigger of every entry of that move for its swing; PerformAttackEvent; alarm.
    void MeleeAttack(int attackState);
    /// The weapon's and every trigger's damage.
    void SetDamage(float newDamage);
    /// Applies the player's attack-speed stat when it grew.
    void UpdateStats(Character::Player* player);
    /// AttackDelay and every swing length divided by the speed.
    void UpdateDelay(float attackSpeed);
    void InitUpgrades();
    /// Every trigger's attack off; the trigger objects (de)activated, damage copied on.
    void DamageTriggerActivator(bool on);
    /// The player's blows alarm the NPCs around.
    void HitAlarm();

  private:
    /// Arms the entry's trigger from a fifth of the swing to its end.
    engine::Routine Swing(std::size_t entry, float length);
    /// The player's attack-speed stat; 1 when it is missing or not a positive number.
    static float AttackSpeedOf(const Character::Player& player);

    bool upgradesInited = false;
    /// The running swing of each entry, so that a new blow replaces the old one's timing
    /// instead of being switched off by it.
    std::vector<engine::RoutineHandle> swings;
};

}  // namespace Game::Weapons
