#include <benchmark/benchmark.h>

#include "GameScene.h"

#include "character/HitEntity.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "match/GameplayFlowManager.h"
#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "weapons/BaseHitEffect.h"

namespace {

using namespace engine;
using Game::Character::DamageType;
using Game::Character::HitEntity;

/// The loaded "Game" scene with a target and an attacker; the hit's services (match, player
/// interactions, player registry) only on request, so that both their presence and their
/// absence are timed.
struct HitScene {
    explicit HitScene(bool withServices)
        : game(10, [this, withServices](World& world) { Prepare(world, withServices); }) {}

    void Prepare(World& world, bool withServices) {
        target = &world.CreateObject("Target").AddComponent<HitEntity>();
        attacker = &world.CreateObject("Attacker").AddComponent<HitEntity>();
        world.CreateObject("Blood").AddComponent<Game::Weapons::BloodHitEffect>();
        world.CreateObject("Sparks").AddComponent<Game::Weapons::SparksHitEffect>();
        target->Immortal = true;  // every hit lands and none ends the target
        if (!withServices) return;
        GameObject& services = world.CreateObject("Services");
        services.AddComponent<Game::GlobalComponent::GameplayFlowManager>();
        services.AddComponent<Game::GlobalComponent::PlayerInteractionsManager>();
        // The registry's player is a player controller: the attacker becomes one, switched off
        // so that only its hits are timed.
        GameObject& hero = world.CreateObject("Player");
        auto& player = hero.AddComponent<Game::Character::Player>();
        player.SetEnabled(false);
        attacker = &player;
        auto& players = services.AddComponent<Game::GlobalComponent::PlayerManager>();
        players.Player = &player;
    }

    HitEntity* target = nullptr;
    HitEntity* attacker = nullptr;
    bench_support::GameScene game;
};

void TimeHits(benchmark::State& state, HitScene& scene) {
    const Vector3 point(1.f, 1.f, 1.f);
    const Vector3 direction(0.f, 0.f, 1.f);
    for (auto _ : state) scene.target->OnHit(DamageType::Bullet, scene.attacker, 10.f, point, direction, 0.f);
    benchmark::DoNotOptimize(scene.target->LastDamage);
}

// One bullet hit on an entity of the "Game" scene when the scene has no match and no player
// object: every service the hit asks for is a miss.
void BM_HitWithoutServices(benchmark::State& state) {
    HitScene scene(false);
    TimeHits(state, scene);
}
BENCHMARK(BM_HitWithoutServices)->Unit(benchmark::kMicrosecond);

// The same hit with the match, the player interactions and the player registry in the scene.
void BM_HitWithServices(benchmark::State& state) {
    HitScene scene(true);
    TimeHits(state, scene);
}
BENCHMARK(BM_HitWithServices)->Unit(benchmark::kMicrosecond);

}  // namespace
