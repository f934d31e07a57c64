/*
 * Times physics on one fixed city block: a simulation step, then 10,000 raycasts through the
 * engine's query layer and the same rays through Bullet's rayTest. The benchmarks share a single
 * scene, built on first use and kept until the process exits. The step benchmark moves its bodies
 * and the ray benchmarks only query it, so rays meet the bodies wherever earlier steps left them.
 */
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

/// A city block: 2,000 static boxes on a 50 x 40 grid, a ground slab, and 200 dynamic bodies
/// thrown about between the boxes; plus 10,000 seeded rays across it.
struct PhysicsScene {
    static constexpr int kStatic = 2000;
    static constexpr int kMoving = 200;
    static constexpr int kRays = 10000;

    PhysicsScene() {
        Log::SetLevel(LogLevel::Warning);
        // One generator feeds heights, body positions and rays in turn, so an added or removed
        // draw changes everything after it.
        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        GameObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition(Vector3(100.f, -0.5f, 80.f));
        // One metre thick and centred at y = -0.5, so its top lies at y = 0, where the buildings
        // stand.
        ground.AddComponent<BoxCollider>().SetSize(Vector3(220.f, 1.f, 180.f));
        for (int i = 0; i < kStatic; ++i) {
            GameObject& go = world.CreateObject("Building");
            float h = 2.f + 10.f * unit(rng);
            // Fifty to a row, 4 m apart: i = 57 is column 7, row 1, at x = 28, z = 4. The 2 m wide
            // boxes leave 2 m gaps.
            go.transform().SetPosition(Vector3(float(i % 50) * 4.f, 0.5f * h, float(i / 50) * 4.f));
            go.AddComponent<BoxCollider>().SetSize(Vector3(2.f, h, 2.f));
        }
        for (int i = 0; i < kMoving; ++i) {
            GameObject& go = world.CreateObject("Body");
            // Twenty to a row: i = 21 starts at x = 10, z = 14. Both coordinates are always 2 more
            // than a multiple of 4, so each body starts where two gaps cross, never inside a
            // building.
            go.transform().SetPosition(
                Vector3(2.f + float(i % 20) * 8.f, 3.f + unit(rng) * 5.f, 2.f + float(i / 20) * 12.f));
            if (i % 2 == 0) {
                go.AddComponent<BoxCollider>().SetSize(Vector3(0.8f));
            } else {
                go.AddComponent<SphereCollider>().SetRadius(0.4f);
            }
            bodies.push_back(&go.AddComponent<Rigidbody>());
        }
        for (int i = 0; i < kRays; ++i) {
            Vector3 origin(unit(rng) * 200.f, 0.5f + unit(rng) * 12.f, unit(rng) * 160.f);
            // Height is scaled down to keep most rays shallow. Unit length makes kRayLength a true
            // distance.
            Vector3 dir =
                glm::normalize(Vector3(unit(rng) - 0.5f, (unit(rng) - 0.5f) * 0.4f, unit(rng) - 0.5f));
            origins.push_back(origin);
            directions.push_back(dir);
        }
        physics = &PhysicsWorld::Of(world);
        // One step here keeps the first step's work on freshly placed bodies out of the timings.
        physics->Simulate(0.02f);
    }

    /// Keeps the bodies awake and moving: new random velocities.
    void Kick(std::mt19937& rng) {
        std::uniform_real_distribution<float> speed(-6.f, 6.f);
        // The added 4 shifts vertical speed to -2 ... 10, mostly upwards.
        for (Rigidbody* rb : bodies) rb->SetVelocity(Vector3(speed(rng), speed(rng) + 4.f, speed(rng)));
    }

    World world;
    PhysicsWorld* physics = nullptr;
    std::vector<Rigidbody*> bodies;
    std::vector<Vector3> origins, directions;
};

constexpr float kRayLength = 60.f;

PhysicsScene& Scene() {
    static auto scene = std::make_unique<PhysicsScene>();
    return *scene;
}

void BM_PhysicsStep(benchmark::State& state) {
    PhysicsScene& scene = Scene();
    // Reseeded on every call, as the library may call this several times; the bodies carry on from
    // where they were.
    std::mt19937 rng(7);
    int step = 0;
    for (auto _ : state) {
        // Kicks at steps 0, 25, 50 and so on, every 0.5 s of simulated time. The kick falls inside
        // the timed loop.
        if (step++ % 25 == 0) scene.Kick(rng);
        scene.physics->Simulate(0.02f);
    }
    state.counters["static"] = PhysicsScene::kStatic;
    state.counters["moving"] = PhysicsScene::kMoving;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRays_OurLayer(benchmark::State& state) {
    PhysicsScene& scene = Scene();
    int hits = 0;
    for (auto _ : state) {
        // Reset each pass, so the counter reports one pass of rays, not a sum over iterations.
        hits = 0;
        for (int i = 0; i < PhysicsScene::kRays; ++i) {
            RaycastHit hit;
            hits += Physics::Raycast(scene.origins[std::size_t(i)], scene.directions[std::size_t(i)], hit,
                                     kRayLength);
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_PhysicsRays_OurLayer)->Unit(benchmark::kMillisecond);

// Bullet's own rayTest, for the time it takes. Its hit count is not ours to match: it reports
// hits past box edges and off rays that start inside a box, and misses faces a ray starts just in
// front of (tests/engine/physics/city_rays_test.cpp holds such rays).
void BM_PhysicsRays_BulletDirect(benchmark::State& state) {
    PhysicsScene& scene = Scene();
    btDiscreteDynamicsWorld& world = scene.physics->dynamicsWorld();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < PhysicsScene::kRays; ++i) {
            const Vector3& o = scene.origins[std::size_t(i)];
            // Bullet takes two end points, not a direction and a length.
            Vector3 e = o + scene.directions[std::size_t(i)] * kRayLength;
            btVector3 from(o.x, o.y, o.z), to(e.x, e.y, e.z);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit();
            benchmark::DoNotOptimize(cb.m_hitPointWorld);
        }
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_PhysicsRays_BulletDirect)->Unit(benchmark::kMillisecond);

}  // namespace
