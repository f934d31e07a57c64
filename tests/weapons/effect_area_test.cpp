/*
 * Runs damage areas, a growing area and timed visual effects in a small simulated world and checks
 * them by moving time forward. AreaScene makes an area from a template and places hit-counting
 * entities in or near it; a test then activates the area, advances the world and reads either the
 * entities' hits or the area's own sets of what is inside. The visual effect tests do the same
 * with one effect object per test, polling its running state or the scale of what it drives.
 * Activation and the first check sometimes follow each other without a step, which pins down what
 * must happen at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/HitEntity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "support/TestWorld.h"
#include "weapons/AreaVFX.h"
#include "weapons/BaseFX.h"
#include "weapons/DamageOverTimeArea.h"
#include "weapons/EffectGrowingArea.h"

using engine::GameObject;
using engine::Vector3;
using Game::Character::DamageType;
using Game::Character::HitEntity;
using Game::Weapons::AreaVFX;
using Game::Weapons::BaseFX;
using Game::Weapons::DamageOverTimeArea;
using Game::Weapons::EffectGrowingArea;

namespace {

/// An entity that only counts its hits and dies once its health is spent.
class CountingEntity : public HitEntity {
  public:
    // Enough to outlast the few ticks of a test; the test about dying lowers it before it
    // activates the area.
    float health = 1000.f;
    // One entry per hit in order of arrival, holding the entity the hit was credited to, so the
    // size is the hit count.
    std::vector<const HitEntity*> hitBy;
    // Keeps its own health and sets Dead itself at zero or below. A hit that arrives after death
    // is still recorded, so an area that went on ticking a dead entity would show up in the count.
    void OnHit(DamageType, HitEntity* owner, float damage, const Vector3&, const Vector3&, float) override {
        hitBy.push_back(owner);
        health -= damage;
        if (health <= 0.f) Dead = true;
    }
    int Hits() const { return int(hitBy.size()); }
};

/// A world with damage areas and entities that stand in or move through them.
struct AreaScene {
    testing_support::TestWorld world;

    /// A damage area of radius 2 at the origin, made from a template as the scene makes it (a
    /// timed area waits for Activate).
    DamageOverTimeArea& Area(float duration = 10.f) {
        const GameObject& fire = world.CreateTemplate("Fire", [duration](GameObject& go) {
            go.AddComponent<engine::SphereCollider>();
            auto& area = go.AddComponent<DamageOverTimeArea>();
            area.EffectDuration = duration;
            // With equal minimum and maximum the area has no room to grow, so an entity's position
            // alone decides whether it is inside.
            area.MinRadius = area.MaxRadius = 2.f;
        });
        return *world.Instantiate(fire).GetComponent<DamageOverTimeArea>();
    }
    /// An entity standing at `position`, a kinematic box so that triggers see it.
    CountingEntity& Entity(const std::string& name, const Vector3& position) {
        GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<engine::BoxCollider>();
        go.AddComponent<engine::Rigidbody>().SetKinematic(true);
        return go.AddComponent<CountingEntity>();
    }
    // The move is asked of the body instead of being written to the transform, so a test must run
    // the world afterwards before the area can notice who left or came in.
    void Move(CountingEntity& entity, const Vector3& position) {
        entity.GetComponent<engine::Rigidbody>()->MovePosition(position);
    }
};

// AreaScene is a plain struct so that the tick test can build a fresh one for each start time,
// while the other tests get it as their fixture.
struct EffectAreaTest : ::testing::Test, AreaScene {};

TEST(EffectAreaTicks, APeriodOfOneHitsThreeTimesInThreeAndAHalfSecondsWheneverItStarts) {
    // Ticks must be counted from activation, not from the world clock. Started at 2.7 s and run to
    // 6.2 s, the area ticks at 3.7, 4.7 and 5.7, which is three hits; ticks on whole seconds would
    // fall at 3, 4, 5 and 6 and give four.
    for (float startAt : {0.f, 2.7f}) {
        SCOPED_TRACE(startAt);
        AreaScene scene;
        DamageOverTimeArea& area = scene.Area();
        CountingEntity& victim = scene.Entity("Victim", Vector3(0.f));
        scene.world.RunFor(startAt);
        area.Activate();
        scene.world.RunFor(3.5f);
        EXPECT_EQ(victim.Hits(), 3);
    }
}

TEST_F(EffectAreaTest, AnEntityKilledByATickIsNoLongerTicked) {
    DamageOverTimeArea& area = Area();
    CountingEntity& victim = Entity("Victim", Vector3(0.f));
    // Low enough for the second tick to kill. The run of 4.5 s has room for ticks at 1, 2, 3 and 4
    // s, so an entity still ticked after its death would count more than two hits.
    victim.health = 150.f;
    area.Activate();
    world.RunFor(4.5f);
    EXPECT_EQ(victim.Hits(), 2);
    EXPECT_TRUE(area.affectedHitEntities.empty());
}

TEST_F(EffectAreaTest, AnEntityThatLeavesStopsBeingDamagedAndOneThatComesInStarts) {
    DamageOverTimeArea& area = Area();
    CountingEntity& leaver = Entity("Leaver", Vector3(0.f));
    CountingEntity& comer = Entity("Comer", Vector3(20.f, 0.f, 0.f));
    area.Activate();
    // The swap at 1.5 s falls between two ticks. The leaver has taken the one at 1 s, and the
    // comer takes those at 2 and 3 s before the run ends at 3.5 s.
    world.RunFor(1.5f);
    Move(leaver, Vector3(20.f, 0.f, 0.f));
    Move(comer, Vector3(0.f));
    world.RunFor(2.f);
    EXPECT_EQ(leaver.Hits(), 1);
    EXPECT_EQ(comer.Hits(), 2);
}

TEST_F(EffectAreaTest, ACrowdInsideAtActivationIsAffectedWhole) {
    DamageOverTimeArea& area = Area();
    // More entities than the area's first room for overlaps: none may be left out.
    constexpr int kCrowd = 40;
    // The centres run from -1 to 0.95 along x, all well inside the radius of 2.
    for (int i = 0; i < kCrowd; ++i)
        Entity("Crowd" + std::to_string(i), Vector3(-1.f + 0.05f * float(i), 0.f, 0.f));
    world.Step();
    // No step comes between this and the check, so activation itself has to gather the whole
    // crowd; enter callbacks in later steps would come too late.
    area.Activate();
    EXPECT_EQ(int(area.affectedColliders.size()), kCrowd);
}

TEST_F(EffectAreaTest, TheIgnoredInitiatorIsNeverDamagedButIsCreditedWithTheHits) {
    DamageOverTimeArea& area = Area();
    CountingEntity& thrower = Entity("Thrower", Vector3(0.5f, 0.f, 0.f));
    CountingEntity& victim = Entity("Victim", Vector3(-0.5f, 0.f, 0.f));
    // Being spared and being credited are two separate settings: this list keeps the thrower from
    // harm, while the argument of Activate names it as owner of the hits.
    area.SetIgnorable(std::vector<HitEntity*>{&thrower});
    area.Activate(&thrower);
    world.RunFor(2.5f);
    EXPECT_EQ(thrower.Hits(), 0);
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(victim.Hits(), 2);
    EXPECT_EQ(victim.hitBy.front(), &thrower);
}

TEST_F(EffectAreaTest, AnEntityDestroyedOrSwitchedOffInsideIsDropped) {
    DamageOverTimeArea& area = Area();
    CountingEntity& destroyed = Entity("Destroyed", Vector3(0.5f, 0.f, 0.f));
    CountingEntity& switchedOff = Entity("SwitchedOff", Vector3(-0.5f, 0.f, 0.f));
    area.Activate();
    world.Step();
    ASSERT_EQ(area.affectedColliders.size(), 2u);

    world.Destroy(destroyed.gameObject());
    switchedOff.gameObject().SetActive(false);
    // Neither entity walks out of the area, so it has to drop them without a move across its edge,
    // from both the collider set and the entity set.
    world.Step(2);
    EXPECT_TRUE(area.affectedColliders.empty());
    EXPECT_TRUE(area.affectedHitEntities.empty());

    // Back on inside the area: counted again, through its enter callback.
    switchedOff.gameObject().SetActive(true);
    world.RunFor(2.f);
    EXPECT_EQ(area.affectedColliders.size(), 1u);
    // The hit count has a lower bound only: two seconds hold at least one tick, but whether a
    // second one fits depends on where in the tick period the entity came back.
    EXPECT_GE(switchedOff.Hits(), 1);
}

TEST_F(EffectAreaTest, ATimedAreaEndsAfterItsDurationAndForgetsWhatWasInside) {
    DamageOverTimeArea& area = Area(2.f);
    CountingEntity& victim = Entity("Victim", Vector3(0.f));
    area.Activate();
    world.RunFor(1.5f);
    EXPECT_TRUE(area.IsActive());
    world.RunFor(1.f);
    EXPECT_FALSE(area.IsActive());
    EXPECT_TRUE(area.affectedColliders.empty());
    EXPECT_FALSE(area.TriggerCollider->enabled());
    world.RunFor(3.f);
    // Of the 5.5 s run, just the tick at 1 s may land. The one that would be due at 2 s meets the
    // end of the area, and nothing may tick after that.
    EXPECT_EQ(victim.Hits(), 1);
}

TEST_F(EffectAreaTest, APermanentAreaFollowsItsObjectsActiveState) {
    // A duration of zero means no end. Such an area is active as soon as it is made, without
    // Activate, and afterwards goes on and off with its object.
    DamageOverTimeArea& area = Area(0.f);
    EXPECT_TRUE(area.IsActive());
    area.gameObject().SetActive(false);
    EXPECT_FALSE(area.IsActive());
    area.gameObject().SetActive(true);
    EXPECT_TRUE(area.IsActive());
}

TEST_F(EffectAreaTest, AGrowingAreaReachesItsMaximumInAboutTwoSecondsAndStays) {
    const GameObject& cloud = world.CreateTemplate("Cloud", [](GameObject& go) {
        go.AddComponent<engine::SphereCollider>();
        auto& area = go.AddComponent<EffectGrowingArea>();
        area.EffectDuration = 10.f;
        area.MinRadius = 1.f;
        area.MaxRadius = 5.f;
        area.GrowPerSecond = 2.f;
    });
    GameObject& go = world.Instantiate(cloud);
    auto& sphere = *go.GetComponent<engine::SphereCollider>();
    auto& area = *go.GetComponent<EffectGrowingArea>();
    EXPECT_FLOAT_EQ(sphere.radius(), 1.f);
    area.Activate();

    // Growing from 1 to 5 at 2 per second takes 2 s, so the checks at 1.9 s and 2.1 s bracket the
    // moment the maximum is reached.
    world.RunFor(1.9f);
    EXPECT_LT(area.currRadius, 5.f);
    world.RunFor(0.2f);
    EXPECT_GE(area.currRadius, 5.f);
    const float reached = area.currRadius;
    world.RunFor(3.f);
    EXPECT_FLOAT_EQ(area.currRadius, reached);
    // The radius may pass the maximum by the growth of one fixed step, since growing stops once
    // the limit has been reached or crossed.
    EXPECT_LE(area.currRadius, 5.f + 2.f * engine::Time::FixedDeltaTime() + 1e-4f);
    EXPECT_FLOAT_EQ(sphere.radius(), area.currRadius);

    // Every activation starts again from the smallest size.
    area.Deactivate();
    area.Activate();
    // Read before any step, so activation itself has to put the collider back to the smallest
    // radius.
    EXPECT_FLOAT_EQ(sphere.radius(), 1.f);
}

struct VisualEffectTest : ::testing::Test {
    testing_support::TestWorld world;
    // Made from world, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    BaseFX& fx = world.CreateObject("Sparkle").AddComponent<BaseFX>();

    /// Game time at which the effect went inactive, starting it at each of `starts`.
    float StopTime(bool stackable, const std::vector<float>& starts) {
        fx.EffectDuration = 5.f;
        fx.StackableDuration = stackable;
        std::size_t next = 0;
        for (int step = 0; step < 1000; ++step) {
            const float now = engine::Time::GameTime();
            // The small tolerance keeps rounding in the summed game time from putting a start off
            // by a whole step. The comma ties the increment to the same condition, so each start
            // is used once.
            if (next < starts.size() && now >= starts[next] - 1e-4f) fx.StartEffect(), ++next;
            // Looks for the end only after the last start has been made; otherwise an effect that
            // has not begun yet would pass for one that has finished.
            if (next == starts.size() && !fx.IsActive()) return now;
            world.Step();
        }
        // Still running after 1000 steps. The negative time is far from any expected value, so the
        // caller's check fails and the loop cannot hang.
        return -1.f;
    }
};

TEST_F(VisualEffectTest, AStackableEffectStartedTwiceLastsBothDurations) {
    // The first start runs to 5 s and the second, at 1 s, adds its own 5 s to that, giving 10.
    EXPECT_NEAR(StopTime(true, {0.f, 1.f}), 10.f, 0.03f);
}

TEST_F(VisualEffectTest, ANonStackableEffectStartedTwiceRestartsItsDuration) {
    // The second start, at 1 s, replaces what was left of the first: 1 + 5 = 6.
    EXPECT_NEAR(StopTime(false, {0.f, 1.f}), 6.f, 0.03f);
}

TEST_F(VisualEffectTest, AnEffectWithoutDurationRunsUntilStopped) {
    fx.EffectDuration = 0.f;
    fx.StartEffect();
    world.RunFor(30.f);
    EXPECT_TRUE(fx.IsActive());
    fx.StopEffect();
    EXPECT_FALSE(fx.IsActive());
}

TEST_F(VisualEffectTest, AnAreaVisualScalesItsParticlesWithTheRadiusAndStopsThem) {
    GameObject& smoke = world.CreateObject("Smoke");
    auto& particles = smoke.AddComponent<engine::ParticleSystem>();
    auto& visual = world.CreateObject("CloudVFX").AddComponent<AreaVFX>();
    visual.objects.emplace_back(smoke);
    visual.ScaleMultiplier = Vector3(2.f, 0.f, 1.f);
    visual.MinRadius = 1.f;
    visual.MaxRadius = 3.f;
    visual.GrowPerSecond = 1.f;
    visual.EffectDuration = 5.f;
    world.Step();  // its start collects the particle systems, then it grows one step

    world.RunFor(1.f);
    // x follows twice the radius, z the radius, and y, with no multiplier, stays.
    const Vector3 grown = smoke.transform().localScale();
    // The radius goes from 1 to about 2 in the second that has passed, so x is near 2 x 2 and z
    // near 1 x 2. The tolerances leave room for the extra step taken before the run.
    EXPECT_NEAR(grown.x, 4.f, 0.1f);
    EXPECT_FLOAT_EQ(grown.y, 1.f);
    EXPECT_NEAR(grown.z, 2.f, 0.05f);

    // Set playing by hand, so that the last check shows StopEffect ending the emission and not
    // particles that never ran.
    particles.Play();
    visual.StartEffect();
    // Starting again returns to the smallest radius at once: 2 x 1 on x, 1 x 1 on z, and y
    // untouched.
    EXPECT_EQ(smoke.transform().localScale(), Vector3(2.f, 1.f, 1.f));
    visual.StopEffect();
    EXPECT_FALSE(particles.isEmitting());
}

}  // namespace
