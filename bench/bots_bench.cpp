#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "AllocationCounter.h"
#include "GameScene.h"

#include "content/npc/Bots.h"
#include "content/world/City.h"
#include "core/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "match/BotSpawnManager.h"
#include "match/GameplayFlowManager.h"
#include "npc/BaseControllerNPC.h"
#include "npc/HumanoidNPC.h"
#include "npc/HumanoidStatusNPC.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "player/Player.h"

namespace {

using namespace engine;
using Game::Enemy::HumanoidNPC;

/// A spot on the three north-south streets nearest the centre, 2 m apart, round the hero.
Vector3 StreetSpot(int i) {
    constexpr float pitch = content::CityLayout::CellPitch;
    return {float(i % 3 - 1) * pitch + 2.f, 0.1f, -60.f + float(i / 3) * 2.f};
}

/// The "Game" city with the match's bots: `count` of them spawned round the hero at every
/// level in turn, immortal as the hero is, so they keep fighting him and each other.
struct BotScene {
    explicit BotScene(int count) {
        player = game.world.FindWithTag("Player")->GetComponent<Game::Character::Player>();
        player->Immortal = true;
        if (!Game::GlobalComponent::GameplayFlowManager::TryInstance())
            game.world.CreateObject("Match").AddComponent<Game::GlobalComponent::GameplayFlowManager>();
        auto& spawner = content::BuildBots(game.world);
        for (int i = 0; i < 3; ++i) game.world.Frame(0.02f);
        RaisePoolCaps(spawner);
        auto& bots = Game::GlobalComponent::GameplayFlowManager::TryInstance()->HitEntities;
        for (int i = 0; i < count; ++i) {
            spawner.Spawn(StreetSpot(i), i % 10);
            if (!bots.empty()) bots.back()->Immortal = true;
        }
        for (int i = 0; i < 50; ++i) game.world.Frame(0.02f);
    }
    static void RaisePoolCaps(const Game::GlobalComponent::BotSpawnManager& spawner) {
        PoolManager& pools = PoolManager::Instance();
        auto raise = [&](const GameObject* prefab) {
            if (!prefab) return;
            if (PoolManager::PoolConfig* config = pools.GetConfig(*prefab)) config->MaximumCount = 1000;
        };
        for (const auto& body : spawner.BotTemplates) {
            raise(body.Get());
            if (const auto* npc = body ? body->GetComponent<HumanoidNPC>() : nullptr)
                for (const auto& link : npc->Controllers)
                    if (link.Controller) raise(&link.Controller->gameObject());
        }
        for (const auto& set : spawner.Weapons) raise(set ? &set->gameObject() : nullptr);
    }
    double TimedFrame() {
        const double t0 = bench_support::ThreadCpuMicros();
        game.world.Frame(0.02f);
        return bench_support::ThreadCpuMicros() - t0;
    }

    bench_support::GameScene game{50};
    Game::Character::Player* player = nullptr;
};

// Headless "Game" frames of one physics step each (0.02 s) with N live match bots fighting
// round the hero: their bodies, bot brains, nav paths, weapons and the list refresh that hands
// every bot the others. The iteration's (manual) time is the frame's CPU time. Counters
// "bots_alive": bots still listed in the match at the end; "allocs_per_frame": heap
// allocations of a timed frame, on average.
void BM_MatchBotsFrame(benchmark::State& state) {
    BotScene scene(int(state.range(0)));
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) state.SetIterationTime(scene.TimedFrame() / 1e6);
    state.counters["allocs_per_frame"] =
        double(bench_support::AllocationCount() - before) / double(state.iterations());
    state.counters["bots_alive"] =
        double(Game::GlobalComponent::GameplayFlowManager::TryInstance()->HitEntities.size());
}
BENCHMARK(BM_MatchBotsFrame)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);

}  // namespace
