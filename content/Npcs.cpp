#include "content/Npcs.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "character/CharacterWaterSensor.h"
#include "content/ArsenalWeapons.h"
#include "content/HumanoidModel.h"
#include "content/NpcAnimator.h"
#include "content/NpcVoices.h"
#include "content/Ragdoll.h"
#include "core/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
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
#include "weapons/RangedWeapon.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Game::Enemy;
using Game::Character::DamageType;
using Game::Character::Faction;
using Game::Weapons::MeleeAttackState;

constexpr NpcKind kKinds[] = {NpcKind::Citizen, NpcKind::Thug, NpcKind::Gunman};

/// Body measures shared by every kind, metres and kilograms.
constexpr float kMass = 75.f, kRadius = 0.3f, kHeight = 1.8f;
/// Seconds a dead body's ragdoll lies in the street before its pool takes it back.
constexpr float kRagdollDestroyTime = 10.f;

// Pools start small, so the scene loads fast, and grow on demand up to their caps: enough for
// well over a hundred people in the streets at once, never more.
constexpr int kBodiesAtStart = 4, kBodiesCap = 60;
constexpr int kQuietBrainsAtStart = 8, kQuietBrainsCap = 3 * kBodiesCap;
constexpr int kCombatBrainsAtStart = 4, kCombatBrainsCap = 3 * kBodiesCap;
constexpr int kRagdollsAtStart = 2, kRagdollsCap = 30;
constexpr int kWakeUpersAtStart = 4, kWakeUpersCap = 3 * kRagdollsCap;

int Layer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

/// What tells the kinds apart in the street.
struct KindLook {
    HumanoidLook look;
    Faction faction;
    ActionType temperament;
    float sprintTime;
    /// Shares of bullet and melee damage stopped.
    float bulletDefence, meleeDefence;
};

KindLook LookOf(NpcKind kind) {
    KindLook k;
    switch (kind) {
        case NpcKind::Citizen:
            // Light summer clothes.
            k.look.shirt = {0.9f, 0.88f, 0.8f, 1.f};
            k.look.trousers = {0.72f, 0.64f, 0.5f, 1.f};
            k.look.shoes = {0.45f, 0.3f, 0.2f, 1.f};
            k.look.hair = {0.45f, 0.3f, 0.15f, 1.f};
            k.faction = Faction::Civilian;
            k.temperament = ActionType::Coward;
            k.sprintTime = 3.f;
            k.bulletDefence = k.meleeDefence = 0.f;
            break;
        case NpcKind::Thug:
            // The gang's green over black.
            k.look.shirt = {0.16f, 0.5f, 0.2f, 1.f};
            k.look.trousers = {0.06f, 0.06f, 0.06f, 1.f};
            k.look.shoes = {0.04f, 0.04f, 0.04f, 1.f};
            k.look.hair = {0.05f, 0.05f, 0.05f, 1.f};
            k.faction = Faction::Gang;
            k.temperament = ActionType::Agressive;
            k.sprintTime = 1.5f;
            k.bulletDefence = 0.f;
            k.meleeDefence = 0.1f;
            break;
        case NpcKind::Gunman:
            // Red jackets over dark trousers.
            k.look.shirt = {0.72f, 0.08f, 0.08f, 1.f};
            k.look.trousers = {0.14f, 0.14f, 0.18f, 1.f};
            k.look.shoes = {0.08f, 0.08f, 0.08f, 1.f};
            k.look.hair = {0.12f, 0.08f, 0.05f, 1.f};
            k.look.skin = {0.78f, 0.58f, 0.45f, 1.f};
            k.faction = Faction::Gang;
            k.temperament = ActionType::Neutral;
            k.sprintTime = 2.f;
            k.bulletDefence = 0.15f;
            k.meleeDefence = 0.05f;
            break;
    }
    return k;
}

std::string KindName(NpcKind kind, const char* suffix) {
    return std::string(NpcTemplateName(kind)) + suffix;
}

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

// ---- Weapon sets ----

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

/// Bare fists: jabs and crosses with either hand.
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

/// A weapon of the arsenal in the hand of `placeholder`.
Game::Weapons::Weapon* AddHandWeapon(GameObject& placeholder, WeaponNameList kind, const char* name) {
    GameObject& go = placeholder.CreateChild(name);
    go.SetLayer(placeholder.layer());
    if (!BuildHandWeapon(go, kind)) {
        engine::Log::Error(std::string("The arsenal has no hand weapon for the NPC's ") + name);
        return nullptr;
    }
    return go.GetComponent<Game::Weapons::Weapon>();
}

/// Townspeople shoot from farther than the hero's pistol reaches in his hand.
constexpr float kNpcPistolRange = 25.f;

void FillWeaponSet(NpcKind kind, GameObject& right, GameObject& left) {
    switch (kind) {
        case NpcKind::Citizen:
            AddFists(right, left);
            break;
        case NpcKind::Thug:
            AddHandWeapon(right, WeaponNameList::Bat, "Bat");
            AddFists(right, left);
            break;
        case NpcKind::Gunman:
            if (auto* glock = dynamic_cast<Game::Weapons::RangedWeapon*>(
                    AddHandWeapon(right, WeaponNameList::Glock, "Glock")))
                glock->RangedFireDistanceNPC = kNpcPistolRange;
            AddHandWeapon(right, WeaponNameList::Knife, "Knife");
            break;
    }
}

GameObject& WeaponSetTemplate(engine::World& world, NpcKind kind) {
    return world.CreateTemplate(KindName(kind, "NpcWeapons"), [kind](GameObject& root) {
        root.SetLayer(Layer("Character"));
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
        FillWeaponSet(kind, right, left);
    });
}

// ---- Brains ----

/// An animator that only carries the brain's controller for the body to take; it animates nothing.
engine::Animator& ControllerHolder(GameObject& brain, engine::ControllerPtr controller) {
    GameObject& holder = brain.CreateChild("AnimatorWithController");
    auto& animator = holder.AddComponent<engine::Animator>(std::move(controller));
    animator.SetEnabled(false);
    return animator;
}

GameObject& QuietBrainTemplate(engine::World& world) {
    return world.CreateTemplate("NpcQuietBrain", [](GameObject& root) {
        auto& brain = root.AddComponent<SimpleHumanoidController>();
        brain.AnimatorWithController = ControllerHolder(root, NpcQuietController());
        // Knee to head height in front of him, clear of the street and of his own capsule.
        GameObject& ahead = TriggerBox(root, "ObstacleSensor", Layer("CollisionSensor"), {0.f, 0.95f, 0.65f},
                                       {0.5f, 1.f, 0.5f});
        brain.ObstacleSensor = ahead.AddComponent<DummyNPCSensor>();
    });
}

/// What the fighting brain stands on and sees past.
std::int32_t GroundMask() {
    return engine::LayerMask::GetMask("Terrain", "SimpleStaticObject", "ComplexStaticObject", "Default");
}

/// Range of the fighting brain's sight, metres.
constexpr float kSightRadius = 15.f;
/// The layer of the fighting brain's sight sphere: it meets only what can be a target.
constexpr int kSightLayer = 18;
constexpr const char* kSightLayerName = "NpcSight";

void AddSideSensors(GameObject& root, SmartHumanoidController& brain) {
    const struct {
        const char* name;
        HumanoidSensorType type;
        Vector3 center;
    } kSides[] = {{"FrontSensor", HumanoidSensorType::Front, {0.f, 1.f, 0.6f}},
                  {"RightSensor", HumanoidSensorType::Right, {0.55f, 1.f, 0.f}},
                  {"LeftSensor", HumanoidSensorType::Left, {-0.55f, 1.f, 0.f}}};
    for (const auto& side : kSides) {
        GameObject& go =
            TriggerBox(root, side.name, Layer("CollisionSensor"), side.center, {0.4f, 0.6f, 0.4f});
        auto& trigger = go.AddComponent<SmartHumanoidCollisionTrigger>();
        trigger.SensorType = side.type;
        trigger.HumanoidController = brain;
    }
}

GameObject& CombatBrainTemplate(engine::World& world) {
    return world.CreateTemplate("NpcCombatBrain", [](GameObject& root) {
        auto& brain = root.AddComponent<SmartHumanoidController>();
        auto& moves = root.AddComponent<SmartHumanoidAnimationController>();
        moves.GroundLayerMask = GroundMask();
        auto& weapons = root.AddComponent<SmartHumanoidWeaponController>();
        auto& audio = root.AddComponent<engine::AudioSource>();
        audio.spatial = true;
        audio.maxDistance = 60.f;
        weapons.WeaponAudio = audio;
        // The agent only plans the way; the body walks it by root motion.
        auto& agent = root.AddComponent<engine::NavMeshAgent>();
        agent.updatePosition = false;
        agent.updateRotation = false;
        agent.SetEnabled(false);
        brain.AnimationController = moves;
        brain.WeaponController = weapons;
        brain.NavMeshAgent = agent;

        GameObject& aim = root.CreateChild("AutoAimTrigger");
        aim.SetLayer(Layer("Character"));
        auto& aimVolume = aim.AddComponent<engine::CapsuleCollider>();
        aimVolume.SetTrigger(true);
        aimVolume.SetRadius(0.6f);
        aimVolume.SetHeight(2.f);
        aimVolume.SetCenter({0.f, 1.f, 0.f});
        aimVolume.SetEnabled(false);
        brain.AutoAimTrigger = aimVolume;

        GameObject& sight = root.CreateChild("NPCSensor");
        sight.SetLayer(kSightLayer);
        sight.transform().SetLocalPosition({0.f, 1.f, 0.f});
        auto& sphere = sight.AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(kSightRadius);
        sight.AddComponent<NPCSensor>().SmartNpcController = brain;

        AddSideSensors(root, brain);
        brain.AnimatorWithController = ControllerHolder(root, NpcCombatController());
    });
}

// ---- Bodies ----

struct KindTemplates {
    engine::Ref<GameObject> body, weapons, ragdoll;
};

/// The animated model, carrying the body's main capsule: the fighting brain switches the friction
/// of the collider on the model, and a collider under the rigid body is part of it all the same.
engine::CapsuleCollider& AddModel(GameObject& root, const KindLook& k, WeaponForSmartHumanoidNPC* weapons,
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

void AddStatus(GameObject& root, const KindLook& k, const KindTemplates& made, GameObject& wakeUper,
               engine::CapsuleCollider& capsule, Game::Character::CharacterWaterSensor& water) {
    auto& status = root.AddComponent<HumanoidStatusNPC>();
    status.Faction = k.faction;
    status.Defence.SetValue(DamageType::Bullet, k.bulletDefence);
    status.Defence.SetValue(DamageType::MeleeHit, k.meleeDefence);
    status.MainCollider = capsule;
    status.Ragdoll = made.ragdoll;
    status.RagdollWakeUper = wakeUper;
    status.RagdollDestroyTime = kRagdollDestroyTime;
    status.WaterSensor = water;
}

GameObject& BodyTemplate(engine::World& world, NpcKind kind, const KindTemplates& made, GameObject& quiet,
                         GameObject& combat, GameObject& wakeUper) {
    engine::Ref<GameObject> quietRef = quiet, combatRef = combat, wakeRef = wakeUper;
    return world.CreateTemplate(NpcTemplateName(kind), [=](GameObject& root) {
        const KindLook k = LookOf(kind);
        root.SetLayer(Layer("Character"));
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.SetMass(kMass);
        body.SetConstraints(engine::kFreezeRotation);
        auto& water = root.AddComponent<Game::Character::CharacterWaterSensor>();
        // The body comes first: the status finds it on the same object when it is created.
        auto& npc = root.AddComponent<HumanoidNPC>();
        npc.QuietControllerType = NPCControllerType::Simple;
        if (quietRef)
            npc.Controllers.push_back(
                {NPCControllerType::Simple, *quietRef.Get()->GetComponent<SimpleHumanoidController>()});
        if (combatRef)
            npc.Controllers.push_back(
                {NPCControllerType::Smart, *combatRef.Get()->GetComponent<SmartHumanoidController>()});
        npc.NPCRigidbody = body;
        npc.WaterSensor = water;
        GameObject* set = made.weapons.Get();
        auto& capsule =
            AddModel(root, k, set ? set->GetComponent<WeaponForSmartHumanoidNPC>() : nullptr, npc);
        water.sensorCollider = capsule;
        if (wakeRef) AddStatus(root, k, made, *wakeRef.Get(), capsule, water);
        npc.StatusNpc = root.GetComponent<HumanoidStatusNPC>();
        AddVoice(root, kind, npc);
    });
}

GameObject& RagdollTemplate(engine::World& world, NpcKind kind) {
    return world.CreateTemplate(KindName(kind, "NpcRagdoll"), [kind](GameObject& root) {
        root.SetLayer(Layer("Character"));
        BuildRagdoll(root, LookOf(kind).look);
    });
}

/// One template and its pool's start size and cap.
struct Pooled {
    engine::Ref<GameObject> templ;
    int atStart, cap;
};

/// Keeps the NPC templates of the scene that made them and pools them once the scene's services
/// are up; the templates go with the scene.
class NpcKeeper : public engine::Component {
  public:
    std::vector<Pooled> made;
    KindTemplates kinds[std::size(kKinds)];
    bool pooled = false;

    void OnStart() override { Pool(); }
    void OnDestroy() override {
        for (auto& p : made)
            if (GameObject* go = p.templ.Get()) world().Destroy(*go);
    }
    /// Starts every pool with its cap; once.
    void Pool() {
        if (pooled) return;
        auto* pools = PoolManager::TryInstance();
        if (!pools) return engine::Log::Error("The townspeople have no pool manager for their templates.");
        pooled = true;
        for (const Pooled& p : made)
            if (const GameObject* templ = p.templ.Get()) {
                pools->InitPoolingPrefab(*templ, p.atStart);
                if (auto* config = pools->GetConfig(*templ)) config->MaximumCount = p.cap;
            }
    }
};

NpcKeeper* Keeper(engine::World& world) {
    GameObject* root = world.Find("Npcs");
    return root ? root->GetComponent<NpcKeeper>() : nullptr;
}

/// Fighting brains see each other's sensors pass without stopping: a sensor reports bodies and
/// walls, never another sensor. The sight sphere looks for people and vehicles only, so the
/// city's static ground and buildings, which fill it wherever it goes, never pair with it.
void KeepSensorsApart() {
    const int sensors = Layer("CollisionSensor");
    if (sensors >= 0) engine::Physics::IgnoreLayerCollision(sensors, sensors, true);
    engine::Layers::SetName(kSightLayer, kSightLayerName);
    for (const char* other : {kSightLayerName, "CollisionSensor", "Terrain", "SimpleStaticObject",
                              "ComplexStaticObject", "TrafficPseudoObstacles", "Water"})
        if (const int layer = Layer(other); layer >= 0)
            engine::Physics::IgnoreLayerCollision(kSightLayer, layer, true);
}

}  // namespace

const char* NpcTemplateName(NpcKind kind) {
    switch (kind) {
        case NpcKind::Citizen:
            return "Citizen";
        case NpcKind::Thug:
            return "Thug";
        case NpcKind::Gunman:
            return "Gunman";
    }
    return "Citizen";
}

void BuildNpcs(engine::World& world) {
    KeepSensorsApart();
    GameObject& root = world.CreateObject("Npcs");
    auto& keeper = root.AddComponent<NpcKeeper>();
    auto keep = [&keeper](GameObject& templ, int atStart, int cap) -> GameObject& {
        keeper.made.push_back({templ, atStart, cap});
        return templ;
    };
    GameObject& quiet = keep(QuietBrainTemplate(world), kQuietBrainsAtStart, kQuietBrainsCap);
    GameObject& combat = keep(CombatBrainTemplate(world), kCombatBrainsAtStart, kCombatBrainsCap);
    GameObject& wakeUper =
        keep(CreateWakeUperTemplate(world, "NpcWakeUper"), kWakeUpersAtStart, kWakeUpersCap);
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const NpcKind kind = kKinds[i];
        KindTemplates& t = keeper.kinds[i];
        t.weapons = keep(WeaponSetTemplate(world, kind), kBodiesAtStart, kBodiesCap);
        t.ragdoll = keep(RagdollTemplate(world, kind), kRagdollsAtStart, kRagdollsCap);
        t.body = keep(BodyTemplate(world, kind, t, quiet, combat, wakeUper), kBodiesAtStart, kBodiesCap);
    }
}

HumanoidNPC& SpawnNpc(engine::World& world, NpcKind kind, const Vector3& at, const Vector3& heading) {
    NpcKeeper* keeper = Keeper(world);
    const GameObject* templ = keeper ? keeper->kinds[std::size_t(kind)].body.Get() : nullptr;
    if (!templ) throw std::logic_error(std::string("No NPC template ") + NpcTemplateName(kind));
    keeper->Pool();
    const Vector3 flat{heading.x, 0.f, heading.z};
    const engine::Quaternion facing =
        glm::length(flat) > 1e-4f ? engine::LookRotation(glm::normalize(flat)) : engine::Identity();
    GameObject& body = PoolManager::Instance().GetFromPool(*templ, at, facing);
    auto* npc = body.GetComponent<HumanoidNPC>();
    if (!npc)
        throw std::logic_error(std::string("The NPC template ") + NpcTemplateName(kind) + " has no body");
    return *npc;
}

}  // namespace content
