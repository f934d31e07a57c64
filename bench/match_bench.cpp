// The match as a player meets it: a whole match headless from the drop to the result, one frame
// of a crowded fight near the hero, and the memory a match takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "AllocationCounter.h"
#include "GameRegistration.h"
#include "character/HitEntity.h"
#include "content/Scenes.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "match/BotSpawnManager.h"
#include "match/GameplayFlowManager.h"
#include "player/PlayerInteractionsManager.h"

namespace {

using Game::GlobalComponent::BotSpawnManager;
using Game::GlobalComponent::GameplayFlowManager;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
// A match that has not ended after an hour of game time is reported as it stands.
constexpr int kMatchFrameCap = 180000;
// Twenty game seconds of the fight before a steady frame is timed.
constexpr int kSettleFrames = 1000;

/// The "Game" scene with its match, as the executable runs it, with a profile in memory.
struct MatchScene {
    explicit MatchScene(Game::GlobalComponent::PlayerRespawnOptions respawn =
                            Game::GlobalComponent::PlayerRespawnOptions::AirDrop,
                        std::uint64_t seed = 7) {
        engine::Log::SetLevel(engine::LogLevel::Error);
        engine::Random::Seed(seed);
        Game::Register();
        engine::PlayerPrefs::SetStore(&store);
        content::RegisterScenes(world.sceneRegistry());
        world.LoadSceneNow("Game");
        flow = GameplayFlowManager::TryInstance();
        if (flow) flow->PlayerRespawn = respawn;
    }
    ~MatchScene() { engine::PlayerPrefs::SetStore(nullptr); }
    MatchScene(const MatchScene&) = delete;
    MatchScene& operator=(const MatchScene&) = delete;

    bool Over() const {
        const engine::Scene* scene = world.activeScene();
        if (!scene || scene->name() != "Game") return true;
        const auto* hero = Game::GlobalComponent::PlayerInteractionsManager::CurrentPlayer();
        GameplayFlowManager* now = GameplayFlowManager::TryInstance();
        return !now || now->gameEnd || (hero && hero->IsDead());
    }

    engine::MemoryPreferenceStore store;
    engine::World world;
    engine::ScriptedInput source;
    engine::Input input{world, source};
    engine::VirtualInput virtuals;
    engine::EventSystem events{world, input};
    GameplayFlowManager* flow = nullptr;
};

double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// From the drop to the end of the match (the win sequence or the hero's death), as fast as the
// machine runs it. "times_real_time" is game seconds simulated per wall second.
void RunWholeMatch(benchmark::State& state, std::uint64_t seed) {
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        MatchScene match(Game::GlobalComponent::PlayerRespawnOptions::AirDrop, seed);
        const float start = engine::Time::GameTime();
        const auto t0 = Clock::now();
        for (int i = 0; i < kMatchFrameCap && !match.Over(); ++i) match.world.Frame(kStep);
        wallSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        gameSeconds += double(engine::Time::GameTime() - start);
    }
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    state.counters["times_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["peak_MB"] = PeakResidentMegabytes();
}

void BM_WholeMatch(benchmark::State& state) {
    RunWholeMatch(state, 7);
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The same match for each seed the game is started with: some seeds' bots meet in bigger fights.
void BM_WholeMatchSeed(benchmark::State& state) {
    RunWholeMatch(state, std::uint64_t(state.range(0)));
}
BENCHMARK(BM_WholeMatchSeed)->DenseRange(1, 20)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// A frame of the fight as the match runs it, seed 7, with the hero immortal: timed from twenty game
// seconds into the fighting, once the pools' background refill has ended. "allocs" is the heap
// allocations of one such frame.
void BM_SteadyMatchFrame(benchmark::State& state) {
    MatchScene match;
    auto* hero = Game::GlobalComponent::PlayerInteractionsManager::CurrentPlayer();
    if (!match.flow || !hero) {
        state.SkipWithError("the match has no flow or hero");
        return;
    }
    hero->Immortal = true;
    const PoolManager* pools = PoolManager::TryInstance();
    int fighting = 0;
    for (int i = 0; i < kMatchFrameCap; ++i) {
        const bool refilling = pools && pools->PendingFillRequests() > 0;
        if (fighting >= kSettleFrames && !refilling) break;
        match.world.Frame(kStep);
        fighting = match.flow->Phase() == Game::GlobalComponent::MatchPhase::Fighting ? fighting + 1 : 0;
    }
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) match.world.Frame(kStep);
    state.counters["allocs"] = double(bench_support::AllocationCount() - before) /
                               double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["bots_live"] = double(match.flow->HitEntities.size());
}
BENCHMARK(BM_SteadyMatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(500);

// One frame of a 100-participant match with `bots` match bots (0: the spawner's most live bots)
// fighting around the hero: the
// hero and the bots are immortal so the fight stays the same size while it is timed.
void BM_MatchFrameWithBotsNearHero(benchmark::State& state) {
    MatchScene match(Game::GlobalComponent::PlayerRespawnOptions::Classic);
    auto* hero = Game::GlobalComponent::PlayerInteractionsManager::CurrentPlayer();
    BotSpawnManager* spawner = BotSpawnManager::TryInstance();
    if (!match.flow || !hero || !spawner) {
        state.SkipWithError("the match has no flow, hero or bot spawner");
        return;
    }
    match.world.Frame(kStep);
    hero->Immortal = true;
    const engine::Vector3 centre = hero->transform().position();
    const int bots = state.range(0) > 0 ? int(state.range(0)) : spawner->MaxBotSpawnValue;
    for (int i = 0; i < bots; ++i) {
        const float angle = 6.2831853f * float(i) / float(bots);
        const float radius = 12.f + 3.f * float(i % 4);
        // Spread over the bodies: each body's pool holds a few dozen.
        const int level = int(i % std::max<std::size_t>(spawner->BotTemplates.size(), 1));
        spawner->Spawn(centre + engine::Vector3(radius * std::sin(angle), 0.f, radius * std::cos(angle)),
                       level);
    }
    for (auto& bot : match.flow->HitEntities)
        if (bot) bot->Immortal = true;
    for (int i = 0; i < 50; ++i) match.world.Frame(kStep);
    for (auto _ : state) match.world.Frame(kStep);
    state.counters["bots_live"] = double(match.flow->HitEntities.size());
}
BENCHMARK(BM_MatchFrameWithBotsNearHero)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
