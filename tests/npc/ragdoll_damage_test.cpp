// Hits on a lying ragdoll: its sourced bones pass them on to one shared health (the head five
// times over), hard contacts hurt it (the static road only while it lies), and the player's
// own ragdoll mirrors every hit into his health at once.
#include <cmath>

#include "RagdollFixture.h"
#include "character/Human.h"
#include "engine/physics/Contact.h"
#include "npc/BodyPartDamageReciever.h"
#include "support/TestNames.h"

namespace ragdoll_damage_test {
namespace {

using namespace ragdoll_fixture;
using Game::Character::DamageType;

// A hit on one named bone, with the damage as dealt and the loss the shared health must show after
// that bone's multiplier.
struct BoneHit {
    const char* name;
    const char* bone;
    float damage;
    float healthLoss;
};

class RagdollBoneHitTest : public RagdollCycleTest, public ::testing::WithParamInterface<BoneHit> {};

// A hit on one bone goes up to the status, and the new value must come back down to the bones,
// while the hidden body's own health is left alone until the hand-back.
TEST_P(RagdollBoneHitTest, EveryBoneSharesTheRagdollsOneHealth) {
    HumanoidStatusNPC& npc = Npc();
    npc.ReplaceOnRagdoll(true);
    RagdollStatus* status = npc.CurrentWakeUper()->Status();
    RagdollDamageReciever* hit = Reciever(npc, GetParam().bone);
    ASSERT_NE(hit, nullptr);

    hit->OnHit(DamageType::Bullet, nullptr, GetParam().damage, {}, {0.f, 0.f, 1.f}, 0.f);

    EXPECT_FLOAT_EQ(status->Health.Current, 100.f - GetParam().healthLoss);
    // Each receiver carries a Health of its own; one left at 100 would disagree with the status
    // about how much life remains.
    for (const auto& ref : status->DamageRecievers())
        EXPECT_FLOAT_EQ(ref->Health.Current, status->Health.Current) << ref->gameObject().name();
    EXPECT_FLOAT_EQ(npc.Health.Current, 100.f) << "the body's health waits for the hand-back";
}

// The head turns 10 into 50. The shin row uses 7 and the chest row 10, and both must arrive
// unchanged.
INSTANTIATE_TEST_SUITE_P(Bones, RagdollBoneHitTest,
                         ::testing::Values(BoneHit{"HeadTakesFiveTimes", "head", 10.f, 50.f},
                                           BoneHit{"ChestTakesItAsItIs", "chest", 10.f, 10.f},
                                           BoneHit{"ShinTakesItAsItIs", "shin.L", 7.f, 7.f}),
                         testing_support::ByName());

TEST_F(RagdollCycleTest, AHitPushesTheHitBoneHarderThanTheRest) {
    HumanoidStatusNPC& npc = Npc();
    npc.ReplaceOnRagdoll(true);
    GameObject* ragdoll = npc.CurrentRagdoll();
    // Clears what the knock-down left behind, so the speeds read below come from the hit alone.
    for (engine::Rigidbody* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>())
        body->SetVelocity(Vector3(0.f));
    // min(40, 15) / 5 = 3 along the hit, 1.5 times that on the bone hit.
    Reciever(npc, "chest")->OnHit(DamageType::Bullet, nullptr, 40.f, {}, {2.f, 0.f, 0.f}, 0.f);
    for (const engine::Rigidbody* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>()) {
        // The hit vector is 2 long, yet 3 is expected and not 6: its length must not count, only
        // its direction. The chest, being the bone hit, gets 3 times 1.5, which is 4.5.
        const float expected = body->gameObject().name() == "chest" ? 4.5f : 3.f;
        EXPECT_NEAR(body->velocity().x, expected, 1e-3f) << body->gameObject().name();
    }
}

// A hit of 25 on the head counts as 125, more than the full 100. Death has to reach the hidden
// body and release the wake-up at once, while the ragdoll stays until its destroy time.
TEST_F(RagdollCycleTest, KillingTheRagdollKillsTheBodyAndEndsTheFall) {
    HumanoidStatusNPC& npc = Npc();
    npc.RagdollDestroyTime = 2.f;
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    Reciever(npc, "head")->OnHit(DamageType::Bullet, nullptr, 25.f, {}, {0.f, 0.f, 1.f}, 0.f);
    EXPECT_TRUE(npc.IsDead());
    // The wake-up must have let go of the body, otherwise it could still stand a dead NPC up.
    EXPECT_EQ(wakeUper->MainObject(), nullptr);
    EXPECT_EQ(InUse(wakeUperTemplate), 0);
    // Twice the destroy time, so that both a late return of the ragdoll and a mistaken get-up
    // would show.
    world.RunFor(4.f);
    EXPECT_FALSE(npc.gameObject().activeSelf()) << "a dead body never gets up";
    EXPECT_EQ(InUse(ragdollTemplate), 0) << "its ragdoll went back after the destroy time";
}

// A contact between the chest and some other object: the layer says what that object is, the state
// says what the ragdoll is doing, and the loss follows from both together with the speed.
struct Impact {
    const char* name;
    const char* layer;
    RagdollState state;
    // Speed along the contact normal; it may be negative, depending on which way it was measured.
    float closingSpeed;
    float healthLoss;
};

class RagdollImpactTest : public RagdollCycleTest, public ::testing::WithParamInterface<Impact> {};

// The contact is built by hand and passed straight to the receiver, so layer, speed and state are
// exactly those of the row and do not depend on the simulation.
TEST_P(RagdollImpactTest, HardContactsHurtByTheirSize) {
    HumanoidStatusNPC& npc = Npc();
    npc.ReplaceOnRagdoll(true);
    world.Step(2);  // past the ragdoll's first step, in which it meets what it was put against
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    RagdollStatus* status = wakeUper->Status();
    // Read after the two steps rather than taken as 100, so anything the real ground did in them
    // does not enter the difference.
    const float before = status->Health.Current;
    GameObject& other = world.CreateObject("Other");
    other.SetLayer(engine::LayerMask::NameToLayer(GetParam().layer));
    auto& collider = other.AddComponent<engine::BoxCollider>();
    RagdollDamageReciever* chest = Reciever(npc, "chest");
    engine::Contact contact;
    contact.collider = &collider;
    contact.relativeVelocity = {0.f, GetParam().closingSpeed, 0.f};
    // The normal points along the same axis as the relative velocity, so the whole closing speed
    // counts as impact.
    contact.contacts.push_back({chest->transform().position(), {0.f, 1.f, 0.f}, 0.f, nullptr, &collider});
    // Set last, with no step before the contact, so the ragdoll cannot move on to another state by
    // itself.
    wakeUper->CurrentState = GetParam().state;

    chest->OnContactEnter(contact);

    EXPECT_FLOAT_EQ(before - status->Health.Current, GetParam().healthLoss);
}

// The two static layers hurt only a ragdoll that lies, since one getting up has to touch the
// ground; the big dynamic layer hurts in both states. A loss equals the full speed, 8 for 8, not
// just the part above the threshold.
INSTANTIATE_TEST_SUITE_P(
    Contacts, RagdollImpactTest,
    ::testing::Values(Impact{"RoadWhileLying", "Terrain", RagdollState::Ragdolled, 8.f, 8.f},
                      Impact{"RoadWhileGettingUp", "Terrain", RagdollState::BlendToAnim, 8.f, 0.f},
                      Impact{"StaticPropWhileGettingUp", "SimpleStaticObject", RagdollState::BlendToAnim, 8.f,
                             0.f},
                      Impact{"CarWhileGettingUp", "BigDynamic", RagdollState::BlendToAnim, 8.f, 8.f},
                      Impact{"CarWhileLying", "BigDynamic", RagdollState::Ragdolled, 8.f, 8.f},
                      // Measured the other way along the normal: hurts by its size, never heals.
                      Impact{"BackwardsNeverHeals", "BigDynamic", RagdollState::Ragdolled, -8.f, 8.f},
                      Impact{"BelowTheThreshold", "BigDynamic", RagdollState::Ragdolled, 5.9f, 0.f}),
    testing_support::ByName());

TEST_F(RagdollCycleTest, ItsOwnLimbsNeverHurtIt) {
    HumanoidStatusNPC& npc = Npc();
    npc.ReplaceOnRagdoll(true);
    world.Step(2);
    RagdollStatus* status = npc.CurrentWakeUper()->Status();
    RagdollDamageReciever* chest = Reciever(npc, "chest");
    RagdollDamageReciever* head = Reciever(npc, "head");
    engine::Contact contact;
    contact.collider = head->GetComponent<engine::Collider>();
    // At 20 this is far above the speed of 8 that hurts in the table before, so a loss of zero
    // must come from the collider belonging to the same ragdoll.
    contact.relativeVelocity = {0.f, 20.f, 0.f};
    contact.contacts.push_back(
        {chest->transform().position(), {0.f, 1.f, 0.f}, 0.f, nullptr, contact.collider});
    chest->OnContactEnter(contact);
    EXPECT_FLOAT_EQ(status->Health.Current, 100.f);
}

// A hit of 10 on a part with a counter of 2.5, told apart by damage type; expected is what the
// body behind the part loses.
struct PartHit {
    const char* name;
    DamageType type;
    float expected;
};

class BodyPartHitTest : public ::testing::TestWithParam<PartHit> {};

// The part passes the hit on to another entity, so the loss is measured there. Bullets and
// explosions are multiplied, 10 times 2.5 being 25, while a melee hit arrives as 10.
TEST_P(BodyPartHitTest, PassesTheHitOnWithItsCounterExceptForMelee) {
    testing_support::TestWorld world;
    world.CreateObject("Blood").AddComponent<Game::Weapons::BloodHitEffect>();
    world.CreateObject("Events").AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    auto& body = world.CreateObject("Body").AddComponent<Game::Character::HitEntity>();
    body.Health.Setup(100.f, 100.f);
    auto& part = world.CreateObject("Wheel").AddComponent<Game::Enemy::BodyPartDamageReciever>();
    part.RerouteEntity = body;
    part.DamageCounter = 2.5f;
    part.OnHit(GetParam().type, nullptr, 10.f, {}, {}, 0.f);
    EXPECT_FLOAT_EQ(100.f - body.Health.Current, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Types, BodyPartHitTest,
                         ::testing::Values(PartHit{"MeleeAsItIs", DamageType::MeleeHit, 10.f},
                                           PartHit{"BulletTimesTheCounter", DamageType::Bullet, 25.f},
                                           PartHit{"ExplosionTimesTheCounter", DamageType::Explosion, 25.f}),
                         testing_support::ByName());

/// The player's body lying as a ragdoll: a hidden Human and a ragdoll with the game's wake-up.
struct PlayerRagdollTest : RagdollCycleTest {
    // Members are initialised in the order they are declared and the base class comes before them,
    // so the world exists before the hero, and the hero before the Human added to it.
    GameObject& hero = world.CreateObject("Hero");
    Game::Character::Human& human = hero.AddComponent<Game::Character::Human>();
    GameObject& ragdoll = world.Instantiate(ragdollTemplate, {0.f, 0.f, 0.f});
    RagdollWakeUper* wakeUper = nullptr;

    // Does by hand what a knock-down does for an NPC: hides the body, hangs a pooled wake-up on
    // the hips and binds it to the body with Init.
    PlayerRagdollTest() {
        human.Health.Setup(100.f, 100.f);
        hero.SetActive(false);
        engine::Transform& hips = *engine::FindBone(ragdoll.transform(), "metarig/hips");
        wakeUper = pool.GetFromPool<RagdollWakeUper>(wakeUperTemplate);
        wakeUper->transform().SetParent(&hips);
        // Set after the parenting, so the wake-up sits exactly on the hips whatever offset it
        // arrived with.
        wakeUper->transform().SetLocalPosition(Vector3(0.f));
        wakeUper->Init(hero, 100.f, 100.f, {}, Game::Character::Faction::Player);
    }
};

// The hero's health before the hit, the amount reported by the ragdoll and the health he must have
// right after.
struct Mirrored {
    const char* name;
    float health;
    float amount;
    float expected;
};

class PlayerHealthMirrorTest : public PlayerRagdollTest, public ::testing::WithParamInterface<Mirrored> {};

TEST_P(PlayerHealthMirrorTest, TheHitReachesHisHealthAtOnceWithinItsBounds) {
    human.Health.Setup(GetParam().health, 100.f);
    // A positive amount is a loss: 80 minus 30 leaves 50. The result is held between zero and the
    // maximum, so 20 minus 150 gives 0 and 90 plus 40 gives 100.
    wakeUper->OnHealthChange(GetParam().amount);
    EXPECT_FLOAT_EQ(human.Health.Current, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, PlayerHealthMirrorTest,
                         ::testing::Values(Mirrored{"AnOrdinaryHit", 80.f, 30.f, 50.f},
                                           Mirrored{"AKillingHitStopsAtZero", 20.f, 150.f, 0.f},
                                           Mirrored{"ANegativeAmountStopsAtTheMaximum", 90.f, -40.f, 100.f}),
                         testing_support::ByName());

// Unlike an NPC, the sliding hero is not stood up when the time has run out. He stays down, and
// from then on each check costs him ten and pushes big dynamic bodies near him.
TEST_F(PlayerRagdollTest, StuckMoreThanTenSecondsHePushesCarsAwayAndLosesTenASecond) {
    GameObject& car = world.CreateObject("Car");
    car.SetLayer(engine::LayerMask::NameToLayer("BigDynamic"));
    // Beside where the sliding ragdoll will be after ten seconds at 1 m/s.
    car.transform().SetPosition({4.f, 1.f, 11.f});
    car.AddComponent<engine::BoxCollider>().SetSize({2.f, 1.f, 4.f});
    auto& carBody = car.AddComponent<engine::Rigidbody>();
    carBody.SetMass(50.f);
    // Without gravity the car stays where it was put, so any speed it shows later comes from the
    // push.
    carBody.SetUseGravity(false);
    // The mirror image of the car on the other side of the path, at the same distance but not on
    // the big dynamic layer, so the layer alone explains why it stays at rest.
    GameObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition({-4.f, 1.f, 11.f});
    crate.AddComponent<engine::BoxCollider>();
    auto& crateBody = crate.AddComponent<engine::Rigidbody>();
    crateBody.SetUseGravity(false);
    // Adding a half rounds to the nearest step count, 525 for 10.5 s and 100 for 2 s. A lost step
    // could shift the checks that are counted here.
    auto slidingFor = [&](float seconds) {
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i) {
            for (engine::Rigidbody* body : ragdoll.GetComponentsInChildren<engine::Rigidbody>())
                body->SetVelocity({0.f, body->velocity().y, 1.f});
            world.Step(1);
        }
    };
    slidingFor(RagdollWakeUper::ForceWakeupTime + 0.5f);
    EXPECT_FLOAT_EQ(human.Health.Current, 100.f) << "not yet stuck";
    EXPECT_NEAR(glm::length(carBody.velocity()), 0.f, 1e-4f);
    // Runs from 10.5 s to 12.5 s of sliding, which takes in two checks a second apart: 100 minus
    // 20 is 80.
    slidingFor(2.f);
    EXPECT_FLOAT_EQ(human.Health.Current, 80.f) << "ten at each of the two checks";
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled) << "he does not get up while sliding";
    // The car stands at x = 4 and the ragdoll slides along x = 0, so away from him means towards
    // positive x.
    EXPECT_GT(carBody.velocity().x, 0.f) << "the car is pushed away";
    EXPECT_NEAR(glm::length(crateBody.velocity()), 0.f, 1e-4f) << "only big dynamic bodies";
}

}  // namespace
}  // namespace ragdoll_damage_test

namespace ragdoll_damage_test {
namespace {

using namespace ragdoll_fixture;

// Init on a wake-up already in use has to replace the old binding instead of adding to it, both
// for the health and for the sensors on the bones.
TEST_F(RagdollCycleTest, ALyingRagdollBoundAgainKeepsEveryBoneHittable) {
    HumanoidStatusNPC& npc = Npc();
    npc.ReplaceOnRagdoll(true);
    RagdollWakeUper* wakeUper = npc.CurrentWakeUper();
    // A kick on the lying body binds it again with the health it has.
    wakeUper->Init(npc.gameObject(), 100.f, 60.f, npc.Defence, npc.Faction);
    world.Step(1);
    // Fetched after the second binding, so the hit takes the way through the bone as it is bound
    // now.
    RagdollDamageReciever* head = Reciever(npc, "head");
    ASSERT_NE(head, nullptr);
    head->OnHit(Game::Character::DamageType::Bullet, nullptr, 4.f, {}, {0.f, 0.f, 1.f}, 0.f);
    // The head makes 20 out of 4, and 60 minus 20 is 40. Health left from the first binding would
    // give 80, and a hit counted twice 20.
    EXPECT_FLOAT_EQ(wakeUper->Status()->Health.Current, 40.f);
    EXPECT_EQ(InUse(*wakeUper->Status()->BoneSource.Get()), int(std::size(RagdollStatus::SourcedBonesNames)))
        << "one hit sensor a bone, the old ones given back";
}

}  // namespace
}  // namespace ragdoll_damage_test

namespace ragdoll_damage_test {
namespace {

using namespace ragdoll_fixture;

// The same contact is reported twice and only the number of steps since the knock-down differs.
// The first is ignored, the second takes its full 7, leaving 93.
TEST_F(RagdollCycleTest, TheGroundARagdollIsPutAgainstHurtsOnlyFromItsSecondStep) {
    HumanoidStatusNPC& npc = Npc();
    npc.ReplaceOnRagdoll(true);
    RagdollStatus* status = npc.CurrentWakeUper()->Status();
    RagdollDamageReciever* shin = Reciever(npc, "shin.L");
    engine::Contact contact;
    contact.collider = ground.GetComponent<engine::Collider>();
    contact.relativeVelocity = {0.f, -7.f, 0.f};  // thrown up off the road it stood on
    contact.contacts.push_back(
        {shin->transform().position(), {0.f, 1.f, 0.f}, 0.f, nullptr, contact.collider});
    // After a single step the ragdoll is still in the time in which it meets what it was placed
    // against.
    world.Step(1);
    shin->OnContactEnter(contact);
    EXPECT_FLOAT_EQ(status->Health.Current, 100.f) << "the knock-down's own blow, already counted";
    world.Step(1);
    shin->OnContactEnter(contact);
    EXPECT_FLOAT_EQ(status->Health.Current, 93.f);
}

}  // namespace
}  // namespace ragdoll_damage_test
