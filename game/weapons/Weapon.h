#pragma once
#include <string>
#include <vector>

#include "character/AttackState.h"
#include "character/DamageType.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "weapons/WeaponNameList.h"
#include "weapons/WeaponTypes.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {

/// A weapon on a pooled weapon object, carried by the hero, an NPC or a bot, or mounted on a
/// machine. It knows its kind, damage, timing and sounds and how to make one attack; it never
/// reads input or picks targets: its owning controller asks it to attack, arms it (Init) and
/// disarms it (DeInit), and listens to its events. The fists are a melee weapon on an object
/// named "Fists".
class Weapon : public engine::Component {
  public:
    /// The weapon, when it attacks (and on the ranged kinds' ammunition and reload events).
    using AttackEvent = void(Weapon* weapon);
    /// The weapon, its owner, the victim, the hit point, the hit direction and the defence the
    /// hit ignores, when a ranged hit lands on an entity.
    using DamageEvent = void(Weapon* weapon, Character::HitEntity* owner, Character::HitEntity* victim,
                             const engine::Vector3& hitPosition, const engine::Vector3& hitVector,
                             float defenceReduction);

    /// The character or vehicle that fires: set by Init, or by SetWeaponOwner for mounted guns.
    engine::Ref<Character::HitEntity> WeaponOwner;
    bool DebugLog = false;
    WeaponArchetype Archetype = WeaponArchetype::Melee;
    /// Decides the loadout slot.
    WeaponTypes Type = WeaponTypes::None;
    /// The shared ammunition the weapon uses.
    AmmoTypes AmmoType = AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    /// Display name.
    std::string Name;
    /// Reach of a shot ray or a blow, metres; 0 or less: 1 for melee, the camera's far plane
    /// otherwise (set at start).
    float AttackDistance = 0.f;
    /// Damage per hit or pellet; 0 or less becomes 1 at start.
    float Damage = 0.f;
    /// Damage type of ranged hits.
    Character::DamageType WeaponDamageType = Character::DamageType::Bullet;
    /// Handed to the victim as the defence the hit ignores.
    float DefenceIgnorence = 0.f;
    /// Seconds between two attacks; 0 or less becomes 1 at start.
    float AttackDelay = 0.f;
    /// The fire sound (played by the controller) and the hit sound (played at the hit point).
    engine::ClipRef SoundAttack, SoundHit;
    /// Name of the icon shown in the weapon slot image.
    std::string image;
    bool Unique = false;
    /// The visible model parts; a ranged weapon with none uses its own object.
    std::vector<engine::Ref<engine::GameObject>> WeaponObjects;
    /// Aim offset of the weapon, scaled by the look distance in the look step.
    engine::Vector2 AimOffset{0.f};
    /// Game time of the last attack; far in the past until the first one.
    float lastAttackTime = -1e9f;
    /// Raised when an attack is made.
    engine::Event<AttackEvent> PerformAttackEvent;
    /// Raised when a ranged hit lands on an entity.
    engine::Event<DamageEvent> InflictDamageEvent;

    /// Unset reach, damage and delay get their defaults.
    virtual void Start();
    /// The owner becomes the HitEntity among the object's parents (a body part's rerouted
    /// entity in its stead). Called every time the weapon is armed, so it may run again.
    virtual void Init();
    /// Called every time the weapon is disarmed.
    virtual void DeInit() {}
    /// An attack toward the crosshair (the player's).
    virtual void Attack(Character::HitEntity* owner) = 0;
    /// An attack in a direction.
    virtual void Attack(Character::HitEntity* owner, const engine::Vector3& direction) = 0;
    /// An attack at an entity.
    virtual void Attack(Character::HitEntity* owner, Character::HitEntity* victim) = 0;

    /// now - lastAttackTime < AttackDelay.
    bool IsOnCooldown() const;
    /// Plays the clip once on the source when both exist.
    static void PlaySound(engine::AudioSource* source, const engine::ClipRef& clip);
    void PlayAttackSound(engine::AudioSource* source) const { PlaySound(source, SoundAttack); }
    /// SoundHit as a positional one-shot at the point.
    void PlayHitSound(const engine::Vector3& point) const;
    void SetWeaponOwner(Character::HitEntity* owner);

    /// Runs Start once; the controller may arm a weapon before the engine starts its object, so
    /// Init calls this first.
    void EnsureStarted();
    void OnStart() override { EnsureStarted(); }

  private:
    bool started = false;
};

}  // namespace Game::Weapons
