#include <benchmark/benchmark.h>

#include <vector>

#include "core/IInitable.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace {

/// A pooled component that resets a little state on every take, like the game's NPC bodies.
class Health : public engine::Component, public IInitable {
  public:
    void Init() override { value = 100.f; }
    void DeInit() override { value = 0.f; }
    float value = 0.f;
};

/// A component with frame work, so a take enables and a return disables a stepped component.
class Mover : public engine::Component {
  public:
    void OnFrame() override { transform().Translate({0.f, 0.f, 0.01f}); }
};

/// A world with a pool manager and a template of a few components, pooled with `parked` copies.
struct PooledWorld {
    engine::World world;
    PoolManager& pool = world.CreateObject("PoolManager").AddComponent<PoolManager>();
    const engine::GameObject& prefab = world.CreateTemplate("Npc", [](engine::GameObject& root) {
        root.AddComponent<Health>();
        root.AddComponent<Mover>();
        root.CreateChild("Head");
    });
    explicit PooledWorld(int parked) {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        if (parked > 0) pool.InitPoolingPrefab(prefab, parked);
    }
};

/// One take and one return of a parked copy: the pool's steady state during play.
void BM_PoolTakeAndReturn(benchmark::State& state) {
    PooledWorld w(4);
    for (auto _ : state) {
        engine::GameObject& npc = w.pool.GetFromPool(w.prefab, {1.f, 0.f, 2.f}, engine::Identity());
        benchmark::DoNotOptimize(w.pool.ReturnToPool(&npc));
    }
}
BENCHMARK(BM_PoolTakeAndReturn)->Unit(benchmark::kNanosecond);

/// Taking 100 copies and giving them all back, so takes reach deeper into the parked list.
void BM_PoolTake100ThenReturn100(benchmark::State& state) {
    PooledWorld w(100);
    std::vector<engine::GameObject*> taken(100);
    for (auto _ : state) {
        for (auto& npc : taken) npc = &w.pool.GetFromPool(w.prefab);
        for (auto* npc : taken) w.pool.ReturnToPool(npc);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PoolTake100ThenReturn100)->Unit(benchmark::kMicrosecond);

/// What the pool avoids: making a copy and destroying it (destroys take effect at the frame's end).
void BM_PoolBaselineInstantiateAndDestroy(benchmark::State& state) {
    PooledWorld w(0);
    for (auto _ : state) {
        engine::GameObject& npc = w.world.Instantiate(w.prefab, {1.f, 0.f, 2.f});
        w.world.Destroy(npc);
        w.world.Frame(0.f);
    }
}
BENCHMARK(BM_PoolBaselineInstantiateAndDestroy)->Unit(benchmark::kNanosecond);

}  // namespace
