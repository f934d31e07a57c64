#include <benchmark/benchmark.h>

#include <vector>

#include "GameScene.h"
#include "core/PoolManager.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "weapons/Explosion.h"

namespace {

using namespace engine;

using bench_support::Clock;
using bench_support::GameScene;
using bench_support::Micros;

constexpr int kBlastsAFrame = 50;

// Where the blasts go off: around the hero's start, on the street and against the buildings.
std::vector<Vector3> BlastPoints(const Vector3& around) {
    Random::Seed(7);
    std::vector<Vector3> points;
    for (int i = 0; i < kBlastsAFrame; ++i)
        points.push_back(around + Vector3(Random::Range(-40.f, 40.f), 0.5f, Random::Range(-40.f, 40.f)));
    return points;
}

// Headless "Game" frames of one physics step; with `blasts`, 50 pooled explosions of range 10
// (knocking over on) go off in the city before each frame, sparing the hero. "blasts_us" is the
// time of the 50 explosions alone; the frame time includes what they set loose.
void GameFrame(benchmark::State& state, bool blasts) {
    GameObject* blastTemplate = nullptr;
    GameScene game(10, [&](World& world) {
        blastTemplate = &world.CreateTemplate("BenchBlast", [](GameObject& root) {
            root.AddComponent<Game::Weapons::Explosion>().ChangeHumanOnRagdoll = true;
        });
    });
    GameObject& hero = *game.world.FindWithTag("Player");
    PoolManager& pool = PoolManager::Instance();
    pool.InitPoolingPrefab(*blastTemplate, kBlastsAFrame);
    const std::vector<Vector3> points = BlastPoints(hero.transform().position());
    const std::vector<GameObject*> spared{&hero};
    double blastMicros = 0.0;
    int frames = 0;
    for (auto _ : state) {
        if (blasts) {
            const auto t0 = Clock::now();
            for (const Vector3& at : points)
                pool.GetFromPool<Game::Weapons::Explosion>(*blastTemplate, at)->Init(nullptr, spared);
            blastMicros += Micros(Clock::now() - t0);
        }
        game.world.Frame(0.02f);
        ++frames;
    }
    if (blasts) state.counters["blasts_us"] = blastMicros / double(frames);
}

void BM_GameFrameWithoutExplosions(benchmark::State& state) {
    GameFrame(state, false);
}
void BM_GameFrameWith50Explosions(benchmark::State& state) {
    GameFrame(state, true);
}
BENCHMARK(BM_GameFrameWithoutExplosions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameWith50Explosions)->Unit(benchmark::kMicrosecond);

}  // namespace
