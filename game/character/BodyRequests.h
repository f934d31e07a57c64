#pragma once
#include "character/DamageType.h"
#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

namespace Game::Weapons {
enum class AmmoTypes;
}

enum class WeaponNameList;

namespace Game::Character {

class HitEntity;
class Human;

/// What a body asks of the player side and of the services above it: whether it is the player,
/// which ragdoll its death takes, the player's health for a health-pack drop, the pick-ups it
/// leaves, and the enemy registry with its alarm. Declared here so that the body knows none of
/// the managers that answer; the player side (player/BodyRequests.cpp) defines every function
/// as one call to its manager. Each answers as its manager does when the scene has none.
namespace BodyRequests {

/// True while `body` is the registered current player; false without a player registry.
bool IsCurrentPlayer(const Human& body);
/// The death manager's damage-specific ragdoll template for `damageType`; none without a death
/// manager or without a template for that damage.
engine::GameObject* SpecificRagdoll(DamageType damageType);
/// The current player model's own ragdoll (made on first use); none without a player registry.
engine::GameObject* PlayerRagdoll();
/// The current player; none without a player or an interactions manager.
const HitEntity* CurrentPlayer();
/// A random health pack at `point` (the pick-up manager is made on first use).
void GenerateHealthPackOnPoint(const engine::Vector3& point);
/// Ammunition of `type` at `point`.
void GenerateBulletsOnPoint(const engine::Vector3& point, Weapons::AmmoTypes type);
/// The pick-up of `weapon` at `point`.
void GenerateWeaponOnPoint(const engine::Vector3& point, WeaponNameList weapon);
/// Registers `body` as an enemy that may be attacked and alarmed.
void RegisterEnemy(Human& body);
/// `disturber` hurt `victim` at `position`: the enemies within `range` metres hear it.
void OverallAlarm(HitEntity* disturber, Human& victim, const engine::Vector3& position, float range);

}  // namespace BodyRequests

}  // namespace Game::Character
