#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameScene.h"

#include "content/character/HumanoidModel.h"
#include "content/npc/NpcAnimator.h"
#include "content/npc/Npcs.h"
#include "content/world/City.h"
#include "core/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "npc/BaseControllerNPC.h"
#include "npc/BaseNPC.h"
#include "npc/HumanoidNPC.h"
#include "npc/NpcDistanceLevels.h"
#include "npc/RagdollMark.h"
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

/// Where the crowd stands when the benchmark starts.
enum class Placement {
    /// Over the 3 x 3 active sectors round the hero, on the streets, as the respawn points of
    /// those sectors put them: most far from him and off his screen.
    Sectors = 0,
    /// All on the two streets that cross where he stands, within 30 m of him.
    NearHero = 1,
};

/// Half the edge of the active 3 x 3 sectors round the hero in the centre sector, metres.
constexpr float kActiveHalf = 1.5f * content::CityLayout::SectorSize;
/// The farthest a near spot stands from the hero, metres.
constexpr float kNearReach = 28.f;

/// True where the lake lies (its two-by-two cells, with the street between them).
bool InLake(const Vector3& p) {
    using L = content::CityLayout;
    const float minX = -L::HalfExtent + float(L::LakeCellX) * L::CellPitch;
    const float minZ = -L::HalfExtent + float(L::LakeCellZ) * L::CellPitch;
    return p.x > minX && p.x < minX + 2.f * L::CellPitch && p.z > minZ && p.z < minZ + 2.f * L::CellPitch;
}

/// A walker's street: where it starts and which way the street runs.
struct StreetSpot {
    Vector3 at{0.f};
    Vector3 along{0.f, 0.f, 1.f};
};

/// Spot `i` of a placement. Over the sectors: on the five streets each way that cross the active
/// sectors, 2 m off the centre line, at a low-discrepancy place along the street, so the spots
/// spread evenly and never pile up; the lake is skipped. Near the hero: on the two crossing
/// streets, 2 m off their centre lines, 2.2 m apart out to kNearReach, never on top of him.
StreetSpot SpotOf(Placement placement, int i) {
    constexpr float pitch = content::CityLayout::CellPitch;
    if (placement == Placement::NearHero) {
        const int line = i % 4;  // two sides of each of the two streets
        const float side = line % 2 ? 2.f : -2.f;
        const int rank = i / 4;  // 0, 1, 2 ... alternately either side of the crossing
        const float along = (3.f + 2.2f * float(rank / 2)) * (rank % 2 ? -1.f : 1.f);
        if (line < 2) return {{side, 0.f, glm::clamp(along, -kNearReach, kNearReach)}, {0.f, 0.f, 1.f}};
        return {{glm::clamp(along, -kNearReach, kNearReach), 0.f, side}, {1.f, 0.f, 0.f}};
    }
    for (int k = i;; k += 97) {
        const int street = k % 5 - 2;  // -104 ... 104
        const bool northSouth = (k / 5) % 2 == 0;
        const float t = std::fmod(0.6180339887f * float(k / 10 + 1), 1.f);
        const float along = -kActiveHalf + 2.f + t * (2.f * kActiveHalf - 4.f);
        const float across = float(street) * pitch + 2.f;
        const StreetSpot spot = northSouth ? StreetSpot{{across, 0.f, along}, {0.f, 0.f, 1.f}}
                                           : StreetSpot{{along, 0.f, across}, {1.f, 0.f, 0.f}};
        if (!InLake(spot.at)) return spot;
    }
}

/// What a collider in the physics world is to the crowd: a townsperson's body capsule, one of
/// its trigger volumes, or a part of the city (ground, buildings, the hero).
enum class ColliderKind {
    Capsule,
    Obstacle,
    Side,
    Sight,
    AutoAim,
    Fist,
    Weapon,
    OtherOfNpc,
    /// A bone of a knocked-down or dead townsperson's ragdoll, and the sensors on its bones.
    RagdollBone,
    RagdollSensor,
    City,
    Count
};

constexpr const char* kKindNames[] = {"capsule", "obstacle",  "side",         "sight",          "aim", "fist",
                                      "weapon",  "npc_other", "ragdoll_bone", "ragdoll_sensor", "city"};

/// The ragdoll `collider` is a bone of (or a sensor on a bone of); none for anything else.
const Transform* RagdollOf(const Collider* collider) {
    if (!collider || !collider->GetComponentInParent<Game::Enemy::RagdollMark>()) return nullptr;
    const Transform* top = &collider->transform();
    while (top->parent()) top = top->parent();
    return top;
}

ColliderKind KindOf(const Collider* collider) {
    if (RagdollOf(collider))
        return collider->isTrigger() ? ColliderKind::RagdollSensor : ColliderKind::RagdollBone;
    if (!collider || !collider->GetComponentInParent<Game::Enemy::BaseNPC>()) return ColliderKind::City;
    if (!collider->isTrigger()) return ColliderKind::Capsule;
    const std::string& name = collider->gameObject().name();
    if (name == "ObstacleSensor") return ColliderKind::Obstacle;
    if (name == "FrontSensor" || name == "RightSensor" || name == "LeftSensor") return ColliderKind::Side;
    if (name == "NPCSensor") return ColliderKind::Sight;
    if (name == "AutoAimTrigger") return ColliderKind::AutoAim;
    if (name == "RightFist" || name == "LeftFist") return ColliderKind::Fist;
    if (collider->GetComponentInParent<Game::Enemy::WeaponForSmartHumanoidNPC>()) return ColliderKind::Weapon;
    return ColliderKind::OtherOfNpc;
}

/// The crowd's colliders in the physics world by kind, and the broadphase pairs they make by the
/// kinds of their two ends: where the step's narrow phase and trigger callbacks go.
struct ColliderCensus {
    static constexpr int kKinds = int(ColliderKind::Count);
    std::array<int, kKinds> colliders{};
    /// Pairs by kind; [a][b] with a <= b.
    std::array<std::array<int, kKinds>, kKinds> pairs{};
    /// Pairs of two bones of one ragdoll.
    int ownRagdollPairs = 0;
    int total = 0;

    explicit ColliderCensus(World& world) {
        btDiscreteDynamicsWorld& bullet = PhysicsWorld::Of(world).dynamicsWorld();
        for (int i = 0; i < bullet.getNumCollisionObjects(); ++i) {
            const btCollisionObject* object = bullet.getCollisionObjectArray()[i];
            ++colliders[std::size_t(KindOf(Collider::FromBullet(object, 0)))];
        }
        btBroadphasePairArray& array = bullet.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < array.size(); ++i) {
            auto* a = static_cast<const btCollisionObject*>(array[i].m_pProxy0->m_clientObject);
            auto* b = static_cast<const btCollisionObject*>(array[i].m_pProxy1->m_clientObject);
            const Collider* ca = Collider::FromBullet(a, 0);
            const Collider* cb = Collider::FromBullet(b, 0);
            if (RagdollOf(ca) && RagdollOf(ca) == RagdollOf(cb)) ++ownRagdollPairs;
            int ka = int(KindOf(ca)), kb = int(KindOf(cb));
            if (ka > kb) std::swap(ka, kb);
            ++pairs[std::size_t(ka)][std::size_t(kb)];
            ++total;
        }
    }
    /// "colliders_<kind>" per active townsperson (a body's capsule and its moving trigger volumes;
    /// every one of them follows its body each step; the ragdolls' bones and sensors per person
    /// too), "pairs_<kind>_<kind>" for each kind of pair there is, and "pairs_own_ragdoll" the
    /// pairs of two bones of one ragdoll.
    void Report(benchmark::State& state, int activeNpcs) const {
        const double per = activeNpcs > 0 ? 1.0 / activeNpcs : 0.0;
        for (int k = 0; k < kKinds - 1; ++k)
            state.counters[std::string("colliders_") + kKindNames[k]] = colliders[std::size_t(k)] * per;
        for (int a = 0; a < kKinds; ++a)
            for (int b = a; b < kKinds; ++b)
                if (const int n = pairs[std::size_t(a)][std::size_t(b)])
                    state.counters[std::string("pairs_") + kKindNames[a] + "_" + kKindNames[b]] = n;
        state.counters["pairs_own_ragdoll"] = ownRagdollPairs;
    }
};

/// The "Game" city with `count` townspeople of the three kinds in turn: two of three walk up
/// and down their street on their quiet brains, every third was alarmed by the hero (made
/// immortal, so nobody dies) and fights or flees on its combat brain along the nav mesh.
struct CrowdScene {
    CrowdScene(int count, Placement placement) : placement(placement) {
        player = game.world.FindWithTag("Player")->GetComponent<Game::Character::Player>();
        player->Immortal = true;
        const NpcKind kinds[] = {NpcKind::Citizen, NpcKind::Thug, NpcKind::Gunman};
        try {
            for (int i = 0; i < count; ++i) {
                const StreetSpot spot = SpotOf(placement, i);
                HumanoidNPC& npc = content::SpawnNpc(game.world, kinds[i % 3], spot.at, spot.along);
                RaisePoolCaps(npc);
                npcs.push_back(&npc);
                spots.push_back(spot);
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
    /// Sends every quiet walker to the other end of its leg: along its street, and near the hero
    /// across the crossing to the mirrored spot, so it stays within reach of him.
    void Turn() {
        ++legs;
        for (std::size_t i = 0; i < npcs.size(); ++i)
            if (auto* walker = dynamic_cast<SimpleHumanoidController*>(npcs[i]->CurrentController()))
                walker->MoveToPoint(legs % 2 ? LegEnd(spots[i]) : spots[i].at);
    }
    Vector3 LegEnd(const StreetSpot& spot) const {
        if (placement == Placement::Sectors) return spot.at + spot.along * kLeg;
        const Vector3 offAxis = spot.at - spot.along * glm::dot(spot.at, spot.along);
        return offAxis - spot.along * glm::dot(spot.at, spot.along);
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
    /// CPU time of a frame with the city's distance levels and with every townsperson stepping
    /// in full, microseconds: blocks of frames of each in turn, so the machine's drift falls on
    /// both alike.
    std::pair<double, double> LeveledAndInFull() {
        auto* levels = Game::Enemy::NpcDistanceLevels::TryInstance();
        if (!levels) return {0.0, 0.0};
        const int cityRate = levels->Levels.FarStepEvery;
        constexpr int kBlocks = 5, kFrames = 60;
        double leveled = 0.0, inFull = 0.0;
        for (int block = 0; block < kBlocks; ++block)
            for (double* sum : {&leveled, &inFull}) {
                levels->Levels.FarStepEvery = sum == &leveled ? cityRate : 1;
                for (int i = 0; i < kFrames; ++i) *sum += TimedFrame(0.02f);
            }
        levels->Levels.FarStepEvery = cityRate;
        return {leveled / (kBlocks * kFrames), inFull / (kBlocks * kFrames)};
    }
    /// Every townsperson back in its pool: the scene they are measured against.
    void SendAllHome() {
        for (HumanoidNPC* npc : npcs) PoolManager::Instance().ReturnToPool(&npc->gameObject());
        for (int i = 0; i < 10; ++i) game.world.Frame(0.02f);
    }

    bench_support::GameScene game{50};
    Placement placement;
    Game::Character::Player* player = nullptr;
    std::vector<HumanoidNPC*> npcs;
    std::vector<StreetSpot> spots;
    int legs = 0;
    std::string error;
};

/// The floor under a townsperson: what the libraries alone do for 100 people walking the city,
/// with none of the game between. A Detour crowd of 100 agents on the city's own nav mesh, 100
/// Bullet capsules walking on a ground plane with one ray down each, and 100 animators on the
/// townspeople's model playing their quiet walk.
struct LibraryFloor {
    static constexpr int kPeople = 100;

    LibraryFloor() {
        BuildCrowd();
        BuildBodies();
        BuildAnimators();
        for (int i = 0; i < 50; ++i) Step();
    }
    ~LibraryFloor() {
        for (int i = dynamics->getNumCollisionObjects() - 1; i >= 0; --i) {
            btCollisionObject* object = dynamics->getCollisionObjectArray()[i];
            dynamics->removeCollisionObject(object);
            delete object;
        }
        dtFreeCrowd(crowd);
    }
    LibraryFloor(const LibraryFloor&) = delete;
    LibraryFloor& operator=(const LibraryFloor&) = delete;

    void BuildCrowd() {
        const dtNavMeshQuery& query = *NavMesh::Of(city.world).query();
        crowd = dtAllocCrowd();
        crowd->init(kPeople, 0.5f, const_cast<dtNavMesh*>(query.getAttachedNavMesh()));
        const float extents[3] = {2.f, 4.f, 2.f};
        for (int i = 0; i < kPeople; ++i) {
            const StreetSpot spot = SpotOf(Placement::Sectors, i);
            dtCrowdAgentParams params{};
            params.radius = 0.4f;
            params.height = 1.8f;
            params.maxAcceleration = 8.f;
            params.maxSpeed = 1.6f;
            params.collisionQueryRange = 2.4f;
            params.pathOptimizationRange = 12.f;
            params.updateFlags =
                DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            const int agent = crowd->addAgent(&spot.at.x, &params);
            const Vector3 to = spot.at + spot.along * kLeg;
            dtPolyRef ref = 0;
            float nearest[3];
            crowd->getNavMeshQuery()->findNearestPoly(&to.x, extents, crowd->getFilter(0), &ref, nearest);
            if (agent >= 0 && ref) crowd->requestMoveTarget(agent, ref, nearest);
        }
    }
    void BuildBodies() {
        dynamics = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        dynamics->setGravity({0.f, -9.81f, 0.f});
        auto* ground = new btRigidBody(0.f, nullptr, &groundShape);
        dynamics->addRigidBody(ground);
        btVector3 inertia(0.f, 0.f, 0.f);
        capsule.calculateLocalInertia(70.f, inertia);
        for (int i = 0; i < kPeople; ++i) {
            const StreetSpot spot = SpotOf(Placement::Sectors, i);
            btTransform at;
            at.setIdentity();
            at.setOrigin({spot.at.x, 0.9f, spot.at.z});
            auto* body = new btRigidBody(70.f, nullptr, &capsule, inertia);
            body->setWorldTransform(at);
            body->setAngularFactor(0.f);
            body->setActivationState(DISABLE_DEACTIVATION);
            dynamics->addRigidBody(body);
            bodies.push_back(body);
            walks.push_back({spot.along.x * 1.4f, 0.f, spot.along.z * 1.4f});
        }
    }
    void BuildAnimators() {
        for (int i = 0; i < kPeople; ++i) {
            GameObject& holder = city.world.CreateObject("Townsperson");
            content::BuildHumanoidModel(holder);
            Animator& animator = holder.AddComponent<Animator>(content::NpcQuietController());
            animator.SetBool("Walk", true);
            animators.push_back(&animator);
        }
    }
    /// One 0.02 s step of all three for every person.
    void Step() {
        crowd->update(0.02f, nullptr);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const btVector3 v = bodies[i]->getLinearVelocity();
            bodies[i]->setLinearVelocity({walks[i].x(), v.y(), walks[i].z()});
        }
        dynamics->stepSimulation(0.02f, 0);
        for (btRigidBody* body : bodies) {
            const btVector3 from = body->getWorldTransform().getOrigin();
            const btVector3 to = from - btVector3(0.f, 1.2f, 0.f);
            btCollisionWorld::ClosestRayResultCallback ground(from, to);
            dynamics->rayTest(from, to, ground);
            benchmark::DoNotOptimize(ground.m_closestHitFraction);
        }
        for (Animator* animator : animators) animator->Advance(0.02f);
    }
    /// CPU time of one step per person, microseconds.
    double MicrosPerPerson() {
        constexpr int kSteps = 500;
        const double t0 = bench_support::ThreadCpuMicros();
        for (int i = 0; i < kSteps; ++i) Step();
        return (bench_support::ThreadCpuMicros() - t0) / kSteps / kPeople;
    }

    bench_support::GameScene city{1};
    dtCrowd* crowd = nullptr;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btStaticPlaneShape groundShape{{0.f, 1.f, 0.f}, 0.f};
    btCapsuleShape capsule{0.3f, 1.2f};
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::vector<btRigidBody*> bodies;
    std::vector<btVector3> walks;
    std::vector<Animator*> animators;
};

/// The floor per person of this run, measured once.
double FloorMicrosPerPerson() {
    static const double floor = [] {
        LibraryFloor libraries;
        return libraries.MicrosPerPerson();
    }();
    return floor;
}

// Headless "Game" frames of one physics step each (0.02 s) with range(0) townspeople placed as
// range(1) says (0: over the active sectors, 1: all within 30 m of the hero): their bodies,
// brains, nav agents, animators, sensors and voices. The iteration's
// (manual) time is the frame's CPU time. Counters: "frame_us" the whole frame; "physics_step_us"
// one physics step of the crowd's scene (a frame of two steps less a frame of one);
// "scene_without_npcs_us" the same frame once they are all back in their pools; "npcs_us" the
// difference, what the crowd costs, and "per_npc_us" that per townsperson; "floor_us" the
// library floor per person of the same run and "over_floor" per_npc_us over it; "leveled_us" and
// "in_full_us" a frame with the city's distance levels and with everybody stepping every frame,
// timed in turns.
void BM_NpcCrowdFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    // Measured before the crowd's scene exists: one city at a time.
    const double floor = FloorMicrosPerPerson();
    CrowdScene scene(count, Placement(state.range(1)));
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
    const auto [leveled, inFull] = scene.LeveledAndInFull();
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
    state.counters["floor_us"] = floor;
    state.counters["over_floor"] = (frame - without / kSamples) / double(count) / floor;
    state.counters["leveled_us"] = leveled;
    state.counters["in_full_us"] = inFull;
}
BENCHMARK(BM_NpcCrowdFrame)
    ->Args({10, int(Placement::Sectors)})
    ->Args({100, int(Placement::Sectors)})
    ->Args({300, int(Placement::Sectors)})
    ->Args({100, int(Placement::NearHero)})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000);

// The same crowd, one simulation step of its physics world alone after each frame: the bodies,
// the pairs of their colliders and sensors, and the trigger and contact callbacks, without the
// components' own step work. Counters: "physics_step_us", "step_without_npcs_us" once they are
// back in their pools, "per_npc_us" the difference per townsperson, "pairs" the overlapping
// pairs of colliders the crowd's step checks, "colliders_<kind>" the colliders in the world per
// active townsperson by kind, and "pairs_<kind>_<kind>" the pairs by the kinds of their ends; per
// physics step, "leaves_searched" the colliders whose pairs the step looked for again,
// "whole_tree_searches" the steps that walked the whole broadphase instead, and "pair_sorts" the
// steps that sorted the pairs' order again.
void BM_NpcCrowdPhysicsStep(benchmark::State& state) {
    const int count = int(state.range(0));
    CrowdScene scene(count, Placement::Sectors);
    if (!scene.error.empty()) return state.SkipWithError(("no crowd: " + scene.error).c_str());
    double total = 0.0;
    long steps = 0;
    const PhysicsWorld::PairSearchCounts before = PhysicsWorld::Of(scene.game.world).pairSearchCounts();
    const std::int64_t stepsBefore = PhysicsWorld::Of(scene.game.world).stepCount();
    for (auto _ : state) {
        scene.game.world.Frame(0.02f);
        const double micros = scene.TimedPhysicsStep();
        state.SetIterationTime(micros / 1e6);
        total += micros;
        if (++steps % kFramesPerLeg == 0) scene.Turn();
    }
    const PhysicsWorld::PairSearchCounts after = PhysicsWorld::Of(scene.game.world).pairSearchCounts();
    const double simulated = double(PhysicsWorld::Of(scene.game.world).stepCount() - stepsBefore);
    state.counters["leaves_searched"] = double(after.leaves - before.leaves) / simulated;
    state.counters["whole_tree_searches"] = double(after.wholeTrees - before.wholeTrees) / simulated;
    state.counters["pair_sorts"] = double(after.sorts - before.sorts) / simulated;
    const int active = scene.Active();
    const int pairs = scene.BroadphasePairs();
    ColliderCensus(scene.game.world).Report(state, active);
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
