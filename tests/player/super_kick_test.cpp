/*
 * Checks the hero's super kick from picking a target in the trigger in front of him to the push
 * and damage the target receives. The fixture places the trigger and supplies floating boxes;
 * tests either let frames pass so the trigger finds a target, or name the target themselves and
 * call the blow directly. The flag that says a kick is under way is static and so shared between
 * tests, which is why the fixture clears it before and after each one. Much of what follows checks
 * that this flag ends up false whatever was kicked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "npc/RagdollWakeUper.h"
#include "player/SuperKick.h"
#include "support/HeroRig.h"
#include "support/TestNames.h"
#include "world/PseudoDynamicObject.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::SuperKick;
using testing_support::HeroRig;

/// The hero of HeroRig (at the origin, facing +z) with the kick's trigger a stride in front of
/// him, and boxes to kick.
struct SuperKickTest : ::testing::Test {
    HeroRig rig;
    SuperKick* kick = nullptr;

    SuperKickTest() {
        GameObject& trigger = rig.hero->CreateChild("SuperKick");
        trigger.SetLayer(2);
        auto& box = trigger.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({1.4f, 1.6f, 1.6f});
        // With a depth of 1.6 around z = 1.1 the trigger reaches from 0.3 to 1.9 m in front of the
        // hero, so the boxes the tests put at z = 1 lie inside it.
        box.SetCenter({0.f, 1.f, 1.1f});
        kick = &trigger.AddComponent<SuperKick>();
        // Apart from the two vehicle entries the values differ, so a test can read from the chosen
        // multiplier how the target was classed.
        kick->multipliers = {
            .none = 2.f, .car = 1.f, .motorcycle = 1.f, .human = 3.f, .ragdoll = 4.f, .PDO = 5.f};
        SuperKick::isInKickState = false;
        rig.Frame({});
    }
    // The flag outlives the fixture, so a test that stops in the middle of a kick must not leave
    // it set for the next one.
    ~SuperKickTest() override { SuperKick::isInKickState = false; }

    /// A floating box of `mass` at `at` (a dynamic body unless `mass` is 0).
    GameObject& Box(Vector3 at, float mass = 10.f, const char* name = "Crate") {
        GameObject& go = rig.world.CreateObject(name);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        // Without a rigid body the box is fixed scenery that no push can move.
        if (mass > 0.f) {
            auto& body = go.AddComponent<engine::Rigidbody>();
            body.SetMass(mass);
            // Gravity would add to the upward speed and pull the box out of the trigger; without
            // it the speed comes from the kick alone.
            body.SetUseGravity(false);
        }
        return go;
    }
    // Valid for boxes made with a mass above 0, since the others have no rigid body to return.
    static engine::Rigidbody& Body(GameObject& go) { return *go.GetComponent<engine::Rigidbody>(); }
    /// Kicks `target` at once, as the delayed call does, and lets one step apply the push.
    void KickNow(GameObject& target) {
        // Set by hand, so these tests do not depend on the trigger having noticed the target.
        kick->lastTarget = target;
        SuperKick::isInKickState = true;
        kick->Kick();
        // The push is a force, which shows up as speed once the physics step has run.
        rig.Frame({});
    }
};

// ---------------------------------------------------------------- the push

struct PushCase {
    const char* name;
    float mass;
    bool ignoreMass;
    float multiplier;
};

class SuperKickPush : public SuperKickTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(SuperKickPush, ThrowsTheBodyForwardAndUpWithTheMultiplierTimesItsMass) {
    const PushCase& c = GetParam();
    GameObject& crate = Box({0.f, 1.f, 1.f}, c.mass);
    kick->IgnoreMass = c.ignoreMass;
    SuperKick::isInKickState = true;
    // Calls the push directly with the case's own multiplier, leaving out how a target is classed.
    kick->Push(Body(crate), c.multiplier);
    rig.Frame({});
    // dv = F dt / m, with F = (forward 700 + up 250) x (mass when IgnoreMass) x multiplier.
    const float scale = c.multiplier * HeroRig::kStep * (c.ignoreMass ? 1.f : 1.f / c.mass);
    const Vector3 v = Body(crate).velocity();
    // With the mass ignored it cancels out, so 1 kg and 80 kg both reach 700 x 0.02 = 14 m/s
    // forward and 5 m/s up. When it counts, 50 kg reaches 14 / 50 = 0.28 m/s. The tolerance is 2
    // percent of the expected speed.
    EXPECT_NEAR(v.z, 700.f * scale, 0.02f * 700.f * scale);
    EXPECT_NEAR(v.y, 250.f * scale, 0.02f * 250.f * scale);
    EXPECT_NEAR(v.x, 0.f, 0.05f);
    EXPECT_FALSE(SuperKick::isInKickState);
}

INSTANTIATE_TEST_SUITE_P(Bodies, SuperKickPush,
                         ::testing::Values(PushCase{"LightCrate", 1.f, true, 1.f},
                                           PushCase{"HeavyCrateFliesAlike", 80.f, true, 1.f},
                                           PushCase{"DoubledMultiplier", 10.f, true, 2.f},
                                           PushCase{"MassCountsWhenNotIgnored", 50.f, false, 1.f}),
                         testing_support::ByName{});

// ---------------------------------------------------------------- choosing the target

TEST_F(SuperKickTest, TheHerosOwnBodyAndOtherTriggersAreNeverTheTarget) {
    // A trigger collider without a body, placed where a crate would be taken.
    GameObject& sensor = Box({0.f, 1.f, 1.f}, 0.f, "Sensor");
    sensor.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    rig.Frames(3);
    EXPECT_EQ(kick->lastTarget.Get(), nullptr);
    EXPECT_FALSE(kick->isAbleToKick);
    // The same place with a solid box does give a target, which shows that the sensor was passed
    // over and not merely out of reach.
    GameObject& crate = Box({0.f, 1.f, 1.f});
    rig.Frames(2);
    EXPECT_EQ(kick->lastTarget.Get(), &crate);
    EXPECT_TRUE(kick->isAbleToKick);
    EXPECT_TRUE(kick->isEnoughClose);
}

TEST_F(SuperKickTest, SwitchedOffItTakesNoTarget) {
    kick->SetEnabled(false);
    Box({0.f, 1.f, 1.f});
    rig.Frames(3);
    EXPECT_EQ(kick->lastTarget.Get(), nullptr);
}

TEST_F(SuperKickTest, OnlyTheTargetLayersAreTaken) {
    kick->TargetLayerMask = engine::LayerMask::GetMask("Character");
    GameObject& crate = Box({0.f, 1.f, 1.f});
    rig.Frames(2);
    EXPECT_EQ(kick->lastTarget.Get(), nullptr);
    // The crate has not moved, so changing its layer while it is inside the trigger must be enough
    // to make it a target.
    crate.SetLayer(engine::LayerMask::NameToLayer("Character"));
    rig.Frames(2);
    EXPECT_EQ(kick->lastTarget.Get(), &crate);
}

TEST_F(SuperKickTest, ATargetThatStepsAsideWithinReachMakesWayForTheNext) {
    GameObject& first = Box({0.f, 1.f, 1.f});
    rig.Frames(2);
    ASSERT_EQ(kick->lastTarget.Get(), &first);
    // Out of the trigger but nearer than the five metres at which a target is dropped for
    // distance. The old target must still give up its place, or the second crate would never be
    // taken.
    first.GetComponent<engine::Rigidbody>()->SetPosition({3.f, 1.f, 1.f});  // 3 m away, out of the trigger
    rig.Frames(2);
    EXPECT_FALSE(kick->isAbleToKick);
    GameObject& second = Box({0.f, 1.f, 1.2f});
    rig.Frames(2);
    EXPECT_EQ(kick->lastTarget.Get(), &second);
    EXPECT_TRUE(kick->isAbleToKick);
}

// A deactivated object sends no exit event, so the kick has to notice by itself that its target is
// no longer active.
TEST_F(SuperKickTest, ATargetSwitchedOffIsDropped) {
    GameObject& crate = Box({0.f, 1.f, 1.f});
    rig.Frames(2);
    ASSERT_TRUE(kick->isAbleToKick);
    crate.SetActive(false);  // leaves the world without an exit callback
    rig.Frames(1);
    EXPECT_EQ(kick->lastTarget.Get(), nullptr);
    EXPECT_FALSE(kick->isAbleToKick);
}

TEST_F(SuperKickTest, ATargetFartherThanFiveMetresIsDropped) {
    GameObject& crate = Box({0.f, 1.f, 1.f});
    rig.Frames(2);
    kick->lastTarget = crate;  // held as if it never left the trigger
    // Half a metre past the limit of five.
    crate.GetComponent<engine::Rigidbody>()->SetPosition({0.f, 1.f, 5.5f});
    rig.Frames(1);
    EXPECT_FALSE(kick->isEnoughClose);
    EXPECT_EQ(kick->lastTarget.Get(), nullptr);
}

// ---------------------------------------------------------------- the blow

TEST_F(SuperKickTest, ACrateIsPushedWithTheRagdollMultiplier) {
    GameObject& crate = Box({0.f, 1.f, 1.f}, 20.f);
    KickNow(crate);
    EXPECT_FLOAT_EQ(kick->currentMultipler, 4.f);
    // The crate's mass cancels out with the default settings, leaving 700 x 4 x 0.02 = 56 m/s.
    EXPECT_NEAR(Body(crate).velocity().z, 700.f * 4.f * HeroRig::kStep, 1.f);
    EXPECT_FALSE(SuperKick::isInKickState);
}

// The kick lands on the shin, yet the push must go to the hips. There is no joint between the two
// bodies, so a moving shin would mean the push went to the wrong one.
TEST_F(SuperKickTest, ALooseRagdollFliesFromItsHipsAndItsGetUpEnds) {
    GameObject& ragdoll = rig.world.CreateObject("LooseRagdoll");
    ragdoll.transform().SetPosition({0.f, 0.f, 1.f});
    GameObject& hips = ragdoll.CreateChild("hips");
    hips.transform().SetLocalPosition({0.f, 1.f, 0.f});
    hips.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    auto& hipsBody = hips.AddComponent<engine::Rigidbody>();
    hipsBody.SetMass(10.f);
    hipsBody.SetUseGravity(false);
    auto& wakeUper = hips.CreateChild("WakeUper").AddComponent<Game::Enemy::RagdollWakeUper>();
    GameObject& owner = rig.world.CreateObject("KnockedDown");
    owner.SetActive(false);
    // Ties the get-up controller to the switched-off owner. Once the kick has ended the get-up,
    // this link must be gone and the owner still inactive.
    wakeUper.Init(owner, 100.f, 40.f, {}, Game::Character::Faction::NoneFaction);
    GameObject& shin = hips.CreateChild("shin");
    shin.AddComponent<engine::BoxCollider>().SetSize({0.1f, 0.4f, 0.1f});
    auto& shinBody = shin.AddComponent<engine::Rigidbody>();
    shinBody.SetUseGravity(false);

    KickNow(shin);
    EXPECT_GT(hipsBody.velocity().z, 1.f);
    EXPECT_NEAR(glm::length(shinBody.velocity()), 0.f, 0.5f);
    EXPECT_EQ(wakeUper.MainObject(), nullptr) << "the get-up controller let go of the body";
    EXPECT_FALSE(owner.activeSelf()) << "the body it stood for stays down";
}

TEST_F(SuperKickTest, APartOfAVehiclePushesTheVehiclesBody) {
    GameObject& car = Box({0.f, 1.f, 1.5f}, 500.f, "Car");
    GameObject& door = car.CreateChild("Door");
    // The door has a collider but no rigid body of its own, so the push has to find the car's body
    // further up the hierarchy.
    door.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.5f, 0.5f});
    KickNow(door);
    // Here the `none` multiplier of 2 applies: Car is just the object's name, and no vehicle
    // component is attached. A crate that carries its own rigid body gets the ragdoll value of 4
    // instead.
    EXPECT_FLOAT_EQ(kick->currentMultipler, 2.f);
    EXPECT_GT(Body(car).velocity().z, 1.f);
}

TEST_F(SuperKickTest, AStaticPropOrNothingOnlyEndsTheKick) {
    // With no rigid body in reach there is nothing to push. The kick state must end all the same,
    // or the hero would stay in it.
    GameObject& wall = Box({0.f, 1.f, 1.f}, 0.f, "Wall");
    KickNow(wall);
    EXPECT_FALSE(SuperKick::isInKickState);
    GameObject& prop = Box({0.f, 1.f, 1.f}, 0.f, "Bin");
    prop.AddComponent<PseudoDynamicObject>();
    KickNow(prop);
    EXPECT_FALSE(SuperKick::isInKickState);
    // Destroys the object that `lastTarget` still refers to, so the next blow finds its target
    // gone and must cope with that.
    rig.world.Destroy(prop);
    rig.Frame({});
    kick->Kick();  // its target is gone
    EXPECT_FALSE(SuperKick::isInKickState);
}

/// A body standing in front of the hero: rigid body, capsule, a model with bones, a driver, the
/// rig's ragdoll and wake-up templates.
Game::Character::Human& Pedestrian(HeroRig& rig, float health) {
    GameObject& go = rig.world.CreateObject("Pedestrian");
    go.transform().SetPosition({0.f, 0.f, 1.2f});
    go.SetLayer(engine::LayerMask::NameToLayer("Character"));
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetMass(70.f);
    auto& capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0.f, 0.9f, 0.f});
    GameObject& model = go.CreateChild("Model");
    model.AddComponent<engine::Animator>();
    HeroRig::Skeleton(model, false);
    go.AddComponent<Game::Character::CharacterController::AnimationController>();
    auto& human = go.AddComponent<Game::Character::Human>();
    // The templates from which the fall makes the ragdoll and its get-up controller.
    human.specificRagdoll = *rig.ragdollTemplate;
    human.RagdollWakeUper = *rig.wakeUperTemplate;
    human.Initialization(true);
    // Set after Initialization, so the case's health is what the kick meets.
    human.Health.Setup(health, 200.f);
    return human;
}

struct HumanCase {
    const char* name;
    float health;
    bool dies;
};

class SuperKickHuman : public SuperKickTest, public ::testing::WithParamInterface<HumanCase> {};

TEST_P(SuperKickHuman, TheBodyFallsAsARagdollThatFliesAndTakesTheKicksDamage) {
    const HumanCase& c = GetParam();
    Game::Character::Human& human = Pedestrian(rig, c.health);
    // Lets the new body run in the scene for a moment before it is struck.
    rig.Frames(2);
    KickNow(human.gameObject());
    EXPECT_FALSE(human.gameObject().activeSelf()) << "the body is replaced by its ragdoll";
    GameObject* ragdoll = human.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->activeInHierarchy());
    EXPECT_EQ(human.IsDead(), c.dies);
    // The mark names the ability that killed, so a survivor must not carry it.
    EXPECT_EQ(human.KilledByAbillity, c.dies ? WeaponNameList::SuperKick : WeaponNameList::None);
    EXPECT_FLOAT_EQ(kick->currentMultipler, 3.f);
    engine::Transform* hips = human.GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    // The speed is read from the ragdoll's hips, because the standing body is switched off by
    // then.
    EXPECT_GT(hips->gameObject().GetComponent<engine::Rigidbody>()->velocity().z, 1.f);
    Game::Enemy::RagdollWakeUper* wakeUper = human.CurrentWakeUper();
    if (!c.dies) {
        ASSERT_NE(wakeUper, nullptr) << "a body the kick does not kill gets up again";
        // The kick takes 100, so the survivor's 150 becomes 50, and the get-up controller carries
        // that value on to the body that will stand up.
        EXPECT_FLOAT_EQ(wakeUper->CurrentHp(), c.health - 100.f);
    }
}

// A health of exactly 100 is used up by the kick's damage and counts as dead.
INSTANTIATE_TEST_SUITE_P(Health, SuperKickHuman,
                         ::testing::Values(HumanCase{"Survives", 150.f, false},
                                           HumanCase{"Killed", 100.f, true}),
                         testing_support::ByName{});

TEST_F(SuperKickTest, AKickCutShortByTheHeroFallingEndsTheKickState) {
    GameObject& crate = Box({0.f, 1.f, 1.f});
    rig.Frames(3);
    ASSERT_TRUE(kick->CanKick());
    SuperKick::isInKickState = true;  // as the button does, the blow half a second later
    kick->Invoke("Kick", kick->TimeOffsetForAnimation);
    rig.Frame({});
    // Switching the hero off while the blow is still pending must both clear the static flag and
    // cancel the delayed call.
    rig.hero->SetActive(false);  // knocked down: his body is hidden while his ragdoll lies
    EXPECT_FALSE(SuperKick::isInKickState);
    rig.hero->SetActive(true);
    // 0.8 s, longer than the delay of the blow. The hero is active again, so a call that had only
    // been put on hold would strike in this time.
    rig.Frames(40);
    EXPECT_NEAR(glm::length(Body(crate).velocity()), 0.f, 0.01f) << "the blow never came";
}

struct KillCase {
    const char* name;
    float health;
    WeaponNameList marker;
};

class SuperKickKillMarker : public SuperKickTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(SuperKickKillMarker, ADamageableTargetTheKickKillsIsMarkedSuperKick) {
    GameObject& crate = Box({0.f, 1.f, 1.f});
    // Makes the crate something that can take damage, without the ragdoll and get-up handling of a
    // Human.
    auto& entity = crate.AddComponent<Game::Character::HitEntity>();
    entity.Health.Setup(GetParam().health, 200.f);
    KickNow(crate);
    EXPECT_EQ(entity.KilledByAbillity, GetParam().marker);
}

// The kick's damage of 100 is tried from both sides: 60 and exactly 100 are used up and marked,
// while 100.5 leaves half a point and no mark.
INSTANTIATE_TEST_SUITE_P(Health, SuperKickKillMarker,
                         ::testing::Values(KillCase{"Below", 60.f, WeaponNameList::SuperKick},
                                           KillCase{"Exactly", 100.f, WeaponNameList::SuperKick},
                                           KillCase{"Above", 100.5f, WeaponNameList::None}),
                         testing_support::ByName{});

}  // namespace
