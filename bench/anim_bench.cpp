#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CompareWithLibrary.h"
#include "content/character/HumanoidModel.h"
#include "content/player/HeroAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

// 20 bones: the rig, the spine up to the head, two arms of four and two legs of three.
const char* const kBones[] = {"metarig",    "hips",        "spine",       "chest",     "neck",
                              "head",       "shoulder.L",  "upper_arm.L", "forearm.L", "hand.L",
                              "shoulder.R", "upper_arm.R", "forearm.R",   "hand.R",    "thigh.L",
                              "shin.L",     "foot.L",      "thigh.R",     "shin.R",    "foot.R"};
const int kParent[] = {-1, 0, 1, 2, 3, 4, 3, 6, 7, 8, 3, 10, 11, 12, 1, 14, 15, 1, 17, 18};
constexpr int kBoneCount = 20;
constexpr int kHumanoids = 100;

// A cycle moving every bone through five keys, each clip with its own amplitude.
ClipPtr Cycle(const std::string& name, float amplitude, float length) {
    auto clip = std::make_shared<AnimationClip>(name, length);
    for (int b = 0; b < kBoneCount; ++b)
        for (int k = 0; k <= 4; ++k) {
            float phase = float(k) / 4.f;
            float swing = amplitude * (k % 2 ? 1.f : -1.f) * (1.f + 0.1f * float(b));
            clip->AddEulerKey(kBones[b], phase * length, {swing, 0.5f * swing, 0.f});
        }
    clip->AddPositionKey("hips", 0.f, {0.f, 1.f, 0.f})
        .AddPositionKey("hips", length * 0.5f, {0.f, 0.95f, 0.f});
    clip->AddPositionKey("hips", length, {0.f, 1.f, 0.f});
    return clip;
}

// Locomotion as the hero's: a blend tree on "Forward", a jump on a trigger, and optionally an
// upper-body layer masked to the chest at half weight.
ControllerPtr Humanoid(bool upperBody) {
    auto ctrl = std::make_shared<AnimatorController>("Humanoid");
    ctrl->AddParameter("Forward", AnimatorParameterType::Float)
        .AddParameter("Jump", AnimatorParameterType::Trigger);
    AnimatorLayer& base = ctrl->AddLayer("Base Layer");
    AnimatorState& grounded = base.AddBlendTree("Grounded", "Forward")
                                  .AddBlendChild(Cycle("idle", 2.f, 2.f), 0.f)
                                  .AddBlendChild(Cycle("walk", 15.f, 1.f), 0.5f)
                                  .AddBlendChild(Cycle("run", 30.f, 0.7f), 1.f);
    grounded.rootVelocity = {0.f, 0.f, 3.f};
    grounded.AddTransition("Airborne").When(AnimatorConditionMode::If, "Jump").Duration(0.2f);
    base.AddState("Airborne", Cycle("jump", 20.f, 0.8f))
        .AddTransition("Grounded")
        .ExitTime(1.f)
        .Duration(0.2f);
    if (upperBody) {
        AnimatorLayer& upper = ctrl->AddLayer("Upper", 0.5f);
        upper.mask = {"chest"};
        upper.AddState("Aim", Cycle("aim", 5.f, 1.5f));
    }
    return ctrl;
}

struct Crowd {
    explicit Crowd(bool upperBody) {
        Log::SetLevel(LogLevel::Warning);
        auto ctrl = Humanoid(upperBody);
        for (int h = 0; h < kHumanoids; ++h) {
            GameObject& body = world.CreateObject("Humanoid");
            std::vector<Transform*> bones;
            for (int b = 0; b < kBoneCount; ++b) {
                Transform* parent = kParent[b] < 0 ? &body.transform() : bones[std::size_t(kParent[b])];
                bones.push_back(&world.CreateObject(kBones[b], parent).transform());
            }
            Animator& a = body.AddComponent<Animator>(ctrl);
            a.SetFloat("Forward", float(h % 10) / 10.f);
            animators.push_back(&a);
        }
    }
    World world;
    std::vector<Animator*> animators;
};

void Run(benchmark::State& state, bool upperBody) {
    Crowd crowd(upperBody);
    int frame = 0;
    for (auto _ : state) {
        // Every 30 frames a tenth of the crowd jumps, so cross-fades are always under way somewhere.
        ++frame;
        for (int h = frame % 30 == 0 ? frame / 30 % 10 : kHumanoids; h < kHumanoids; h += 10)
            crowd.animators[std::size_t(h)]->SetTrigger("Jump");
        for (Animator* a : crowd.animators) a->Advance(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * kHumanoids);
    state.counters["us_per_humanoid"] = benchmark::Counter(
        double(state.iterations()) * kHumanoids, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 100 humanoids of 20 bones: the locomotion blend tree with jumps cross-fading in and out.
void BM_AnimatorHumanoids(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_AnimatorHumanoids)->Unit(benchmark::kMicrosecond);

// The same with a masked upper-body layer over the base.
void BM_AnimatorHumanoidsWithUpperBodyLayer(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_AnimatorHumanoidsWithUpperBodyLayer)->Unit(benchmark::kMicrosecond);

// 100 heroes: the game's humanoid model playing the hero's own controller (locomotion tree, the
// arms' and legs' layers, the look pass with no handler), no physics. Each frame the driver's
// parameters change as a player's would: speed and turn swing, and every hero in turn crouches,
// aims, shoots and punches, so states change and cross-fade throughout the crowd.
void BM_AnimatorHeroes(benchmark::State& state) {
    Log::SetLevel(LogLevel::Warning);
    World world;
    std::vector<Animator*> heroes;
    for (int h = 0; h < kHumanoids; ++h) {
        GameObject& model = world.CreateObject("Model");
        content::BuildHumanoidModel(model);
        heroes.push_back(&model.AddComponent<Animator>(content::HeroAnimatorController()));
    }
    const int forward = Animator::StringToHash("Forward"), turn = Animator::StringToHash("Turn"),
              crouch = Animator::StringToHash("Crouch"), strafe = Animator::StringToHash("Strafe"),
              shoot = Animator::StringToHash("RangedWeaponShoot"),
              doMelee = Animator::StringToHash("DoMelee"), melee = Animator::StringToHash("Melee"),
              moving = Animator::StringToHash("IsMoving");
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int h = 0; h < kHumanoids; ++h) {
            Animator& a = *heroes[std::size_t(h)];
            const float t = float(frame + 37 * h) / 60.f;
            const float speed = 0.5f + 0.5f * std::sin(t * 0.7f);
            a.SetFloat(forward, speed, 0.1f, 1.f / 60.f);
            a.SetFloat(turn, std::sin(t * 1.3f), 0.1f, 1.f / 60.f);
            a.SetBool(moving, speed > 0.1f);
            const int phase = (frame / 90 + h) % 6;  // 1.5 s in each
            a.SetBool(crouch, phase == 1);
            a.SetBool(strafe, phase == 2 || phase == 3);
            a.SetBool(shoot, phase == 3);
            a.SetBool(doMelee, phase == 4);
            a.SetInteger(melee, phase == 4 ? (h % 2 ? 3 : 0) : -2);
            a.Advance(1.f / 60.f);
        }
    }
    state.SetItemsProcessed(state.iterations() * kHumanoids);
    state.counters["us_per_humanoid"] = benchmark::Counter(
        double(state.iterations()) * kHumanoids, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorHeroes)->Unit(benchmark::kMicrosecond);

Vector3 SumOfPositions(const Transform& t) {
    Vector3 sum = t.position();
    for (const Transform* child : t.children()) sum += SumOfPositions(*child);
    return sum;
}

/// The floor under an animator: per humanoid, the two locomotion clips around its "Forward"
/// sampled and blended into plain arrays of local poses, and every bone's world matrix worked
/// out once. No state machine, no transforms.
struct PlainCrowd {
    std::vector<ClipPtr> clips{Cycle("idle", 2.f, 2.f), Cycle("walk", 15.f, 1.f), Cycle("run", 30.f, 0.7f)};
    std::vector<float> time = std::vector<float>(kHumanoids, 0.f);
    std::vector<Quaternion> rotation = std::vector<Quaternion>(kBoneCount);
    std::vector<Vector3> position = std::vector<Vector3>(kBoneCount);
    std::vector<glm::mat4> world = std::vector<glm::mat4>(std::size_t(kHumanoids * kBoneCount));

    void Pose(int h, float dt) {
        const float forward = float(h % 10) / 10.f;
        const int below = forward < 0.5f ? 0 : 1;
        const float w = (forward - 0.5f * float(below)) / 0.5f;
        float& t = time[std::size_t(h)];
        t += dt;
        for (auto& q : rotation) q = Quaternion(0.f, 0.f, 0.f, 0.f);
        for (auto& p : position) p = Vector3(0.f, 0.f, 0.f);
        for (int k = 0; k < 2; ++k) {
            const AnimationClip& clip = *clips[std::size_t(below + k)];
            const float weight = k ? w : 1.f - w;
            const float at = std::fmod(t, clip.length());
            for (std::size_t track = 0; track < clip.tracks().size(); ++track) {
                const std::size_t b = track % kBoneCount;
                if (!clip.tracks()[track].rotations.empty()) {
                    Quaternion q = clip.SampleRotation(track, at);
                    if (glm::dot(q, rotation[b]) < 0.f) q = -q;
                    rotation[b] += q * weight;
                }
                if (!clip.tracks()[track].positions.empty())
                    position[b] += clip.SamplePosition(track, at) * weight;
            }
        }
        glm::mat4* out = &world[std::size_t(h * kBoneCount)];
        for (int b = 0; b < kBoneCount; ++b) {
            glm::mat4 local = glm::mat4_cast(glm::normalize(rotation[std::size_t(b)]));
            local[3] = glm::vec4(position[std::size_t(b)], 1.f);
            out[b] = kParent[b] < 0 ? local : out[kParent[b]] * local;
        }
    }
};

// BM_AnimatorHumanoids beside the plain floor, in one run; `ratio` is ours over the plain one.
void BM_AnimatorHumanoidsBesidePlain(benchmark::State& state) {
    Crowd crowd(false);
    PlainCrowd plain;
    // The first update binds the bones (and allocates for it); the figure is for the frames after.
    for (Animator* a : crowd.animators) a->Advance(1.f / 60.f);
    int frame = 0;
    bench_support::CompareWithLibrary(
        state, "plain_us",
        [&] {
            ++frame;
            for (int h = frame % 30 == 0 ? frame / 30 % 10 : kHumanoids; h < kHumanoids; h += 10)
                crowd.animators[std::size_t(h)]->SetTrigger("Jump");
            for (Animator* a : crowd.animators) a->Advance(1.f / 60.f);
            Vector3 sum(0.f);  // every bone read once, as the colliders and the renderer do
            for (Animator* a : crowd.animators) sum += SumOfPositions(a->transform());
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            for (int h = 0; h < kHumanoids; ++h) plain.Pose(h, 1.f / 60.f);
            benchmark::DoNotOptimize(plain.world.data());
        });
}
BENCHMARK(BM_AnimatorHumanoidsBesidePlain)->Unit(benchmark::kMicrosecond);

}  // namespace
