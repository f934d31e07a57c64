/*
 * Builds the pooled templates for three kinds of townspeople and takes bodies from those pools on
 * request. BuildNpcs first sets up the collision layers, then makes the brains and wake-up
 * controller that the kinds share, and finally a weapon set, a ragdoll and a body per kind, the
 * body last because it refers to the others. The templates hang on a keeper component on the scene
 * object "Npcs", which SpawnNpc later finds by that name. BuildNpcs therefore has to run on a
 * world before SpawnNpc does, or the spawn throws.
 */
#include "content/npc/Npcs.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "content/character/Ragdoll.h"
#include "content/npc/NpcParts.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "npc/HumanoidNPC.h"
#include "npc/NpcDistanceLevels.h"
#include "weapons/RangedWeapon.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Game::Enemy;
using Game::Character::Faction;

// The order must follow the enum's values: BuildNpcs fills the keeper's slots by position in this
// array, while SpawnNpc reads them by the kind's numeric value. A new kind belongs here too, since
// this array also sets the number of slots.
constexpr NpcKind kKinds[] = {NpcKind::Citizen, NpcKind::Thug, NpcKind::Gunman};

// Pools start small, so the scene loads fast, and grow on demand up to their caps: enough for
// well over a hundred people in the streets at once, never more.
constexpr int kBodiesAtStart = 4, kBodiesCap = 60;
// Body pools are per kind but brain pools are shared, hence the factor of the three kinds: 3 * 60
// = 180 brains of each sort, one for each body even with all the body pools full. A fourth kind
// would need a larger factor.
constexpr int kQuietBrainsAtStart = 8, kQuietBrainsCap = 3 * kBodiesCap;
constexpr int kCombatBrainsAtStart = 4, kCombatBrainsCap = 3 * kBodiesCap;
constexpr int kRagdollsAtStart = 2, kRagdollsCap = 30;
// Shared by the kinds like the brains, so the cap matches three full ragdoll pools: 3 * 30 = 90.
constexpr int kWakeUpersAtStart = 4, kWakeUpersCap = 3 * kRagdollsCap;

/// How often the townspeople step by where they stand: in full within 40 m of the hero or on
/// screen, beyond that one frame in four, the four frames' time in one step.
DistanceLevelSettings CityDistanceLevels() {
    DistanceLevelSettings levels;
    levels.NearDistance = 40.f;
    levels.FarStepEvery = 4;
    levels.ScreenMargin = 0.15f;
    return levels;
}

int Layer(const char* name) {
    return NpcLayer(name);
}

// Starts from NpcLook's defaults and overrides only what differs, so health stays at 100 for all
// three kinds and only the gunman changes the skin. Defences are shares stopped: 0.15 takes 15 off
// a bullet hit of 100.
NpcLook LookOf(NpcKind kind) {
    NpcLook k;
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

// Prefixes the suffix with the kind's name, which keeps template names distinct between kinds:
// Thug with "NpcRagdoll" gives "ThugNpcRagdoll".
std::string KindName(NpcKind kind, const char* suffix) {
    return std::string(NpcTemplateName(kind)) + suffix;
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
            // The cast gives null both when the arsenal lacks the weapon and when it is not a
            // ranged one; the range is then left alone and the gunman still gets his knife.
            if (auto* glock = dynamic_cast<Game::Weapons::RangedWeapon*>(
                    AddHandWeapon(right, WeaponNameList::Glock, "Glock")))
                glock->RangedFireDistanceNPC = kNpcPistolRange;
            AddHandWeapon(right, WeaponNameList::Knife, "Knife");
            break;
    }
}

// The kind is captured by value, so the callback does not depend on this function's parameter
// staying alive.
GameObject& WeaponSetTemplate(engine::World& world, NpcKind kind) {
    return NpcWeaponSetTemplate(
        world, KindName(kind, "NpcWeapons"),
        [kind](GameObject& right, GameObject& left) { FillWeaponSet(kind, right, left); });
}

struct KindTemplates {
    engine::Ref<GameObject> body, weapons, ragdoll;
};

// Reads the weapons and ragdoll out of `made`, so both must be set before the call; `made.body` is
// still empty at this point and is not read.
GameObject& BodyTemplate(engine::World& world, NpcKind kind, const KindTemplates& made, GameObject& quiet,
                         GameObject& combat, GameObject& wakeUper) {
    NpcBodyParts parts;
    parts.weapons = made.weapons;
    parts.ragdoll = made.ragdoll;
    parts.wakeUper = wakeUper;
    parts.brains = {{NPCControllerType::Simple, quiet}, {NPCControllerType::Smart, combat}};
    parts.quiet = NPCControllerType::Simple;
    parts.voice = kind;
    return NpcBodyTemplate(world, NpcTemplateName(kind), LookOf(kind), parts);
}

/// The townspeople's templates: every kind's body, weapon set and ragdoll.
class NpcKeeper : public PooledTemplates {
  public:
    KindTemplates kinds[std::size(kKinds)];
};

// Null when the scene has no "Npcs" object or that object carries no keeper.
NpcKeeper* Keeper(engine::World& world) {
    GameObject* root = world.Find("Npcs");
    return root ? root->GetComponent<NpcKeeper>() : nullptr;
}

/// Fighting brains see each other's sensors pass without stopping: a sensor reports bodies and
/// walls, never another sensor. The sight sphere looks for people and vehicles only, so the
/// city's static ground and buildings, which fill it wherever it goes, never pair with it.
void KeepSensorsApart() {
    constexpr int kSightLayer = 18;
    constexpr const char* kSightLayerName = "NpcSight";
    const int sensors = Layer("CollisionSensor");
    if (sensors >= 0) engine::Physics::IgnoreLayerCollision(sensors, sensors, true);
    // The name has to be set before the loop, which looks this layer up by name to stop sight
    // spheres pairing with each other. Names that have no layer come back as -1 and are skipped.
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
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return "Citizen";
}

void BuildNpcs(engine::World& world) {
    KeepSensorsApart();
    GameObject& root = world.CreateObject("Npcs");
    auto& keeper = root.AddComponent<NpcKeeper>();
    root.AddComponent<NpcDistanceLevels>().Levels = CityDistanceLevels();
    // Passing each template through the keeper records its start size and cap; the pools
    // themselves start later, in Pool().
    auto keep = [&keeper](GameObject& templ, int atStart, int cap) -> GameObject& {
        return keeper.Keep(templ, atStart, cap);
    };
    GameObject& quiet = keep(QuietBrainTemplate(world), kQuietBrainsAtStart, kQuietBrainsCap);
    GameObject& combat = keep(FightingBrainTemplate(world, "NpcCombatBrain", FightingBrain::Combat),
                              kCombatBrainsAtStart, kCombatBrainsCap);
    GameObject& wakeUper =
        keep(CreateWakeUperTemplate(world, "NpcWakeUper"), kWakeUpersAtStart, kWakeUpersCap);
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const NpcKind kind = kKinds[i];
        // A reference into the keeper, so the assignments below are what SpawnNpc finds later, and
        // the body's builder sees the weapons and ragdoll just stored.
        KindTemplates& t = keeper.kinds[i];
        t.weapons = keep(WeaponSetTemplate(world, kind), kBodiesAtStart, kBodiesCap);
        t.ragdoll = keep(NpcRagdollTemplate(world, KindName(kind, "NpcRagdoll"), LookOf(kind).look),
                         kRagdollsAtStart, kRagdollsCap);
        t.body = keep(BodyTemplate(world, kind, t, quiet, combat, wakeUper), kBodiesAtStart, kBodiesCap);
    }
}

HumanoidNPC& SpawnNpc(engine::World& world, NpcKind kind, const Vector3& at, const Vector3& heading) {
    NpcKeeper* keeper = Keeper(world);
    const GameObject* templ = keeper ? keeper->kinds[std::size_t(kind)].body.Get() : nullptr;
    if (!templ) throw std::logic_error(std::string("No NPC template ") + NpcTemplateName(kind));
    // Lets a spawn come before the keeper's own OnStart; the pools start only once, so later calls
    // change nothing.
    keeper->Pool();
    // Dropping the height keeps the body upright: heading (3, 5, 4) flattens to (3, 0, 4) and
    // normalises to (0.6, 0, 0.8). A zero or purely vertical heading leaves nothing to normalise,
    // which would divide by zero, so the body takes the identity rotation instead.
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
