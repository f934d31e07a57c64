#include <benchmark/benchmark.h>

#include <ctime>
#include <optional>
#include <string>

#include "GameScene.h"

#include "character/Faction.h"
#include "character/Human.h"
#include "content/character/HumanoidModel.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "player/Player.h"
#include "player/TargetManager.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace {

using namespace engine;

using Game::Character::Human;
using Game::Weapons::RangedWeapon;
using Game::Weapons::WeaponController;

constexpr int kGlockSlot = 2;
constexpr int kFireFinger = 7;
constexpr int kMostFramesToHit = 100;
constexpr const char* kFireButton = "UI/Canvas/Game/Controls/Character/OnFoot/FireButton";

/// A street thug 8 m in front of the hero: a humanoid body with a capsule on the "Character"
/// layer, of the gang, so the hero's shots count as hits on an enemy.
Human& PlaceThug(World& world, const Vector3& at) {
    GameObject& go = world.CreateObject("Thug");
    go.SetLayer(LayerMask::NameToLayer("Character"));
    go.transform().SetPosition(at);
    go.transform().SetRotation(LookRotation(Vector3(0.f, 0.f, -1.f)));
    auto& rigidbody = go.AddComponent<Rigidbody>();
    rigidbody.SetMass(75.f);
    rigidbody.SetConstraints(kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ);
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0.f, 0.9f, 0.f});
    GameObject& model = go.CreateChild("Model");
    model.SetLayer(go.layer());
    content::BuildHumanoidModel(model, content::HumanoidLook{});
    model.AddComponent<Animator>();
    Human& thug = go.AddComponent<Human>();
    thug.Faction = Game::Character::Faction::Gang;
    thug.MainCollider = capsule;
    thug.Initialization(true);
    return thug;
}

/// The "Game" scene with the hero standing on the street holding the Glock and a thug in front
/// of him, under the crosshair.
struct ShotScene {
    ShotScene() {
        hero = game.world.FindWithTag("Player");
        player = hero->GetComponent<Game::Character::Player>();
        weapons = hero->GetComponent<WeaponController>();
        auto* body = hero->GetComponent<Rigidbody>();
        const Vector3 at{0.f, 0.f, 20.f};
        body->SetPosition(at);
        body->SetRotation(LookRotation(Vector3(0.f, 0.f, 1.f)));
        body->SetVelocity(Vector3(0.f));
        Frames(75);
        thug = &PlaceThug(game.world, at + Vector3(0.f, 0.f, 8.f));
        weapons->ChooseSlot(kGlockSlot);
        Frames(10);
        glock = dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon());
        if (GameObject* button = game.world.Find(kFireButton))
            fireAt = static_cast<RectTransform&>(button->transform()).screenRect().center();
    }
    bool Ready() const { return glock && thug && TargetManager() && fireAt; }
    static Game::GlobalComponent::TargetManager* TargetManager() {
        return Game::GlobalComponent::TargetManager::TryInstance();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) game.world.Frame(0.02f);
    }
    /// Puts the crosshair, and its rest point, on the thug's chest as the camera sees him now:
    /// the camera's rest view over the hero, lifted further by each shot's kick, passes over him.
    void AimAtThug() {
        auto& aiming = *TargetManager();
        const Vector3 chest = thug->transform().position() + Vector3(0.f, 1.2f, 0.f);
        const Vector3 screen = aiming.ViewCamera()->WorldToScreenPoint(chest);
        const Vector3 at{screen.x, screen.y, 0.f};
        if (Transform* rest = aiming.CrosshairStart.Get()) rest->SetPosition(at);
        aiming.crosshairImagePosition = at;
        aiming.RopeAimPosition = at;
    }
    /// A full cartridge, a healthy thug, nothing yet hit him.
    void Rearm() {
        glock->ammoInCartridgeCount = glock->AmmoCartridgeCapacity;
        thug->Health.Current = thug->Health.Max;
        thug->LastHitOwner = {};
    }
    bool ThugHit() const { return thug->LastHitOwner.Get() == player; }

    bench_support::GameScene game{50};
    GameObject* hero = nullptr;
    Game::Character::Player* player = nullptr;
    WeaponController* weapons = nullptr;
    RangedWeapon* glock = nullptr;
    Human* thug = nullptr;
    std::optional<Vector2> fireAt;
};

// One shot of the hero from the fire control to the thug's hit, in headless "Game" frames of one
// physics step: the controller records the request, the shooting animation fires the Glock, its
// ray finds the thug. The iteration's (manual) time is the thread's CPU time of the frames from
// the finger going down to the thug's OnHit; "idle_frames_us" is the same number of frames with
// no shot, run right after, and "shot_us" the difference: what the shot itself costs.
void BM_ShotFromFireControlToHit(benchmark::State& state) {
    ShotScene scene;
    if (!scene.Ready()) return state.SkipWithError("no Glock, thug, aiming or fire control in the scene");
    double shotMicros = 0.0, idleMicros = 0.0;
    long frames = 0, shots = 0;
    for (auto _ : state) {
        scene.Rearm();
        scene.AimAtThug();
        scene.game.source.PressFinger(kFireFinger, *scene.fireAt);
        int n = 0;
        const double t0 = bench_support::ThreadCpuMicros();
        while (!scene.ThugHit() && n < kMostFramesToHit) {
            scene.game.world.Frame(0.02f);
            ++n;
        }
        const double shot = bench_support::ThreadCpuMicros() - t0;
        if (!scene.ThugHit()) return state.SkipWithError("the shot never reached the thug");
        scene.game.source.ReleaseFinger(kFireFinger);
        scene.Frames(60);  // the shooting state ends and the Glock cools down

        const double t1 = bench_support::ThreadCpuMicros();
        scene.Frames(n);
        const double idle = bench_support::ThreadCpuMicros() - t1;
        state.SetIterationTime(shot / 1e6);
        shotMicros += shot;
        idleMicros += idle;
        frames += n;
        ++shots;
    }
    state.counters["frames_to_hit"] = double(frames) / double(shots);
    state.counters["shot_frames_us"] = shotMicros / double(shots);
    state.counters["idle_frames_us"] = idleMicros / double(shots);
    state.counters["shot_us"] = (shotMicros - idleMicros) / double(shots);
}
BENCHMARK(BM_ShotFromFireControlToHit)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

/// The ray the Glock's shot casts, on its own: from the muzzle to the thug's chest, as long as
/// the weapon reaches, on the shot layers, triggers ignored.
struct ShotRay {
    explicit ShotRay(const ShotScene& scene)
        : origin(scene.glock->MuzzlePosition()),
          direction(glm::normalize(scene.thug->transform().position() + Vector3(0.f, 1.2f, 0.f) - origin)),
          length(scene.glock->AttackDistance),
          layers(ShotScene::TargetManager()->ShootingLayerMask) {}
    bool Cast(RaycastHit& hit) const {
        return Physics::Raycast(origin, direction, hit, length, layers, QueryTriggerInteraction::Ignore);
    }
    Vector3 origin, direction;
    float length;
    std::int32_t layers;
};

// The weapon call chain alone, no frames: the recorded request, AttackWithWeapon, the Glock's
// Attack with its camera aim and shot rays, the damage handler and the thug's OnHit, the muzzle
// flash, tracer and alarm. "raw_ray_ns" is the one physics ray the shot is made of, timed in the
// same scene, and "chain_per_ray" the ratio.
void BM_ShotCallChain(benchmark::State& state) {
    ShotScene scene;
    if (!scene.Ready()) return state.SkipWithError("no Glock, thug, aiming or fire control in the scene");
    scene.AimAtThug();
    scene.Frames(30);
    long hits = 0, shots = 0;
    bench_support::Clock::duration paused{};
    const auto c0 = bench_support::Clock::now();
    for (auto _ : state) {
        scene.Rearm();
        scene.glock->lastAttackTime = -1e9f;
        scene.weapons->Attack();
        scene.weapons->AttackWithWeapon();
        hits += scene.ThugHit();
        if (++shots % 50 == 0) {
            // Each hit plays a pooled sound at the hit point; frames give them back to the pool.
            state.PauseTiming();
            const auto p0 = bench_support::Clock::now();
            scene.Frames(100);
            paused += bench_support::Clock::now() - p0;
            state.ResumeTiming();
        }
    }
    const double chainNs =
        bench_support::Micros(bench_support::Clock::now() - c0 - paused) * 1e3 / double(shots);
    if (hits != shots) state.SkipWithError("a shot of the chain missed the thug");

    const ShotRay ray(scene);
    RaycastHit hit;
    constexpr int kRays = 20000;
    int found = 0;
    const auto t0 = bench_support::Clock::now();
    for (int i = 0; i < kRays; ++i) found += ray.Cast(hit);
    const double rawNs = bench_support::Micros(bench_support::Clock::now() - t0) * 1e3 / kRays;
    benchmark::DoNotOptimize(found);
    state.counters["raw_ray_ns"] = rawNs;
    state.counters["chain_per_ray"] = chainNs / rawNs;
}
BENCHMARK(BM_ShotCallChain)->Unit(benchmark::kMicrosecond);

// The raw physics ray of the shot, beside the chain: same origin, direction, length and layers.
void BM_ShotRayRaw(benchmark::State& state) {
    ShotScene scene;
    if (!scene.Ready()) return state.SkipWithError("no Glock, thug, aiming or fire control in the scene");
    scene.AimAtThug();
    scene.Frames(30);
    const ShotRay ray(scene);
    RaycastHit hit;
    if (!ray.Cast(hit) || hit.gameObject() != &scene.thug->gameObject())
        return state.SkipWithError("the ray does not reach the thug");
    for (auto _ : state) benchmark::DoNotOptimize(ray.Cast(hit));
}
BENCHMARK(BM_ShotRayRaw)->Unit(benchmark::kNanosecond);

}  // namespace
