/*
 * Checks a physical body from contact to recovery or death: what knocks it down, how a pooled
 * ragdoll takes its place, how the wake-up object brings it back, and what a dying body leaves
 * behind. The fixture builds the services, the ground and the templates, then makes bodies,
 * weapons, water and moving boxes on request. While a body is down its object is hidden, so the
 * tests read activeSelf, the current ragdoll and the pool's counts of items in use. Parameter
 * tables cover contacts, speed, transformer forms and attack states. The other tests cover
 * protection, the player's camera, drops and water.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CameraManager.h"
#include "camera/config/EmptyConfig.h"
#include "camera/modes/CameraMode.h"
#include "character/AnimationController.h"
#include "character/Human.h"
#include "character/SurfaceSensor.h"
#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "npc/EntityManager.h"
#include "npc/RagdollDrowning.h"
#include "npc/RagdollWakeUper.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "quests/GameEventManager.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"
#include "vehicles/VehicleStatus.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/PickUpManager.h"
#include "weapons/WeaponController.h"

using namespace Game::Character;
using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::AnimationController;
using Game::Character::Extras::EntityManager;
using Game::Enemy::RagdollDrowning;
using Game::Enemy::RagdollState;
using Game::Enemy::RagdollWakeUper;
using Game::GlobalComponent::PlayerDieManager;
using Game::GlobalComponent::PlayerInteractionsManager;
using Game::GlobalComponent::PlayerManager;
using Game::GlobalComponent::Qwest::GameEventManager;
using Game::PickUps::PickUpManager;
using Game::Vehicle::VehicleStatus;
using Game::Weapons::MeleeAttackState;
using Game::Weapons::MeleeWeapon;
using Game::Weapons::MeleeWeaponType;
using Game::Weapons::RangedAttackState;
using Game::Weapons::RangedWeapon;
using Game::Weapons::RangedWeaponType;
using Game::Weapons::WeaponController;
using testing_support::TestWorld;

namespace {

/// Counts the speed checks, so a test can move the body between two of them.
class CountingHuman : public Human {
  public:
    int checks = 0;
    void VelocityCheck() override {
        ++checks;
        Human::VelocityCheck();
    }
};

/// The bones the body's model and its ragdoll share.
void Skeleton(GameObject& root, bool ragdoll) {
    // The names matter as much as the places, because a ragdoll takes over the pose by bone name.
    // Both trees are metarig, hips and spine, with the hips 1 m above the root and the spine 0.35
    // m above the hips.
    GameObject& metarig = root.CreateChild("metarig");
    GameObject& hips = metarig.CreateChild("hips");
    hips.transform().SetLocalPosition({0.f, 1.f, 0.f});
    GameObject& spine = hips.CreateChild("spine");
    spine.transform().SetLocalPosition({0.f, 0.35f, 0.f});
    // The model stops here with bare bones. The ragdoll goes on to get colliders and rigid bodies,
    // which let physics move it once it has replaced the body.
    if (!ragdoll) return;
    hips.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    // A mass of 10 keeps the impulse check simple: 50 N s on the hips gives 5 m/s.
    hips.AddComponent<engine::Rigidbody>().SetMass(10.f);
    spine.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    spine.AddComponent<engine::Rigidbody>().SetMass(5.f);
    // A ragdoll bone the model lacks keeps the template's pose.
    hips.CreateChild("tail").transform().SetLocalPosition({0.f, -0.2f, -0.1f});
}

/// A scene with the services a body reaches (pool, event hub, hit effect, death ragdolls), a
/// ground, a ragdoll and a wake-up template, and a body standing on nothing, facing +z.
struct HumanTest : ::testing::Test {
    // The scene comes first because the members below are created in it, in the order they are
    // declared.
    TestWorld world;
    GameObject& services = world.CreateObject("Services");
    GameEventManager& events = services.AddComponent<GameEventManager>();
    PoolManager& pool = content::BuildPools(world);
    Game::Weapons::BloodHitEffect& blood =
        world.CreateObject("Blood").AddComponent<Game::Weapons::BloodHitEffect>();
    PlayerDieManager& dieManager = services.AddComponent<PlayerDieManager>();
    GameObject& ragdollTemplate =
        world.CreateTemplate("Ragdoll", [](GameObject& root) { Skeleton(root, true); });
    GameObject& explosionRagdoll =
        world.CreateTemplate("BurntRagdoll", [](GameObject& root) { Skeleton(root, true); });
    GameObject& wakeUperTemplate =
        world.CreateTemplate("WakeUper", [](GameObject& root) { root.AddComponent<RagdollWakeUper>(); });

    HumanTest() {
        // The box is 1 m high and centred at -0.5, so its top, the ground level, is y = 0.
        GameObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0.f, -0.5f, 0.f});
        ground.AddComponent<engine::BoxCollider>().SetSize({200.f, 1.f, 200.f});
        // These entries pick the final ragdoll by the damage type that killed. Explosion gets a
        // template of its own, so a pool count tells it apart from the body's specificRagdoll.
        // Instant has no entry here; the test that wants one adds it.
        dieManager.RagdolChangers.push_back({DamageType::Explosion, explosionRagdoll});
        dieManager.RagdolChangers.push_back({DamageType::Water, ragdollTemplate});
    }

    /// Builds a body at `at`: rigid body, capsule, model with an animator and bones, driver.
    template <class Body = Human>
    Body& MakeBody(Vector3 at = {0.f, 0.f, 0.f}, bool withWakeUper = true) {
        GameObject& go = world.CreateObject("Body");
        go.transform().SetPosition(at);
        go.SetLayer(engine::LayerMask::NameToLayer("Character"));
        auto& rigidbody = go.AddComponent<engine::Rigidbody>();
        // Without gravity the body hangs where it was placed, so a change of place comes from a
        // contact or from the test itself.
        rigidbody.SetUseGravity(false);
        rigidbody.SetMass(70.f);
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);
        capsule.SetCenter({0.f, 1.f, 0.f});  // the pivot is at the feet
        GameObject& model = go.CreateChild("Model");
        model.AddComponent<engine::Animator>();
        Skeleton(model, false);
        go.AddComponent<AnimationController>();
        Body& body = go.AddComponent<Body>();
        // The templates are handed over before Initialization. A body made without the wake-up
        // template can still become a ragdoll, but then has nothing to bring it back.
        body.specificRagdoll = ragdollTemplate;
        if (withWakeUper) body.RagdollWakeUper = wakeUperTemplate;
        body.Initialization(true);
        return body;
    }

    /// Gives the body fists, a knife and a pistol; the one named `inHand` is armed.
    WeaponController& Arm(Human& body, const std::string& inHand = "Fists") {
        GameObject& go = body.gameObject();
        GameObject& slots = go.CreateChild("Weapons");
        // Makes one weapon on a child object named after it. The names are used again later, to
        // find the fists in the list and to check which weapon is in hand.
        auto add = [&](const std::string& name) -> Game::Weapons::Weapon& {
            if (name == "Knife") {
                auto& knife = slots.CreateChild("Knife").AddComponent<MeleeWeapon>();
                knife.WeaponNameInList = WeaponNameList::Knife;
                knife.MeleeType = MeleeWeaponType::Knife;
                knife.AttackDelay = 0.5f;
                // The knife gets one move, so an allowed attack has to answer StabRight1. The
                // fists below get no moves, which is why attacking with them yields no attack
                // state.
                knife.MeleeAnimations = {{MeleeAttackState::StabRight1, {}, 0.5f}};
                return knife;
            }
            if (name == "Pistol") {
                auto& pistol = slots.CreateChild("Pistol").AddComponent<RangedWeapon>();
                pistol.WeaponNameInList = WeaponNameList::Glock;
                pistol.AmmoType = Game::Weapons::AmmoTypes::mm9;
                pistol.ammoInCartridgeCount = 5;
                pistol.AttackDelay = 0.5f;
                return pistol;
            }
            auto& fists = slots.CreateChild("Fists").AddComponent<MeleeWeapon>();
            fists.WeaponNameInList = WeaponNameList::Fists;
            return fists;
        };
        // The list starts with the weapon armed; the fists sit in the set's slot of type None.
        auto& controller = go.AddComponent<WeaponController>();
        // The wanted weapon goes in first and so has index 0, the index InitWeapon is given below.
        // The loop then adds the other two and skips this one.
        controller.AddWeaponInList(add(inHand));
        for (const char* name : {"Fists", "Knife", "Pistol"})
            if (name != inHand) controller.AddWeaponInList(add(name));
        Game::Weapons::WeaponSlot fistsSlot;
        // The slot must refer to the fists already in the list, not to a second copy, so they are
        // looked up by object name. The same weapon serves as both template and instance.
        for (const auto& listed : controller.Weapons)
            if (listed->gameObject().name() == "Fists")
                fistsSlot.WeaponTemplate = fistsSlot.WeaponInstance = listed;
        controller.WeaponSet.Slots = {fistsSlot};
        controller.Initialization();
        if (inHand != "Fists") controller.InitWeapon(0);
        // MakeBody initialized the body before it had a weapon controller, so the body is set up
        // again now that one is attached. This form leaves the health a test may have set alone.
        body.InitializationWithoutHPAndAnimator();
        return controller;
    }

    /// A free-flying box that starts at `at` with `velocity`.
    GameObject& Mover(Vector3 at, Vector3 velocity, const char* layer = "Default") {
        GameObject& go = world.CreateObject("Mover");
        go.SetLayer(engine::LayerMask::NameToLayer(layer));
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        auto& rigidbody = go.AddComponent<engine::Rigidbody>();
        rigidbody.SetUseGravity(false);
        // At 1000 against the body's 70 the box is hardly slowed by the contact, so the speed
        // given by the test is the speed that hurts.
        rigidbody.SetMass(1000.f);
        rigidbody.SetVelocity(velocity);
        return go;
    }

    /// Steps until the body has been knocked down (its object hidden) or `seconds` ran out.
    void StepUntilDown(Human& body, float seconds = 1.f) {
        // A step lasts 0.02 s, so the default of one second allows 50 steps. The loop ends early
        // once the body is hidden, which keeps later steps from changing the hit record and the
        // ragdoll.
        for (int i = 0; i < int(seconds / 0.02f) && body.gameObject().activeSelf(); ++i) world.Step(1);
    }

    /// A water volume whose surface is at `surface` around `body`, and the surface sensor that
    /// the body's driver reads; the body is in water after a few steps.
    SurfaceSensor& PutInWater(Human& body, float surface) {
        // The box is 10 m high and its centre lies 5 m below the object, so the water reaches from
        // the surface down 10 m: a surface at 3 covers y = -7 to 3. It is 6 m wide, which leaves a
        // body 10 m away dry.
        GameObject& water = world.CreateObject("Water");
        water.SetLayer(engine::LayerMask::NameToLayer("Water"));
        Vector3 at = body.transform().position();
        water.transform().SetPosition({at.x, surface, at.z});
        auto& volume = water.AddComponent<engine::BoxCollider>();
        volume.SetTrigger(true);
        volume.SetSize({6.f, 10.f, 6.f});
        volume.SetCenter({0.f, -5.f, 0.f});
        auto& sensor = body.gameObject().AddComponent<SurfaceSensor>();
        // The sensor is made after the body, so it has to be handed to the animation controller by
        // hand.
        body.AnimController()->SurfaceSensor = sensor;
        return sensor;
    }

    int InUse(const GameObject& prefab) {
        // The pool has no entry for a prefab it has not dealt with, and that counts as zero in
        // use.
        PoolManager::PoolConfig* config = pool.GetConfig(prefab);
        return config ? config->ItemsInUse() : 0;
    }

    std::vector<engine::Rigidbody*> RagdollBodies(const Human& body) {
        // A body that has no ragdoll gives an empty list, so a caller should check the size before
        // looping, or the loop would pass without checking anything.
        GameObject* ragdoll = body.CurrentRagdoll();
        return ragdoll ? ragdoll->GetComponentsInChildren<engine::Rigidbody>()
                       : std::vector<engine::Rigidbody*>{};
    }
};

// ---- Contacts ----

struct ContactCase {
    const char* name;
    const char* layer;
    bool player;
    Vector3 start;     // where the other box starts, the body stands at (0, 1, 0)
    Vector3 velocity;  // the other box's velocity
    float health;      // the body's health before the contact
    float damage;      // expected Collision damage, 0 for none
};

class HumanContactTest : public HumanTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(HumanContactTest, AContactHurtsByItsProjectedSpeedAndKnocksTheBodyDown) {
    const ContactCase& c = GetParam();
    Human& body = c.player ? MakeBody<Player>() : MakeBody();
    body.Health.Setup(c.health, 100.f);
    if (c.player) {
        // Only the contact rule is under test: the player's own step (which drives the body) is
        // off; contacts still reach him.
        body.SetEnabled(false);
        // The cast holds because c.player is also what chose MakeBody<Player> above.
        services.AddComponent<PlayerManager>().Player = static_cast<Player*>(&body);
        services.AddComponent<PlayerInteractionsManager>();
    }
    // The box carries a vehicle status with a driver, so the damage can be traced to someone who
    // is not the box itself.
    HitEntity& driver = world.CreateObject("Driver").AddComponent<HitEntity>();
    GameObject& other = Mover(c.start, c.velocity, c.layer);
    other.AddComponent<VehicleStatus>().Driver = &driver;

    StepUntilDown(body);

    // A contact below the threshold must leave no trace at all: the body stays up, has no ragdoll
    // and keeps its health.
    if (c.damage == 0.f) {
        EXPECT_TRUE(body.gameObject().activeSelf());
        EXPECT_EQ(body.CurrentRagdoll(), nullptr);
        EXPECT_FLOAT_EQ(body.Health.Current, c.health);
        return;
    }
    EXPECT_EQ(body.LastDamageType, DamageType::Collision);
    EXPECT_NEAR(body.LastDamage, c.damage, 1e-3f);
    EXPECT_NEAR(body.Health.Current, c.health - c.damage, 1e-3f) << "never healed by a contact";
    EXPECT_EQ(body.LastHitOwner.Get(), &driver) << "the vehicle's driver is credited";
    // A knock-down hides the body, puts a ragdoll in its place and links a wake-up object back to
    // the hidden body. That link is how the body is found again later.
    EXPECT_FALSE(body.gameObject().activeSelf());
    ASSERT_NE(body.CurrentRagdoll(), nullptr);
    ASSERT_NE(body.CurrentWakeUper(), nullptr);
    EXPECT_EQ(body.CurrentWakeUper()->MainObject(), &body.gameObject());
}

// Damage is the speed along the contact times its factors, and it has to reach the threshold of 10
// to count. Head on, 12 passes and takes the health from 100 to 88, while 9 does nothing. The
// overlapping case starts at 50 so that a negative projection treated as healing would show as 62;
// the right result is 38.
INSTANTIATE_TEST_SUITE_P(
    Contacts, HumanContactTest,
    ::testing::Values(
        // 4 x 3 (a big dynamic object on a non-player body) x 2 (along the body's forward) = 24.
        ContactCase{
            "BigDynamicFromBehind", "BigDynamic", false, {0.f, 1.f, -1.f}, {0.f, 0.f, 4.f}, 100.f, 24.f},
        // The player takes no big-object factor: 4 x 2 = 8 stays below the threshold of 10.
        ContactCase{"BigDynamicFromBehindOnThePlayer",
                    "BigDynamic",
                    true,
                    {0.f, 1.f, -1.f},
                    {0.f, 0.f, 4.f},
                    100.f,
                    0.f},
        ContactCase{"HeadOnAtTwelve", "Default", false, {0.f, 1.f, 1.f}, {0.f, 0.f, -12.f}, 100.f, 12.f},
        ContactCase{"HeadOnAtNine", "Default", false, {0.f, 1.f, 1.f}, {0.f, 0.f, -9.f}, 100.f, 0.f},
        // Already overlapping and moving away: the projection is -12, which hurts by 12.
        ContactCase{"OverlapMovingAway", "Default", false, {0.f, 1.f, -0.5f}, {0.f, 0.f, -12.f}, 50.f, 12.f}),
    testing_support::ByName());

TEST_F(HumanTest, ContactsNeverKnockDownABodyWithoutWakeUpTemplateOrInWater) {
    Human& noTemplate = MakeBody({0.f, 0.f, 0.f}, false);
    Mover({0.f, 1.f, 1.f}, {0.f, 0.f, -20.f});
    Human& swimming = MakeBody({10.f, 0.f, 0.f});
    PutInWater(swimming, 3.f);
    // The steps let the sensor find the water before the second box exists. Otherwise the contact
    // could come while the body still counts as dry and knock it down.
    world.Step(3);
    ASSERT_TRUE(swimming.IsInWater);
    Mover({10.f, 1.f, 1.f}, {0.f, 0.f, -20.f});
    world.Step(30);
    EXPECT_TRUE(noTemplate.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(noTemplate.Health.Current, 100.f);
    EXPECT_EQ(noTemplate.CurrentRagdoll(), nullptr);
    EXPECT_EQ(swimming.CurrentRagdoll(), nullptr);
}

TEST_F(HumanTest, CollisionProtectionIsCountedAndStopsOnlyTheKnockDown) {
    Human& body = MakeBody();
    // Protection is a count of holders, not a flag: two calls with true and one with false leave
    // 1, so the body is still protected.
    body.SetRDCollInvul(true);
    body.SetRDCollInvul(true);
    body.SetRDCollInvul(false);
    EXPECT_TRUE(body.RDCollInvul()) << "two holders, one let go";
    Mover({0.f, 1.f, 1.f}, {0.f, 0.f, -12.f});
    StepUntilDown(body);
    EXPECT_TRUE(body.gameObject().activeSelf());
    EXPECT_NEAR(body.Health.Current, 88.f, 1e-3f) << "the protected body is still hurt";

    body.SetRDCollInvul(false);
    EXPECT_FALSE(body.RDCollInvul());
    // The count is 0 here. Had this extra false taken it to -1, the next true would only bring it
    // back to 0 and the check would fail.
    body.SetRDCollInvul(false);
    body.SetRDCollInvul(true);
    EXPECT_TRUE(body.RDCollInvul()) << "false writes never take the counter below zero";
    body.SetRDCollInvul(false);

    // Full protection means both kinds at once, so the explosion kind alone does not give it.
    // SetRDFullInvul(false) then lets go of one hold of each kind, and as each has a single hold,
    // both end.
    body.SetRDExpInvul(true);
    EXPECT_FALSE(body.RDFullInvul());
    body.SetRDCollInvul(true);
    EXPECT_TRUE(body.RDFullInvul());
    body.SetRDFullInvul(false);
    EXPECT_FALSE(body.RDCollInvul());
    EXPECT_FALSE(body.RDExpInvul());
}

TEST_F(HumanTest, AHitWithAnAttackerAlarmsTheNeighbourhood) {
    Human& body = MakeBody();
    HitEntity& attacker = world.CreateObject("Attacker").AddComponent<HitEntity>();
    std::vector<float> ranges;
    EntityManager::Instance().OverallAlarmEvent.Add(
        body, [&](HitEntity* disturber, HitEntity* victim, const Vector3&, float range) {
            if (disturber == &attacker && victim == &body) ranges.push_back(range);
        });
    body.OnHit(DamageType::Bullet, &attacker, 5.f, Vector3(0.f), Vector3(0.f, 0.f, 1.f), 0.f);
    // The hit without an owner still hurts, so two hits of 5 leave 90, but it has no disturber to
    // report. One shout is therefore expected from two hits.
    body.OnHit(DamageType::Bullet, nullptr, 5.f, Vector3(0.f), Vector3(0.f, 0.f, 1.f), 0.f);
    EXPECT_EQ(ranges, std::vector<float>{Human::AlarmShoutRange});
    EXPECT_FLOAT_EQ(body.Health.Current, 90.f);
}

// ---- Speed check ----

struct SpeedCase {
    const char* name;
    Vector3 move;  // moved within one check period, after the first two seconds
    bool wakeUper;
    bool falls;
};

class HumanSpeedTest : public HumanTest, public ::testing::WithParamInterface<SpeedCase> {
  protected:
    void StepToNextCheck(CountingHuman& body) {
        // Steps until the check counter moves on, so a test can shift the body exactly once
        // between two checks. The limit of 100 steps, or 2 s, is longer than the 1 s between
        // checks and ends the loop if no check comes.
        int seen = body.checks;
        for (int i = 0; i < 100 && body.checks == seen; ++i) world.Step(1);
    }
};

TEST_P(HumanSpeedTest, TooMuchHorizontalSpeedKnocksTheBodyDownAfterTheFirstTwoSeconds) {
    const SpeedCase& c = GetParam();
    auto& body = MakeBody<CountingHuman>({0.f, 0.f, 0.f}, c.wakeUper);
    // A kinematic body is not pushed by physics, so the distance between two checks is just what
    // Translate adds.
    body.MainRigidbody()->SetKinematic(true);
    // Within the first two seconds even 25 m leaps are let go: the check runs at once, then
    // after 1 s, and only the one after 2 s counts.
    body.transform().Translate({25.f, 0.f, 0.f});
    world.Step(1);
    ASSERT_EQ(body.checks, 1);
    body.transform().Translate({25.f, 0.f, 0.f});
    StepToNextCheck(body);
    ASSERT_TRUE(body.gameObject().activeSelf());
    ASSERT_EQ(body.checks, 2);
    body.transform().Translate(c.move);
    StepToNextCheck(body);
    // The speed is the distance covered since the last check, which is why a single leap just
    // before the check is enough.
    EXPECT_EQ(!body.gameObject().activeSelf(), c.falls);
    EXPECT_EQ(body.CurrentRagdoll() != nullptr, c.falls);
    if (!c.falls) return;
    EXPECT_EQ(body.CurrentWakeUper() != nullptr, c.wakeUper);
    if (c.wakeUper) return;
    // Without a wake-up controller the body stays a ragdoll.
    world.RunFor(5.f);
    EXPECT_FALSE(body.gameObject().activeSelf());
    EXPECT_NE(body.CurrentRagdoll(), nullptr);
}

// One check covers about a second, so 25 m counts as 25 m/s and knocks the body down, while 20 m
// does not. The drop of 100 m is let go because height is left out of the speed.
INSTANTIATE_TEST_SUITE_P(SpeedChecks, HumanSpeedTest,
                         ::testing::Values(SpeedCase{"Sideways25m", {25.f, 0.f, 0.f}, true, true},
                                           SpeedCase{
                                               "Sideways25mWithoutWakeUper", {0.f, 0.f, 25.f}, false, true},
                                           SpeedCase{"Sideways20m", {20.f, 0.f, 0.f}, true, false},
                                           SpeedCase{"StraightDown100m", {0.f, -100.f, 0.f}, true, false}),
                         testing_support::ByName());

// ---- Knock-down and wake-up ----

TEST_F(HumanTest, AKnockedDownBodyLendsItsValuesToTheWakeUpAndGetsUpWhereItsHipsLie) {
    Human& body = MakeBody({3.f, 0.f, 0.f});
    WeaponController& weapons = Arm(body);
    body.ChangeTypeOfWeapon(Game::Weapons::WeaponArchetype::Ranged);
    // Emptied so that the reload done on waking can be seen.
    static_cast<RangedWeapon*>(weapons.CurrentWeapon())->ammoInCartridgeCount = 0;
    body.Health.Setup(30.f, 100.f);
    body.Defence.SetValue(DamageType::Bullet, 0.4f);
    body.Faction = Faction::Gang;

    // The first argument says whether the body may get up again, the second whether it is
    // drowning. With true and false the ragdoll comes from specificRagdoll and a wake-up object is
    // lent along with it.
    body.ReplaceOnRagdoll(true, false);

    ASSERT_FALSE(body.gameObject().activeSelf());
    RagdollWakeUper* wakeUper = body.CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    // The health, defence and faction travel with the ragdoll while the body is hidden. The values
    // were set apart from their defaults above, so a copy that was missed would show.
    EXPECT_FLOAT_EQ(wakeUper->CurrentHp(), 30.f);
    EXPECT_FLOAT_EQ(wakeUper->MaxHp(), 100.f);
    EXPECT_FLOAT_EQ(wakeUper->CarriedDefence().GetValue(DamageType::Bullet), 0.4f);
    EXPECT_EQ(wakeUper->CarriedFaction(), Faction::Gang);
    // Fixed to the hips, the wake-up object moves with the ragdoll and knows where the body has to
    // get up.
    EXPECT_EQ(wakeUper->transform().parent(), body.GetRagdollHips());
    EXPECT_EQ(InUse(ragdollTemplate), 1);

    world.RunFor(0.5f);
    EXPECT_FALSE(body.gameObject().activeSelf()) << "still falling";
    world.RunFor(4.f);

    EXPECT_TRUE(body.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(body.Health.Current, 30.f);
    EXPECT_EQ(body.CurrentRagdoll(), nullptr);
    EXPECT_EQ(body.CurrentWakeUper(), nullptr);
    // Both borrowed objects must be back in the pool, or each knock-down would use up another
    // copy.
    EXPECT_EQ(InUse(ragdollTemplate), 0);
    EXPECT_EQ(InUse(wakeUperTemplate), 0);
    EXPECT_NEAR(body.transform().position().y, 0.f, 0.05f) << "put on the ground under the hips";
    EXPECT_NEAR(body.transform().position().x, 3.f, 0.5f);
    EXPECT_EQ(static_cast<RangedWeapon*>(weapons.CurrentWeapon())->ammoInCartridgeCount, 1)
        << "reloaded on waking";
}

TEST_F(HumanTest, AStoppedWakeUpWaitsForTheNextStillSecond) {
    Human& body = MakeBody();
    body.ReplaceOnRagdoll(true, false);
    RagdollWakeUper* wakeUper = body.CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr);
    // True ends the wait at once: the body is active again before another step has run. False,
    // used below, starts the wait for a still second over.
    wakeUper->SetRagdollWakeUpStatus(true);
    EXPECT_TRUE(body.gameObject().activeSelf()) << "true gets up at once";
    EXPECT_EQ(body.specificRagdoll.Get(), nullptr) << "a cleared pooled ragdoll is forgotten";

    // Clearing the ragdoll also emptied this reference, so the template has to be given again
    // before the body can be knocked down a second time.
    body.specificRagdoll = ragdollTemplate;
    body.ReplaceOnRagdoll(true, false);
    wakeUper = body.CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr);
    // Held down for 4 s: long enough to fall and lie still, but every hold restarts the count.
    for (int i = 0; i < 200; ++i) {
        wakeUper->SetRagdollWakeUpStatus(false);
        world.Step(1);
    }
    ASSERT_FALSE(body.gameObject().activeSelf());
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    world.RunFor(1.1f);
    EXPECT_TRUE(body.gameObject().activeSelf()) << "one still second after the hold";
}

TEST_F(HumanTest, ASecondKnockDownWhileLyingKeepsTheRagdollWhereItFell) {
    Human& body = MakeBody();
    body.ReplaceOnRagdoll(true, false);
    GameObject* ragdoll = body.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    RagdollWakeUper* wakeUper = body.CurrentWakeUper();
    world.RunFor(0.6f);  // fallen from 1 m onto the ground
    Vector3 lying = body.GetRagdollHips()->position();
    ASSERT_LT(lying.y, 0.5f);

    // The body is still hidden and its ragdoll still in use. Taking a new ragdoll, or copying the
    // standing pose onto this one, would lift it off the ground again.
    body.ReplaceOnRagdoll(true, false);

    EXPECT_EQ(body.CurrentRagdoll(), ragdoll) << "the ragdoll in use is reused";
    EXPECT_EQ(body.CurrentWakeUper(), wakeUper);
    EXPECT_EQ(InUse(ragdollTemplate), 1);
    EXPECT_EQ(InUse(wakeUperTemplate), 1);
    EXPECT_NEAR(glm::length(body.GetRagdollHips()->position() - lying), 0.f, 1e-4f);
}

TEST_F(HumanTest, GivingTheBodyBackClearsItsRagdollAndFreesTheWakeUp) {
    // The pool needs a template to copy, so this body is built inside one rather than by MakeBody.
    // The ragdoll and wake-up templates are set on the template's own component and reach the copy
    // from there.
    GameObject& npcTemplate = world.CreateTemplate("Npc", [this](GameObject& root) {
        root.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        GameObject& model = root.CreateChild("Model");
        model.AddComponent<engine::Animator>();
        Skeleton(model, false);
        Human& human = root.AddComponent<Human>();
        human.specificRagdoll = ragdollTemplate;
        human.RagdollWakeUper = wakeUperTemplate;
    });
    GameObject& npc = pool.GetFromPool(npcTemplate, {0.f, 1.f, 0.f}, engine::Identity());
    Human& body = *npc.GetComponent<Human>();
    body.Initialization(true);
    body.ReplaceOnRagdoll(true, false);
    RagdollWakeUper* wakeUper = body.CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr);
    ASSERT_EQ(InUse(ragdollTemplate), 1);

    // The body goes back while it is knocked down. Its ragdoll and its wake-up object are two
    // separate loans, and both must be returned with it.
    pool.ReturnToPool(&npc);

    EXPECT_EQ(body.CurrentRagdoll(), nullptr);
    EXPECT_EQ(InUse(ragdollTemplate), 0);
    EXPECT_EQ(InUse(wakeUperTemplate), 0);
    EXPECT_EQ(wakeUper->MainObject(), nullptr) << "a later ragdoll never wakes the parked body";
}

/// A camera mode that records the parameter sets asked of it.
class RecordingMode : public Modes::CameraMode {
  public:
    Modes::Type type = Modes::Type::ThirdPerson;
    std::vector<std::string> sets;
    Modes::Type Type() const override { return type; }
    void Init() override {
        CameraMode::Init();
        // Finds the EmptyConfig that AddMode puts on the same object, which is why AddMode adds
        // the config before the mode.
        config = GetComponent<Config::Config>();
    }
    // Records the name and answers true without touching any camera, so the tests can compare the
    // exact names and their order.
    bool SetCameraConfigMode(const std::string& modeName) override {
        sets.push_back(modeName);
        return true;
    }
};

/// The body as the current player, with a running camera of a third-person and a dead mode.
struct PlayerBodyTest : HumanTest {
    GameObject& cameraRoot = world.CreateObject("GameCamera");
    CameraManager& camera = cameraRoot.CreateChild("CameraManager").AddComponent<CameraManager>();
    RecordingMode& follow = AddMode(Modes::Type::ThirdPerson);
    RecordingMode& dead = AddMode(Modes::Type::Dead);
    Player& body = MakeBody<Player>();

    PlayerBodyTest() {
        // The view camera, the target and the start mode are all in place before OuterTrigger is
        // called, so the camera has what it needs when it starts in the follow mode.
        camera.ViewCamera = &cameraRoot.CreateChild("MainCamera").AddComponent<engine::Camera>();
        camera.CameraTarget = &body.transform();
        camera.OuterAwakeTrigger = true;
        camera.ActivateModeOnStart = &follow;
        camera.OuterTrigger();
        // The body's own rules are under test: the player's step (which drives it) stays off.
        body.SetEnabled(false);
        // The body has to be the registered player, as the camera follows that one body and no
        // other. The step afterwards lets the camera settle before a test looks at its mode.
        services.AddComponent<PlayerManager>().Player = &body;
        services.AddComponent<PlayerInteractionsManager>();
        world.Step(1);
    }
    RecordingMode& AddMode(Modes::Type type) {
        GameObject& host = cameraRoot.CreateChild(Modes::TypeName(type));
        host.AddComponent<Game::Character::Config::EmptyConfig>();
        RecordingMode& mode = host.AddComponent<RecordingMode>();
        mode.type = type;
        return mode;
    }
};

TEST_F(PlayerBodyTest, TheCameraFollowsTheKnockedDownPlayersHipsAndComesBackOnWaking) {
    ASSERT_EQ(camera.GetCurrentCameraMode(), &follow);
    body.ReplaceOnRagdoll(true, false);
    ASSERT_NE(body.GetRagdollHips(), nullptr);
    EXPECT_EQ(camera.CameraTarget.Get(), body.GetRagdollHips());
    // A knock-down that can be survived keeps the third-person mode and changes just its parameter
    // set. Waking asks for "Default" and moves the target from the hips back to the body.
    EXPECT_EQ(follow.sets, std::vector<std::string>{"Ragdoll"});
    EXPECT_EQ(camera.GetCurrentCameraMode(), &follow);

    body.CurrentWakeUper()->SetRagdollWakeUpStatus(true);

    EXPECT_TRUE(body.gameObject().activeSelf());
    EXPECT_EQ(camera.CameraTarget.Get(), &body.transform());
    EXPECT_EQ(camera.GetCurrentCameraMode(), &follow);
    EXPECT_EQ(follow.sets, (std::vector<std::string>{"Ragdoll", "Default"}));
}

TEST_F(PlayerBodyTest, TheDeadPlayersCameraSwitchesToTheDeadMode) {
    // Nothing has hit the player, so the last damage type is still the Instant that Initialization
    // sets. This entry gives that type a ragdoll.
    dieManager.RagdolChangers.push_back({DamageType::Instant, ragdollTemplate});
    body.ReplaceOnRagdoll(false, false);
    EXPECT_EQ(camera.CameraTarget.Get(), body.GetRagdollHips());
    EXPECT_EQ(camera.GetCurrentCameraMode(), &dead);
    // A final ragdoll changes the mode itself, so the follow mode must not be asked for its
    // "Ragdoll" set on the way.
    EXPECT_TRUE(follow.sets.empty());
    EXPECT_EQ(body.CurrentWakeUper(), nullptr);
}

// ---- Death ----

TEST_F(HumanTest, AFinalRagdollStartsWithTheCappedHitVelocityAndKeepsTheHitRecord) {
    Human& body = MakeBody();
    // The damage of 100 is more than the ragdoll may use as speed. Its parts start at 7 m/s along
    // the hit vector (0, 0, 1), while LastDamage keeps the 100.
    body.OnHit(DamageType::Explosion, nullptr, 100.f, Vector3(0.f), Vector3(0.f, 0.f, 1.f), 0.f);

    ASSERT_TRUE(body.IsDead());
    EXPECT_FLOAT_EQ(body.LastDamage, 100.f) << "the ragdoll's cap leaves the hit record alone";
    EXPECT_EQ(InUse(explosionRagdoll), 1) << "the ragdoll for the killing damage type";
    EXPECT_EQ(body.CurrentWakeUper(), nullptr);
    std::vector<engine::Rigidbody*> parts = RagdollBodies(body);
    // Two parts are expected, hips and spine. The ragdoll's tail has no rigid body and is not
    // counted.
    ASSERT_EQ(parts.size(), 2u);
    for (engine::Rigidbody* part : parts) {
        Vector3 v = part->velocity();
        EXPECT_NEAR(v.x, 0.f, 1e-4f);
        EXPECT_NEAR(v.y, 0.f, 1e-4f);
        EXPECT_NEAR(v.z, 7.f, 1e-4f) << part->gameObject().name();
        EXPECT_EQ(part->gameObject().layer(), body.LayerNumber);
    }
}

TEST_F(HumanTest, TheRagdollCopiesThePoseByBoneName) {
    Human& body = MakeBody({2.f, 1.f, 5.f});
    // The turn of the whole body and the tilt of its hips are set apart, so a ragdoll that copied
    // just one of them would fail the rotation check.
    body.transform().SetEulerAngles({0.f, 90.f, 0.f});
    body.GetHips()->SetLocalEulerAngles({10.f, 0.f, 0.f});
    body.ReplaceOnRagdoll(true, false);
    GameObject* ragdoll = body.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    engine::Transform* hips = body.GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    EXPECT_NEAR(glm::length(hips->position() - body.GetHips()->position()), 0.f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the dot product is compared by
    // size: close to 1 means equal, whatever its sign.
    EXPECT_GT(std::abs(glm::dot(hips->rotation(), body.GetHips()->rotation())), 1.f - 1e-5f);
    engine::Transform* tail = hips->Find("tail");
    ASSERT_NE(tail, nullptr);
    EXPECT_NEAR(glm::length(tail->localPosition() - Vector3(0.f, -0.2f, -0.1f)), 0.f, 1e-5f);
    // The ragdoll stands beside the body in the scene tree, not below it, so hiding the body does
    // not hide the ragdoll.
    EXPECT_EQ(ragdoll->transform().parent(), body.transform().parent());
}

TEST_F(HumanTest, AFinalRagdollIsClearedAfterDestroyTime) {
    Human& body = MakeBody();
    body.DestroyTime = 3.f;
    body.OnHit(DamageType::Explosion, nullptr, 200.f, Vector3(0.f), Vector3(0.f, 0.f, 1.f), 0.f);
    ASSERT_NE(body.CurrentRagdoll(), nullptr);
    // The ragdoll is checked on both sides of the limit of 3 s: it still lies at 2.8 s and is
    // gone, and back in the pool, at 3.2 s.
    world.RunFor(2.8f);
    EXPECT_NE(body.CurrentRagdoll(), nullptr);
    EXPECT_EQ(InUse(explosionRagdoll), 1);
    world.RunFor(0.4f);
    EXPECT_EQ(body.CurrentRagdoll(), nullptr);
    EXPECT_EQ(InUse(explosionRagdoll), 0);
}

TEST_F(HumanTest, AFinalRagdollWithoutDestroyTimeLiesUntilTheBodyIsCleared) {
    Human& body = MakeBody();
    // DestroyTime is left as it was, so no clearing is planned and the ragdoll is still there
    // after 10 s. DeInit is then what returns it to the pool, and it empties specificRagdoll as
    // well.
    body.OnHit(DamageType::Explosion, nullptr, 200.f, Vector3(0.f), Vector3(0.f, 0.f, 1.f), 0.f);
    world.RunFor(10.f);
    ASSERT_NE(body.CurrentRagdoll(), nullptr);
    EXPECT_EQ(InUse(explosionRagdoll), 1);

    body.DeInit();

    EXPECT_EQ(body.CurrentRagdoll(), nullptr);
    EXPECT_EQ(InUse(explosionRagdoll), 0);
    EXPECT_EQ(body.specificRagdoll.Get(), nullptr);
}

TEST_F(HumanTest, APooledBodyLeavesItsFinalRagdollLyingWhenItGoesBack) {
    GameObject& npcTemplate = world.CreateTemplate("Npc", [this](GameObject& root) {
        root.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        GameObject& model = root.CreateChild("Model");
        model.AddComponent<engine::Animator>();
        Skeleton(model, false);
        Human& human = root.AddComponent<Human>();
        // The ragdoll has to time its own clearing here, because the body that dropped it is back
        // in the pool long before the 2 s are over.
        human.DestroyTime = 2.f;
    });
    GameObject& npc = pool.GetFromPool(npcTemplate, {0.f, 1.f, 0.f}, engine::Identity());
    Human& body = *npc.GetComponent<Human>();
    body.Initialization(true);
    body.OnHit(DamageType::Explosion, nullptr, 150.f, Vector3(0.f), Vector3(1.f, 0.f, 0.f), 0.f);

    // Compare the knocked-down body given back alive, which takes its ragdoll with it. A dead one
    // leaves it behind, since the corpse must outlast the body.
    EXPECT_EQ(pool.GetConfig(npcTemplate)->ItemsInUse(), 0) << "the body went back at its death";
    EXPECT_EQ(InUse(explosionRagdoll), 1) << "its ragdoll lies on";
    world.RunFor(2.2f);
    EXPECT_EQ(InUse(explosionRagdoll), 0);
}

TEST_F(HumanTest, ABodyAlreadyGivenBackDropsNothingAndLeavesNoRagdollWhenItDies) {
    GameObject& npcTemplate = world.CreateTemplate("Npc", [this](GameObject& root) {
        Human& human = root.AddComponent<Human>();
        human.specificRagdoll = ragdollTemplate;
    });
    GameObject& gunTemplate = world.CreateTemplate("GlockPickup", [](GameObject&) {});
    PickUpManager& pickups = services.AddComponent<PickUpManager>();
    // The same template stands for the weapon here and for the ammunition below, so one pool count
    // covers both drops.
    pickups.weaponPackTemplates[WeaponNameList::Glock] = gunTemplate;
    GameObject& npc = pool.GetFromPool(npcTemplate, {0.f, 1.f, 0.f}, engine::Identity());
    Human& body = *npc.GetComponent<Human>();
    body.Initialization(true);
    Arm(body);
    body.ChangeTypeOfWeapon(Game::Weapons::WeaponArchetype::Ranged);
    pickups.bulletsPickupTemplates[Game::Weapons::AmmoTypes::mm9] = gunTemplate;
    pool.ReturnToPool(&npc);

    // Called straight on the parked body, which holds a pistol and has a ragdoll template. The
    // death itself is recorded, but a drop or a ragdoll would appear where no body stands.
    body.OnDie();

    EXPECT_TRUE(body.IsDead());
    EXPECT_EQ(InUse(gunTemplate), 0);
    EXPECT_EQ(InUse(ragdollTemplate) + InUse(explosionRagdoll), 0);
    EXPECT_EQ(body.CurrentRagdoll(), nullptr);
}

TEST_F(HumanTest, ADyingBodyDropsItsWeaponItsAmmunitionAndAHealthPackForAHurtPlayer) {
    GameObject& weaponPickup = world.CreateTemplate("GlockPickup", [](GameObject&) {});
    GameObject& ammoPickup = world.CreateTemplate("PistolAmmo", [](GameObject&) {});
    GameObject& healthPickup = world.CreateTemplate("HealthPack", [](GameObject&) {});
    PickUpManager& pickups = services.AddComponent<PickUpManager>();
    pickups.weaponPackTemplates[WeaponNameList::Glock] = weaponPickup;
    pickups.bulletsPickupTemplates[Game::Weapons::AmmoTypes::mm9] = ammoPickup;
    // The three sizes share one template, so the test does not depend on which size is chosen for
    // a player at 40 of 100.
    for (auto size : {PickUpManager::HealthPackType::Small, PickUpManager::HealthPackType::Medium,
                      PickUpManager::HealthPackType::Large})
        pickups.healthPackTemplates[size] = healthPickup;
    Player& player = world.CreateObject("Player").AddComponent<Player>();
    // The registry sets up the scene's player (full health) when it is made.
    services.AddComponent<PlayerManager>().Player = &player;
    // This has to follow the registry, which would otherwise overwrite the 40 with full health,
    // and then no health pack would be due.
    player.Health.Setup(40.f, 100.f);
    services.AddComponent<PlayerInteractionsManager>();

    Human& body = MakeBody({5.f, 1.f, 5.f});
    Arm(body, "Pistol");
    body.Die();

    // Facing +z: forward (0, 0, 1), right (1, 0, 0).
    const struct {
        const char* copy;
        Vector3 at;
    } expected[] = {
        {"GlockPickup(Clone)", {4.f, 1.f, 6.f}},
        {"PistolAmmo(Clone)", {5.f, 1.f, 6.f}},
        {"HealthPack(Clone)", {6.f, 1.f, 6.f}},
    };
    for (const auto& e : expected) {
        // A copy made by the pool carries the template's name with "(Clone)" added, so the search
        // finds the placed copy and not the template.
        GameObject* placed = world.Find(e.copy);
        ASSERT_NE(placed, nullptr) << e.copy;
        EXPECT_NEAR(glm::length(placed->transform().position() - e.at), 0.f, 1e-4f) << e.copy;
    }
    EXPECT_EQ(InUse(weaponPickup) + InUse(ammoPickup) + InUse(healthPickup), 3);
}

TEST_F(HumanTest, FistsDropNothingAndAHealthyPlayerGetsNoHealthPack) {
    // No pick-up templates are given to the manager, so a body that tried to place one would fail
    // loudly.
    services.AddComponent<PickUpManager>();
    Player& player = world.CreateObject("Player").AddComponent<Player>();
    services.AddComponent<PlayerManager>().Player = &player;
    // Half health already counts as healthy: at 50 of 100 no pack is due, whereas 40 in the test
    // above earns one.
    player.Health.Setup(50.f, 100.f);
    services.AddComponent<PlayerInteractionsManager>();
    Human& body = MakeBody();
    Arm(body);
    // Any placement would throw: nothing is registered.
    EXPECT_NO_THROW(body.Die());
    EXPECT_TRUE(body.IsDead());
}

TEST_F(HumanTest, ADeathAnnouncedTwiceDropsAndFallsOnce) {
    GameObject& gunPickup = world.CreateTemplate("GlockPickup", [](GameObject&) {});
    GameObject& ammoPickup = world.CreateTemplate("PistolAmmo", [](GameObject&) {});
    PickUpManager& pickups = services.AddComponent<PickUpManager>();
    pickups.weaponPackTemplates[WeaponNameList::Glock] = gunPickup;
    pickups.bulletsPickupTemplates[Game::Weapons::AmmoTypes::mm9] = ammoPickup;
    Human& body = MakeBody();
    Arm(body, "Pistol");
    body.OnHit(DamageType::Explosion, nullptr, 200.f, Vector3(0.f), Vector3(0.f, 0.f, 1.f), 0.f);
    GameObject* ragdoll = body.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);

    // The hit has already announced the death once. Repeating the announcement must leave the
    // counts at one and must not swap the ragdoll.
    body.OnDieEventCaller();

    EXPECT_EQ(InUse(gunPickup), 1);
    EXPECT_EQ(InUse(ammoPickup), 1);
    EXPECT_EQ(InUse(explosionRagdoll), 1);
    EXPECT_EQ(body.CurrentRagdoll(), ragdoll);
}

struct FormCase {
    const char* name;
    bool transformer;
    bool carForm;
    bool canWakeUp;
    bool withForce;
    bool falls;
};

class HumanFormTest : public HumanTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(HumanFormTest, ATransformerFallsOnlyWhenItDiesOutsideCarForm) {
    const FormCase& c = GetParam();
    Human& body = MakeBody();
    body.IsTransformer = c.transformer;
    // Even a plain body gets this component, so the table shows that the IsTransformer flag
    // decides and not the presence of the component.
    auto& transformer = body.gameObject().AddComponent<Transformer>();
    transformer.currentForm = c.carForm ? Transformer::Form::Car : Transformer::Form::Robot;
    body.Transformer = transformer;
    // Both forms of the call have to obey the same rule, so the table runs a knock-down and a
    // death through each of them.
    if (c.withForce)
        body.ReplaceOnRagdoll(c.canWakeUp, Vector3(0.f, 0.f, 50.f), false);
    else
        body.ReplaceOnRagdoll(c.canWakeUp, false);
    EXPECT_EQ(body.CurrentRagdoll() != nullptr, c.falls);
    EXPECT_EQ(body.gameObject().activeSelf(), !c.falls);
    if (!c.falls || !c.withForce) return;
    // The hips (10 kg) take the 50 N s impulse on top of the still body's zero velocity.
    auto* hips = body.GetRagdollHips()->gameObject().GetComponent<engine::Rigidbody>();
    EXPECT_NEAR(hips->velocity().z, 5.f, 1e-3f);
}

// A transformer is not knocked down when it could wake up again. It falls when dying as a robot,
// and in car form it does not fall even then. A plain body falls in either kind of call.
INSTANTIATE_TEST_SUITE_P(
    Forms, HumanFormTest,
    ::testing::Values(FormCase{"PlainBodyKnockedDown", false, false, true, false, true},
                      FormCase{"PlainBodyKnockedDownWithAForce", false, false, true, true, true},
                      FormCase{"RobotKnockedDown", true, false, true, false, false},
                      FormCase{"RobotKnockedDownWithAForce", true, false, true, true, false},
                      FormCase{"RobotDying", true, false, false, false, true},
                      FormCase{"RobotDyingWithAForce", true, false, false, true, true},
                      FormCase{"CarDying", true, true, false, false, false}),
    testing_support::ByName());

// ---- Water ----

TEST_F(HumanTest, SwimmingDrawsTheBodyBelowTheSurfaceAndForcesTheFists) {
    Human& body = MakeBody({0.f, 2.f, 0.f});
    // Kinematic, so that Swim alone changes the height and the exact step can be checked.
    body.MainRigidbody()->SetKinematic(true);
    SurfaceSensor& sensor = PutInWater(body, 5.f);
    WeaponController& weapons = Arm(body);
    // The pistol is taken in hand first; otherwise finding the fists there afterwards would prove
    // nothing.
    ASSERT_TRUE(body.ChangeTypeOfWeapon(Game::Weapons::WeaponArchetype::Ranged));
    world.Step(3);
    ASSERT_TRUE(sensor.InWater());
    ASSERT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 5.f);
    EXPECT_TRUE(body.IsInWater);

    float dt = engine::Time::DeltaTime();
    body.Swim();
    float target = 5.f + body.SwimOffset;
    // One call covers the fraction SwimLerpMult x dt of the distance that remains from height 2 to
    // the target, so the body nears its depth by ever smaller steps.
    EXPECT_NEAR(body.transform().position().y, 2.f + (target - 2.f) * body.SwimLerpMult * dt, 1e-4f);
    EXPECT_EQ(weapons.CurrentWeapon()->gameObject().name(), "Fists");
    // No scene step runs in between, so dt stays the same and the 200 calls simply repeat the
    // approach until the rest is below a millimetre.
    for (int i = 0; i < 200; ++i) body.Swim();
    EXPECT_NEAR(body.transform().position().y, target, 1e-3f);
}

TEST_F(HumanTest, DrowningHurtsByTheFrameTimeAndADrowningRagdollSinks) {
    Human& body = MakeBody();
    // One step is needed first so that DeltaTime holds the length of a real frame when the damage
    // is worked out.
    world.Step(1);
    float dt = engine::Time::DeltaTime();
    body.Drowning(0.f, 2.f);
    // The damage is a rate, not a fixed amount: DamagePerDrow x 2 is spread over a second, and one
    // call takes the share of a single frame.
    EXPECT_NEAR(body.Health.Current, 100.f - body.DamagePerDrow * 2.f * dt, 1e-4f);
    EXPECT_EQ(body.LastDamageType, DamageType::Water);

    // The last damage was Water, so the final ragdoll is the one listed for that type in the
    // constructor. The second argument adds the sinking component to it.
    body.ReplaceOnRagdoll(false, true);
    GameObject* ragdoll = body.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    auto* drowning = ragdoll->GetComponent<RagdollDrowning>();
    ASSERT_NE(drowning, nullptr);
    EXPECT_TRUE(drowning->IsInit());
    body.ClearCurrentRagdoll();
    // The ragdoll goes back to the pool and is not destroyed, so the pointer still serves here.
    // The added component must be gone by now, or the next body to borrow this ragdoll would get
    // one that sinks on dry land.
    world.Step(1);
    EXPECT_EQ(ragdoll->GetComponent<RagdollDrowning>(), nullptr) << "destroyed with the clearing";
}

// ---- Attack state ----

enum class Hand { None, Fists, KnifeReady, KnifeCooling, PistolLoaded, PistolCooling, PistolEmpty };

struct AttackCase {
    const char* name;
    Hand hand;
    bool attack;
    AttackState expected;
};

class HumanAttackTest : public HumanTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(HumanAttackTest, TheAttackRequestFollowsTheWeaponInHand) {
    const AttackCase& c = GetParam();
    Human& body = MakeBody();
    // The step moves the game clock on before a weapon's last attack time is compared with it.
    world.Step(1);
    if (c.hand != Hand::None) {
        const char* inHand = c.hand == Hand::Fists                                        ? "Fists"
                             : c.hand == Hand::KnifeReady || c.hand == Hand::KnifeCooling ? "Knife"
                                                                                          : "Pistol";
        Game::Weapons::Weapon* weapon = Arm(body, inHand).CurrentWeapon();
        ASSERT_EQ(weapon->gameObject().name(), inHand);
        // An attack time of now puts the weapon at the start of its delay of 0.5 s, so it is in
        // hand and has ammunition but cannot strike yet.
        if (c.hand == Hand::KnifeCooling || c.hand == Hand::PistolCooling)
            weapon->lastAttackTime = engine::Time::GameTime();
        if (c.hand == Hand::PistolEmpty) static_cast<RangedWeapon*>(weapon)->ammoInCartridgeCount = 0;
    }
    const AttackState& state = body.UpdateAttackState(c.attack);
    // These checks come before the second call, because state is a reference and the next update
    // may rewrite the record behind it.
    EXPECT_EQ(state.MeleeAttackState, c.expected.MeleeAttackState);
    EXPECT_EQ(state.RangedAttackState, c.expected.RangedAttackState);
    EXPECT_EQ(state.RangedWeaponType, c.expected.RangedWeaponType);
    EXPECT_EQ(state.MeleeWeaponType, c.expected.MeleeWeaponType);
    EXPECT_EQ(state.Aim, c.expected.Aim);
    EXPECT_EQ(state.CanAttack, c.expected.CanAttack);
    // The record is rebuilt from scratch every step.
    const AttackState& idle = body.UpdateAttackState(false);
    EXPECT_FALSE(idle.CanAttack);
    EXPECT_FALSE(idle.Aim);
}

constexpr auto MNone = MeleeAttackState::None;
constexpr auto RNone = RangedAttackState::None;

// The last two values in a row are Aim and CanAttack. An attack request raises Aim for a usable
// weapon, while CanAttack also needs the delay to be over and, for the pistol, a loaded cartridge.
// An idle knife reports the type Hand, but an idle pistol still reports Pistol. An empty pistol
// reports Recharge with or without a request.
INSTANTIATE_TEST_SUITE_P(
    AttackStates, HumanAttackTest,
    ::testing::Values(AttackCase{"NoWeaponAttacking",
                                 Hand::None,
                                 true,
                                 {MNone, RNone, RangedWeaponType::None, MeleeWeaponType::Hand, false, false}},
                      AttackCase{"FistsWithoutMovesAttacking",
                                 Hand::Fists,
                                 true,
                                 {MNone, RNone, RangedWeaponType::None, MeleeWeaponType::Hand, false, false}},
                      AttackCase{"KnifeReadyIdle",
                                 Hand::KnifeReady,
                                 false,
                                 {MNone, RNone, RangedWeaponType::None, MeleeWeaponType::Hand, false, false}},
                      AttackCase{"KnifeReadyAttacking",
                                 Hand::KnifeReady,
                                 true,
                                 {MeleeAttackState::StabRight1, RNone, RangedWeaponType::None,
                                  MeleeWeaponType::Knife, true, true}},
                      AttackCase{"KnifeCoolingAttacking",
                                 Hand::KnifeCooling,
                                 true,
                                 {MeleeAttackState::Idle, RNone, RangedWeaponType::None,
                                  MeleeWeaponType::Knife, true, false}},
                      AttackCase{
                          "PistolLoadedIdle",
                          Hand::PistolLoaded,
                          false,
                          {MNone, RNone, RangedWeaponType::Pistol, MeleeWeaponType::Hand, false, false}},
                      AttackCase{"PistolLoadedAttacking",
                                 Hand::PistolLoaded,
                                 true,
                                 {MNone, RangedAttackState::Shoot, RangedWeaponType::Pistol,
                                  MeleeWeaponType::Hand, true, true}},
                      AttackCase{"PistolCoolingAttacking",
                                 Hand::PistolCooling,
                                 true,
                                 {MNone, RangedAttackState::Idle, RangedWeaponType::Pistol,
                                  MeleeWeaponType::Hand, true, false}},
                      AttackCase{"PistolEmptyIdle",
                                 Hand::PistolEmpty,
                                 false,
                                 {MNone, RangedAttackState::Recharge, RangedWeaponType::Pistol,
                                  MeleeWeaponType::Hand, false, false}},
                      AttackCase{"PistolEmptyAttacking",
                                 Hand::PistolEmpty,
                                 true,
                                 {MNone, RangedAttackState::Recharge, RangedWeaponType::Pistol,
                                  MeleeWeaponType::Hand, true, false}}),
    testing_support::ByName());

TEST_F(HumanTest, WeaponShortcutsAnswerWithoutAWeaponController) {
    Human& body = MakeBody();
    // With no controller the body answers as if it fought bare-handed: melee, no ranged type, and
    // ammunition present, since nothing in hand needs any. The calls that would act on a weapon do
    // nothing.
    EXPECT_EQ(body.GetWeaponType(), Game::Weapons::WeaponArchetype::Melee);
    EXPECT_EQ(body.GetRangedWeaponType(), RangedWeaponType::None);
    EXPECT_TRUE(body.CheckWeaponAmmoExist());
    EXPECT_FALSE(body.ChangeTypeOfWeapon(Game::Weapons::WeaponArchetype::Ranged));
    EXPECT_NO_THROW(body.Attack());
    EXPECT_NO_THROW(body.CheckReloadOnWakeUp());

    WeaponController& weapons = Arm(body, "Pistol");
    EXPECT_EQ(body.GetWeaponType(), Game::Weapons::WeaponArchetype::Ranged);
    EXPECT_EQ(body.GetRangedWeaponType(), RangedWeaponType::Pistol);
    auto* pistol = static_cast<RangedWeapon*>(weapons.CurrentWeapon());
    pistol->ammoInCartridgeCount = 0;
    // Ammunition exists while either count is above zero, so both have to be emptied to get false.
    // Three spare bullets then make a reload possible.
    pistol->AmmoOutOfCartridgeCount = 0;
    EXPECT_FALSE(body.CheckWeaponAmmoExist());
    pistol->AmmoOutOfCartridgeCount = 3;
    body.CheckReloadOnWakeUp();
    EXPECT_EQ(pistol->ammoInCartridgeCount, 1) << "the cartridge is refilled from the spare bullets";
    EXPECT_TRUE(body.CheckWeaponAmmoExist());
}

}  // namespace
