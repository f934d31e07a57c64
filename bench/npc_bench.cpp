#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "GameScene.h"

#include "content/City.h"
#include "content/Npcs.h"
#include "core/PoolManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "npc/BaseControllerNPC.h"
#include "npc/HumanoidNPC.h"
#include "npc/SimpleHumanoidController.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "player/Player.h"

namespace {

using namespace engine;

using content::NpcKind;
using Game::Enemy::HumanoidNPC;
using Game::Enemy::SimpleHumanoidController;

/// Frames between two turns of the walkers, so they keep walking rather than stand at their
/// points.
constexpr int kFramesPerLeg = 400;
/// How far a walker goes before it turns back, metres.
constexpr float kLeg = 20.f;

/// Spots on the streets of the active sectors around the city's centre: along the three
/// north-south streets nearest the centre, 2 m apart (up to 330 of them), each a walker's start.
Vector3 StreetSpot(int i) {
    constexpr float pitch = content::CityLayout::CellPitch;
    const float street = float(i % 3 - 1) * pitch;    // x of the street: -52, 0, 52
    const float along = -110.f + float(i / 3) * 2.f;  // z along it, within the active block
    return {street + 2.f, 0.f, along};
}

/// The "Game" city with `count` townspeople of the three kinds in turn: two of three walk up
/// and down their street on their quiet brains, every third was alarmed by the hero (made
/// immortal, so nobody dies) and fights or flees on its combat brain along the nav mesh.
struct CrowdScene {
    explicit CrowdScene(int count) {
        player = game.world.FindWithTag("Player")->GetComponent<Game::Character::Player>();
        player->Immortal = true;
        const NpcKind kinds[] = {NpcKind::Citizen, NpcKind::Thug, NpcKind::Gunman};
        try {
            for (int i = 0; i < count; ++i) {
                const Vector3 at = StreetSpot(i);
                HumanoidNPC& npc = content::SpawnNpc(game.world, kinds[i % 3], at, {0.f, 0.f, 1.f});
                RaisePoolCaps(npc);
                npcs.push_back(&npc);
                starts.push_back(at);
                if (i % 3 == 2) npc.OnAlarm(player);
            }
        } catch (const std::exception& e) {
            error = e.what();
            return;
        }
        Turn();
        for (int i = 0; i < 50; ++i) game.world.Frame(0.02f);
    }
    /// The city's pools stop at their caps (60 bodies of a kind); a crowd of 300 needs more
    /// bodies, brains and weapon sets.
    static void RaisePoolCaps(HumanoidNPC& npc) {
        PoolManager& pools = PoolManager::Instance();
        auto raise = [&](const GameObject& object) {
            if (const GameObject* prefab = pools.PrefabOf(&object))
                if (PoolManager::PoolConfig* config = pools.GetConfig(*prefab)) config->MaximumCount = 1000;
        };
        auto raiseTemplate = [&](const GameObject& prefab) {
            if (PoolManager::PoolConfig* config = pools.GetConfig(prefab)) config->MaximumCount = 1000;
        };
        raise(npc.gameObject());
        for (const auto& link : npc.Controllers)
            if (link.Controller) raiseTemplate(link.Controller->gameObject());
        if (auto* links = npc.SpecificNpcLinks.Get(); links && links->UsingWeapons)
            raiseTemplate(links->UsingWeapons->gameObject());
    }
    /// Sends every quiet walker to the other end of its leg.
    void Turn() {
        ++legs;
        for (std::size_t i = 0; i < npcs.size(); ++i)
            if (auto* walker = dynamic_cast<SimpleHumanoidController*>(npcs[i]->CurrentController()))
                walker->MoveToPoint(starts[i] + Vector3(0.f, 0.f, legs % 2 ? kLeg : 0.f));
    }
    /// Active townspeople now (back in their pool once outside the active sectors).
    int Active() const {
        int active = 0;
        for (HumanoidNPC* npc : npcs) active += npc->gameObject().activeInHierarchy();
        return active;
    }
    /// CPU time of one frame of `seconds`, microseconds.
    double TimedFrame(float seconds) {
        const double t0 = bench_support::ThreadCpuMicros();
        game.world.Frame(seconds);
        return bench_support::ThreadCpuMicros() - t0;
    }
    /// CPU time of one simulation step of the physics world alone (bodies, pairs, triggers and
    /// their callbacks), microseconds.
    double TimedPhysicsStep() {
        PhysicsWorld& physics = PhysicsWorld::Of(game.world);
        const double t0 = bench_support::ThreadCpuMicros();
        physics.Simulate(0.02f);
        return bench_support::ThreadCpuMicros() - t0;
    }
    /// Pairs of colliders whose bounds overlap now, each one for the narrow phase to check.
    int BroadphasePairs() {
        return PhysicsWorld::Of(game.world).dynamicsWorld().getPairCache()->getNumOverlappingPairs();
    }
    /// Every townsperson back in its pool: the scene they are measured against.
    void SendAllHome() {
        for (HumanoidNPC* npc : npcs) PoolManager::Instance().ReturnToPool(&npc->gameObject());
        for (int i = 0; i < 10; ++i) game.world.Frame(0.02f);
    }

    bench_support::GameScene game{50};
    Game::Character::Player* player = nullptr;
    std::vector<HumanoidNPC*> npcs;
    std::vector<Vector3> starts;
    int legs = 0;
    std::string error;
};

// Headless "Game" frames of one physics step each (0.02 s) with N townspeople in the active
// sectors: their bodies, brains, nav agents, animators, sensors and voices. The iteration's
// (manual) time is the frame's CPU time. Counters: "frame_us" the whole frame; "physics_step_us"
// one physics step of the crowd's scene (a frame of two steps less a frame of one);
// "scene_without_npcs_us" the same frame once they are all back in their pools; "npcs_us" the
// difference, what the crowd costs, and "per_npc_us" that per townsperson.
void BM_NpcCrowdFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    CrowdScene scene(count);
    if (!scene.error.empty()) return state.SkipWithError(("no crowd: " + scene.error).c_str());
    double total = 0.0;
    long frames = 0;
    for (auto _ : state) {
        const double micros = scene.TimedFrame(0.02f);
        state.SetIterationTime(micros / 1e6);
        total += micros;
        if (++frames % kFramesPerLeg == 0) scene.Turn();
    }
    const int active = scene.Active();
    constexpr int kSamples = 200;
    double one = 0.0, two = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        one += scene.TimedFrame(0.02f);
        two += scene.TimedFrame(0.04f);
    }
    scene.SendAllHome();
    double without = 0.0;
    for (int i = 0; i < kSamples; ++i) without += scene.TimedFrame(0.02f);

    const double frame = total / double(frames);
    state.counters["npcs_active"] = active;
    state.counters["frame_us"] = frame;
    state.counters["physics_step_us"] = (two - one) / kSamples;
    state.counters["scene_without_npcs_us"] = without / kSamples;
    state.counters["npcs_us"] = frame - without / kSamples;
    state.counters["per_npc_us"] = (frame - without / kSamples) / double(count);
}
BENCHMARK(BM_NpcCrowdFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000);

// The same crowd, one simulation step of its physics world alone after each frame: the bodies,
// the pairs of their colliders and sensors, and the trigger and contact callbacks, without the
// components' own step work. Counters: "physics_step_us", "step_without_npcs_us" once they are
// back in their pools, "per_npc_us" the difference per townsperson, and "pairs" the overlapping
// pairs of colliders the crowd's step checks.
void BM_NpcCrowdPhysicsStep(benchmark::State& state) {
    const int count = int(state.range(0));
    CrowdScene scene(count);
    if (!scene.error.empty()) return state.SkipWithError(("no crowd: " + scene.error).c_str());
    double total = 0.0;
    long steps = 0;
    for (auto _ : state) {
        scene.game.world.Frame(0.02f);
        const double micros = scene.TimedPhysicsStep();
        state.SetIterationTime(micros / 1e6);
        total += micros;
        if (++steps % kFramesPerLeg == 0) scene.Turn();
    }
    const int active = scene.Active();
    const int pairs = scene.BroadphasePairs();
    scene.SendAllHome();
    constexpr int kSamples = 200;
    double without = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        scene.game.world.Frame(0.02f);
        without += scene.TimedPhysicsStep();
    }
    const double step = total / double(steps);
    state.counters["npcs_active"] = active;
    state.counters["pairs"] = pairs;
    state.counters["physics_step_us"] = step;
    state.counters["step_without_npcs_us"] = without / kSamples;
    state.counters["per_npc_us"] = (step - without / kSamples) / double(count);
}
BENCHMARK(BM_NpcCrowdPhysicsStep)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000);

}  // namespace
