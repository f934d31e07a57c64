#pragma once
#include <map>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Character {
class HitEntity;
class Player;
}  // namespace Game::Character

namespace Game::Enemy {
class WeaponForSmartHumanoidNPC;
}

namespace Game::GlobalComponent {

/// Places match bots near the player when the match rolls a spawn: a scene-given position in the
/// sectors around the player, far enough and not among the last two used; a body and a weapon set
/// by the bot level; the body from the pool on the match-bot brain, listed in the match's live
/// bots until its pool takes it back. Instance() throws "BotSpawnManager is not initialized"
/// without one.
class BotSpawnManager : public engine::Component, public Game::Core::SceneSingleton<BotSpawnManager> {
  public:
    static constexpr const char* ClassName = "BotSpawnManager";

    // ---- Scene settings ----
    /// A spawn position must be farther than this from the player.
    float MinEnemySpawnDistance = 40.f;
    /// At most this many live bots: every listed bot whose object is still there, a dead one still
    /// waiting for its pool included.
    int MaxBotSpawnValue = 10;
    /// Parent of spawned bots; none when unset.
    engine::Ref<engine::GameObject> BotsFolder;
    /// Bot bodies ordered by strength; the bot level indexes it.
    std::vector<engine::Ref<engine::GameObject>> BotTemplates;
    /// Weapon sets ordered by strength; the bot level indexes it.
    std::vector<engine::Ref<Enemy::WeaponForSmartHumanoidNPC>> Weapons;
    /// Every spawn position of the map.
    std::vector<engine::Vector3> RespawnersPositions;

    /// Tries to spawn one bot of `level` near the player; false when none was spawned.
    bool SpawnCall(int level);
    /// Spawns one bot of `level` at `position`.
    void Spawn(const engine::Vector3& position, int level);
    /// Takes a returned bot out of the match's list ("error" logged when it is not there).
    void ReturnedToPool(Character::HitEntity* hitEntity);
    void SpawnNearPointCall(const engine::Vector3&) {}
    void SpawnInPointCall() {}

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// The model index range [first, last) a bot of `level` draws from among `models` bodies.
    static void ModelRange(int level, int models, int& first, int& last);
    /// The weapon-set index range [first, last) a bot of `level` draws from among `sets` sets.
    static void WeaponRange(int level, int sets, int& first, int& last);

  private:
    /// The pool's before-return hook of a spawned bot.
    void OnBotReturning(engine::GameObject& bot);
    /// Files every spawn position under its sector.
    void MapRespawners();
    /// The player's position; false without a player.
    bool PlayerPosition(engine::Vector3& position);
    /// Hands the chosen weapon set to the body and switches it to the bot brain.
    void ArmAndWake(engine::GameObject& bot, Enemy::WeaponForSmartHumanoidNPC& weapons);

    std::map<int, std::vector<engine::Vector3>> respawnersMap;
    std::vector<engine::Vector3> candidates;
    engine::Ref<Character::Player> player;
    engine::Vector3 lastRespawner{0.f};
    engine::Vector3 penultRespawner{0.f};
};

}  // namespace Game::GlobalComponent
