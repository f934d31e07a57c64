#include "content/player/Hero.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>

#include "character/AnimationController.h"
#include "content/character/HumanoidModel.h"
#include "content/character/Ragdoll.h"
#include "content/core/SoundClips.h"
#include "content/player/HeroAbilities.h"
#include "content/player/HeroAnimator.h"
#include "content/player/HeroSounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "player/Player.h"
#include "player/PlayerInitializer.h"
#include "player/PlayerSetuperHelper.h"
#include "player/PlayerSurfaceSensor.h"
#include "weapons/MeleeDamageTrigger.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace content {
namespace {

using engine::GameObject;
using Game::Character::Player;
using Game::Character::CharacterController::AnimationController;
using Game::Weapons::MeleeAttackState;

constexpr float kMass = 75.f;
constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.3f;
/// Take-off speed of his jump, m/s: about three metres up.
constexpr float kJumpPower = 8.f;

int Layer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

/// The sensor's ray starts a little above the feet and reaches a little below them, so the
/// body counts as grounded only when its feet are near the ground.
Game::Character::PlayerSurfaceSensor& AddSurfaceSensor(GameObject& hero, Player& player) {
    GameObject& host = hero.CreateChild("SurfaceSensor");
    host.SetLayer(hero.layer());
    host.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    host.GetComponent<engine::SphereCollider>()->SetTrigger(true);
    host.AddComponent<engine::Rigidbody>().SetKinematic(true);
    auto& sensor = host.AddComponent<Game::Character::PlayerSurfaceSensor>();
    sensor.SurfaceLayerMask = HeroGroundLayerMask() | engine::LayerMask::GetMask("Water");
    sensor.TransformPositionOffset = {0.f, 0.3f, 0.f};
    sensor.CheckingRayLenght = 0.5f;
    sensor.player = &player;
    return sensor;
}

GameObject& Bone(GameObject& model, std::string_view name) {
    std::span<const HumanoidBone> bones = HumanoidBones();
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (name == bones[i].name)
            if (engine::Transform* bone = model.transform().Find(HumanoidBonePath(int(i))))
                return bone->gameObject();
    throw std::logic_error("The humanoid model has no bone " + std::string(name));
}

/// The volume a punch or a kick hits with, on the bone that strikes; switched on by the fists
/// only while a swing of its move runs.
Game::Weapons::MeleeDamageTrigger& AddFistTrigger(GameObject& bone, int layer) {
    GameObject& host = bone.CreateChild("FistTrigger");
    host.SetLayer(layer);
    auto& volume = host.AddComponent<engine::SphereCollider>();
    volume.SetRadius(0.12f);
    volume.SetTrigger(true);
    volume.SetEnabled(false);
    host.AddComponent<engine::Rigidbody>().SetKinematic(true);
    return host.AddComponent<Game::Weapons::MeleeDamageTrigger>();
}

/// The fists: punches with either hand and kicks with the right foot, one chosen per blow, each
/// move hitting with the volume on the limb that strikes.
Game::Weapons::MeleeWeapon& AddFists(GameObject& hero, GameObject& model) {
    GameObject& fists = hero.CreateChild("Fists");
    fists.SetLayer(hero.layer());
    auto& weapon = fists.AddComponent<Game::Weapons::MeleeWeapon>();
    weapon.WeaponNameInList = WeaponNameList::Fists;
    weapon.Name = "Fists";
    weapon.MeleeType = Game::Weapons::MeleeWeaponType::Hand;
    weapon.AttackDelay = 0.45f;
    weapon.SoundAttack = SoundClip("MeleeSwing");
    weapon.SoundHit = SoundClip("MeleeHit");
    auto& left = AddFistTrigger(Bone(model, "hand.L"), hero.layer());
    auto& right = AddFistTrigger(Bone(model, "hand.R"), hero.layer());
    auto& foot = AddFistTrigger(Bone(model, "foot.R"), hero.layer());
    const std::pair<MeleeAttackState, Game::Weapons::MeleeDamageTrigger*> moves[] = {
        {MeleeAttackState::PunchLeft1, &left},    {MeleeAttackState::PunchRight1, &right},
        {MeleeAttackState::PunchRight2, &right},  {MeleeAttackState::PunchLeft2, &left},
        {MeleeAttackState::LowKickRight1, &foot}, {MeleeAttackState::HighKickRight1, &foot}};
    for (const auto& [move, trigger] : moves) weapon.MeleeAnimations.push_back({move, *trigger, 0.5f});
    return weapon;
}

/// The hero's loadout slots: the fists in slot 0, then melee, additional, main, heavy and
/// universal, every weapon held at the point in his right hand.
void AddWeaponSet(Game::Weapons::WeaponController& weapons, GameObject& hero, GameObject& model) {
    using Game::Weapons::WeaponSlotTypes;
    engine::Transform* point = Bone(model, "hand.R").transform().Find("WeaponsPlaceholder");
    if (!point) throw std::logic_error("The humanoid model's right hand has no WeaponsPlaceholder");
    GameObject& placeholder = point->gameObject();
    Game::Weapons::MeleeWeapon& fists = AddFists(hero, model);
    for (WeaponSlotTypes type : {WeaponSlotTypes::None, WeaponSlotTypes::Melee, WeaponSlotTypes::Additional,
                                 WeaponSlotTypes::Main, WeaponSlotTypes::Heavy, WeaponSlotTypes::Universal}) {
        Game::Weapons::WeaponSlot slot;
        slot.WeaponSlotType = type;
        slot.Placeholder = placeholder;
        if (type == WeaponSlotTypes::None) {
            slot.WeaponTemplate = fists;
            slot.WeaponInstance = fists;
        }
        weapons.WeaponSet.Slots.push_back(slot);
    }
}

GameObject& AddModel(GameObject& hero, engine::Animator*& animator) {
    GameObject& model = hero.CreateChild("Model");
    model.SetLayer(hero.layer());
    BuildHumanoidModel(model, HeroLook());
    animator = &model.AddComponent<engine::Animator>(HeroAnimatorController());
    animator->SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
    model.AddComponent<HeroAnimationEvents>();
    return model;
}

/// The player registry's side of the hero: his initializer, which sets his parts up in order,
/// and his descriptor, which hands the registry his parts and the template of his own ragdoll.
void AddPlayerSetUp(GameObject& hero, GameObject& ragdollTemplate) {
    hero.AddComponent<Game::Character::PlayerInitializer>();
    auto& descriptor = hero.AddComponent<Game::GlobalComponent::PlayerSetuperHelper>();
    descriptor.RagdollTemplate = &ragdollTemplate;
    descriptor.FindParts();
}

}  // namespace

HumanoidLook HeroLook() {
    HumanoidLook look;
    look.shirt = {0.95f, 0.45f, 0.1f, 1.f};
    look.trousers = {0.22f, 0.25f, 0.32f, 1.f};
    return look;
}

/// The hero's upgradable stats, level 0 to 5: what each bought level gives.
void AddHeroStats(Player& player) {
    using Game::Character::StatsMas;
    auto table = [](const char* name, StatsList stat, std::vector<float> values) {
        StatsMas mas;
        mas.name = name;
        mas.stat = stat;
        mas.values = std::move(values);
        return mas;
    };
    player.stats.upgradeValues = {
        table("Health", StatsList::Health, {100.f, 120.f, 140.f, 160.f, 180.f, 200.f}),
        table("Health regeneration", StatsList::HealthRegeneration, {0.5f, 1.f, 1.5f, 2.f, 2.5f, 3.f}),
        table("Stamina", StatsList::Stamina, {100.f, 115.f, 130.f, 145.f, 160.f, 180.f}),
        table("Melee attack speed", StatsList::MeleeWeaponAttackSpeed, {1.f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f}),
        table("Melee damage", StatsList::MeleeWeaponDamage, {1.f, 1.15f, 1.3f, 1.5f, 1.75f, 2.f}),
        table("Flight speed", StatsList::SuperFlySpeedMult, {1.f, 1.15f, 1.3f, 1.45f, 1.6f, 1.8f}),
        table("Flight sprint cost", StatsList::SuperFlySprintStaminaCost,
              {0.4f, 0.36f, 0.32f, 0.28f, 0.24f, 0.2f}),
    };
}

std::int32_t HeroGroundLayerMask() {
    return engine::LayerMask::GetMask("Default", "Terrain", "SimpleStaticObject", "ComplexStaticObject",
                                      "SmallDynamic", "BigDynamic");
}

void HeroContent::OnDestroy() {
    if (RagdollTemplate) world().Destroy(*RagdollTemplate);
}

GameObject& BuildHero(engine::World& world, const engine::Vector3& position) {
    GameObject& hero = world.CreateObject("Player");
    hero.SetTag("Player");
    hero.SetLayer(Layer("Character"));
    hero.transform().SetPosition(position);

    auto& body = hero.AddComponent<engine::Rigidbody>();
    body.SetMass(kMass);
    body.SetConstraints(engine::kFreezeRotationX | engine::kFreezeRotationZ);
    auto& capsule = hero.AddComponent<engine::CapsuleCollider>();
    capsule.SetHeight(kHeight);
    capsule.SetRadius(kRadius);
    capsule.SetCenter({0.f, kHeight / 2.f, 0.f});

    // Kept switched off by the player until a walk to a vehicle needs a path. It only plans the
    // way: his legs and his body walk it, so the agent never moves or turns him itself.
    auto& agent = hero.AddComponent<engine::NavMeshAgent>();
    agent.updatePosition = false;
    agent.updateRotation = false;
    agent.SetEnabled(false);
    auto& driver = hero.AddComponent<AnimationController>();
    auto& player = hero.AddComponent<Player>();
    auto& weapons = hero.AddComponent<Game::Weapons::WeaponController>();
    AddHeroSounds(hero, player);
    weapons.AudioSource = player.AudioSource;
    AddHeroStats(player);
    // He swims with his shoulders at the surface, so the game camera behind his head stays above
    // the water and shows the lake, not its underwater fog.
    player.SwimOffset = -1.4f;
    auto& sensor = AddSurfaceSensor(hero, player);
    AddHeroFootsteps(hero, player, sensor);

    engine::Animator* animator = nullptr;
    GameObject& model = AddModel(hero, animator);
    AddWeaponSet(weapons, hero, model);
    player.rootModel = &model;
    player.rigidbody = &body;
    player.collider = &capsule;

    // A jump lands as fast as it took off: below the speed at which a landing hurts and knocks
    // him down, so a jump on the street never does.
    driver.jumpPower = kJumpPower;
    driver.advancedSettings.GroundLayerMask = HeroGroundLayerMask();
    driver.CharacterModel = &model;
    driver.SurfaceSensor = &sensor;
    driver.MainAnimator = animator;
    AddHeroRope(hero, driver);
    AddHeroClimbing(hero, driver);
    AddHeroKick(hero, driver);

    GameObject& ragdoll = CreateHeroRagdollTemplate(world, HeroLook());
    hero.AddComponent<HeroContent>().RagdollTemplate = &ragdoll;
    AddPlayerSetUp(hero, ragdoll);
    return hero;
}

}  // namespace content
