// The explosion: linear falloff, every entity once, knock-overs only when asked, pushes per kind
// of victim, blockers, ignored objects, light bodies, victims that leave during the blast, and a
// pooled instance that keeps its own settings.
#include <gtest/gtest.h>

#include <cmath>

#include "character/Human.h"
#include "engine/physics/Layers.h"
#include "npc/RagdollMark.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"
#include "vehicles/DrivableVehicle.h"
#include "vehicles/VehicleStatus.h"
#include "weapons/BlastRig.h"
#include "world/PseudoDynamicObject.h"

namespace explosion_test {
namespace {

using blast_rig::BlastRig;
using blast_rig::RecordingEntity;
using engine::GameObject;
using engine::Vector3;
using Game::Weapons::Explosion;

/// A body that records its knock-overs instead of swapping in a ragdoll.
class KnockableHuman : public Game::Character::Human {
  public:
    // One force per knock-over, in order; an empty list means the body stayed on its feet.
    std::vector<Vector3> knockedWith;
    void ReplaceOnRagdoll(bool, const Vector3& force, bool) override { knockedWith.push_back(force); }
};

class Blast : public ::testing::Test, protected BlastRig {};

TEST_F(Blast, DamageAndPushFallLinearlyToZeroAtTheEdge) {
    // With range 10, damage 100 and force 1000, each value is the maximum times (1 - distance /
    // 10): at 2.5 m that is 0.75, so 75 damage and a push of 750. At 10 m exactly nothing is left.
    const struct {
        float distance, damage, push;
    } cases[] = {{0.f, 100.f, 1000.f}, {2.5f, 75.f, 750.f}, {7.5f, 25.f, 250.f}, {10.f, 0.f, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        RecordingEntity& victim = VictimAtDistance("Victim", c.distance);
        // A 10 kg marked ragdoll part on the other side, its near face as far away.
        auto& part = Body("Part", {-(c.distance + 0.5f), 0.f, 0.f}, 10.f);
        part.gameObject().AddComponent<Game::Enemy::RagdollMark>();

        TakeBlast().Init(nullptr, {});

        const float taken = victim.Taken();
        EXPECT_NEAR(taken, c.damage, 1e-3f);
        // Mass times velocity gives the impulse back, with the sign turned because the part flies
        // towards -x. At 2.5 m that is 750 x 5 = 3750, or 375 m/s for 10 kg. It is read before any
        // step, so gravity has not yet added to y.
        EXPECT_NEAR(-part.velocity().x * part.mass(), c.push * 5.f, 0.5f) << "ragdoll multiplier 5";
        EXPECT_NEAR(part.velocity().y, 0.f, 1e-4f);
        world.Destroy(victim.gameObject());
        world.Destroy(part.gameObject());
        // Gives the destroyed pair a step to leave the world, so that the next case meets just its
        // own victim and part.
        world.Step();
    }
    EXPECT_EQ(BlastsInUse(), 0) << "every blast went back to its pool";
}

TEST_F(Blast, AnEntityIsDamagedOnceHoweverManyOfItsCollidersAreInRange) {
    RecordingEntity& victim = VictimAtDistance("ThreeColliders", 5.f);
    // The extra spheres sit 1 and 2 m above the first. Even the higher one has its nearest point
    // about 5.4 m away, so all three colliders are within the range of 10.
    for (float y : {1.f, 2.f}) {
        auto& extra = victim.gameObject().AddComponent<engine::SphereCollider>();
        extra.SetRadius(0.5f);
        extra.SetCenter({0.f, y, 0.f});
    }
    RecordingEntity& other = VictimAtDistance("Other", 6.f);
    // Moved from the x axis to the z axis. Its centre is 6.5 m out and its radius 0.5, so it keeps
    // its distance of 6 m but no longer stands behind the first victim.
    other.transform().SetPosition({0.f, 0.f, 6.5f});

    TakeBlast().Init(nullptr, {});
    EXPECT_EQ(victim.hits.size(), 1u);
    EXPECT_EQ(other.hits.size(), 1u);

    // The pool hands out a used blast again, so a list of entities already hit that outlived its
    // blast would spare the victim here.
    TakeBlast().Init(nullptr, {});
    EXPECT_EQ(victim.hits.size(), 2u) << "the next blast damages it again";
}

TEST_F(Blast, HitsCarryTheInitiatorTheTypeTheNearestPointAndTheDirection) {
    // At 50 m the thrower is far outside the range of 10, so it is credited with the hit without
    // being a victim.
    RecordingEntity& initiator = VictimAtDistance("Thrower", 50.f);
    RecordingEntity& victim = VictimAtDistance("Victim", 5.f);
    Explosion& blast = TakeBlast();
    // Has to be set before Init, which deals the damage before it returns.
    blast.DamageType = Game::Character::DamageType::Energy;
    blast.Init(&initiator, {});

    ASSERT_EQ(victim.hits.size(), 1u);
    EXPECT_EQ(victim.hits[0].owner, &initiator);
    EXPECT_EQ(victim.hits[0].type, Game::Character::DamageType::Energy);
    // The victim's centre is at x = 5.5 and its radius is 0.5, so the point nearest to the blast
    // is x = 5. The direction is of unit length and points from the blast to the victim.
    EXPECT_NEAR(glm::distance(victim.hits[0].position, Vector3(5.f, 0.f, 0.f)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(victim.hits[0].direction, Vector3(1.f, 0.f, 0.f)), 0.f, 1e-4f);
}

// What each kind of victim gets, with and without knock-overs.
struct KnockOverCase {
    const char* name;
    bool changeHumanOnRagdoll;
};

class BlastKnockOver : public ::testing::TestWithParam<KnockOverCase>, protected BlastRig {};

TEST_P(BlastKnockOver, KnocksOverAndPushesVehiclesOnlyWhenAskedWhilePropsAndRagdollsAreAlwaysPushed) {
    const bool on = GetParam().changeHumanOnRagdoll;
    GameObject& humanObject = world.CreateObject("Human");
    // Each of the four kinds of victim stands 5.5 m out on its own side, so none is in the way of
    // another and each one's push can be told by the sign of one axis.
    humanObject.transform().SetPosition({0.f, 0.f, 5.5f});
    humanObject.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& human = humanObject.AddComponent<KnockableHuman>();
    human.Initialization(true);

    GameObject& prop = world.CreateObject("Bench");
    prop.transform().SetPosition({5.5f, 0.f, 0.f});
    prop.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.f));
    auto& pdo = prop.AddComponent<PseudoDynamicObject>();

    auto& part = Body("RagdollPart", {-5.5f, 0.f, 0.f}, 10.f);
    part.gameObject().AddComponent<Game::Enemy::RagdollMark>();

    auto& car = Body("Car", {0.f, 0.f, -5.5f}, 1000.f);
    car.gameObject().AddComponent<Game::Vehicle::DrivableVehicle>();
    GameObject& statusObject = world.CreateObject("Status", &car.transform());
    statusObject.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
    // Takes damage to the car out of the picture, since the checks below read nothing but its
    // motion.
    statusObject.AddComponent<Game::Vehicle::VehicleStatus>().Immortal = true;

    Explosion& blast = TakeBlast();
    blast.ChangeHumanOnRagdoll = on;
    blast.Init(nullptr, {});

    EXPECT_LT(human.Health.Current, 100.f) << "damage applies either way";
    // Stops the test on a wrong count, because the first entry is read next.
    ASSERT_EQ(human.knockedWith.size(), on ? 1u : 0u);
    if (on) {
        // Nearest point 5 m away: half force, 500 x human 5 along +z, plus world up.
        EXPECT_NEAR(glm::distance(human.knockedWith[0], Vector3(0.f, 1.f, 2500.f)), 0.f, 0.05f);
    }
    // The prop was given no body when it was made, so having one now shows that the blast set it
    // loose. A null here must end the test before the velocity is read.
    ASSERT_NE(pdo.body(), nullptr) << "the prop came loose";
    // Prop and part are pushed whatever the switch says. Each flies to its own side, the prop
    // towards +x and the part towards -x.
    EXPECT_GT(pdo.body()->velocity().x, 0.f);
    EXPECT_LT(part.velocity().x, 0.f);
    if (on) {
        EXPECT_LT(car.velocity().z, 0.f) << "thrown away from the blast";
        EXPECT_GT(car.velocity().y, 0.f) << "and lifted";
        EXPECT_LE(glm::length(car.angularVelocity()), 7.f + 1e-3f) << "tipped, not spun like a top";
    } else {
        // Exactly zero, not merely small: with the switch off the car must get no push at all.
        EXPECT_EQ(car.velocity(), Vector3(0.f));
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, BlastKnockOver,
                         ::testing::Values(KnockOverCase{"KnockOversOff", false},
                                           KnockOverCase{"KnockOversOn", true}),
                         testing_support::ByName());

TEST_F(Blast, AnExplosionImmuneBodyIsDamagedButStaysOnItsFeet) {
    GameObject& object = world.CreateObject("Hero");
    object.transform().SetPosition({3.5f, 0.f, 0.f});
    object.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& human = object.AddComponent<KnockableHuman>();
    human.Initialization(true);
    human.SetRDExpInvul(true);

    Explosion& blast = TakeBlast();
    // Knock-overs are switched on and the body is 3 m away, well within range, so its immunity
    // alone keeps it standing.
    blast.ChangeHumanOnRagdoll = true;
    blast.Init(nullptr, {});
    EXPECT_LT(human.Health.Current, 100.f);
    EXPECT_TRUE(human.knockedWith.empty());
}

TEST_F(Blast, IgnoredObjectsAndTheirChildrenAreUntouched) {
    RecordingEntity& thrower = VictimAtDistance("Thrower", 2.f);
    // The hand has a collider and an entity of its own, so it would be hit as a separate victim if
    // ignoring covered just the listed object and not what hangs below it.
    GameObject& hand = world.CreateObject("Hand", &thrower.transform());
    hand.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    auto& handEntity = hand.AddComponent<RecordingEntity>();
    auto& carried = Body("Carried", {2.5f, 2.f, 0.f}, 10.f);
    // Marked and heavy enough to be pushed, so its standing still shows that it was ignored.
    carried.gameObject().AddComponent<Game::Enemy::RagdollMark>();
    carried.transform().SetParent(&thrower.transform());
    RecordingEntity& bystander = VictimAtDistance("Bystander", 3.f);
    bystander.transform().SetPosition({0.f, 0.f, 3.5f});

    // The list may hold null entries, which are passed over; the thrower after it must still be
    // honoured.
    TakeBlast().Init(&thrower, {nullptr, &thrower.gameObject()});

    EXPECT_TRUE(thrower.hits.empty());
    EXPECT_TRUE(handEntity.hits.empty());
    EXPECT_EQ(carried.velocity(), Vector3(0.f));
    // Shows that the blast did go off, without which the checks above would hold for no reason.
    EXPECT_EQ(bystander.hits.size(), 1u);
}

TEST_F(Blast, BlockersShieldWhatIsBehindThemButAVictimIsNotShieldedByItself) {
    const int wallLayer = engine::LayerMask::NameToLayer("Default");
    // Two walls test the two effects apart: this victim behind the one on x would show damage
    // getting through, and the part behind the one on z would show a push.
    RecordingEntity& behind = VictimAtDistance("Behind", 6.f);
    auto& hidden = Body("HiddenPart", {0.f, 0.f, 6.5f}, 10.f);
    hidden.gameObject().AddComponent<Game::Enemy::RagdollMark>();
    GameObject& wall = world.CreateObject("Wall");
    wall.transform().SetPosition({3.f, 0.f, 0.f});
    wall.AddComponent<engine::BoxCollider>().SetSize({0.5f, 5.f, 5.f});
    GameObject& wall2 = world.CreateObject("Wall2");
    wall2.transform().SetPosition({0.f, 0.f, 3.f});
    wall2.AddComponent<engine::BoxCollider>().SetSize({5.f, 5.f, 0.5f});
    // In the open, on the blockers' own layer.
    RecordingEntity& open = VictimAtDistance("Open", 4.f);
    open.transform().SetPosition({-4.5f, 0.f, 0.f});
    // A line from the blast to this victim meets the victim's own collider on a blocking layer.
    // That collider must not count as cover.
    open.gameObject().SetLayer(wallLayer);

    Explosion& blast = TakeBlast();
    // The mask takes one bit per layer, so the layer's index is turned into its bit.
    blast.ExplosionBlockerLayerMask = 1 << wallLayer;
    blast.Init(nullptr, {});

    EXPECT_TRUE(behind.hits.empty());
    EXPECT_EQ(hidden.velocity(), Vector3(0.f));
    EXPECT_EQ(open.hits.size(), 1u);
}

TEST_F(Blast, BodiesLighterThanFourAndAHalfKilogramsAreNotPushed) {
    // The middle case lies on the limit itself and is pushed, so the limit is inclusive.
    const struct {
        float mass;
        bool pushed;
    } cases[] = {{4.f, false}, {4.5f, true}, {20.f, true}};
    std::vector<engine::Rigidbody*> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Steps of 2 radians spread the bodies round a circle of 4 m, so they are equally far from
        // the blast and clear of each other, and mass is the one thing that differs.
        const float angle = float(i) * 2.f;
        auto& body = Body("Part", {4.f * std::cos(angle), 0.f, 4.f * std::sin(angle)}, cases[i].mass);
        body.gameObject().AddComponent<Game::Enemy::RagdollMark>();
        bodies.push_back(&body);
    }
    TakeBlast().Init(nullptr, {});
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(glm::length(bodies[i]->velocity()) > 0.f, cases[i].pushed) << cases[i].mass << " kg";
}

TEST_F(Blast, ABlastInsideABodyThrowsItAwayInsteadOfPoisoningItsVelocity) {
    // The centre is just 0.2 m above the blast, which therefore lies inside the body. The nearest
    // point is then the blast point itself, and normalising that zero offset would give a velocity
    // that is not a number.
    auto& part = Body("Part", {0.f, 0.2f, 0.f}, 10.f);
    part.gameObject().AddComponent<Game::Enemy::RagdollMark>();
    TakeBlast().Init(nullptr, {});
    const Vector3 v = part.velocity();
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_GT(v.y, 0.f) << "away from the blast below its centre";
    // A bad velocity would spread to the position as soon as the body moves, so a few steps are
    // run before the position is checked.
    world.Step(3);
    EXPECT_TRUE(std::isfinite(part.transform().position().y));
}

TEST_F(Blast, VictimsThatGoBackToTheirPoolDuringTheBlastAreLeftAlone) {
    // A body of two damageable parts that goes back to its pool when either is hit: whichever
    // the blast reaches first, the other lies parked in the pool by then and is left alone.
    GameObject& bodyTemplate = world.CreateTemplate("TwoPartBody", [](GameObject& root) {
        for (const char* name : {"Upper", "Lower"}) {
            // The builder is handed nothing but the root, so it reaches the world through its
            // current instance.
            GameObject& part = engine::World::Current().CreateObject(name, &root.transform());
            part.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
            part.AddComponent<RecordingEntity>();
        }
    });
    GameObject& body = pool.GetFromPool(bodyTemplate, {3.f, 0.f, 0.f}, engine::Identity());
    // Lifts the second part by 1.5 m so that the two spheres of radius 0.5 do not overlap. Both
    // stay well within range.
    body.transform().GetChild(1)->SetLocalPosition({0.f, 1.5f, 0.f});
    auto parts = body.GetComponentsInChildren<RecordingEntity>();
    ASSERT_EQ(parts.size(), 2u);
    // The link is set on the copy taken from the pool, since it is this body that has to go back
    // when a part is hit.
    for (RecordingEntity* part : parts) part->vanishWith = &body;

    TakeBlast().Init(nullptr, {});

    EXPECT_FALSE(body.activeInHierarchy());
    // The sum is checked because the order in which the blast reaches the parts is not fixed.
    EXPECT_EQ(parts[0]->hits.size() + parts[1]->hits.size(), 1u);
    // The one hit must have found its part still active, not already parked.
    for (RecordingEntity* part : parts)
        for (const auto& hit : part->hits) EXPECT_TRUE(hit.victimActive);
}

TEST_F(Blast, APooledExplosionKeepsItsOwnSettingsAfterACallerGaveItOthers) {
    // A rocket's blast: damage 300, range 4.
    Explosion& rocket = TakeBlast();
    rocket.Init(nullptr, 300.f, 4.f, 5000.f, {});
    // The blast is over and back in its pool when Init returns, which is what makes the same copy
    // free for the next caller.
    EXPECT_EQ(BlastsInUse(), 0);

    // The same instance serves a grenade that asks for its own settings.
    RecordingEntity& victim = VictimAtDistance("Victim", 5.f);
    Explosion& grenade = TakeBlast();
    // If the pool gave out another copy, the settings below would prove nothing about reuse, so
    // the test stops here.
    ASSERT_EQ(&grenade, &rocket) << "one pooled copy";
    EXPECT_FLOAT_EQ(grenade.MaxDamage, 100.f);
    EXPECT_FLOAT_EQ(grenade.ExplosionRange, 10.f);
    EXPECT_FLOAT_EQ(grenade.MaxForce, 1000.f);
    grenade.Init(nullptr, {});
    // At 5 m of 10 half the damage is left, 50 of 100. With the rocket's range of 4 the victim
    // would have been out of reach.
    EXPECT_NEAR(victim.Taken(), 50.f, 1e-3f) << "range 10 and damage 100, not the rocket's 4 and 300";
}

TEST_F(Blast, AVictimWhoseReactionFailsIsReportedAndTheOthersStillTakeTheBlast) {
    // The three victims stand on different sides, so the failing one does not cover the others.
    // Whatever order they are reached in, both of the others must be hit.
    RecordingEntity& broken = VictimAtDistance("Broken", 2.f);
    broken.throws = true;
    RecordingEntity& first = VictimAtDistance("First", 3.f);
    first.transform().SetPosition({0.f, 0.f, 3.5f});
    RecordingEntity& second = VictimAtDistance("Second", 3.f);
    second.transform().SetPosition({0.f, 0.f, -3.5f});
    // Has to exist before the blast so that the report is caught.
    testing_support::LogCapture log;
    TakeBlast().Init(nullptr, {});
    EXPECT_EQ(broken.hits.size(), 1u);
    EXPECT_EQ(first.hits.size(), 1u);
    EXPECT_EQ(second.hits.size(), 1u);
    EXPECT_TRUE(log.Contains("Broken failed to take the blast: its hit reaction broke"));
    // The failed reaction must not keep the blast from going back to its pool.
    EXPECT_EQ(BlastsInUse(), 0);
}

TEST_F(Blast, ABlastWithoutRangeIsReportedAndHurtsNobody) {
    // The victim touches the blast point, so distance and range are both zero and a falloff
    // computed as their ratio would have no value. The blast has to stop before that.
    RecordingEntity& victim = VictimAtDistance("Victim", 0.f);
    testing_support::LogCapture log;
    TakeBlast().Init(nullptr, 100.f, 0.f, {});
    EXPECT_TRUE(victim.hits.empty());
    EXPECT_TRUE(log.Contains("has no range"));
    EXPECT_EQ(BlastsInUse(), 0);
}

}  // namespace
}  // namespace explosion_test
