// Our physics layer against the same scene built on Bullet directly, in the same run. Each
// iteration steps both, timed separately; the "ratio" counter is ours over Bullet's (goal: at most
// 1.2). Bodies never sleep in either world, so every step does the same work.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "CompareWithLibrary.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr float kSphereRadius = 0.4f;

/// Bullet alone: a world with our step settings and the objects it owns.
struct RawBullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;

    RawBullet() { world.setGravity(btVector3(0, -9.81f, 0)); }
    ~RawBullet() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    btCollisionShape* Shape(std::unique_ptr<btCollisionShape> s) {
        shapes.push_back(std::move(s));
        return shapes.back().get();
    }
    btCollisionObject& Static(btCollisionShape* shape, const btVector3& at, bool trigger = false) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        // As a careful Bullet user would: static objects never pair with each other.
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
        return *objects.back();
    }
    btRigidBody& Body(btCollisionShape* shape, const btVector3& at, bool gravity = true) {
        btVector3 inertia;
        shape->calculateLocalInertia(1.f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto rb = std::make_unique<btRigidBody>(info);
        rb->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        if (!gravity) rb->setGravity(btVector3(0, 0, 0));
        bodies.push_back(rb.get());
        objects.push_back(std::move(rb));
        return *bodies.back();
    }
    void Step() { world.stepSimulation(kStep, 0, kStep); }
};

/// Our layer: a world, its physics and the bodies made in it.
struct Ours {
    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    std::vector<Rigidbody*> bodies;

    Ours() { Log::SetLevel(LogLevel::Warning); }
    GameObject& At(const Vector3& at) {
        GameObject& go = world.CreateObject("Object");
        go.transform().SetPosition(at);
        return go;
    }
    BoxCollider& StaticBox(const Vector3& at, const Vector3& size) {
        BoxCollider& box = At(at).AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    Rigidbody& Ball(const Vector3& at) {
        GameObject& go = At(at);
        go.AddComponent<SphereCollider>().SetRadius(kSphereRadius);
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        bodies.push_back(&rb);
        return rb;
    }
    /// Like the raw bodies: never asleep.
    void KeepAwake() {
        for (Rigidbody* rb : bodies) rb->body()->setActivationState(DISABLE_DEACTIVATION);
    }
    void Step() { physics.Simulate(kStep); }
};

/// Times ours against raw Bullet (see CompareWithLibrary).
template <class A, class B>
void Compare(benchmark::State& state, A&& ours, B&& raw) {
    bench_support::CompareWithLibrary(state, "bullet_us", ours, raw);
}

/// Positions of `count` bodies on a grid `spacing` apart, `height` above the ground.
std::vector<Vector3> Grid(int count, float spacing, float height) {
    std::vector<Vector3> at;
    int side = 1;
    while (side * side < count) ++side;
    for (int i = 0; i < count; ++i)
        at.emplace_back(float(i % side) * spacing, height + float(i % 7) * 0.5f, float(i / side) * spacing);
    return at;
}

/// New random velocities every 25 steps, the same sequence for both worlds.
struct Kicker {
    std::mt19937 rng{7};
    std::vector<Vector3> velocities;
    int step = 0;
    bool Next(std::size_t count) {
        if (step++ % 25 != 0) return false;
        std::uniform_real_distribution<float> speed(-6.f, 6.f);
        velocities.resize(count);
        for (Vector3& v : velocities) v = Vector3(speed(rng), speed(rng) + 4.f, speed(rng));
        return true;
    }
};

/// A ground slab and `moving` balls thrown about, plus `statics` static boxes on a grid.
struct StepScene {
    Ours ours;
    RawBullet raw;
    Kicker kicker;

    StepScene(int moving, int statics) {
        float extent =
            3.f *
            float(std::max(moving, statics) > 0 ? int(std::sqrt(float(std::max(moving, statics)))) + 2 : 2);
        Vector3 groundAt(0.5f * extent, -0.5f, 0.5f * extent);
        Vector3 groundSize(extent + 20.f, 1.f, extent + 20.f);
        ours.StaticBox(groundAt, groundSize);
        btCollisionShape* ground = raw.Shape(
            std::make_unique<btBoxShape>(btVector3(0.5f * groundSize.x, 0.5f, 0.5f * groundSize.z)));
        raw.Static(ground, btVector3(groundAt.x, groundAt.y, groundAt.z));
        btCollisionShape* box = raw.Shape(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        for (const Vector3& at : Grid(statics, 3.f, 0.5f)) {
            Vector3 p(at.x, 0.5f, at.z);
            ours.StaticBox(p, Vector3(1.f));
            raw.Static(box, btVector3(p.x, p.y, p.z));
        }
        btCollisionShape* ball = raw.Shape(std::make_unique<btSphereShape>(kSphereRadius));
        float spacing = statics > 0 ? 3.f * std::sqrt(float(statics) / float(std::max(moving, 1))) : 2.f;
        for (const Vector3& at : Grid(moving, spacing, 3.f)) {
            Vector3 p = at + Vector3(1.5f, 0.f, 1.5f);
            ours.Ball(p);
            raw.Body(ball, btVector3(p.x, p.y, p.z));
        }
        ours.KeepAwake();
        ours.Step();
        raw.Step();
    }
    void StepOurs() {
        if (kicker.Next(ours.bodies.size())) {
            for (std::size_t i = 0; i < ours.bodies.size(); ++i)
                ours.bodies[i]->SetVelocity(kicker.velocities[i]);
            for (std::size_t i = 0; i < raw.bodies.size(); ++i) {
                const Vector3& v = kicker.velocities[i];
                raw.bodies[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
            }
        }
        ours.Step();
    }
};

void BM_StepMovingBodies(benchmark::State& state) {
    StepScene scene(int(state.range(0)), 0);
    Compare(
        state, [&] { scene.StepOurs(); }, [&] { scene.raw.Step(); });
    state.counters["moving"] = double(state.range(0));
}
BENCHMARK(BM_StepMovingBodies)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_StepBesideStaticColliders(benchmark::State& state) {
    StepScene scene(100, int(state.range(0)));
    Compare(
        state, [&] { scene.StepOurs(); }, [&] { scene.raw.Step(); });
    state.counters["static"] = double(state.range(0));
}
BENCHMARK(BM_StepBesideStaticColliders)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

/// Counts what it hears, so delivery is not optimised away.
class Listener : public Component {
  public:
    void OnTriggerStay(Collider&) override { ++heard; }
    void OnContactStay(const Contact& c) override { heard += c.contactCount(); }
    int heard = 0;
};

/// What a plain Bullet user does after a step: walks the manifolds and reads each point.
int ReadManifolds(btDispatcher& dispatcher) {
    int points = 0;
    btVector3 sum(0, 0, 0);
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > 0.01f) continue;
            sum += pt.m_normalWorldOnB * pt.getAppliedImpulse() + pt.getPositionWorldOnA();
            ++points;
        }
    }
    benchmark::DoNotOptimize(sum);
    return points;
}

/// Times our steps with their callbacks against raw steps that read every manifold point;
/// `heardName` counts what the listeners heard per step, over `stepsBefore` earlier steps too.
void CompareDelivery(benchmark::State& state, Ours& ours, RawBullet& raw,
                     const std::vector<Listener*>& listeners, int stepsBefore, const char* heardName) {
    int rawPoints = 0;
    Compare(
        state, [&] { ours.Step(); },
        [&] {
            raw.Step();
            rawPoints = ReadManifolds(raw.dispatcher);
        });
    int heard = 0;
    for (Listener* l : listeners) heard += l->heard;
    state.counters[heardName] = double(heard) / double(state.iterations() + stepsBefore);
    state.counters["raw_points"] = rawPoints;
}

/// 100 crates, each floating inside its own static trigger box.
void BM_TriggerPairs(benchmark::State& state) {
    constexpr int kPairs = 100;
    Ours ours;
    RawBullet raw;
    btCollisionShape* box = raw.Shape(std::make_unique<btBoxShape>(btVector3(1, 1, 1)));
    btCollisionShape* crate = raw.Shape(std::make_unique<btBoxShape>(btVector3(0.4f, 0.4f, 0.4f)));
    std::vector<Listener*> listeners;
    for (const Vector3& at : Grid(kPairs, 4.f, 2.f)) {
        BoxCollider& trigger = ours.StaticBox(at, Vector3(2.f));
        trigger.SetTrigger(true);
        GameObject& go = ours.At(at);
        go.AddComponent<BoxCollider>().SetSize(Vector3(0.8f));
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        ours.bodies.push_back(&rb);
        listeners.push_back(&go.AddComponent<Listener>());
        raw.Static(box, btVector3(at.x, at.y, at.z), true);
        raw.Body(crate, btVector3(at.x, at.y, at.z), false);
    }
    ours.KeepAwake();
    CompareDelivery(state, ours, raw, listeners, 1, "stays_per_step");
}
BENCHMARK(BM_TriggerPairs)->Unit(benchmark::kMicrosecond);

/// 100 crates resting on a floor, each a touching pair with contact points.
void BM_ContactPairs(benchmark::State& state) {
    constexpr int kPairs = 100;
    Ours ours;
    RawBullet raw;
    ours.StaticBox(Vector3(20.f, -0.5f, 20.f), Vector3(60.f, 1.f, 60.f));
    raw.Static(raw.Shape(std::make_unique<btBoxShape>(btVector3(30.f, 0.5f, 30.f))),
               btVector3(20.f, -0.5f, 20.f));
    btCollisionShape* crate = raw.Shape(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
    std::vector<Listener*> listeners;
    for (const Vector3& at : Grid(kPairs, 4.f, 0.5f)) {
        Vector3 p(at.x, 0.5f, at.z);
        GameObject& go = ours.At(p);
        go.AddComponent<BoxCollider>().SetSize(Vector3(1.f));
        ours.bodies.push_back(&go.AddComponent<Rigidbody>());
        listeners.push_back(&go.AddComponent<Listener>());
        raw.Body(crate, btVector3(p.x, p.y, p.z));
    }
    ours.KeepAwake();
    for (int i = 0; i < 10; ++i) {
        ours.Step();
        raw.Step();
    }
    CompareDelivery(state, ours, raw, listeners, 10, "points_per_step");
}
BENCHMARK(BM_ContactPairs)->Unit(benchmark::kMicrosecond);

/// A pooled body taken out of the pool (deactivated, then activated again) beside 10k static
/// colliders, against removing and adding the raw body.
void BM_ReenablePooledBody(benchmark::State& state) {
    constexpr int kStatics = 10000;
    Ours ours;
    RawBullet raw;
    btCollisionShape* box = raw.Shape(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
    for (const Vector3& at : Grid(kStatics, 3.f, 0.5f)) {
        ours.StaticBox(at, Vector3(1.f));
        raw.Static(box, btVector3(at.x, at.y, at.z));
    }
    Rigidbody& pooled = ours.Ball(Vector3(1.5f, 5.f, 1.5f));
    btRigidBody& rawPooled =
        raw.Body(raw.Shape(std::make_unique<btSphereShape>(kSphereRadius)), btVector3(1.5f, 5.f, 1.5f));
    ours.Step();
    raw.Step();
    GameObject& go = pooled.gameObject();
    Compare(
        state,
        [&] {
            go.SetActive(false);
            go.SetActive(true);
        },
        [&] {
            raw.world.removeRigidBody(&rawPooled);
            raw.world.addRigidBody(&rawPooled, btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
        });
}
BENCHMARK(BM_ReenablePooledBody)->Unit(benchmark::kMicrosecond);

}  // namespace
