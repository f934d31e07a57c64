#include <benchmark/benchmark.h>

#include <chrono>

#include "GameScene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace engine;

using bench_support::Clock;
using bench_support::GameScene;
using bench_support::Micros;

constexpr int kStepsPerLap = 150;

// Headless "Game" frames of one physics step each, the hero walking up the street with the move
// stick pushed forward; every three seconds of game time he is brought back to his start outside
// the timing ("metres_a_lap" shows that he walks). "hero_us" is the frame's time less that of the
// same frames with the hero switched off: his controller, locomotion driver, animator, sensor and
// capsule in one physics step.
void BM_HeroWalkingPhysicsStep(benchmark::State& state) {
    GameScene game;
    GameObject& hero = *game.world.FindWithTag("Player");
    const Vector3 start = hero.transform().position();
    const Quaternion heading = hero.transform().rotation();
    double walked = 0.0;
    int laps = 0;
    auto lap = [&] {
        walked += glm::length(hero.transform().position() - start);
        ++laps;
        hero.transform().SetPositionAndRotation(start, heading);
        for (int i = 0; i < 5; ++i) {
            game.virtuals.SetAxis("Vertical", 1.f);
            game.world.Frame(0.02f);
        }
    };
    lap();
    double walking = 0.0;
    int steps = 0;
    for (auto _ : state) {
        game.virtuals.SetAxis("Vertical", 1.f);
        const auto t0 = Clock::now();
        game.world.Frame(0.02f);
        walking += Micros(Clock::now() - t0);
        if (++steps % kStepsPerLap == 0) {
            state.PauseTiming();
            lap();
            state.ResumeTiming();
        }
    }

    const double without = game.FrameMicrosWithout(hero);
    state.counters["scene_without_hero_us"] = without;
    state.counters["metres_a_lap"] = laps > 1 ? walked / double(laps - 1) : 0.0;
    state.counters["hero_us"] = walking / double(steps) - without;
}
BENCHMARK(BM_HeroWalkingPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
