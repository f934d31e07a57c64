#include <benchmark/benchmark.h>

#include "GameScene.h"

#include "camera/CameraManager.h"
#include "character/AnimationController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/TargetManager.h"

namespace {

using namespace engine;

using bench_support::GameScene;
using Driver = Game::Character::CharacterController::AnimationController;

// Headless "Game" frames of one physics step each while the hero flies on his rope to a
// building's wall across the street; every flight starts from the same spot 25 m down the street,
// set up and fired outside the timing ("flight_steps" shows how long a flight lasts in steps).
// Timed: the whole frame of a step in flight (his driver's flight stage with its force and look,
// the rope line following his hand, the rest of the scene).
void BM_HeroRopeFlightPhysicsStep(benchmark::State& state) {
    GameScene game;
    GameObject& hero = *game.world.FindWithTag("Player");
    auto& driver = *hero.GetComponent<Driver>();
    auto& body = *hero.GetComponent<Rigidbody>();
    const Transform& building = game.world.Find("City/Blocks/Block_3_3/Building_0")->transform();
    const float face = building.position().z - building.localScale().z / 2.f;
    const Vector3 hook{building.position().x, 5.f, face};
    const Vector3 start{hook.x - 25.f, 0.05f, face - 8.f};
    driver.cooldownTime = 0.f;

    int flights = 0;
    long flightSteps = 0;
    auto launch = [&] {
        driver.Reset();
        body.SetPosition(start);
        body.SetRotation(Identity());
        body.SetVelocity(Vec3::Zero);
        for (int i = 0; i < 25; ++i) game.world.Frame(0.02f);
        Camera& view = *Game::Character::CameraManager::Instance().ViewCamera;
        const Vector3 screen = view.WorldToScreenPoint(hook);
        Game::GlobalComponent::TargetManager::Instance().RopeAimPosition = {screen.x, screen.y, 0.f};
        game.virtuals.PressButton("ShootRope");
        game.world.Frame(0.02f);
        game.world.Frame(0.02f);
        game.virtuals.ReleaseButton("ShootRope");
        for (int i = 0; i < 100 && driver.RopeState() != Driver::RopeShootState::Flying; ++i)
            game.world.Frame(0.02f);
        ++flights;
    };
    launch();
    for (auto _ : state) {
        if (driver.RopeState() != Driver::RopeShootState::Flying) {
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
        game.world.Frame(0.02f);
        ++flightSteps;
    }
    state.counters["flight_steps"] = double(flightSteps) / double(flights);
    // The time a frame takes is the benchmark's own figure; this is the same scene without him.
    state.counters["scene_without_hero_us"] = game.FrameMicrosWithout(hero);
}
BENCHMARK(BM_HeroRopeFlightPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
