/*
 * Checks what hit effects show at a hit point and how blood splashes travel through the pool. A
 * test builds an effect from a recipe, calls Emit, directly or through a victim's OnHit, and then
 * reads two things: how many pooled splashes are out and how many particles the effect's own
 * emitter holds. With live splash templates, blood takes a splash and leaves its emitter alone;
 * without them, the emitter does the work. Splashes go back on a timer, so the tests advance the
 * world's clock to just before or just after the five seconds. The fixture owns the world and pool
 * that they share.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "character/HitEntity.h"
#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/EmitOnEnable.h"
#include "weapons/HitSFX.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;
using Game::Weapons::BloodHitEffect;
using Game::Weapons::BloodSFX;
using Game::Weapons::SparksHitEffect;
using Game::Weapons::SparksSFX;
using Game::Weapons::WaterSpraySFX;
using testing_support::TestWorld;

namespace {

// An emitter that makes no particles of its own: it neither plays on awake nor has a rate. A
// particle counted later must therefore come from an explicit emission, and the 100 s lifetime
// keeps it alive until it is counted.
void QuietEmitter(GameObject& object) {
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.rateOverTime = 0.f;
    system.startLifetime = 100.f;
}

struct HitEffectsTest : ::testing::Test {
    TestWorld world;
    // Members are built in the order of their declaration, so the world must stay above the pool
    // and the splash templates, which are made from it.
    PoolManager& pool = content::BuildPools(world);
    std::vector<GameObject*> splashes = {
        &world.CreateTemplate("SplashA", [](GameObject&) {}),
        &world.CreateTemplate("SplashB", [](GameObject&) {}),
        &world.CreateTemplate("SplashC", [](GameObject&) {}),
    };

    // A fixed seed makes the random choice of splash the same on each run.
    HitEffectsTest() { engine::Random::Seed(11); }

    /// An effect with one emitter on a child, its templates set before it is created.
    template <class Effect>
    Effect& Make(const std::string& name, std::vector<GameObject*> templates = {}) {
        // The list is captured by value, so the recipe holds its own copy of the pointers. The
        // requires test below lets the same recipe compile for effects without splash templates;
        // for those the list is ignored.
        GameObject& recipe = world.CreateTemplate(name, [templates](GameObject& root) {
            QuietEmitter(root);
            auto& effect = root.AddComponent<Effect>();
            if constexpr (requires { effect.BloodSFXTemplates; })
                for (GameObject* t : templates) effect.BloodSFXTemplates.emplace_back(t);
        });
        return *world.Instantiate(recipe).GetComponent<Effect>();
    }
    // Counts the copies of one prefab that are out of the pool. A prefab the pool has no config
    // for counts as zero, so this can be asked before the first splash is drawn.
    int InUse(const GameObject& prefab) {
        PoolManager::PoolConfig* config = pool.GetConfig(prefab);
        return config ? config->ItemsInUse() : 0;
    }
    int SplashesInUse() { return InUse(*splashes[0]) + InUse(*splashes[1]) + InUse(*splashes[2]); }
    // Returns -1 for an effect without emitters, which keeps a missing emitter apart from an
    // emitter that has emitted nothing.
    static int Particles(const Game::Weapons::BaseHitEffect& effect) {
        return effect.emmiters.empty() ? -1 : effect.emmiters[0].Get()->particleCount();
    }
};

TEST_F(HitEffectsTest, BloodPlacesOneRandomSplashAtTheHitAndFreesItAfterFiveSeconds) {
    BloodHitEffect& blood = Make<BloodHitEffect>("Blood", splashes);
    const Vector3 hit{3.f, 1.f, -2.f};
    blood.Emit(hit);

    ASSERT_EQ(SplashesInUse(), 1);
    EXPECT_EQ(Particles(blood), 0) << "a splash stands in for the emitters";
    EXPECT_EQ(blood.transform().position(), hit);
    // The two runs bracket the five seconds: the splash must still be out at 4.9 s and be back by
    // 5.1 s.
    world.RunFor(4.9f);
    EXPECT_EQ(SplashesInUse(), 1);
    world.RunFor(0.2f);
    EXPECT_EQ(SplashesInUse(), 0);
}

TEST_F(HitEffectsTest, AtThePoolsCapTheOldestSplashPlaysAgainAtTheNewHit) {
    // A short burst that plays each time the splash leaves the pool, as the game's splashes do.
    GameObject& splash = world.CreateTemplate("SplashD", [](GameObject& root) {
        QuietEmitter(root);
        auto* burst = root.GetComponent<ParticleSystem>();
        burst->duration = 0.5f;
        burst->loop = false;
        // The splash's own system neither plays on awake nor loops, so a burst seen later shows
        // that leaving the pool triggered it.
        root.AddComponent<Game::Weapons::EmitOnEnable>().emitter = *burst;
    });
    BloodHitEffect& blood = Make<BloodHitEffect>("Blood", {&splash});
    blood.Emit({0.f, 0.f, 0.f});
    // The cap goes on after the first Emit has drawn on the pool for this template, because the
    // config is dereferenced here without a check. A cap of 2 leaves room for the second hit but
    // not for the third.
    pool.GetConfig(splash)->MaximumCount = 2;
    world.RunFor(1.f);
    blood.Emit({1.f, 0.f, 0.f});
    world.RunFor(1.f);

    // t = 2 s: both splashes are out; the one of t = 0 moves to the third hit.
    ASSERT_NO_THROW(blood.Emit({2.f, 0.f, 0.f}));
    EXPECT_EQ(InUse(splash), 2);
    // The effect's own tally must agree with the pool's: moving a splash counts as another
    // emission, but not as another splash out.
    EXPECT_EQ(blood.SplashesOut(), 2);
    EXPECT_EQ(blood.EmitCount(), 3);
    EXPECT_EQ(Particles(blood), 0) << "a splash stands in for the emitters";
    std::vector<Vector3> shown;
    for (ParticleSystem* system : world.FindObjectsOfType<ParticleSystem>()) {
        // The search also finds systems that are not splashes, such as the effect's own emitter,
        // so only copies of the splash template are kept.
        if (system->gameObject().name() != "SplashD(Clone)") continue;
        shown.push_back(system->transform().position());
        // A burst lasts 0.5 s. The splash of t = 1 s stopped at 1.5 s and is silent now, while the
        // moved one has only just begun.
        if (system->transform().position() == Vector3(2.f, 0.f, 0.f))
            EXPECT_TRUE(system->isEmitting()) << "the moved splash bursts again";
        else
            EXPECT_FALSE(system->isEmitting()) << "the splash of 1 s ago has played out";
    }
    EXPECT_THAT(shown, testing::UnorderedElementsAre(Vector3(1.f, 0.f, 0.f), Vector3(2.f, 0.f, 0.f)));

    // Each stays its full five seconds from its own hit: the first hit's time does not cut the
    // moved splash short.
    const struct {
        // The remaining hits are those of t = 1 s and t = 2 s, due back at 6 s and 7 s. At 5.5 s
        // both must be out; had the moved splash kept the first hit's end at 5 s, only one would
        // be left.
        float until;
        int out;
    } kTimeline[] = {{5.5f, 2}, {6.1f, 1}, {7.1f, 0}};
    float now = 2.f;
    for (const auto& moment : kTimeline) {
        // RunFor takes a duration, so each absolute moment is turned into a step from the last
        // one: 3.5 s, 0.6 s and 1 s.
        world.RunFor(moment.until - now);
        now = moment.until;
        EXPECT_EQ(InUse(splash), moment.out) << "at " << moment.until << " s";
    }
}

TEST_F(HitEffectsTest, HitsGoOnWhenEverySplashIsOut) {
    Make<BloodHitEffect>("Blood", {splashes[0]});
    auto& victim = world.CreateObject("Victim").AddComponent<Game::Character::HitEntity>();
    victim.Health.Max = 100.f;
    victim.Health.Change(100.f);
    // This first hit uses the pool for the template, so that its config can be capped below. With
    // the three hits that follow, it takes 4 x 10 from 100 and leaves 60.
    victim.OnHit(Game::Character::DamageType::Bullet, nullptr, 10.f, {}, {0.f, 0.f, 1.f}, 0.f);
    pool.GetConfig(*splashes[0])->MaximumCount = 1;
    for (int i = 0; i < 3; ++i)
        EXPECT_NO_THROW(
            victim.OnHit(Game::Character::DamageType::Bullet, nullptr, 10.f, {}, {0.f, 0.f, 1.f}, 0.f));
    EXPECT_EQ(InUse(*splashes[0]), 1);
    EXPECT_FLOAT_EQ(victim.Health.Current, 60.f);
}

TEST_F(HitEffectsTest, EverySplashTemplateIsDrawn) {
    BloodHitEffect& blood = Make<BloodHitEffect>("Blood", splashes);
    std::set<int> drawn;
    // Thirty draws make it very unlikely to miss one of three templates: with even odds the chance
    // is about 3 x (2/3)^30, or 1 in 60,000.
    for (int i = 0; i < 30; ++i) {
        blood.Emit({float(i), 0.f, 0.f});
        for (int t = 0; t < 3; ++t)
            if (InUse(*splashes[std::size_t(t)]) > 0) drawn.insert(t);
        // Waiting past the five seconds returns the splash before the next draw, so each round
        // sees only the template it has just drawn.
        world.RunFor(5.1f);
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(HitEffectsTest, BloodWithoutLiveTemplatesBleedsFromItsEmitters) {
    GameObject& gone = world.CreateObject("GoneSplash");
    BloodHitEffect& blood = Make<BloodHitEffect>("Blood", {&gone});
    // The effect is built while the template still exists and loses it afterwards, so its list is
    // not empty but holds a reference to a dead object. Emit has to notice that and fall back to
    // the emitter.
    world.Destroy(gone);
    world.Step();

    blood.Emit({1.f, 2.f, 3.f});
    EXPECT_EQ(Particles(blood), 1);
    EXPECT_EQ(blood.EmitCount(), 1);
}

TEST_F(HitEffectsTest, EmitterEffectsEmitOnceAtThePoint) {
    SparksHitEffect& sparks = Make<SparksHitEffect>("Sparks");
    SparksSFX& standaloneSparks = Make<SparksSFX>("SparksSFX");
    WaterSpraySFX& spray = Make<WaterSpraySFX>("Spray");
    BloodSFX& standaloneBlood = Make<BloodSFX>("BloodSFX");
    const std::vector<Game::Weapons::BaseHitEffect*> effects = {&sparks, &standaloneSparks, &spray,
                                                                &standaloneBlood};
    for (auto* effect : effects) {
        effect->Emit({0.f, 5.f, 1.f});
        EXPECT_EQ(Particles(*effect), 1) << effect->gameObject().name();
        EXPECT_EQ(effect->transform().position(), Vector3(0.f, 5.f, 1.f)) << effect->gameObject().name();
    }
    // Each effect type keeps an instance of its own. The two kinds of sparks are alive together
    // here, and neither may displace the other.
    EXPECT_EQ(SparksHitEffect::TryInstance(), &sparks);
    EXPECT_EQ(SparksSFX::TryInstance(), &standaloneSparks);
    EXPECT_EQ(WaterSpraySFX::TryInstance(), &spray);
    EXPECT_EQ(BloodSFX::TryInstance(), &standaloneBlood);
}

TEST_F(HitEffectsTest, TheStandaloneBloodAlsoUsesItsSplashes) {
    BloodSFX& blood = Make<BloodSFX>("BloodSFX", splashes);
    blood.Emit({});
    EXPECT_EQ(SplashesInUse(), 1);
    world.RunFor(5.1f);
    EXPECT_EQ(SplashesInUse(), 0);
}

}  // namespace
