#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "GameScene.h"

#include "character/AnimationController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace engine;

using bench_support::Clock;
using bench_support::GameScene;
using bench_support::Micros;
using Driver = Game::Character::CharacterController::AnimationController;

constexpr int kStepsPerLap = 75;

/// The face toward -z of the shown building nearest to the spawn: its middle at `height`, just
/// in front of it.
Vector3 InFrontOfNearestWall(const World& world, float height) {
    Vector3 best{0.f};
    float nearest = std::numeric_limits<float>::max();
    world.Find("City")->VisitSubtree(false, [&](const GameObject& go) {
        if (go.name().rfind("Building_", 0) != 0) return true;
        const Vector3 c = go.transform().position();
        const float face = c.z - go.transform().localScale().z / 2.f;
        if (face > 0.f && std::hypot(c.x, face) < nearest) {
            nearest = std::hypot(c.x, face);
            best = {c.x - go.transform().localScale().x / 2.f + 2.f, height, face - 0.6f};
        }
        return true;
    });
    return best;
}

void Hold(GameScene& game, const char* button, int frames) {
    game.virtuals.PressButton(button);
    for (int i = 0; i < frames; ++i) game.world.Frame(0.02f);
    game.virtuals.ReleaseButton(button);
    game.world.Frame(0.02f);
}

// Headless "Game" frames of one physics step each, the hero in super flight pressed against a
// building's wall and strafing along it (stick right and a little forward, into the wall); every
// 1.5 s of game time he is brought back to his start outside the timing. "near_wall" is the share
// of steps the flight knew it was at the wall, "metres_a_lap" how far he slid; "hero_us" is the
// frame's time less that of the same frames with the hero switched off.
void BM_HeroFlyingAlongAWallPhysicsStep(benchmark::State& state) {
    GameScene game;
    GameObject& hero = *game.world.FindWithTag("Player");
    auto* driver = hero.GetComponent<Driver>();
    auto* body = hero.GetComponent<Rigidbody>();
    const Vector3 start = InFrontOfNearestWall(game.world, 6.f);
    const Quaternion heading = hero.transform().rotation();
    // The fly buttons rest for their cooldown from the start of the game.
    for (int i = 0; i < 60; ++i) game.world.Frame(0.02f);
    // Up on the street first: against the wall the climb would take him and no flight starts.
    Hold(game, "Fly", 3);
    double slid = 0.0;
    int laps = 0;
    auto lap = [&] {
        slid += std::abs(hero.transform().position().x - start.x);
        ++laps;
        body->SetPosition(start);
        body->SetRotation(heading);
        body->SetVelocity(Vector3(0.f));
        // The camera catches up and looks at the wall over his shoulder.
        for (int i = 0; i < 25; ++i) game.world.Frame(0.02f);
        for (int i = 0; i < 5; ++i) {
            game.virtuals.SetAxis("Horizontal", 1.f);
            game.virtuals.SetAxis("Vertical", 0.4f);
            game.world.Frame(0.02f);
        }
    };
    lap();
    double flying = 0.0;
    int steps = 0, nearWall = 0;
    for (auto _ : state) {
        game.virtuals.SetAxis("Horizontal", 1.f);
        game.virtuals.SetAxis("Vertical", 0.4f);
        const auto t0 = Clock::now();
        game.world.Frame(0.02f);
        flying += Micros(Clock::now() - t0);
        nearWall += driver->FlyNearWalls();
        if (++steps % kStepsPerLap == 0) {
            state.PauseTiming();
            lap();
            state.ResumeTiming();
        }
    }
    if (!driver->IsSuperFlying()) state.SkipWithError("the hero is not flying");

    const double without = game.FrameMicrosWithout(hero);
    state.counters["scene_without_hero_us"] = without;
    state.counters["metres_a_lap"] = laps > 1 ? slid / double(laps - 1) : 0.0;
    state.counters["near_wall"] = steps > 0 ? double(nearWall) / double(steps) : 0.0;
    state.counters["hero_us"] = flying / double(steps) - without;
}
BENCHMARK(BM_HeroFlyingAlongAWallPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
