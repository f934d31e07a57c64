/*
 * Builds small scenes, steps the world and checks which trigger and contact callbacks arrive, in
 * which step and naming which collider. A recording component on an object logs what that object
 * hears, and the tests compare or search this log after stepping. Most bodies float or move
 * kinematically, so that the shapes' sizes and positions alone decide what overlaps. The
 * parameterised groups cover removing the other side inside a callback, layer, group and sensor
 * rules, rules that change while nothing moves, and the exact reach of a sphere against a capsule.
 */
#include <functional>
#include <set>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

/// Records every trigger and contact callback with the physics step it came in.
class Recorder : public Component {
  public:
    struct Entry {
        std::int64_t step;
        std::string what;
        std::string other;
        bool operator==(const Entry&) const = default;
    };
    void OnTriggerEnter(Collider& other) override { Log("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Log("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Log("TriggerExit", other); }
    // Only enters are copied into `contacts`, so `contacts.front()` is the first impact and stays
    // never add to it. The copy is made before logging, so a hook started by the log call already
    // finds it there.
    void OnContactEnter(const Contact& c) override {
        contacts.push_back(c);
        Log("ContactEnter", *c.collider);
    }
    void OnContactStay(const Contact& c) override { Log("ContactStay", *c.collider); }
    void OnContactExit(const Contact& c) override { Log("ContactExit", *c.collider); }
    // Counts one kind of callback over the whole log, whatever the step or the other collider, so
    // a test that needs a fresh count must clear the log or compare with an earlier count.
    int Count(const std::string& what) const {
        return int(std::count_if(log.begin(), log.end(), [&](const Entry& e) { return e.what == what; }));
    }
    std::vector<Entry> log;
    std::vector<Contact> contacts;
    // Optional hook for acting on the scene from inside a callback. It runs for trigger enters and
    // contact enters alike, but not for stays or exits.
    std::function<void(Collider&)> onEnter;

  private:
    // The entry is complete before the hook runs, because the hook may remove the other object,
    // whose name is read here. The suffix test accepts both "TriggerEnter" and "ContactEnter".
    void Log(const char* what, Collider& other) {
        log.push_back({PhysicsWorld::Of(world()).stepCount(), what, other.gameObject().name()});
        if (onEnter && std::string(what).ends_with("Enter")) onEnter(other);
    }
};

class Contacts : public PhysicsScene {
  protected:
    /// A kinematic box that moves 0.5 m along x each physics step, starting at x = `startX`.
    Rigidbody& Mover(float startX) {
        GameObject& go = Object("Mover", Vector3(startX, 0.f, 0.f));
        go.AddComponent<BoxCollider>();
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        // Kinematic, so neither gravity nor contacts push it and its position follows from the
        // number of steps alone.
        rb.SetKinematic(true);
        return rb;
    }
    void StepMover(Rigidbody& mover, int steps) {
        Ref<Rigidbody> rb(mover);  // a callback may destroy it
        for (int i = 0; i < steps; ++i) {
            // The target is taken from the current position each time, so k steps add 0.5 k
            // metres. Once the body is gone the loop still steps the world, which lets a test see
            // what is reported in the steps after a removal.
            if (rb) rb->MovePosition(rb->position() + Vector3(0.5f, 0.f, 0.f));
            world.Step();
        }
    }
};

TEST_F(Contacts, ATriggerHungUnderABodyAfterItsCreationRidesWithTheBodyAndMeetsStaticGeometry) {
    StaticBox("Wall", Vector3(0.f, 0.f, 5.f));
    BoxCollider& sensor = TriggerBox("Sensor", Vector3(0.f), Vector3(2.f));
    Recorder& sensorLog = sensor.gameObject().AddComponent<Recorder>();
    Rigidbody& carrier = Ball("Carrier", Vector3(0.f));
    carrier.SetUseGravity(false);

    // The sensor is made without a body and joins one only here, so the attached body has to
    // change through reparenting alone, before the test takes a step.
    sensor.transform().SetParent(&carrier.transform());
    EXPECT_EQ(sensor.attachedRigidbody(), &carrier);
    carrier.SetVelocity(Vector3(0.f, 0.f, 10.f));
    for (int i = 0; i < 40; ++i) world.Step();

    EXPECT_GE(sensorLog.Count("TriggerEnter"), 1) << "a static trigger never meets a static wall";
}

TEST_F(Contacts, TriggerEnterStayAndExitArriveInTheirStepsWithTheOtherCollider) {
    BoxCollider& zone = TriggerBox("Zone", Vector3(0.f), Vector3(2.f));
    Recorder& zoneLog = zone.gameObject().AddComponent<Recorder>();
    // Starting at -2.6 rather than -2.5 keeps the mover off the exact boundary: from -2.5 it would
    // stand at -1.5 after step 2, just touching the zone, and the step of the enter would hang on
    // rounding.
    Rigidbody& mover = Mover(-2.6f);
    Recorder& moverLog = mover.gameObject().AddComponent<Recorder>();
    // The mover spans [x - 0.5, x + 0.5] and reaches x = -2.6 + 0.5 k after step k; it overlaps
    // the zone [-1, 1] for x in (-1.5, 1.5), so in steps 3 to 8.
    StepMover(mover, 10);
    using E = Recorder::Entry;
    std::vector<E> expected = {{3, "TriggerEnter", "Mover"}, {4, "TriggerStay", "Mover"},
                               {5, "TriggerStay", "Mover"},  {6, "TriggerStay", "Mover"},
                               {7, "TriggerStay", "Mover"},  {8, "TriggerStay", "Mover"},
                               {9, "TriggerExit", "Mover"}};
    EXPECT_EQ(zoneLog.log, expected);
    // The mover must hear as many callbacks as the zone, seven here. Only its first and last
    // entries are compared in full. The size is asserted first because front() and back() need a
    // log that is not empty.
    ASSERT_EQ(moverLog.log.size(), expected.size());
    EXPECT_EQ(moverLog.log.front(), (E{3, "TriggerEnter", "Zone"}));
    EXPECT_EQ(moverLog.log.back(), (E{9, "TriggerExit", "Zone"}));
}

TEST_F(Contacts, AFallingBodysContactCarriesItsImpactVelocity) {
    BoxCollider& floor = Floor();
    Recorder& floorLog = floor.gameObject().AddComponent<Recorder>();
    // The ball's lowest point starts 5 m above the floor. The fall takes about sqrt(2 * 5 / 9.8) =
    // 1 s, so the two seconds simulated leave about one second of rest for the stays counted
    // below.
    Rigidbody& ball = Ball("Ball", Vector3(0.f, 5.5f, 0.f), 0.5f, 2.f);
    Recorder& ballLog = ball.gameObject().AddComponent<Recorder>();
    world.RunFor(2.f);
    ASSERT_FALSE(ballLog.contacts.empty());
    const Contact& c = ballLog.contacts.front();
    EXPECT_EQ(c.collider, &floor);
    // The floor has no rigidbody, so the ball's contact names a collider but a null body. The
    // floor's own contact, checked further down, names the ball's body.
    EXPECT_EQ(c.rigidbody, nullptr);
    // Falling 5 m gives about sqrt(2 g h) = 9.9 m/s; the floor moves up relative to the ball.
    EXPECT_NEAR(c.relativeVelocity.y, 9.9f, 0.4f);
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.f, 0.05f);
    EXPECT_EQ(c.GetContact(0).thisCollider, ball.GetComponent<Collider>());
    EXPECT_GT(c.impulse.y, 0.f);
    ASSERT_FALSE(floorLog.contacts.empty());
    // Both sides get the same impact seen from their own end: relative velocity, normal and
    // impulse change sign. The normal points towards the side that hears the contact, so it is +1
    // in y for the ball and -1 for the floor.
    const Contact& f = floorLog.contacts.front();
    EXPECT_EQ(f.rigidbody, &ball);
    EXPECT_NEAR(f.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(f.GetContact(0).normal.y, -1.f, 1e-3f);
    EXPECT_NEAR(f.impulse.y, -c.impulse.y, 1e-4f);
    // Resting on the floor keeps the pair: one enter, a stay every later step, no exit.
    EXPECT_EQ(ballLog.Count("ContactEnter"), 1);
    EXPECT_EQ(ballLog.Count("ContactExit"), 0);
    EXPECT_GT(ballLog.Count("ContactStay"), 40);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);
}

TEST_F(Contacts, CallbacksReachDisabledComponentsOfActiveObjects) {
    TriggerBox("Zone", Vector3(0.f), Vector3(2.f));
    Rigidbody& mover = Mover(-2.5f);
    Recorder& log = mover.gameObject().AddComponent<Recorder>();
    // Disabling the recorder does not silence it, because its object stays active. After four
    // steps the mover is at x = -0.5, well inside the zone, so exactly one enter is due.
    log.SetEnabled(false);
    StepMover(mover, 4);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
}

// One way of removing the other collider's object from inside an enter callback. `label` becomes
// the test's name, and `deferred` selects which outcome is expected for the second recorder and
// for the mover's own.
struct RemovalCase {
    const char* label;
    std::function<void(GameObject&)> removeOther;
    bool deferred;  // Destroy waits for the end of the frame; the rest act inside the call
};

class RemovalInCallback : public Contacts, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalInCallback, ACallbackThatRemovesTheOtherSideIsSafe) {
    BoxCollider& zone = TriggerBox("Zone", Vector3(0.f), Vector3(2.f));
    Recorder& zoneLog = zone.gameObject().AddComponent<Recorder>();
    Rigidbody& mover = Mover(-2.5f);
    // Held by Ref because destroying the mover also destroys this recorder. The test can then ask
    // whether it still exists instead of following a dangling pointer.
    Ref<Recorder> moverLog = &mover.gameObject().AddComponent<Recorder>();
    zoneLog.onEnter = [&](Collider& other) { GetParam().removeOther(other.gameObject()); };
    // Added after the first recorder, so it is the next component of the zone to be told. By then
    // the first one's hook has already removed the mover.
    Recorder& second = zone.gameObject().AddComponent<Recorder>();
    StepMover(mover, 10);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 1);
    // Left alone, the mover would go from x = -2.5 to 2.5 in ten steps, through the zone and out
    // again, giving stays and an exit. The zeros therefore show that the removal ended the pair
    // without a farewell.
    EXPECT_EQ(zoneLog.Count("TriggerExit"), 0);
    EXPECT_EQ(zoneLog.Count("TriggerStay"), 0);
    // A removal inside the call stops the pair's callbacks at once, even for the next component
    // of the same object; a destroyed side still exists until the frame ends.
    EXPECT_EQ(second.Count("TriggerEnter"), GetParam().deferred ? 1 : 0);
    EXPECT_EQ(second.Count("TriggerStay") + second.Count("TriggerExit"), 0);
    EXPECT_EQ(bool(moverLog), !GetParam().deferred);
    if (moverLog) {
        // In the cases that act at once the mover's recorder survives, but the pair ended before
        // the mover's own side was told, so its log stays empty.
        EXPECT_TRUE(moverLog->log.empty());
    }
}

// The name generator turns each label into part of the test name. GoogleTest needs these to be
// unique and without spaces, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(
    All, RemovalInCallback,
    ::testing::Values(RemovalCase{"destroy", [](GameObject& go) { Destroy(go); }, true},
                      RemovalCase{"deactivate", [](GameObject& go) { go.SetActive(false); }, false},
                      RemovalCase{"disableCollider",
                                  [](GameObject& go) { go.GetComponent<Collider>()->SetEnabled(false); },
                                  false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Contacts, DeactivationRemovesCollidersWithoutExitAndReactivationEntersAgain) {
    BoxCollider& floor = Floor();
    Rigidbody& ball = Ball("Ball", Vector3(0.f, 0.5f, 0.f));
    Recorder& floorLog = floor.gameObject().AddComponent<Recorder>();
    world.Step(5);
    ASSERT_EQ(floorLog.Count("ContactEnter"), 1);
    ball.gameObject().SetActive(false);
    EXPECT_FALSE(ball.GetComponent<Collider>()->inWorld());
    // The ray starts at y = 3 and ends at y = 0.6, above the floor, so only the ball could stop
    // it. The same ray must hit again after the reactivation.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f, 3.f, 0.f), Vec3::Down, 2.4f));
    world.Step(5);
    EXPECT_EQ(floorLog.Count("ContactExit"), 0);
    // The stays from before the deactivation remain in the log, so the test takes the count as it
    // stands and checks that three more steps add nothing.
    int stays = floorLog.Count("ContactStay");
    world.Step(3);
    EXPECT_EQ(floorLog.Count("ContactStay"), stays);
    ball.gameObject().SetActive(true);
    world.Step(3);
    // The second enter comes without an exit in between: deactivation drops the pair silently, and
    // coming back counts as a new meeting.
    EXPECT_EQ(floorLog.Count("ContactEnter"), 2);
    EXPECT_TRUE(Physics::Raycast(Vector3(0.f, 3.f, 0.f), Vec3::Down, 2.4f));
}

TEST_F(Contacts, IgnoredLayerPairsNeitherCollideNorReport) {
    int character = LayerMask::NameToLayer("Character");
    int sensor = LayerMask::NameToLayer("CollisionSensor");
    BoxCollider& zone = TriggerBox("Sensor", Vector3(0.f), Vector3(2.f), sensor);
    Recorder& log = zone.gameObject().AddComponent<Recorder>();
    Rigidbody& mover = Mover(-2.5f);
    mover.gameObject().SetLayer(character);
    Physics::IgnoreLayerCollision(character, sensor);
    // Asked with the layers in the opposite order to the call above, since the setting must hold
    // for the pair whichever layer is named first.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(sensor, character));
    StepMover(mover, 4);
    EXPECT_TRUE(log.log.empty());
    Physics::IgnoreLayerCollision(character, sensor, false);
    // After four steps the mover is already inside at x = -0.5. The enter in the fifth step is
    // thus due to the layers being allowed to meet again, not to the mover arriving.
    StepMover(mover, 1);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
}

// A body changes between one collider (its shape alone) and several (a compound) at run time;
// contacts must name the right collider of it every time.
TEST_F(Contacts, ABodyGainingAndLosingAColliderReportsTheTouchingOne) {
    Floor();
    GameObject& crate = Object("Crate", Vector3(0.f, 0.5f, 0.f));
    BoxCollider& body = crate.AddComponent<BoxCollider>();
    Rigidbody& rb = crate.AddComponent<Rigidbody>();
    Recorder& log = crate.AddComponent<Recorder>();
    // Returns which of the crate's colliders took part in new contacts. Switching the crate off
    // and on ends its pairs, so they enter again; a crate merely resting would report stays, which
    // `contacts` does not keep.
    auto touching = [&] {
        log.contacts.clear();
        crate.SetActive(false);
        crate.SetActive(true);
        world.Step(3);
        std::set<const Collider*> mine;
        for (const Contact& c : log.contacts)
            for (const ContactPoint& p : c.contacts) mine.insert(p.thisCollider);
        return mine;
    };
    EXPECT_EQ(touching(), (std::set<const Collider*>{&body}));

    GameObject& foot = world.CreateObject("Foot", &crate.transform());
    // The foot's lowest point is 0.6 + 0.2 = 0.8 m below the crate's centre, while the box reaches
    // only 0.5 m down. With the crate at y = 0.8 the foot touches the floor and the box hangs 0.3
    // m above it.
    foot.transform().SetLocalPosition(Vector3(0.f, -0.6f, 0.f));
    SphereCollider& sphere = foot.AddComponent<SphereCollider>();
    sphere.SetRadius(0.2f);
    rb.SetPosition(Vector3(0.f, 0.8f, 0.f));
    EXPECT_EQ(touching(), (std::set<const Collider*>{&sphere})) << "the foot holds the crate up";

    foot.SetActive(false);
    // With the foot inactive the box has to carry the crate again, so the crate is lowered until
    // the bottom of its box meets the floor at y = 0.
    rb.SetPosition(Vector3(0.f, 0.5f, 0.f));
    EXPECT_EQ(touching(), (std::set<const Collider*>{&body}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 5.f, 0.f), Vec3::Down, hit));
    EXPECT_EQ(hit.collider, &body);
    EXPECT_EQ(hit.rigidbody, &rb);
}

// Who meets whom under the sensor and group settings. Two floating bodies overlap, each with a
// trigger sphere on it; the first body's sensor also overlaps a static wall.
struct PairRuleCase {
    const char* name;
    bool firstApart, secondApart;  // the triggers' keep-apart-from-sensors setting
    int firstGroup, secondGroup;  // pair groups of the first body (its collider and sensor) and of the second
    // What must come out: whether the two sensors hear each other, whether the first body hears a
    // contact with the second, and whether the first sensor hears the second body's solid
    // collider.
    bool sensorsMeet, bodiesTouch, sensorMeetsOtherBody;
};

// Group 0 means no group, so two zeros still pair, while two sevens do not pair at all. For two
// triggers the keep-apart setting on one side is enough to separate them.
const PairRuleCase kPairRuleCases[] = {
    {"TriggersMeetByDefault", false, false, 0, 0, true, true, true},
    {"OneKeptApartMeetsNoSensorButStillABody", true, false, 0, 0, false, true, true},
    {"BothKeptApart", true, true, 0, 0, false, true, true},
    {"OneGroupNeverPairsWithinItself", false, false, 7, 7, false, false, false},
    {"DifferentGroupsMeet", false, false, 7, 8, true, true, true},
    {"AGroupOnOneSideOnly", false, false, 7, 0, true, true, true},
};

class PairRules : public Contacts, public ::testing::WithParamInterface<PairRuleCase> {
  protected:
    struct Side {
        Rigidbody* body;
        SphereCollider* solid;
        SphereCollider* sensor;
        Recorder* bodyHears;
        Recorder* sensorHears;
    };
    // Makes a floating body with a solid sphere of radius 0.5 and, on a child object, a trigger
    // sphere of radius 1. The group goes to both colliders, the keep-apart setting to the trigger
    // only. Each object has its own recorder, so what the body hears and what the sensor hears
    // stay separate.
    Side MakeSide(const std::string& name, const Vector3& at, bool apart, int group) {
        Rigidbody& rb = Ball(name, at, 0.5f);
        rb.SetUseGravity(false);
        auto* solid = rb.gameObject().GetComponent<SphereCollider>();
        solid->SetPairGroup(group);
        GameObject& sensorObject = world.CreateObject(name + "Sensor", &rb.transform());
        auto& sensor = sensorObject.AddComponent<SphereCollider>();
        sensor.SetRadius(1.f);
        sensor.SetTrigger(true);
        sensor.SetKeepApartFromSensors(apart);
        sensor.SetPairGroup(group);
        return {&rb, solid, &sensor, &rb.gameObject().AddComponent<Recorder>(),
                &sensorObject.AddComponent<Recorder>()};
    }
    // Searches the whole log regardless of step, so an old entry also counts. Tests that expect
    // something to happen a second time clear the log first.
    static bool Heard(const Recorder& r, const std::string& what, const std::string& other) {
        return std::any_of(r.log.begin(), r.log.end(),
                           [&](const Recorder::Entry& e) { return e.what == what && e.other == other; });
    }
};

TEST_P(PairRules, SensorsAndPartsOfOneGroupMeetOnlyWhereAllowed) {
    const PairRuleCase& c = GetParam();
    StaticBox("Wall", Vector3(-1.2f, 0.f, 0.f), Vector3(0.5f));
    Side first = MakeSide("First", Vector3(0.f), c.firstApart, c.firstGroup);
    // At 0.8 m apart every combination overlaps: the solids reach 1 m together, a sensor and a
    // solid 1.5 m, and two sensors 2 m. A missing callback can then only come from the rules.
    Side second = MakeSide("Second", Vector3(0.8f, 0.f, 0.f), c.secondApart, c.secondGroup);
    world.Step(2);
    EXPECT_EQ(Heard(*first.sensorHears, "TriggerEnter", "SecondSensor"), c.sensorsMeet);
    EXPECT_EQ(Heard(*second.sensorHears, "TriggerEnter", "FirstSensor"), c.sensorsMeet);
    EXPECT_EQ(Heard(*first.bodyHears, "ContactEnter", "Second"), c.bodiesTouch);
    EXPECT_EQ(Heard(*first.sensorHears, "TriggerEnter", "Second"), c.sensorMeetsOtherBody);
    EXPECT_TRUE(Heard(*first.sensorHears, "TriggerEnter", "Wall")) << "a sensor still meets walls";
}

INSTANTIATE_TEST_SUITE_P(Rules, PairRules, ::testing::ValuesIn(kPairRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PairRules, ASolidKeptApartIsUnseenByTheSensorsKeptApartAloneAndStillTouchesBodies) {
    Side sight = MakeSide("Sight", Vector3(0.f), true, 0);
    Side limb = MakeSide("Limb", Vector3(0.8f, 0.f, 0.f), false, 0);
    Side fist = MakeSide("Fist", Vector3(0.8f, 0.f, 0.9f), false, 0);
    // On a solid the setting works only against triggers that carry it too: Sight's sensor does
    // and must miss the limb, Fist's does not and must meet it. Contacts between solids are
    // unaffected.
    limb.solid->SetKeepApartFromSensors(true);
    world.Step(2);
    EXPECT_FALSE(Heard(*sight.sensorHears, "TriggerEnter", "Limb"));
    EXPECT_TRUE(Heard(*fist.sensorHears, "TriggerEnter", "Limb")) << "a plain trigger still meets it";
    EXPECT_TRUE(Heard(*sight.bodyHears, "ContactEnter", "Limb")) << "bodies still touch it";
    EXPECT_TRUE(Heard(*limb.sensorHears, "TriggerEnter", "Sight")) << "its own sensor is not kept apart";

    limb.solid->SetKeepApartFromSensors(false);
    world.Step(2);
    EXPECT_TRUE(Heard(*sight.sensorHears, "TriggerEnter", "Limb")) << "seen once no longer kept apart";
}

TEST_F(PairRules, ChangingTheRulesWhileOverlappingEndsAndRestoresThePairs) {
    Side first = MakeSide("First", Vector3(0.f), false, 0);
    Side second = MakeSide("Second", Vector3(0.8f, 0.f, 0.f), false, 0);
    world.Step(2);
    ASSERT_TRUE(Heard(*first.sensorHears, "TriggerEnter", "SecondSensor"));
    first.sensor->SetKeepApartFromSensors(true);
    world.Step(2);
    EXPECT_TRUE(Heard(*first.sensorHears, "TriggerExit", "SecondSensor"));
    // Cleared because the first meeting is still in the log and would satisfy the last check
    // without a new enter.
    first.sensorHears->log.clear();
    first.sensor->SetKeepApartFromSensors(false);
    world.Step(2);
    EXPECT_TRUE(Heard(*first.sensorHears, "TriggerEnter", "SecondSensor")) << "met again";

    first.bodyHears->log.clear();
    // One call is not enough, since a collider in group 3 still pairs with one in group 0. Once
    // both share the group the contact ends with an exit, unlike a removal or deactivation, which
    // ends it silently.
    first.solid->SetPairGroup(3);
    second.solid->SetPairGroup(3);
    world.Step(2);
    EXPECT_TRUE(Heard(*first.bodyHears, "ContactExit", "Second")) << "one group now";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

/// A sphere of radius 1 at the origin and a capsule (radius 0.5, 2 m tall, so its segment is 1 m
/// long) on a kinematic body at `capsuleAt`, along `axis`; one of them is the trigger.
struct SphereCapsuleCase {
    const char* name;
    Vector3 capsuleAt;
    // 0 lays the capsule along x and 1 stands it along y.
    int axis;
    bool sphereIsTrigger;
    bool touches;
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const SphereCapsuleCase& c, std::ostream* os) {
    *os << c.name;
}

class SphereCapsuleTrigger : public PhysicsScene, public ::testing::WithParamInterface<SphereCapsuleCase> {};

TEST_P(SphereCapsuleTrigger, EntersOnlyWhenTheShapesOverlap) {
    const SphereCapsuleCase& c = GetParam();
    GameObject& ball = Object("Ball", Vector3(0.f));
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.SetRadius(1.f);
    GameObject& pill = Object("Pill", c.capsuleAt);
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2.f);
    capsule.SetDirection(c.axis);
    (c.sphereIsTrigger ? static_cast<Collider&>(sphere) : capsule).SetTrigger(true);
    // The ball has no body, so the pill needs one: two static colliders would not be paired. Being
    // kinematic, it stays exactly where the case puts it.
    pill.AddComponent<Rigidbody>().SetKinematic(true);
    auto& log = ball.AddComponent<Recorder>();
    world.Step();
    world.Step();
    // The first step gives the enter and the second the stay, so an overlapping pair has exactly
    // one of each and a separate pair has neither.
    EXPECT_EQ(log.Count("TriggerEnter"), c.touches ? 1 : 0);
    EXPECT_EQ(log.Count("TriggerStay"), c.touches ? 1 : 0);
}

// A pair whose rules change while nothing moves: a floating ball with a trigger sphere on it,
// still inside a static trigger zone. Breaking the rule ends the pair; restoring it must find the
// pair again though no bounds moved.
struct StillPair {
    BoxCollider* zone;
    Rigidbody* ball;
    SphereCollider* sensor;
};

// Balls never meet layer kNoBallLayer, zones never meet kNoZoneLayer.
constexpr int kBallLayer = 8, kZoneLayer = 9, kNoBallLayer = 10, kNoZoneLayer = 11;

struct StillPairCase {
    const char* name;
    const char* other;  // the collider the zone stops and starts hearing again
    // Called with true to break the rule and with false to put back the starting state. It is a
    // plain function pointer, so the cases capture nothing and get the scene passed in.
    void (*apply)(StillPair& scene, bool broken);
};

const StillPairCase kStillPairCases[] = {
    {"LayerMatrixIgnoresThem", "Ball",
     [](StillPair&, bool broken) { Physics::IgnoreLayerCollision(kBallLayer, kZoneLayer, broken); }},
    {"ZoneMovesToAnIgnoredLayer", "Ball",
     [](StillPair& s, bool broken) { s.zone->gameObject().SetLayer(broken ? kNoBallLayer : kZoneLayer); }},
    {"BallMovesToAnIgnoredLayer", "Ball",
     [](StillPair& s, bool broken) { s.ball->gameObject().SetLayer(broken ? kNoZoneLayer : kBallLayer); }},
    {"BothJoinOnePairGroup", "Ball",
     [](StillPair& s, bool broken) {
         // Both colliders must join group 4 to stop pairing. The ball's sensor stays in group 0,
         // but this case only follows the zone's callbacks about "Ball".
         s.zone->SetPairGroup(broken ? 4 : 0);
         s.ball->gameObject().GetComponent<SphereCollider>()->SetPairGroup(broken ? 4 : 0);
     }},
    {"SensorKeptApartFromSensors", "BallSensor",
     [](StillPair& s, bool broken) { s.sensor->SetKeepApartFromSensors(broken); }},
};

class StillPairs : public Contacts, public ::testing::WithParamInterface<StillPairCase> {};

TEST_P(StillPairs, ARuleChangeEndsThePairAndUndoingItFindsThePairAgainWithoutAMove) {
    const StillPairCase& c = GetParam();
    // Both exclusions are set before any object exists and stay in place. The cases that change a
    // layer then break the pair by that move alone, without touching the matrix.
    Physics::IgnoreLayerCollision(kBallLayer, kNoBallLayer);
    Physics::IgnoreLayerCollision(kNoZoneLayer, kZoneLayer);
    StillPair scene{&TriggerBox("Zone", Vector3(0.f), Vector3(3.f), kZoneLayer), nullptr, nullptr};
    scene.ball = &Ball("Ball", Vector3(0.f));
    scene.ball->SetUseGravity(false);
    scene.ball->gameObject().SetLayer(kBallLayer);
    GameObject& sensorObject = world.CreateObject("BallSensor", &scene.ball->transform());
    scene.sensor = &sensorObject.AddComponent<SphereCollider>();
    scene.sensor->SetRadius(0.6f);
    scene.sensor->SetTrigger(true);
    Recorder& log = scene.zone->gameObject().AddComponent<Recorder>();
    // Matches step, kind and name together, so it answers for the latest step only and the log
    // never needs clearing.
    auto heard = [&](const std::string& what) {
        return std::count(log.log.begin(), log.log.end(),
                          Recorder::Entry{PhysicsWorld::Of(world).stepCount(), what, c.other});
    };
    world.Step(2);
    ASSERT_EQ(heard("TriggerStay"), 1);

    c.apply(scene, true);
    world.Step();
    // The exit must come in the first step after the change, and the next step must bring no stay,
    // though the shapes still overlap.
    EXPECT_EQ(heard("TriggerExit"), 1);
    world.Step();
    EXPECT_EQ(heard("TriggerStay"), 0);

    c.apply(scene, false);
    world.Step();
    EXPECT_EQ(heard("TriggerEnter"), 1) << "found again in the first step after the change";
    world.Step();
    EXPECT_EQ(heard("TriggerStay"), 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, StillPairs, ::testing::ValuesIn(kStillPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Radius sum 1.5 beside the segment; past a cap the reach is 1 + 0.5 + 0.5 = 2 along the axis.
const SphereCapsuleCase kSphereCapsuleCases[] = {
    {"BesideJustIn", {1.45f, 0.f, 0.f}, 1, true, true},
    {"BesideJustOut", {1.55f, 0.f, 0.f}, 1, true, false},
    {"PastTheCapJustIn", {0.f, 1.95f, 0.f}, 1, true, true},
    {"PastTheCapJustOut", {0.f, 2.05f, 0.f}, 1, true, false},
    {"LyingAlongXPastTheCapJustIn", {1.95f, 0.f, 0.f}, 0, true, true},
    {"LyingAlongXBesideJustOut", {0.f, 1.55f, 0.f}, 0, true, false},
    {"CapsuleIsTheTriggerJustIn", {0.f, 1.95f, 0.f}, 1, false, true},
    {"CapsuleIsTheTriggerJustOut", {1.55f, 0.f, 0.f}, 1, false, false},
    {"SphereCentreOnTheSegment", {0.f, 0.2f, 0.f}, 1, true, true},
};

INSTANTIATE_TEST_SUITE_P(Shapes, SphereCapsuleTrigger, ::testing::ValuesIn(kSphereCapsuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
