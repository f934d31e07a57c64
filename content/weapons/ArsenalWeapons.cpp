/*
 * Builds the game's weapons as templates and fills in their numbers. BuildWeaponTemplates works
 * from the effects outwards: the explosion effect first, then the blasts that show it, the
 * projectiles that carry the blasts, and the guns that fire them. A weapon's builder assembles its
 * model from primitive shapes, adds the weapon component and copies in the name and kind from its
 * row of kEntries; GripInTheHand then turns the guns for the hand. The resulting ArsenalTemplates
 * pairs each template with a pool size, and PoolTemplates passes those pairs to the pool manager.
 * BuildHandWeapon reuses eight of the builders on an object the caller supplies.
 */
#include "content/weapons/ArsenalWeapons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "content/core/SoundClips.h"
#include "core/PoolManager.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "weapons/AreaVFX.h"
#include "weapons/BallisticProjectile.h"
#include "weapons/ComboVFX.h"
#include "weapons/DamageBurstCombo.h"
#include "weapons/DamageOverTimeArea.h"
#include "weapons/EffectAreaProjectile.h"
#include "weapons/EnergyAmmoRangedWeapon.h"
#include "weapons/Explosion.h"
#include "weapons/FireEyes.h"
#include "weapons/HomingProjectile.h"
#include "weapons/LaserTracer.h"
#include "weapons/MeleeDamageTrigger.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/MinigunRangedWeapon.h"
#include "weapons/RangeWeaponProjectile.h"
#include "weapons/WeaponComboController.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using namespace Game::Weapons;
using Game::Character::DamageType;

// The order of the rows matters: BuildWeaponTemplates pairs row i with builder i of its own list,
// so a weapon added or moved here must be added or moved there too. The name also yields the
// icon's name, "Knife" giving "KnifeIcon".
constexpr ArsenalEntry kEntries[] = {
    {"Knife", WeaponNameList::Knife, 511, 300},
    {"Bat", WeaponNameList::Bat, 512, 400},
    {"Axe", WeaponNameList::Axe, 513, 900},
    {"Glock", WeaponNameList::Glock, 514, 500},
    {"Magnum", WeaponNameList::Magnum, 515, 1200},
    {"Uzi", WeaponNameList::Uzi, 516, 1500},
    {"M4A1", WeaponNameList::M4A1, 517, 2500},
    {"Shotgun", WeaponNameList::Shotgun, 518, 2000},
    {"RPG", WeaponNameList::RPG, 519, 5000},
    {"Launcher", WeaponNameList::Launcher, 520, 6000},
    {"Lasergun", WeaponNameList::Lasergun, 521, 4000},
    {"Minigun", WeaponNameList::Minigun, 522, 7000},
    {"FireEyes", WeaponNameList::FLASH, 523, 8000},
    {"Blaster", WeaponNameList::Blaster, 524, 4500},
};

constexpr Color kGunMetal{0.16f, 0.17f, 0.19f, 1.f};
constexpr Color kSteel{0.62f, 0.64f, 0.68f, 1.f};
constexpr Color kWood{0.48f, 0.3f, 0.15f, 1.f};
constexpr Color kOlive{0.3f, 0.36f, 0.2f, 1.f};

/// A drawn box, sphere or cylinder of a weapon's model, centred at `center` in the weapon's axes
/// (z along the barrel, y up).
GameObject& Part(GameObject& parent, const char* name, PrimitiveType shape, const Vector3& center,
                 const Vector3& scale, const Color& color, const Color& glow = {0.f, 0.f, 0.f, 1.f}) {
    // The layer is copied from the parent at this moment, so the parent must have its layer before
    // its parts are made. Root sees to that for the weapons.
    GameObject& go = parent.CreateChild(name);
    go.SetLayer(parent.layer());
    go.transform().SetLocalPosition(center);
    go.transform().SetLocalScale(scale);
    // Each part gets a material of its own, so recolouring one part leaves the others alone. The
    // default glow is black, which adds no emission.
    auto material = engine::Material::Create(std::string(name) + "Material", color);
    material->emission = glow;
    go.AddComponent<engine::MeshRenderer>(shape).SetSharedMaterial(std::move(material));
    return go;
}

/// A barrel lying along z: the unit cylinder stands along y, so it is turned over.
GameObject& Barrel(GameObject& parent, const char* name, const Vector3& center, float length, float width,
                   const Color& color) {
    // The height is halved because the unit cylinder is two units tall: a length of 0.5 becomes a
    // y scale of 0.25. The scale is applied along the cylinder's own y, before the turn, so it
    // still sets the length once the barrel lies along z.
    GameObject& go = Part(parent, name, PrimitiveType::Cylinder, center, {width, length / 2.f, width}, color);
    go.transform().SetLocalRotation(engine::Euler(90.f, 0.f, 0.f));
    return go;
}

// Creates the point shots leave from. It must be a direct child of the weapon's root under exactly
// this name, because the weapon finds it by name; GripInTheHand relies on the same name to leave
// it there.
GameObject& Muzzle(GameObject& root, float z, float y = 0.f) {
    GameObject& muzzle = root.CreateChild(RangedWeapon::MuzzleName);
    muzzle.transform().SetLocalPosition({0.f, y, z});
    return muzzle;
}

/// What every firearm template sets: kind, ammunition, damage and timing.
struct Firearm {
    // The builders fill this struct by position, so the order of the fields is part of the
    // contract. Swapping two neighbouring floats still compiles and silently exchanges, say,
    // damage and delay.
    WeaponTypes type;
    RangedWeaponType family;
    AmmoTypes ammo;
    float damage, delay;
    // The spare count is a whole number of cartridges: the Glock's 51 is three refills of 17, the
    // Magnum's 30 is five of 6. The two battery weapons carry none.
    int capacity, spare;
    float reload, scatter, kick, reach;
    const char* shot;
};

// Copies one row of kEntries and one Firearm into the component. It takes the base type, so the
// launchers, the minigun and the energy guns go through it too and set their extra fields
// afterwards.
void SetFirearm(RangedWeapon& gun, const ArsenalEntry& entry, const Firearm& f) {
    gun.Name = entry.name;
    gun.WeaponNameInList = entry.weapon;
    gun.image = std::string(entry.name) + "Icon";
    gun.Type = f.type;
    gun.RangedWeaponType = f.family;
    gun.AmmoType = f.ammo;
    gun.Damage = f.damage;
    gun.AttackDelay = f.delay;
    gun.AmmoCartridgeCapacity = f.capacity;
    // A new gun starts with a full cartridge, on top of its spare ammunition.
    gun.ammoInCartridgeCount = f.capacity;
    gun.AmmoOutOfCartridgeCount = f.spare;
    gun.RechargeDelay = f.reload;
    gun.ScatterAngle = f.scatter;
    gun.FireKickPower = f.kick;
    gun.AttackDistance = f.reach;
    gun.SoundAttack = SoundClip(f.shot);
    gun.RechargeSound = SoundClip("Reload");
    gun.SoundHit = SoundClip("BulletHit");
}

/// The layer the weapons are drawn on: the hero's, so the camera's own rays pass them by.
int WeaponLayer() {
    return engine::LayerMask::NameToLayer("Character");
}

// Sets the layer and returns the same object, so the call can stand as the builder's argument. It
// therefore runs before the builder's body, and the parts attached to the root pick up the right
// layer.
GameObject& Root(GameObject& root) {
    root.SetLayer(WeaponLayer());
    return root;
}

// ---- Models ----

void PistolModel(GameObject& root, float length, const Color& body) {
    // The slide begins 3 cm behind the grip's centre and ends at length - 0.03, and the muzzle
    // sits 1 cm beyond it. For the Glock's 0.19 the slide runs from -0.03 to 0.16 and the muzzle
    // is at 0.17.
    Part(root, "Slide", PrimitiveType::Cube, {0.f, 0.05f, length / 2.f - 0.03f}, {0.035f, 0.045f, length},
         body);
    Part(root, "Grip", PrimitiveType::Cube, {0.f, -0.02f, 0.f}, {0.032f, 0.11f, 0.045f}, kGunMetal);
    Muzzle(root, length - 0.02f, 0.05f);
}

// The receiver ends at z = 0.26 (0.1 plus half of 0.32), where the barrel begins, so a longer
// barrel grows forwards only. With the M4A1's 0.35 the muzzle lands at 0.61, with the shotgun's
// 0.45 at 0.71. Moving the receiver means changing 0.26 in both places.
void RifleModel(GameObject& root, float length, const Color& body, const Color& stock) {
    Part(root, "Receiver", PrimitiveType::Cube, {0.f, 0.05f, 0.1f}, {0.05f, 0.08f, 0.32f}, body);
    Barrel(root, "Barrel", {0.f, 0.06f, 0.26f + length / 2.f}, length, 0.03f, kGunMetal);
    Part(root, "Stock", PrimitiveType::Cube, {0.f, 0.03f, -0.16f}, {0.045f, 0.09f, 0.22f}, stock);
    Part(root, "Grip", PrimitiveType::Cube, {0.f, -0.03f, 0.f}, {0.035f, 0.1f, 0.045f}, kGunMetal);
    Part(root, "Magazine", PrimitiveType::Cube, {0.f, -0.04f, 0.14f}, {0.03f, 0.12f, 0.06f}, kGunMetal);
    Muzzle(root, 0.26f + length, 0.06f);
}

// The tube is centred at z = 0.2, so it grows both ways: a length of 0.9 reaches from -0.25 to
// 0.65, and the muzzle is put at that front end. The sight's offset follows the width so that it
// stays beside a thicker tube.
void TubeModel(GameObject& root, float length, float width, const Color& body) {
    Barrel(root, "Tube", {0.f, 0.1f, 0.2f}, length, width, body);
    Part(root, "Grip", PrimitiveType::Cube, {0.f, -0.02f, 0.f}, {0.035f, 0.1f, 0.045f}, kGunMetal);
    Part(root, "Sight", PrimitiveType::Cube, {-width * 0.6f, 0.16f, 0.25f}, {0.03f, 0.05f, 0.1f}, kGunMetal);
    Muzzle(root, 0.2f + length / 2.f, 0.1f);
}

// ---- Sound-free look helpers ----

GameObject& Trail(GameObject& root, const Color& color) {
    // The half turn about y makes the particles stream out behind the projectile, which flies
    // along its own z.
    GameObject& trail = root.CreateChild("Trail");
    trail.transform().SetLocalRotation(engine::Euler(0.f, 180.f, 0.f));
    auto& ps = trail.AddComponent<engine::ParticleSystem>();
    ps.startColor = color;
    ps.startSize = 0.25f;
    ps.startSpeed = 1.f;
    ps.startLifetime = 0.6f;
    ps.rateOverTime = 60.f;
    ps.coneAngle = 10.f;
    return trail;
}

// ---- Projectiles and explosions ----

/// `knocksDown`: whether the blast throws the people it hurts into their ragdolls.
GameObject& ExplosionTemplate(engine::World& world, const char* name, GameObject& fx, float range,
                              float damage, float force, bool knocksDown) {
    // The builder captures a Ref by value, along with the numbers, so it depends on nothing that
    // lives in this function's frame.
    engine::Ref<GameObject> fxRef = fx;
    return world.CreateTemplate(name, [fxRef, range, damage, force, knocksDown](GameObject& root) {
        auto& blast = root.AddComponent<Explosion>();
        blast.ExplosionFxTemplate = fxRef;
        blast.ExplosionRange = range;
        blast.MaxDamage = damage;
        blast.MaxForce = force;
        blast.ChangeHumanOnRagdoll = knocksDown;
        // This mask and the blocker mask below have no layer in common, so an object is either
        // something the blast affects or something that can shield from it. A new layer should go
        // into one of the two.
        blast.AffectedLayerMask =
            engine::LayerMask::GetMask("Default", "Character", "SmallDynamic", "BigDynamic");
        blast.ExplosionBlockerLayerMask =
            engine::LayerMask::GetMask("Terrain", "SimpleStaticObject", "ComplexStaticObject");
    });
}

/// A flying body that detonates on touch: a capsule with a glowing tip and a smoke trail.
void ProjectileBody(GameObject& root, Projectile& shot, const Color& body, float radius) {
    // The callers fetch this rigidbody and collider from the root afterwards, so they must call
    // ProjectileBody first. Gravity starts off, which suits the rockets; the acid glob turns it
    // back on.
    auto& rb = root.AddComponent<engine::Rigidbody>();
    rb.SetMass(2.f);
    rb.SetUseGravity(false);
    root.AddComponent<engine::SphereCollider>().SetRadius(radius);
    // Drawn larger than it collides: a body of a few centimetres is lost on a phone's screen a
    // few metres out. The flame at its tail glows, so the shot reads in shade as well as in sun.
    const float look = std::max(radius, 0.12f);
    // The radii in use, 0.07 to 0.1, all fall below the minimum, so the three projectiles are
    // drawn alike with look = 0.12. The capsule is two units tall, so its y scale of 0.42 makes a
    // body 0.84 m long, turned to lie along z.
    Part(root, "Body", PrimitiveType::Capsule, {0.f, 0.f, 0.f}, {look * 2.f, look * 3.5f, look * 2.f}, body)
        .transform()
        .SetLocalRotation(engine::Euler(90.f, 0.f, 0.f));
    // The capsule reaches 3.5 times look from its centre, 0.42 m at the usual size, so this offset
    // centres the flame on the tail end.
    Part(root, "Flame", PrimitiveType::Sphere, {0.f, 0.f, -look * 3.5f},
         {look * 2.2f, look * 2.2f, look * 3.f}, {1.f, 0.85f, 0.4f, 1.f}, {1.f, 0.85f, 0.4f, 1.f});
    GameObject& trail = Trail(root, {1.f, 0.82f, 0.4f, 0.9f});
    auto* smoke = trail.GetComponent<engine::ParticleSystem>();
    smoke->startSize = look * 2.f;
    smoke->startLifetime = 0.8f;
    shot.Trail = trail;
}

GameObject& RocketTemplate(engine::World& world, GameObject& explosion) {
    engine::Ref<GameObject> blast = explosion;
    return world.CreateTemplate("Rocket", [blast](GameObject& root) {
        auto& rocket = root.AddComponent<BallisticProjectile>();
        ProjectileBody(root, rocket, kOlive, 0.08f);
        // Valid only because ProjectileBody has just added the rigidbody; the pointer is
        // dereferenced without a check.
        rocket.rigidBody = *root.GetComponent<engine::Rigidbody>();
        rocket.ExplosionTemplate = blast;
        rocket.ExplosionRange = 6.f;
        rocket.ExplosionDamage = 150.f;
        rocket.ExplosionForce = 1500.f;
        rocket.ProjectileDamage = 60.f;
    });
}

// Shares the RocketExplosion template with the plain rocket but carries smaller numbers of its
// own: a range of 5, damage of 120 and force of 1200, against 6, 150 and 1500.
GameObject& HomingRocketTemplate(engine::World& world, GameObject& explosion) {
    engine::Ref<GameObject> blast = explosion;
    return world.CreateTemplate("HomingRocket", [blast](GameObject& root) {
        auto& rocket = root.AddComponent<HomingProjectile>();
        ProjectileBody(root, rocket, {0.7f, 0.72f, 0.75f, 1.f}, 0.07f);
        // A kinematic body is not moved by forces or gravity, so the physics step does not compete
        // with whatever steers the rocket.
        root.GetComponent<engine::Rigidbody>()->SetKinematic(true);
        rocket.rigidbody = *root.GetComponent<engine::Rigidbody>();
        rocket.sphereCollider = *root.GetComponent<engine::SphereCollider>();
        rocket.ExplosionTemplate = blast;
        rocket.FirstPoint = {0.f, 3.f, 4.f};
        rocket.Speed = 25.f;
        rocket.ExplosionRange = 5.f;
        rocket.ExplosionDamage = 120.f;
        rocket.ExplosionForce = 1200.f;
        rocket.ProjectileDamage = 40.f;
    });
}

/// A green pool that spreads where the glob lands and burns whoever stands in it.
GameObject& AcidPoolTemplate(engine::World& world) {
    return world.CreateTemplate("AcidPool", [](GameObject& root) {
        auto& sphere = root.AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(1.f);
        GameObject& look = root.CreateChild("AreaVFX");
        auto& ps = look.AddComponent<engine::ParticleSystem>();
        ps.startColor = {0.35f, 0.95f, 0.2f, 0.7f};
        ps.startSize = 0.5f;
        ps.startSpeed = 0.6f;
        ps.startLifetime = 1.2f;
        ps.rateOverTime = 40.f;
        ps.coneAngle = 80.f;
        // Turns the emitter's z axis upwards, so the wide cone rises from the ground instead of
        // spraying along it.
        look.transform().SetLocalRotation(engine::Euler(-90.f, 0.f, 0.f));
        auto& vfx = look.AddComponent<AreaVFX>();
        vfx.objects = {look};
        // The radii, growth and duration are written twice, here for the look and below for the
        // damage area, and must be kept equal or people would burn outside the visible pool.
        // Growing from 1 to 4 at 1 per second takes 3 of the 6 seconds; the pool then keeps its
        // full size for the rest.
        vfx.MinRadius = 1.f;
        vfx.MaxRadius = 4.f;
        vfx.GrowPerSecond = 1.f;
        vfx.EffectDuration = 6.f;
        auto& area = root.AddComponent<DamageOverTimeArea>();
        area.TriggerCollider = sphere;
        area.sphereTriggerCollider = sphere;
        area.VisualEffects = vfx;
        area.EffectDuration = 6.f;
        area.MinRadius = 1.f;
        area.MaxRadius = 4.f;
        area.GrowPerSecond = 1.f;
        // By these numbers someone who stands in the pool for its whole life takes about 12 tics
        // (6 / 0.5) of 8, roughly 96 damage before anything reduces it.
        area.TicPeriod = 0.5f;
        area.DamagePerTic = 8.f;
        area.DamageType = DamageType::Energy;
        area.AffectedLayers = engine::LayerMask::GetMask("Character");
    });
}

// Needs two finished templates: the splash shown on impact and the pool left behind.
GameObject& AcidGlobTemplate(engine::World& world, GameObject& explosion, GameObject& pool) {
    engine::Ref<GameObject> blast = explosion, area = pool;
    return world.CreateTemplate("AcidGlob", [blast, area](GameObject& root) {
        auto& glob = root.AddComponent<EffectAreaProjectile>();
        ProjectileBody(root, glob, {0.3f, 0.9f, 0.2f, 1.f}, 0.1f);
        // Undoes the setting made in ProjectileBody, so this call must come after it. Without
        // gravity the glob would fly straight and not lob.
        root.GetComponent<engine::Rigidbody>()->SetUseGravity(true);
        glob.rigidBody = *root.GetComponent<engine::Rigidbody>();
        glob.ExplosionTemplate = blast;
        glob.AreaEffectTemplate = area;
        glob.ExplosionRange = 2.f;
        glob.ExplosionDamage = 20.f;
        glob.ExplosionForce = 200.f;
        glob.ProjectileDamage = 15.f;
        glob.HitDamageType = DamageType::Energy;
    });
}

// Shared by both beam weapons, with only the name, colour and width differing. The emission equals
// the base colour, so the beam does not depend on the scene's light to be seen.
GameObject& LaserBeamTemplate(engine::World& world, const char* name, const Color& color, float width) {
    return world.CreateTemplate(name, [color, width](GameObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.SetColor(color);
        line.SetWidth(width);
        auto material = engine::Material::Create(std::string(root.name()) + "Material", color);
        material->emission = color;
        line.SetSharedMaterial(std::move(material));
    });
}

// ---- Melee ----

/// The hit volume of a blade or a club, along the weapon from `from` to `to` metres.
MeleeDamageTrigger& BladeTrigger(GameObject& root, float from, float to, float width) {
    GameObject& go = root.CreateChild("DamageTrigger");
    go.SetLayer(2);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    // The box's z size is the covered span and its centre is the midpoint of that span. The
    // knife's 0.05 to 0.25 gives a box 0.2 long centred at 0.15, which covers the drawn blade from
    // 0.05 to 0.23.
    box.SetSize({width, width, to - from});
    box.SetCenter({0.f, 0.f, (from + to) / 2.f});
    auto& trigger = go.AddComponent<MeleeDamageTrigger>();
    trigger.DamageTrigger = box;
    return trigger;
}

struct Blade {
    // Filled by position, like Firearm. `delay` goes into AttackDelay and `swing` into each
    // animation entry; in the three melee weapons the swing never lasts longer than the delay, as
    // with the axe's 1.0 against 1.1.
    MeleeWeaponType kind;
    float damage, delay, swing, reach;
    std::vector<MeleeAttackState> moves;
};

// The melee counterpart of SetFirearm, except that it also adds the component. The trigger has to
// exist already, which the callers ensure by building it in the argument list.
MeleeWeapon& SetMelee(GameObject& root, const ArsenalEntry& entry, const Blade& b,
                      MeleeDamageTrigger& trigger) {
    auto& weapon = root.AddComponent<MeleeWeapon>();
    weapon.Name = entry.name;
    weapon.WeaponNameInList = entry.weapon;
    weapon.image = std::string(entry.name) + "Icon";
    weapon.Type = WeaponTypes::Melee;
    weapon.MeleeType = b.kind;
    weapon.Damage = b.damage;
    weapon.AttackDelay = b.delay;
    weapon.AttackDistance = b.reach;
    weapon.SoundAttack = SoundClip("MeleeSwing");
    weapon.SoundHit = SoundClip("MeleeHit");
    // All moves of a weapon share one trigger and one swing time. The list gets one entry per
    // move, so an empty `moves` would leave the weapon without an attack animation.
    for (MeleeAttackState move : b.moves) weapon.MeleeAnimations.push_back({move, trigger, b.swing});
    return weapon;
}

void Knife(GameObject& root, const ArsenalEntry& e) {
    Part(root, "Handle", PrimitiveType::Cube, {0.f, 0.f, 0.f}, {0.03f, 0.03f, 0.11f}, kGunMetal);
    Part(root, "Blade", PrimitiveType::Cube, {0.f, 0.f, 0.14f}, {0.008f, 0.035f, 0.18f}, kSteel);
    SetMelee(root, e,
             {MeleeWeaponType::Knife,
              25.f,
              0.5f,
              0.5f,
              1.2f,
              {MeleeAttackState::StabRight1, MeleeAttackState::StabRight2, MeleeAttackState::StabRight3}},
             BladeTrigger(root, 0.05f, 0.25f, 0.12f));
}

/// The bat's burst visual: embers streaming along the bat and a flash when it starts.
BaseComboVFX& BatBurstGlow(GameObject& root) {
    GameObject& go = root.CreateChild("BurstGlow");
    go.transform().SetLocalPosition({0.f, 0.f, 0.55f});
    auto& embers = go.AddComponent<engine::ParticleSystem>();
    embers.startColor = {1.f, 0.45f, 0.1f, 1.f};
    embers.startSize = 0.05f;
    embers.startSpeed = 0.6f;
    embers.coneAngle = 180.f;
    embers.startLifetime = 0.4f;
    // At 40 embers a second, each living 0.4 s, about 16 are alive at once, well under the limit
    // of 40. The loop keeps them coming until the effect is stopped, and playOnAwake is off so
    // that a newly made bat does not glow.
    embers.rateOverTime = 40.f;
    embers.maxParticles = 40;
    embers.loop = true;
    embers.playOnAwake = false;
    // The looping embers and the flash go into separate lists below, because the embers last as
    // long as the buff while the flash belongs to its start.
    GameObject& flash = AddBurst(go, "Flash", {1.f, 0.8f, 0.3f, 1.f}, 0.35f, 1.f, 180.f, 0.25f, 1);
    auto& vfx = go.AddComponent<BaseComboVFX>();
    vfx.ParticleEffects = {embers};
    vfx.OneshotParticles = {*flash.GetComponent<engine::ParticleSystem>()};
    return vfx;
}

void Bat(GameObject& root, const ArsenalEntry& e) {
    Barrel(root, "Bat", {0.f, 0.f, 0.38f}, 0.85f, 0.06f, kWood);
    GameObject& weapon = root;
    auto& bat = SetMelee(
        weapon, e,
        {MeleeWeaponType::DoubleHand,
         35.f,
         0.8f,
         0.8f,
         1.6f,
         {MeleeAttackState::DoubleArmHit1, MeleeAttackState::DoubleArmHit2, MeleeAttackState::DoubleArmHit3}},
        BladeTrigger(root, 0.3f, 0.85f, 0.2f));
    // Three quick kills with the bat give it a burst of strength for a while; embers stream
    // from the bat while it lasts.
    GameObject& buff = root.CreateChild("ComboBurst");
    auto& burst = buff.AddComponent<DamageBurstCombo>();
    burst.EffectDuration = 8.f;
    // One stack adds half again: by this number the bat's 35 damage becomes 52.5.
    burst.DamagePercentPerStack = 50.f;
    // The glow is attached to the bat's root and not to the buff object, which places it 0.55 m
    // along the bat.
    burst.VFX = BatBurstGlow(root);
    auto& combo = root.AddComponent<SpecialWeaponComboController>();
    combo.LinkedWeapon = bat;
    // The 3 is the number of combo steps that sets off the burst. Further effects can be listed at
    // the same count, or at another count in an entry of their own.
    combo.comboEffectTriggers = {{3, {burst}}};
}

void Axe(GameObject& root, const ArsenalEntry& e) {
    Barrel(root, "Haft", {0.f, 0.f, 0.3f}, 0.7f, 0.04f, kWood);
    Part(root, "Head", PrimitiveType::Cube, {0.f, 0.09f, 0.6f}, {0.02f, 0.2f, 0.14f}, kSteel);
    SetMelee(root, e,
             {MeleeWeaponType::BattleAxe,
              55.f,
              1.1f,
              1.f,
              1.8f,
              {MeleeAttackState::BattleAxeHit1, MeleeAttackState::BattleAxeHit2}},
             BladeTrigger(root, 0.45f, 0.75f, 0.3f));
}

// ---- Firearms ----

void Glock(GameObject& root, const ArsenalEntry& e) {
    PistolModel(root, 0.19f, kGunMetal);
    SetFirearm(root.AddComponent<RangedWeapon>(), e,
               {WeaponTypes::Pistol, RangedWeaponType::Pistol, AmmoTypes::mm9, 18.f, 0.3f, 17, 51, 1.2f, 1.5f,
                1.f, 0.f, "PistolShot"});
}

void Magnum(GameObject& root, const ArsenalEntry& e) {
    PistolModel(root, 0.26f, kSteel);
    Part(root, "Cylinder", PrimitiveType::Cylinder, {0.f, 0.04f, 0.05f}, {0.05f, 0.025f, 0.05f}, kGunMetal)
        .transform()
        .SetLocalRotation(engine::Euler(90.f, 0.f, 0.f));
    SetFirearm(root.AddComponent<RangedWeapon>(), e,
               {WeaponTypes::Pistol, RangedWeaponType::Revolver, AmmoTypes::Magnum357, 45.f, 0.7f, 6, 30, 2.f,
                1.f, 3.f, 0.f, "RevolverShot"});
}

void Uzi(GameObject& root, const ArsenalEntry& e) {
    PistolModel(root, 0.25f, kGunMetal);
    Part(root, "Magazine", PrimitiveType::Cube, {0.f, -0.1f, 0.02f}, {0.025f, 0.12f, 0.035f}, kGunMetal);
    SetFirearm(root.AddComponent<RangedWeapon>(), e,
               {WeaponTypes::SMG, RangedWeaponType::Pistol, AmmoTypes::mm9, 12.f, 0.09f, 32, 128, 1.5f, 4.f,
                0.6f, 0.f, "SMGShot"});
}

void M4A1(GameObject& root, const ArsenalEntry& e) {
    RifleModel(root, 0.35f, kGunMetal, kGunMetal);
    SetFirearm(root.AddComponent<RangedWeapon>(), e,
               {WeaponTypes::Rifle, RangedWeaponType::AssaultRifle, AmmoTypes::NATO556mm, 22.f, 0.12f, 30,
                120, 2.f, 2.f, 0.8f, 0.f, "RifleShot"});
}

// Its 40 is the only non-zero reach among the firearms; the others pass 0.
void Shotgun(GameObject& root, const ArsenalEntry& e) {
    RifleModel(root, 0.45f, kGunMetal, kWood);
    auto& gun = root.AddComponent<RangedWeapon>();
    SetFirearm(gun, e,
               {WeaponTypes::Shotgun, RangedWeaponType::Shotgun, AmmoTypes::cal12, 9.f, 0.9f, 8, 32, 2.5f,
                6.f, 4.f, 40.f, "ShotgunShot"});
    gun.ShotgunBulletsCount = 8;
}

// Shared by the three weapons that fire a projectile. The model, with its muzzle, is built by the
// caller beforehand, and the returned gun lets the caller set flight values such as
// ProjectileSpeedRate, which differ between them.
RangeWeaponProjectile& Launcher(GameObject& root, const ArsenalEntry& e, const Firearm& f, GameObject& shot) {
    auto& gun = root.AddComponent<RangeWeaponProjectile>();
    SetFirearm(gun, e, f);
    gun.Projectile = shot;
    gun.BigGun = true;
    gun.ShootAlarmRange = 30.f;
    return gun;
}

void Minigun(GameObject& root, const ArsenalEntry& e) {
    Part(root, "Housing", PrimitiveType::Cube, {0.f, 0.06f, 0.05f}, {0.14f, 0.14f, 0.3f}, kOlive);
    GameObject& barrels = root.CreateChild("Barrels");
    barrels.transform().SetLocalPosition({0.f, 0.06f, 0.45f});
    for (int i = 0; i < 6; ++i) {
        // 1.0472 radians is 60 degrees, so six barrels close the circle. On a radius of 0.035
        // neighbours stand 0.035 apart, which leaves a gap of 1.5 cm between barrels 2 cm wide.
        const float a = float(i) * 1.0472f;
        Barrel(barrels, "Barrel", {std::cos(a) * 0.035f, std::sin(a) * 0.035f, 0.f}, 0.5f, 0.02f, kGunMetal);
    }
    Part(root, "Grip", PrimitiveType::Cube, {0.f, -0.04f, 0.f}, {0.035f, 0.1f, 0.045f}, kGunMetal);
    // The barrels run from 0.2 to 0.7, and the muzzle lies just beyond them. It hangs from the
    // root and not from the barrel group, so it stays put when that group spins.
    Muzzle(root, 0.72f, 0.06f);
    auto& gun = root.AddComponent<MinigunRangedWeapon>();
    SetFirearm(gun, e,
               {WeaponTypes::Heavy, RangedWeaponType::Minigun, AmmoTypes::mm762, 15.f, 0.05f, 200, 600, 4.f,
                3.f, 0.5f, 0.f, "MinigunShot"});
    gun.BigGun = true;
    gun.RotatedObject = barrels;
    // Once GripInTheHand has turned the model, the barrels run along the root's y axis and no
    // longer along its z.
    gun.RotationAxisY = root.transform();
    gun.RotateToShooting = 10.f;
    gun.CrankingCounter = 20.f;
}

/// The stamina-fed beam gun: a short glowing barrel and a cell.
void Lasergun(GameObject& root, const ArsenalEntry& e, GameObject& beam) {
    PistolModel(root, 0.3f, {0.85f, 0.87f, 0.9f, 1.f});
    Part(root, "Cell", PrimitiveType::Cube, {0.f, 0.09f, 0.05f}, {0.03f, 0.03f, 0.1f}, {0.2f, 0.6f, 1.f, 1.f},
         {0.2f, 0.6f, 1.f, 1.f});
    auto& gun = root.AddComponent<EnergyAmmoRangedWeapon>();
    SetFirearm(gun, e,
               {WeaponTypes::Rifle, RangedWeaponType::Lasergun, AmmoTypes::Battery, 30.f, 0.35f, 10, 0, 1.f,
                0.f, 0.3f, 0.f, "LaserShot"});
    gun.EnergyPerShot = 5.f;
    gun.EnergyCost = 5.f;
    gun.WeaponDamageType = DamageType::Energy;
    gun.ShotSfx = ShotSFXType::Laser;
    auto& tracer = root.AddComponent<LaserTracer>();
    tracer.LaserTemplate = beam;
    // Shorter than the gun's 0.35 attack delay, so one beam is gone before the next is due.
    tracer.LifeTime = 0.3f;
}

/// The eye beams: two muzzles a face apart, no model of their own.
void FireEyesWeapon(GameObject& root, const ArsenalEntry& e, GameObject& beam) {
    // Muzzle can only place a point on the centre line, so its position is overwritten here. The
    // two eyes end up 7 cm apart. Only the first carries the name the weapon looks for, which is
    // why the second is handed over explicitly below.
    Muzzle(root, 0.1f, 0.f).transform().SetLocalPosition({-0.035f, 0.f, 0.1f});
    GameObject& second = root.CreateChild("SecondMuzzle");
    second.transform().SetLocalPosition({0.035f, 0.f, 0.1f});
    auto& eyes = root.AddComponent<FireEyes>();
    SetFirearm(eyes, e,
               {WeaponTypes::Heavy, RangedWeaponType::FireEyes, AmmoTypes::Battery, 40.f, 0.25f, 20, 0, 1.f,
                0.f, 0.f, 0.f, "LaserShot"});
    eyes.EnergyCost = 4.f;
    eyes.IsFiniteAmmo = false;
    eyes.WeaponDamageType = DamageType::Energy;
    eyes.ShotSfx = ShotSFXType::AlternativeLaser;
    eyes.SecondMuzzle = second.transform();
    auto& tracer = root.AddComponent<FireEyesTracer>();
    tracer.LaserTemplate = beam;
    tracer.LifeTime = 0.25f;
}

}  // namespace

// Run this after BuildWeaponTemplates, with its result. Without a pool manager it logs an error
// and registers nothing.
void PoolTemplates(const ArsenalTemplates& made) {
    auto* pools = PoolManager::TryInstance();
    if (!pools) return engine::Log::Error("The arsenal has no pool manager for its templates.");
    // The two vectors are parallel: entry i of one belongs to entry i of the other. The loop stops
    // at the shorter one, and a template that no longer exists is skipped.
    for (std::size_t i = 0; i < made.all.size() && i < made.poolSizes.size(); ++i)
        if (const GameObject* templ = made.all[i].Get()) pools->InitPoolingPrefab(*templ, made.poolSizes[i]);
}

// Builds one of the eight weapons from the knife to the shotgun directly on the given root and
// reports whether it did. It does not call GripInTheHand, so a gun built here keeps its barrel
// along z.
bool BuildHandWeapon(GameObject& root, WeaponNameList weapon) {
    using Build = void (*)(GameObject&, const ArsenalEntry&);
    constexpr std::pair<WeaponNameList, Build> kHandWeapons[] = {
        {WeaponNameList::Knife, Knife}, {WeaponNameList::Bat, Bat},        {WeaponNameList::Axe, Axe},
        {WeaponNameList::Glock, Glock}, {WeaponNameList::Magnum, Magnum},  {WeaponNameList::Uzi, Uzi},
        {WeaponNameList::M4A1, M4A1},   {WeaponNameList::Shotgun, Shotgun}};
    for (const auto& [kind, build] : kHandWeapons)
        if (kind == weapon)
            for (const ArsenalEntry& entry : kEntries)
                if (entry.weapon == weapon) {
                    // The root is touched only here, once both the builder and the table row have
                    // been found, so a false result leaves the object as it was.
                    build(Root(root), entry);
                    return true;
                }
    // Reached for the launchers, the blaster, the two beam weapons and the minigun, none of which
    // is in the list above. Callers must be ready for it.
    return false;
}

// The span points at a constant table with static lifetime, so callers may keep it as long as they
// like.
std::span<const ArsenalEntry> ArsenalEntries() {
    return kEntries;
}

// Makes a particle child that emits nothing by itself: its rate is zero, it does not loop and it
// does not play on awake. Whoever uses it has to emit from it or, as BuildExplosionFxTemplate
// does, give it a rate.
GameObject& AddBurst(GameObject& parent, const std::string& name, const Color& color, float size, float speed,
                     float cone, float lifetime, int count) {
    GameObject& go = parent.CreateChild(name);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.startColor = color;
    ps.startSize = size;
    ps.startSpeed = speed;
    ps.coneAngle = cone;
    ps.startLifetime = lifetime;
    ps.rateOverTime = 0.f;
    // Leaves room for four bursts of `count` particles alive together. BuildExplosionFxTemplate
    // divides by the same 4 to get the count back, so the two must change together.
    ps.maxParticles = count * 4;
    ps.loop = false;
    ps.playOnAwake = false;
    ps.duration = lifetime;
    return go;
}

GameObject& BuildExplosionFxTemplate(engine::World& world) {
    return world.CreateTemplate("ExplosionFx", [](GameObject& root) {
        root.transform().SetLocalRotation(engine::Euler(-90.f, 0.f, 0.f));
        for (GameObject* burst :
             {&AddBurst(root, "Fire", {1.f, 0.55f, 0.1f, 1.f}, 1.2f, 7.f, 90.f, 0.6f, 40),
              &AddBurst(root, "Core", {1.f, 0.95f, 0.6f, 1.f}, 2.f, 3.f, 90.f, 0.3f, 12),
              &AddBurst(root, "Smoke", {0.25f, 0.24f, 0.23f, 0.8f}, 1.8f, 3.f, 60.f, 2.f, 25)}) {
            auto* ps = burst->GetComponent<engine::ParticleSystem>();
            ps->playOnAwake = true;
            // Recovers the burst's count and spreads it over the 0.1 s duration set below. For the
            // fire, 40 was stored as 160; 160 / 4 / 0.1 gives 400 a second, and 0.1 s of that is
            // 40 particles again.
            ps->rateOverTime = float(ps->maxParticles) / 4.f / 0.1f;
            ps->duration = 0.1f;
        }
    });
}

/// A firearm's model is built with its barrel along z and its grip down y; the hand holds a
/// weapon with its fingers along -y and its thumb along z. A gun is turned so the barrel runs
/// along the fingers and the grip sits in the fist, top up: held as it is, the barrel would
/// point along the thumb (upright beside his head when he aims). Melee weapons stay as built:
/// a haft held in the fist does run along the thumb. The eye beams are not held at all.
void GripInTheHand(GameObject& root, const ArsenalEntry& entry) {
    // Melee weapons have no RangedWeapon component, so the lookup gives null and they are left as
    // built. Run this after the builder, since it can only turn parts that already exist.
    auto* gun = root.GetComponent<RangedWeapon>();
    if (!gun || entry.weapon == WeaponNameList::FLASH) return;
    GameObject& grip = root.CreateChild("Hold");
    grip.SetLayer(root.layer());
    const engine::Quaternion turn = engine::Euler(90.f, 0.f, 0.f);
    grip.transform().SetLocalRotation(turn);
    // The children are gathered first because SetParent changes the very list this loop walks. The
    // new "Hold" child is left out, as it cannot become its own parent.
    std::vector<engine::Transform*> parts;
    for (engine::Transform* child : root.transform().children())
        if (child != &grip.transform()) parts.push_back(child);
    for (engine::Transform* part : parts) {
        // The muzzle stays the weapon's own child, where the weapon looks for it, turned with
        // the model.
        if (part->gameObject().name() == RangedWeapon::MuzzleName) {
            // The position has to be turned as well as the rotation, since the muzzle does not sit
            // at the root's origin. The Glock's (0, 0.05, 0.17) becomes (0, -0.17, 0.05): forwards
            // along the fingers and slightly towards the thumb.
            part->SetLocalPosition(turn * part->localPosition());
            part->SetLocalRotation(turn * part->localRotation());
            continue;
        }
        // Passing false keeps the part's local position and rotation, so it takes on the turn of
        // its new parent. Keeping the world pose instead would cancel the turn.
        part->SetParent(&grip.transform(), false);
    }
}

ArsenalTemplates BuildWeaponTemplates(engine::World& world) {
    ArsenalTemplates made;
    // `keep` is the one place that fills `all` and `poolSizes`, which keeps them the same length
    // and in step for PoolTemplates. It returns the template so that creating and recording fit in
    // one expression.
    auto keep = [&made](GameObject& templ, int poolSize) -> GameObject& {
        made.all.emplace_back(templ);
        made.poolSizes.push_back(poolSize);
        return templ;
    };
    // The order follows the dependencies: the effect goes into both blasts, the blasts into the
    // projectiles, the acid pool into the glob, and the projectiles and beams into the guns
    // further down.
    GameObject& fx = keep(BuildExplosionFxTemplate(world), 3);
    GameObject& rocketBlast =
        keep(ExplosionTemplate(world, "RocketExplosion", fx, 6.f, 150.f, 1500.f, true), 3);
    // A splash of acid burns and leaves its pool; it does not throw a man off his feet, or he
    // would be carried out of the pool he is meant to stand in.
    GameObject& globBlast = keep(ExplosionTemplate(world, "AcidSplash", fx, 2.f, 20.f, 200.f, false), 2);
    GameObject& rocket = keep(RocketTemplate(world, rocketBlast), 3);
    GameObject& homing = keep(HomingRocketTemplate(world, rocketBlast), 3);
    GameObject& acidPool = keep(AcidPoolTemplate(world), 2);
    GameObject& glob = keep(AcidGlobTemplate(world, globBlast, acidPool), 3);
    GameObject& laser = keep(LaserBeamTemplate(world, "LaserBeam", {0.3f, 0.7f, 1.f, 1.f}, 0.05f), 2);
    GameObject& eyeBeam = keep(LaserBeamTemplate(world, "EyeBeam", {1.f, 0.25f, 0.1f, 1.f}, 0.04f), 4);

    // Five weapons need a projectile or beam template, which the common builder signature has no
    // room for. Their builders are lambdas that capture these refs by value, while the rest are
    // plain functions.
    engine::Ref<GameObject> rocketRef = rocket, homingRef = homing, globRef = glob, laserRef = laser,
                            eyeRef = eyeBeam;
    using Build = std::function<void(GameObject&, const ArsenalEntry&)>;
    const Build builds[] = {
        Knife,
        Bat,
        Axe,
        Glock,
        Magnum,
        Uzi,
        M4A1,
        Shotgun,
        [rocketRef](GameObject& root, const ArsenalEntry& e) {
            TubeModel(root, 0.9f, 0.1f, kOlive);
            Launcher(root, e,
                     {WeaponTypes::Heavy, RangedWeaponType::RocketLauncher, AmmoTypes::Rocket, 60.f, 1.5f, 1,
                      5, 2.5f, 0.f, 6.f, 0.f, "RocketLaunch"},
                     *rocketRef)
                .ProjectileSpeedRate = 40.f;
        },
        [homingRef](GameObject& root, const ArsenalEntry& e) {
            TubeModel(root, 0.7f, 0.14f, {0.55f, 0.57f, 0.6f, 1.f});
            Launcher(root, e,
                     {WeaponTypes::Heavy, RangedWeaponType::Launcher, AmmoTypes::HomingRocket, 40.f, 1.2f, 2,
                      6, 3.f, 0.f, 5.f, 0.f, "RocketLaunch"},
                     *homingRef);
        },
        [laserRef](GameObject& root, const ArsenalEntry& e) { Lasergun(root, e, *laserRef); },
        Minigun,
        [eyeRef](GameObject& root, const ArsenalEntry& e) { FireEyesWeapon(root, e, *eyeRef); },
        [globRef](GameObject& root, const ArsenalEntry& e) {
            TubeModel(root, 0.5f, 0.12f, {0.25f, 0.55f, 0.2f, 1.f});
            RangeWeaponProjectile& blaster =
                Launcher(root, e,
                         {WeaponTypes::Heavy, RangedWeaponType::Launcher, AmmoTypes::Grenade, 15.f, 0.8f, 4,
                          12, 2.f, 0.f, 3.f, 0.f, "RocketLaunch"},
                         *globRef);
            // A lobbed glob: slow enough that its arc comes back down on the aim line a few
            // metres out; at a rocket's speed it would sail over the target's head.
            blaster.ProjectileSpeedRate = 12.f;
            blaster.CurveRate = 0.25f;
        },
    };
    // This catches a missing or extra builder but not a wrong order. With two builders swapped it
    // would still compile, and each weapon would appear under the other's name, icon and kind.
    static_assert(std::size(builds) == std::size(kEntries));
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        const ArsenalEntry entry = kEntries[i];
        // Row and builder are copied so that the template's lambda owns them and does not refer to
        // the local array, which is gone when this function returns.
        Build build = builds[i];
        // The builder must run before GripInTheHand, which looks for the finished gun component
        // and moves the finished parts.
        GameObject& templ = keep(world.CreateTemplate(entry.name,
                                                      [entry, build](GameObject& root) {
                                                          build(Root(root), entry);
                                                          GripInTheHand(root, entry);
                                                      }),
                                 1);
        // The weapon component must already be on the template here, because the result of
        // GetComponent is dereferenced unchecked. The `weapons` list ends up in the order of
        // kEntries, while `all` also holds the effects, projectiles and beams ahead of them.
        made.weapons.emplace_back(*templ.GetComponent<Weapon>());
    }
    return made;
}

}  // namespace content
