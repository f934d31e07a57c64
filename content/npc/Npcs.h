#pragma once
#include "engine/base/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Game::Enemy {
class HumanoidNPC;
}

namespace content {

/// The kinds of townspeople the city's pools hold.
enum class NpcKind {
    /// A passer-by: a coward with bare fists, who flees and calls for help when hurt.
    Citizen = 0,
    /// A gang member with a bat: picks a fight with whoever hurts him or his friends.
    Thug = 1,
    /// A gang member with a pistol and a knife: shoots from afar, stabs up close, flees when badly
    /// hurt.
    Gunman = 2,
};

/// The template name of each kind: "Citizen", "Thug", "Gunman".
const char* NpcTemplateName(NpcKind kind);

/// Builds the NPC templates of every kind (bodies on the hero's skeleton with their own looks,
/// their brains, weapon sets, voices, ragdolls and wake-up controllers), pooled once the scene
/// starts; and the carving obstacles that keep walkers off what blocks the streets.
void BuildNpcs(engine::World& world);

/// An NPC of that kind taken from its pool, standing at `at` and facing `heading`, on its quiet
/// brain. Throws std::logic_error when the scene has no template of that kind.
Game::Enemy::HumanoidNPC& SpawnNpc(engine::World& world, NpcKind kind, const engine::Vector3& at,
                                   const engine::Vector3& heading = {0.f, 0.f, 1.f});

}  // namespace content
