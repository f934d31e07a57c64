#include "content/npc/NpcParts.h"

#include <string_view>

#include "character/CharacterWaterSensor.h"
#include "content/character/Ragdoll.h"
#include "content/core/SceneSounds.h"
#include "content/npc/NpcAnimator.h"
#include "content/npc/NpcVoices.h"
#include "content/weapons/ArsenalWeapons.h"
#include "core/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "npc/BotHumanoidCollisionTrigger.h"
#include "npc/BotHumanoidController.h"
#include "npc/DummyNPCSensor.h"
#include "npc/HumanoidNPC.h"
#include "npc/HumanoidStatusNPC.h"
#include "npc/NPCSensor.h"
#include "npc/SimpleHumanoidController.h"
#include "npc/SmartHumanoidAnimationController.h"
#include "npc/SmartHumanoidCollisionTrigger.h"
#include "npc/SmartHumanoidController.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "npc/TalkingObject.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "weapons/MeleeDamageTrigger.h"
#include "weapons/MeleeWeapon.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Game::Enemy;
using Game::Character::DamageType;
using Game::Weapons::MeleeAttackState;

/// Body measures shared by every kind, metres and kilograms.
constexpr float kMass = 75.f, kRadius = 0.3f, kHeight = 1.8f;
/// Seconds a dead body's ragdoll lies in the street before its pool takes it back.
constexpr float kRagdollDestroyTime = 10.f;
/// Range of the combat brain's sight, metres.
constexpr float kSightRadius = 15.f;
/// The layer of the combat brain's sight sphere (named in BuildNpcs).
constexpr int kSightLayer = 18;

GameObject* Bone(GameObject& model, const char* name) {
    const auto bones = HumanoidBones();
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (std::string_view(bones[i].name) == name)
            if (engine::Transform* bone = model.transform().Find(HumanoidBonePath(int(i))))
                return &bone->gameObject();
    engine::Log::Error(std::string("The NPC model has no bone ") + name);
    return nullptr;
}

/// A trigger box child on `layer`, centred at `center` in the parent's axes.
GameObject& TriggerBox(GameObject& parent, const char* name, int layer, const Vector3& center,
                       const Vector3& size) {
    GameObject& go = parent.CreateChild(name);
    go.SetLayer(layer);
    go.transform().SetLocalPosition(center);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    return go;
}

/// The punching volume of one fist, under the hand's placeholder: off until a swing of its move.
Game::Weapons::MeleeDamageTrigger& FistTrigger(GameObject& placeholder, const char* name) {
    GameObject& host = placeholder.CreateChild(name);
    host.SetLayer(2);
    auto& volume = host.AddComponent<engine::SphereCollider>();
    volume.SetRadius(0.12f);
    volume.SetTrigger(true);
    volume.SetEnabled(false);
    auto& trigger = host.AddComponent<Game::Weapons::MeleeDamageTrigger>();
    trigger.DamageTrigger = volume;
    return trigger;
}

/// An animator that only carries the brain's controller for the body to take; it animates nothing.
engine::Animator& ControllerHolder(GameObject& brain, engine::ControllerPtr controller) {
    GameObject& holder = brain.CreateChild("AnimatorWithController");
    auto& animator = holder.AddComponent<engine::Animator>(std::move(controller));
    animator.SetEnabled(false);
    return animator;
}

/// What the fighting brain stands on and sees past.
std::int32_t GroundMask() {
    return engine::LayerMask::GetMask("Terrain", "SimpleStaticObject", "ComplexStaticObject", "Default");
}

template <class Trigger, class Brain>
void AddSideSensors(GameObject& root, Brain& brain) {
    const struct {
        const char* name;
        HumanoidSensorType type;
        Vector3 center;
    } kSides[] = {{"FrontSensor", HumanoidSensorType::Front, {0.f, 1.f, 0.6f}},
                  {"RightSensor", HumanoidSensorType::Right, {0.55f, 1.f, 0.f}},
                  {"LeftSensor", HumanoidSensorType::Left, {-0.55f, 1.f, 0.f}}};
    for (const auto& side : kSides) {
        GameObject& go =
            TriggerBox(root, side.name, NpcLayer("CollisionSensor"), side.center, {0.4f, 0.6f, 0.4f});
        // Only bodies and walls block the way, so the sensor need not meet other triggers.
        go.GetComponent<engine::BoxCollider>()->SetKeepApartFromSensors(true);
        auto& trigger = go.AddComponent<Trigger>();
        trigger.SensorType = side.type;
        trigger.HumanoidController = brain;
    }
}

void AddAutoAim(GameObject& root, SmartHumanoidController& brain) {
    GameObject& aim = root.CreateChild("AutoAimTrigger");
    aim.SetLayer(NpcLayer("Character"));
    auto& aimVolume = aim.AddComponent<engine::CapsuleCollider>();
    aimVolume.SetTrigger(true);
    aimVolume.SetRadius(0.6f);
    aimVolume.SetHeight(2.f);
    aimVolume.SetCenter({0.f, 1.f, 0.f});
    aimVolume.SetEnabled(false);
    brain.AutoAimTrigger = aimVolume;
}

void AddSight(GameObject& root, SmartHumanoidController& brain) {
    GameObject& sight = root.CreateChild("NPCSensor");
    sight.SetLayer(kSightLayer);
    sight.transform().SetLocalPosition({0.f, 1.f, 0.f});
    auto& sphere = sight.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    // People and vehicles are seen by their bodies, never by their triggers.
    sphere.SetKeepApartFromSensors(true);
    sphere.SetRadius(kSightRadius);
    sight.AddComponent<NPCSensor>().SmartNpcController = brain;
}

/// The fighting brain's controllers and agent on `root`.
void WireFightingBrain(GameObject& root, SmartHumanoidController& brain) {
    auto& moves = root.AddComponent<SmartHumanoidAnimationController>();
    moves.GroundLayerMask = GroundMask();
    auto& weapons = root.AddComponent<SmartHumanoidWeaponController>();
    weapons.WeaponAudio = AddInGameSource(root, kGunshotFullWithin, 150.f);
    // The agent only plans the way; the body walks it by root motion.
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.updatePosition = false;
    agent.updateRotation = false;
    agent.SetEnabled(false);
    brain.AnimationController = moves;
    brain.WeaponController = weapons;
    brain.NavMeshAgent = agent;
    AddAutoAim(root, brain);
}

/// The animated model, carrying the body's main capsule: the fighting brain switches the friction
/// of the collider on the model, and a collider under the rigid body is part of it all the same.
engine::CapsuleCollider& AddModel(GameObject& root, const NpcLook& k, WeaponForSmartHumanoidNPC* weapons,
                                  HumanoidNPC& npc) {
    GameObject& model = root.CreateChild("Model");
    model.SetLayer(root.layer());
    auto& capsule = model.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(kRadius);
    capsule.SetHeight(kHeight);
    capsule.SetCenter({0.f, kHeight / 2.f, 0.f});
    BuildHumanoidModel(model, k.look);
    auto& animator = model.AddComponent<engine::Animator>(NpcQuietController());
    animator.SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
    animator.SetApplyRootMotion(true);
    model.AddComponent<NpcQuietRootMotion>();
    auto& links = model.AddComponent<SpecificNPCLinks>();
    links.Hips = Bone(model, "hips");
    links.Head = Bone(model, "head");
    links.LeftHand = Bone(model, "hand.L");
    links.RightHand = Bone(model, "hand.R");
    links.ModelColliders = {capsule};
    if (weapons) links.UsingWeapons = *weapons;
    links.SmartActionType = k.temperament;
    links.SmartSprintTime = k.sprintTime;
    npc.NPCAnimator = animator;
    npc.RootModel = model;
    npc.SpecificNpcLinks = links;
    return capsule;
}

void AddVoice(GameObject& root, NpcKind kind, HumanoidNPC& npc) {
    GameObject& voice = root.CreateChild("Voice");
    voice.SetLayer(root.layer());
    voice.transform().SetLocalPosition({0.f, 1.6f, 0.f});
    auto& source = voice.AddComponent<engine::AudioSource>();
    source.spatial = true;
    source.maxDistance = 40.f;
    auto& talk = voice.AddComponent<TalkingObject>();
    talk.Phrases = NpcPhrases(kind);
    npc.NPCPhrases = talk;
}

void AddStatus(GameObject& root, const NpcLook& k, const NpcBodyParts& parts, GameObject& wakeUper,
               engine::CapsuleCollider& capsule, Game::Character::CharacterWaterSensor& water) {
    auto& status = root.AddComponent<HumanoidStatusNPC>();
    status.Faction = k.faction;
    status.Health.Max = k.health;
    status.Defence.SetValue(DamageType::Bullet, k.bulletDefence);
    status.Defence.SetValue(DamageType::MeleeHit, k.meleeDefence);
    status.MainCollider = capsule;
    status.Ragdoll = parts.ragdoll;
    status.RagdollWakeUper = wakeUper;
    status.RagdollDestroyTime = kRagdollDestroyTime;
    status.WaterSensor = water;
}

/// Pair groups of the townspeople's ragdolls, one for each ragdoll made, counted from high up so
/// they stay clear of any small group numbers a scene gives its own objects.
int NextRagdollPairGroup() {
    static int next = 1 << 24;
    return next++;
}

/// The bones of one ragdoll never pair with one another: the joints already hold the limbs
/// together, and a lying body's eleven bones otherwise make some thirty pairs for the narrow phase
/// each step, more than everything around it. The fighters' sight and steering sensors see a
/// lying body by its hips alone: they only ask whose body it is and whether it stands in the way,
/// and every limb in every sight sphere round a street fight made most of the city's pairs.
void KeepBonesApart(GameObject& root) {
    const int group = NextRagdollPairGroup();
    for (engine::Collider* bone : root.GetComponentsInChildren<engine::Collider>(true)) {
        if (bone->isTrigger()) continue;
        bone->SetPairGroup(group);
        bone->SetKeepApartFromSensors(bone->gameObject().name() != "hips");
    }
}

}  // namespace

int NpcLayer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

void AddFists(GameObject& right, GameObject& left) {
    GameObject& go = right.CreateChild("Fists");
    go.SetLayer(right.layer());
    auto& fists = go.AddComponent<Game::Weapons::MeleeWeapon>();
    fists.Name = "Fists";
    fists.WeaponNameInList = WeaponNameList::Fists;
    fists.Type = Game::Weapons::WeaponTypes::Melee;
    fists.MeleeType = Game::Weapons::MeleeWeaponType::Hand;
    fists.Damage = 10.f;
    fists.AttackDelay = 0.6f;
    fists.AttackDistance = 1.f;
    auto& rightFist = FistTrigger(right, "RightFist");
    auto& leftFist = FistTrigger(left, "LeftFist");
    const std::pair<MeleeAttackState, Game::Weapons::MeleeDamageTrigger*> moves[] = {
        {MeleeAttackState::PunchLeft1, &leftFist},
        {MeleeAttackState::PunchRight1, &rightFist},
        {MeleeAttackState::PunchRight2, &rightFist},
        {MeleeAttackState::PunchLeft2, &leftFist}};
    for (const auto& [move, trigger] : moves) fists.MeleeAnimations.push_back({move, *trigger, 0.5f});
}

Game::Weapons::Weapon* AddHandWeapon(GameObject& placeholder, WeaponNameList kind, const char* name) {
    GameObject& go = placeholder.CreateChild(name);
    go.SetLayer(placeholder.layer());
    if (!BuildHandWeapon(go, kind)) {
        engine::Log::Error(std::string("The arsenal has no hand weapon for the NPC's ") + name);
        return nullptr;
    }
    return go.GetComponent<Game::Weapons::Weapon>();
}

GameObject& NpcWeaponSetTemplate(engine::World& world, std::string name,
                                 std::function<void(GameObject& right, GameObject& left)> fill) {
    return world.CreateTemplate(std::move(name), [fill = std::move(fill)](GameObject& root) {
        root.SetLayer(NpcLayer("Character"));
        auto& set = root.AddComponent<WeaponForSmartHumanoidNPC>();
        // The placeholders sit where the model's own weapon points sit in its hands, unturned as
        // there, so a weapon's barrel points ahead of the hand.
        GameObject& right = root.CreateChild("RightHandWeaponPlaceholder");
        GameObject& left = root.CreateChild("LeftHandWeaponPlaceholder");
        for (GameObject* p : {&right, &left}) {
            p->SetLayer(root.layer());
            p->transform().SetLocalPosition({0.f, -0.08f, 0.02f});
        }
        set.RightHandWeaponPlaceholder = right;
        set.LeftHandWeaponPlaceholder = left;
        fill(right, left);
    });
}

GameObject& QuietBrainTemplate(engine::World& world) {
    return world.CreateTemplate("NpcQuietBrain", [](GameObject& root) {
        auto& brain = root.AddComponent<SimpleHumanoidController>();
        brain.AnimatorWithController = ControllerHolder(root, NpcQuietController());
        // Knee to head height in front of him, clear of the street and of his own capsule.
        GameObject& ahead = TriggerBox(root, "ObstacleSensor", NpcLayer("CollisionSensor"),
                                       {0.f, 0.95f, 0.65f}, {0.5f, 1.f, 0.5f});
        brain.ObstacleSensor = ahead.AddComponent<DummyNPCSensor>();
    });
}

GameObject& FightingBrainTemplate(engine::World& world, std::string name, FightingBrain kind) {
    return world.CreateTemplate(std::move(name), [kind](GameObject& root) {
        if (kind == FightingBrain::Bot) {
            auto& brain = root.AddComponent<BotHumanoidController>();
            WireFightingBrain(root, brain);
            // A bot finds its targets in the match, not by sight.
            AddSideSensors<BotHumanoidCollisionTrigger>(root, brain);
            brain.AnimatorWithController = ControllerHolder(root, NpcCombatController());
            return;
        }
        auto& brain = root.AddComponent<SmartHumanoidController>();
        WireFightingBrain(root, brain);
        AddSight(root, brain);
        AddSideSensors<SmartHumanoidCollisionTrigger>(root, brain);
        brain.AnimatorWithController = ControllerHolder(root, NpcCombatController());
    });
}

GameObject& NpcBodyTemplate(engine::World& world, std::string name, const NpcLook& look,
                            const NpcBodyParts& parts, std::function<void(GameObject& root)> extra) {
    return world.CreateTemplate(std::move(name), [=](GameObject& root) {
        root.SetLayer(NpcLayer("Character"));
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.SetMass(kMass);
        body.SetConstraints(engine::kFreezeRotation);
        auto& water = root.AddComponent<Game::Character::CharacterWaterSensor>();
        // The body comes first: the status finds it on the same object when it is created.
        auto& npc = root.AddComponent<HumanoidNPC>();
        npc.QuietControllerType = parts.quiet;
        for (const auto& [type, brainRef] : parts.brains)
            if (const GameObject* brain = brainRef.Get())
                if (auto* controller = brain->GetComponent<BaseControllerNPC>())
                    npc.Controllers.push_back({type, *controller});
        npc.NPCRigidbody = body;
        npc.WaterSensor = water;
        GameObject* set = parts.weapons.Get();
        auto& capsule =
            AddModel(root, look, set ? set->GetComponent<WeaponForSmartHumanoidNPC>() : nullptr, npc);
        water.sensorCollider = capsule;
        if (GameObject* wakeUper = parts.wakeUper.Get())
            AddStatus(root, look, parts, *wakeUper, capsule, water);
        npc.StatusNpc = root.GetComponent<HumanoidStatusNPC>();
        AddVoice(root, parts.voice, npc);
        if (extra) extra(root);
    });
}

GameObject& NpcRagdollTemplate(engine::World& world, std::string name, const HumanoidLook& look) {
    return world.CreateTemplate(std::move(name), [look](GameObject& root) {
        root.SetLayer(NpcLayer("Character"));
        BuildRagdoll(root, look);
        KeepBonesApart(root);
    });
}

GameObject& PooledTemplates::Keep(GameObject& templ, int atStart, int cap) {
    made.push_back({templ, atStart, cap});
    return templ;
}

void PooledTemplates::Pool() {
    if (pooled) return;
    auto* pools = PoolManager::TryInstance();
    if (!pools) return engine::Log::Error(gameObject().name() + " has no pool manager for its templates.");
    pooled = true;
    for (const Pooled& p : made)
        if (const GameObject* templ = p.templ.Get()) {
            pools->InitPoolingPrefab(*templ, p.atStart);
            if (auto* config = pools->GetConfig(*templ)) config->MaximumCount = p.cap;
        }
}

void PooledTemplates::OnDestroy() {
    for (auto& p : made)
        if (GameObject* go = p.templ.Get()) world().Destroy(*go);
}

}  // namespace content
