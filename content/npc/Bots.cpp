/*
 * Builds the templates a match's bots are made from and the spawner that uses them. BuildBots
 * works from the shared parts to the whole: brains and the wake-up helper, then the weapon sets,
 * then a ragdoll and a body for each row of kBots, because a body refers to the others. Each
 * template passes through the keeper with a starting count and a cap. The spawner ends up with the
 * sets, the bodies and the street points where bots may appear.
 */
#include "content/npc/Bots.h"

#include <string>
#include <vector>

#include "content/character/Ragdoll.h"
#include "content/npc/NpcParts.h"
#include "content/world/City.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "match/BotSpawnManager.h"
#include "npc/BotSetuper.h"
#include "npc/NpcLinks.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "weapons/RangedWeapon.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Game::Enemy::ActionType;
using Game::Enemy::NPCControllerType;

// Ten live bots at most in a match; the caps leave room for bodies still lying as ragdolls.
constexpr int kBotsAtStart = 2, kBotsCap = 40;
// Applies to each of the two brain templates separately.
constexpr int kBrainsAtStart = 4, kBrainsCap = 120;
// Counted for each weapon set: eight sets with two at the start make sixteen.
constexpr int kSetsAtStart = 2, kSetsCap = 40;
// Counted for each body, as every body has its own ragdoll: six at the start in all.
constexpr int kRagdollsAtStart = 1, kRagdollsCap = 20;
constexpr int kWakeUpersAtStart = 2, kWakeUpersCap = 60;

/// One bot body: its shirt and trousers tell it apart, health and defence rise with strength.
struct BotKind {
    Color shirt, trousers;
    // Which way a bot leans before any alarm: the table uses Agressive and Neutral.
    ActionType temperament;
    float health, bulletDefence, meleeDefence;
};

// Ordered from weakest to strongest, health going from 80 to 200. A row's position gives the bot
// its name and its place in the spawner's BotTemplates, so inserting a row renames those after it.
constexpr BotKind kBots[] = {
    {{0.95f, 0.85f, 0.1f, 1.f}, {0.2f, 0.2f, 0.6f, 1.f}, ActionType::Agressive, 80.f, 0.f, 0.f},
    {{0.1f, 0.75f, 0.85f, 1.f}, {0.45f, 0.3f, 0.15f, 1.f}, ActionType::Neutral, 100.f, 0.05f, 0.05f},
    {{0.95f, 0.45f, 0.05f, 1.f}, {0.1f, 0.1f, 0.1f, 1.f}, ActionType::Agressive, 120.f, 0.1f, 0.05f},
    {{0.6f, 0.15f, 0.75f, 1.f}, {0.8f, 0.8f, 0.8f, 1.f}, ActionType::Agressive, 140.f, 0.15f, 0.1f},
    {{0.95f, 0.95f, 0.95f, 1.f}, {0.6f, 0.05f, 0.05f, 1.f}, ActionType::Neutral, 170.f, 0.2f, 0.15f},
    {{0.15f, 0.15f, 0.15f, 1.f}, {0.85f, 0.7f, 0.1f, 1.f}, ActionType::Agressive, 200.f, 0.3f, 0.2f},
};

// Names count from one while indexes count from zero: row 0 is "Bot1".
std::string BotName(std::size_t index) {
    return "Bot" + std::to_string(index + 1);
}

// Every bot belongs to the Gang faction, whatever its row; the rest is copied from the row.
NpcLook LookOf(const BotKind& kind) {
    NpcLook k;
    k.look.shirt = kind.shirt;
    k.look.trousers = kind.trousers;
    k.faction = Game::Character::Faction::Gang;
    k.temperament = kind.temperament;
    k.health = kind.health;
    k.bulletDefence = kind.bulletDefence;
    k.meleeDefence = kind.meleeDefence;
    return k;
}

/// A ranged weapon in the right hand, reaching `range` metres in a bot's hands.
void Gun(GameObject& right, WeaponNameList kind, const char* name, float range) {
    // The cast gives null for a weapon that is not ranged, and the range is then left alone.
    if (auto* gun = dynamic_cast<Game::Weapons::RangedWeapon*>(AddHandWeapon(right, kind, name)))
        gun->RangedFireDistanceNPC = range;
}

/// The weapon sets, weakest first.
const std::vector<std::function<void(GameObject&, GameObject&)>>& WeaponSets() {
    // Built on the first call and kept, so the reference returned stays good for the whole run.
    static const std::vector<std::function<void(GameObject&, GameObject&)>> sets = {
        [](GameObject& r, GameObject& l) {
            AddFists(r, l);
            AddHandWeapon(r, WeaponNameList::Knife, "Knife");
        },
        [](GameObject& r, GameObject& l) {
            AddHandWeapon(r, WeaponNameList::Bat, "Bat");
            AddFists(r, l);
        },
        [](GameObject& r, GameObject&) {
            // From this set on, the gun is added first and a melee weapon last, and the left hand
            // is not used.
            Gun(r, WeaponNameList::Glock, "Glock", 22.f);
            AddHandWeapon(r, WeaponNameList::Knife, "Knife");
        },
        [](GameObject& r, GameObject&) {
            Gun(r, WeaponNameList::Magnum, "Magnum", 25.f);
            AddHandWeapon(r, WeaponNameList::Bat, "Bat");
        },
        [](GameObject& r, GameObject&) {
            Gun(r, WeaponNameList::Uzi, "Uzi", 25.f);
            AddHandWeapon(r, WeaponNameList::Knife, "Knife");
        },
        [](GameObject& r, GameObject&) {
            Gun(r, WeaponNameList::Shotgun, "Shotgun", 18.f);
            AddHandWeapon(r, WeaponNameList::Axe, "Axe");
        },
        [](GameObject& r, GameObject&) {
            Gun(r, WeaponNameList::M4A1, "M4A1", 35.f);
            AddHandWeapon(r, WeaponNameList::Knife, "Knife");
        },
        [](GameObject& r, GameObject&) {
            // The strongest set carries two guns, and its M4A1 reaches 40 metres against 35 in the
            // set before.
            Gun(r, WeaponNameList::M4A1, "M4A1", 40.f);
            Gun(r, WeaponNameList::Shotgun, "Shotgun", 18.f);
            AddHandWeapon(r, WeaponNameList::Axe, "Axe");
        },
    };
    return sets;
}

/// The torso's renderer, which the skins paint.
engine::Renderer* Torso(GameObject& root) {
    // Found by object name, inactive children included. If the mesh is renamed the result is null,
    // and the setuper is left without a renderer to paint.
    for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>(true))
        if (renderer->gameObject().name() == "chest_Mesh") return renderer;
    return nullptr;
}

// Darkens the colour by a fifth and keeps its alpha: a red of 0.95 becomes 0.76.
Color Faded(const Color& c) {
    return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
}

void AddSetuper(GameObject& root, const BotKind& kind) {
    auto& setuper = root.AddComponent<Game::Enemy::BotSetuper>();
    setuper.SkinRenderer = Torso(root);
    setuper.Skins = {engine::Material::Create("BotShirt", kind.shirt),
                     engine::Material::Create("BotShirtFaded", Faded(kind.shirt))};
    if (auto* links = root.GetComponentInChildren<Game::Enemy::SpecificNPCLinks>(true))
        setuper.NpcLinks = *links;
}

/// A point lies in the lake's block cells (the street between them is under water too).
bool InLake(const Vector3& p) {
    // A street's line runs along its middle, so half a street's width leads from the line to the
    // edge of the block.
    constexpr float pitch = CityLayout::CellPitch, half = CityLayout::StreetWidth / 2.f;
    const float x0 = -CityLayout::HalfExtent + CityLayout::LakeCellX * pitch + half;
    const float z0 = -CityLayout::HalfExtent + CityLayout::LakeCellZ * pitch + half;
    // Two cells less one street width, which reaches from the near edge of the first block to the
    // far edge of the second, with the street between them inside.
    const float size = 2.f * pitch - CityLayout::StreetWidth;
    return p.x > x0 && p.x < x0 + size && p.z > z0 && p.z < z0 + size;
}

}  // namespace

// Gives the crossings and the middle of each street stretch between them, at a height of 0.1. A
// city of one block would have two lines each way, hence four crossings and four middles.
std::vector<Vector3> BotStreetPoints() {
    std::vector<Vector3> points;
    const int lines = CityLayout::BlocksPerSide + 1;
    auto line = [](int i) { return -CityLayout::HalfExtent + float(i) * CityLayout::CellPitch; };
    const float half = CityLayout::CellPitch / 2.f;
    for (int i = 0; i < lines; ++i)
        for (int j = 0; j < lines; ++j) {
            points.push_back({line(i), 0.1f, line(j)});
            // The last line has no stretch beyond it, and without the check the point would fall
            // outside the street grid.
            if (j + 1 < lines) points.push_back({line(i), 0.1f, line(j) + half});
            if (i + 1 < lines) points.push_back({line(i) + half, 0.1f, line(j)});
        }
    // Takes out the crossing in the middle of the lake's four cells and the stretches leading to
    // it; points on the streets around the lake lie outside InLake's bounds and stay.
    std::erase_if(points, InLake);
    return points;
}

Game::GlobalComponent::BotSpawnManager& BuildBots(engine::World& world) {
    GameObject& root = world.CreateObject("BotSpawnManager");
    auto& keeper = root.AddComponent<PooledTemplates>();
    GameObject& botBrain =
        keeper.Keep(FightingBrainTemplate(world, "BotBrain", FightingBrain::Bot), kBrainsAtStart, kBrainsCap);
    GameObject& combat = keeper.Keep(FightingBrainTemplate(world, "BotCombatBrain", FightingBrain::Combat),
                                     kBrainsAtStart, kBrainsCap);
    // One template serves all the bodies, hence a higher cap than a single body has.
    GameObject& wakeUper =
        keeper.Keep(CreateWakeUperTemplate(world, "BotWakeUper"), kWakeUpersAtStart, kWakeUpersCap);

    auto& spawner = root.AddComponent<Game::GlobalComponent::BotSpawnManager>();
    const auto& sets = WeaponSets();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        GameObject& set =
            keeper.Keep(NpcWeaponSetTemplate(world, "BotWeapons" + std::to_string(i + 1), sets[i]),
                        kSetsAtStart, kSetsCap);
        // Kept in the order of WeaponSets, so the spawner's list also runs from weakest to
        // strongest.
        spawner.Weapons.emplace_back(set.GetComponent<Game::Enemy::WeaponForSmartHumanoidNPC>());
    }
    for (std::size_t i = 0; i < std::size(kBots); ++i) {
        const BotKind& kind = kBots[i];
        const NpcLook look = LookOf(kind);
        NpcBodyParts parts;
        // Every body starts from the first, weakest set, so the loop above must have run: front()
        // needs a list that is not empty.
        parts.weapons = spawner.Weapons.front().Get() ? &spawner.Weapons.front()->gameObject() : nullptr;
        // Made for each body because the ragdoll has to wear the same clothes as the bot it
        // replaces.
        parts.ragdoll = keeper.Keep(NpcRagdollTemplate(world, BotName(i) + "Ragdoll", look.look),
                                    kRagdollsAtStart, kRagdollsCap);
        parts.wakeUper = wakeUper;
        // Alarms hand a bot to the townspeople's kind of combat brain; it quiets down to the bot brain.
        parts.brains = {{NPCControllerType::Bot, botBrain}, {NPCControllerType::Smart, combat}};
        parts.quiet = NPCControllerType::Bot;
        parts.voice = NpcKind::Thug;
        GameObject& body = keeper.Keep(
            NpcBodyTemplate(world, BotName(i), look, parts, [kind](GameObject& r) { AddSetuper(r, kind); }),
            kBotsAtStart, kBotsCap);
        spawner.BotTemplates.emplace_back(body);
    }
    spawner.BotsFolder = world.CreateObject("Bots");
    // The limit the pool caps above are sized against.
    spawner.MaxBotSpawnValue = 10;
    spawner.MinEnemySpawnDistance = 40.f;
    spawner.RespawnersPositions = BotStreetPoints();
    return spawner;
}

}  // namespace content
