#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Routine.h"
#include "weapons/Weapon.h"

namespace engine {
class Transform;
}
namespace Game::Character {
class Player;
}
namespace Game::GlobalComponent {
struct CastResult;
}

namespace Game::Weapons {

class JointAmmoContainer;

/// A hitscan firearm: one ray per shot, or ShotgunBulletsCount pellets for a Shotgun-type
/// weapon, fed from a cartridge that reloads from the shared ammunition container of its type
/// (the player's weapons) or from its own spare count (everyone else's).
class RangedWeapon : public Weapon {
  public:
    static constexpr float SaveAmmoTime = 5.f;
    static constexpr float TimeToDisableBigGunModel = 1.f;
    static constexpr const char* MuzzleName = "Muzzle";
    /// Seconds a computer-driven owner's answer about a friend on the line of fire is kept
    /// between asks of the attack state; the trigger itself always looks along the line again.
    static constexpr float FriendlyLineCheckPeriod = 0.1f;

    RangedWeapon() { Archetype = WeaponArchetype::Ranged; }

    /// Animation family; Shotgun fires pellets.
    Weapons::RangedWeaponType RangedWeaponType = Weapons::RangedWeaponType::Pistol;
    /// The model is shown only while the weapon is in use.
    bool BigGun = false;
    /// Which muzzle particles the flash uses.
    ShotSFXType ShotSfx = ShotSFXType::Gun;
    /// When set, each shot emits the shared tracer.
    engine::Ref<engine::GameObject> Tracer;
    /// Played by the controller when a reload starts.
    engine::ClipRef RechargeSound;
    int ShotgunBulletsCount = 8;
    /// Reload time, seconds.
    float RechargeDelay = 1.f;
    /// Half-angle of the scatter cone, degrees.
    float ScatterAngle = 0.f;
    /// Camera kick per shot of the player, degrees.
    float FireKickPower = 0.f;
    /// False: the cartridge refills without using ammunition.
    bool IsFiniteAmmo = true;
    /// Radius of the alarm the player's shots raise.
    float ShootAlarmRange = 10.f;
    /// The muzzle; the child "Muzzle" when unset.
    engine::Ref<engine::Transform> Muzzle;
    bool IgnoreMuzzleDirection = false;
    bool IsRecharging = false;
    /// The shared ammunition (the player's weapons only).
    engine::Ref<JointAmmoContainer> AmmoContainer;
    /// Distance from which NPCs fire this weapon.
    float RangedFireDistanceNPC = 15.f;
    int AmmoCartridgeCapacity = 1;
    int ammoInCartridgeCount = 1;
    /// The weapon's own spare bullets, used when no container is bound.
    int AmmoOutOfCartridgeCount = 1;
    /// When positive and the owner is the player, a shot costs that much stamina, not a bullet.
    float EnergyCost = 0.f;
    /// Direction and end point of the last shot ray (lasers draw from them).
    engine::Vector3 LastHitDirectionVector{0.f}, LastHitPosition{0.f};
    float LastGetStateTime = 0.f;
    float rechargeStartTime = 0.f;
    float saveAmmoTimer = SaveAmmoTime;
    bool scatterCalculateFromMuzzle = false;
    engine::Ref<Character::Player> player;
    /// tan(ScatterAngle), computed at start.
    float maxScatterRadius = 0.f;
    engine::Event<AttackEvent> AmmoChangedEvent, RechargeStartedEvent, RechargeSuccessfullEvent,
        AfterAttackEvent;

    void Start() override;
    void Init() override;
    void Attack(Character::HitEntity* owner) override;
    void Attack(Character::HitEntity* owner, const engine::Vector3& direction) override;
    void Attack(Character::HitEntity* owner, Character::HitEntity* victim) override;

    /// Bullets in the cartridge (for a player's EnergyCost weapon: stamina / EnergyCost).
    virtual int AmmoInCartridgeCount() const;
    virtual void SetAmmoInCartridgeCount(int count);
    /// Spare bullets (container or own) plus the cartridge.
    virtual int AmmoCount() const;
    /// "7 / 120", or the cartridge alone for infinite ammunition.
    virtual std::string AmmoCountText() const;
    /// Asked by the owner's animation driver before every attack.
    virtual RangedAttackState GetRangedAttackState();
    /// A shot (amount <= 0) or spare ammunition gained (amount > 0); AmmoChangedEvent follows.
    virtual void ChangeAmmo(int amount);

    /// Spare bullets: the container's, or the weapon's own without one.
    int SpareAmmo() const;
    bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
    /// The scatter offset of one pellet; zero without a scatter angle.
    engine::Vector3 GetScatterVector() const;
    engine::Vector3 ScatterVector() const { return GetScatterVector(); }
    /// The fraction of the running reload done.
    float GetRechargeStatus() const;
    /// Starts the reload sequence (the reload button, mounted guns).
    void RechargeCall();
    void CheckRecharge();
    void RechargeStart();
    void RechargeFinish();
    void Discharge();
    void PlayRechargeSound(engine::AudioSource* source) const { PlaySound(source, RechargeSound); }
    /// When the state is Shoot: the attack time, one bullet, PerformAttackEvent, and true.
    bool PrepareAttack();
    void OnShootAlarm(Character::HitEntity* owner, Character::HitEntity* victim);
    void MakeShootTrace(const engine::Vector3& direction, float length);
    void SetScatterCalculateFromMuzzle(bool value) { scatterCalculateFromMuzzle = value; }
    /// The muzzle's position, or the weapon's own without one.
    engine::Vector3 MuzzlePosition() const;

    void OnFrame() override;
    void OnDisable() override;

  protected:
    /// The reload sequence: RechargeStart, RechargeDelay seconds, RechargeFinish.
    engine::Routine Recharge();
    /// The aim ray (the player's through the crosshair, others' from the muzzle along the
    /// owner's forward) meets an entity friendly with the owner first.
    bool FriendlyOnLine() const;
    /// FriendlyOnLine as the attack state asks it: looked at on every ask for the player and
    /// while the trigger is pulled, else kept for FriendlyLineCheckPeriod.
    bool FriendInLineOfFire();
    /// The owner as a Player, when it is one.
    Character::Player* PlayerOwner() const;
    void SetSpareAmmo(int count);
    /// Pellets of one shot: ShotgunBulletsCount for a Shotgun, else 1.
    int PelletCount() const;
    /// Damage, tracer, last-hit record, AfterAttackEvent and alarm of one pellet's ray.
    void FirePellet(Character::HitEntity* owner, const GlobalComponent::CastResult& result,
                    const engine::Vector3& direction);
    /// The owner is the scene's default player and shots cost stamina: the container is saved.
    void SaveEnergyAmmo();
    bool OwnedByDefaultPlayer() const;
    bool IsPlayersCurrentWeapon() const;
    /// The empty-weapon help offer, once per spell of being out of ammunition.
    void OfferHelp();
    /// Shows or hides the model parts of a big gun; never the weapon's own object, which would
    /// switch the weapon itself off.
    void ShowBigGunModel(bool show);

    engine::RoutineHandle rechargeRoutine;
    /// The help offer of the current empty spell was made.
    bool helpOffered = false;
    /// Set while PrepareAttack asks the attack state for the shot it is about to fire.
    bool pullingTrigger = false;
    /// The last answer of the line of fire: for whom and when it was looked at.
    struct KeptLineOfFire {
        bool live = false;
        const Character::HitEntity* owner = nullptr;  // compared only, never followed
        float time = 0.f;
        bool friendly = false;
    };
    KeptLineOfFire keptLine;
    /// The layer "Character" (looked up by the first Init) and its mask.
    static inline int characterLayer = -1;
    static inline std::int32_t characterLayerMask = 0;
};

}  // namespace Game::Weapons
