// World pose reads of deep hierarchies: skeletons whose every bone turns every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "CompareWithLibrary.h"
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

/// The same skeletons as plain arrays: local poses, parents before children, and one pass that
/// works out every world matrix. What a frame that writes poses and reads them once needs at least.
struct PlainSkeletons {
    std::vector<int> parent;  // -1: a character's root
    std::vector<Vector3> localPosition;
    std::vector<Quaternion> localRotation;
    std::vector<glm::mat4> world;

    explicit PlainSkeletons(const std::vector<Transform*>& bones) {
        for (Transform* t : bones) {
            auto it = std::find(bones.begin(), bones.end(), t->parent());
            parent.push_back(it == bones.end() ? -1 : int(it - bones.begin()));
            localPosition.push_back(t->localPosition());
            localRotation.push_back(t->localRotation());
        }
        world.resize(bones.size());
    }
    Vector3 Update() {
        Vector3 sum(0.f);
        for (std::size_t i = 0; i < parent.size(); ++i) {
            glm::mat4 local = glm::mat4_cast(localRotation[i]);
            local[3] = glm::vec4(localPosition[i], 1.f);
            world[i] = parent[i] < 0 ? local : world[std::size_t(parent[i])] * local;
            sum += Vector3(world[i][3]);
        }
        return sum;
    }
};

/// BM_SkeletonFrame's work beside the plain arrays doing the same, in one run; `ratio` is ours
/// over the plain one.
void BM_SkeletonFrameBesidePlain(benchmark::State& state) {
    Skeletons scene(100, 20);
    PlainSkeletons plain(scene.bones);
    float angle = 0.f, plainAngle = 0.f;
    bench_support::CompareWithLibrary(
        state, "plain_us",
        [&] {
            angle += 0.5f;
            for (Transform* bone : scene.bones) bone->SetLocalEulerAngles(Vector3(angle, 0.f, 0.5f * angle));
            Vector3 sum(0.f);
            for (Transform* bone : scene.bones) sum += bone->position();
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            plainAngle += 0.5f;
            for (Quaternion& q : plain.localRotation) q = Euler(Vector3(plainAngle, 0.f, 0.5f * plainAngle));
            benchmark::DoNotOptimize(plain.Update());
        });
}
BENCHMARK(BM_SkeletonFrameBesidePlain)->Unit(benchmark::kMicrosecond);

/// 100 characters of a root and 49 bones (a spine of 9 with four limbs of 10): in each frame the
/// root is placed by its body, a few bones are read (colliders, a muzzle), every bone's local
/// pose is written, the root is turned again and the few bones read again, then every bone is
/// read once. Beside the plain arrays working out every world matrix once.
void BM_CharacterSetReadSetBesidePlain(benchmark::State& state) {
    Log::SetLevel(LogLevel::Warning);
    World world;
    std::vector<Transform*> all, roots, sampled;
    for (int c = 0; c < 100; ++c) {
        Transform* root = &world.CreateObject("Character").transform();
        root->SetPosition(Vector3(float(c), 0.f, 0.f));
        roots.push_back(root);
        all.push_back(root);
        Transform* spine = root;
        for (int b = 0; b < 9; ++b) {
            spine = &world.CreateObject("Spine", spine).transform();
            spine->SetLocalPosition(Vector3(0.f, 0.1f, 0.f));
            all.push_back(spine);
        }
        for (int limb = 0; limb < 4; ++limb) {
            Transform* bone = spine;
            for (int b = 0; b < 10; ++b) {
                bone = &world.CreateObject("Limb", bone).transform();
                bone->SetLocalPosition(Vector3(limb % 2 ? 0.1f : -0.1f, -0.1f, 0.f));
                all.push_back(bone);
                if (b == 9) sampled.push_back(bone);
            }
        }
    }
    PlainSkeletons plain(all);
    float angle = 0.f, plainAngle = 0.f;
    auto readSampled = [&] {
        Vector3 sum(0.f);
        for (Transform* t : sampled) sum += t->position();
        benchmark::DoNotOptimize(sum);
    };
    bench_support::CompareWithLibrary(
        state, "plain_us",
        [&] {
            angle += 0.5f;
            for (Transform* root : roots)
                root->SetPositionAndRotation(root->position() + Vector3(0.f, 0.f, 0.01f),
                                             Euler(0.f, angle, 0.f));
            readSampled();
            for (Transform* t : all)
                if (t->parent()) t->SetLocalRotation(Euler(Vector3(angle, 0.f, 0.f)));
            for (Transform* root : roots) root->SetRotation(Euler(0.f, angle + 1.f, 0.f));
            readSampled();
            Vector3 sum(0.f);
            for (Transform* t : all) sum += t->position();
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            plainAngle += 0.5f;
            for (std::size_t i = 0; i < plain.parent.size(); ++i) {
                if (plain.parent[i] < 0) {
                    plain.localPosition[i] += Vector3(0.f, 0.f, 0.01f);
                    plain.localRotation[i] = Euler(0.f, plainAngle + 1.f, 0.f);
                } else {
                    plain.localRotation[i] = Euler(Vector3(plainAngle, 0.f, 0.f));
                }
            }
            benchmark::DoNotOptimize(plain.Update());
        });
    state.counters["objects"] = double(all.size());
}
BENCHMARK(BM_CharacterSetReadSetBesidePlain)->Unit(benchmark::kMicrosecond);

}  // namespace
