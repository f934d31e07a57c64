// World pose reads of deep hierarchies: skeletons whose every bone turns every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

/// `objects` characters, each a root with a chain of `bones` bones below it.
struct Skeletons {
    World world;
    std::vector<Transform*> bones;

    Skeletons(int objects, int depth) {
        Log::SetLevel(LogLevel::Warning);
        for (int i = 0; i < objects; ++i) {
            Transform* parent = &world.CreateObject("Character").transform();
            parent->SetPosition(Vector3(float(i), 0.f, 0.f));
            for (int b = 0; b < depth; ++b) {
                Transform& bone = world.CreateObject("Bone", parent).transform();
                bone.SetLocalPosition(Vector3(0.f, 0.1f, 0.f));
                bones.push_back(&bone);
                parent = &bone;
            }
        }
    }
};

/// One frame: every bone's local rotation moves, then every bone's world position is read once.
void BM_SkeletonFrame(benchmark::State& state) {
    Skeletons scene(100, 20);
    float angle = 0.f;
    for (auto _ : state) {
        angle += 0.5f;
        for (Transform* bone : scene.bones) bone->SetLocalEulerAngles(Vector3(angle, 0.f, 0.5f * angle));
        Vector3 sum(0.f);
        for (Transform* bone : scene.bones) sum += bone->position();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["bones"] = double(scene.bones.size());
}
BENCHMARK(BM_SkeletonFrame)->Unit(benchmark::kMicrosecond);

/// One world position read at `depth`, nothing moved.
void BM_WorldPositionRead(benchmark::State& state) {
    Skeletons scene(1, int(state.range(0)));
    Transform* leaf = scene.bones.back();
    for (auto _ : state) benchmark::DoNotOptimize(leaf->position());
}
BENCHMARK(BM_WorldPositionRead)->Arg(4)->Arg(16);

}  // namespace
