/*
 * Drives a PoolManager inside a simulated world and checks what it hands out, parks, refills,
 * calls back and refuses. Most tests take copies of a template, give them back, then compare the
 * pool's counters, the children of the pool's holder object and a journal of component hooks.
 * Probe components and Listener callbacks write to that one process-wide journal, so the fixture
 * empties it before each of its tests, and tests clear it again just before the action they
 * examine. Refills, delayed returns, listings and destruction are played out by explicit calls to
 * Step, so the frame counts in the tests are part of what they assert.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/IInitable.h"
#include "core/PoolManager.h"
#include "support/CityScene.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

// Shared by the probes, the listeners and callbacks without captures, which is why it is a
// function rather than a fixture member. It outlives a single test, so leftovers stay until
// someone clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Source of Probe::serial. It is reset per fixture test, which lets a test name a copy by its
// order of creation: 1 for the first copy, 2 for the second.
int& CopiesMade() {
    static int made = 0;
    return made;
}

/// A pooled component that counts its set-ups and notes its hooks in the journal.
class Probe : public Component, public IInitable {
  public:
    // Set from the pre-incremented counter, so the first copy after a reset gets 1, and 0 means
    // that OnCreate has not run on this probe.
    int serial = 0;  ///< order of creation among all probes of the test
    // Counts per probe rather than in the journal, so a test can tell which of several probes on
    // one object was set up, and how often.
    int inits = 0;
    int deinits = 0;
    void OnCreate() override { serial = ++CopiesMade(); }
    void OnEnable() override { Journal().push_back("OnEnable"); }
    void OnDisable() override { Journal().push_back("OnDisable"); }
    void Init() override {
        ++inits;
        Journal().push_back("Init");
    }
    void DeInit() override {
        ++deinits;
        Journal().push_back("DeInit");
    }
};

// Adds nothing of its own; what matters is that a lookup for Probe finds it too, while a lookup
// for DerivedProbe does not find a plain Probe.
class DerivedProbe : public Probe {};
// The two markers carry no behaviour. They tell templates apart, and they stand in for a component
// that the bullet template does not have.
class MarkerA : public Component {};
class MarkerB : public Component {};

/// Receives before-return callbacks by (target, method).
class Listener : public Component {
  public:
    // Text written when a callback runs. It has to be set before the return, since it is read at
    // call time and not at registration.
    std::string label;
    void Returning(GameObject&) { Journal().push_back(label); }
    // A second method on the same target, used to show that a callback's identity includes the
    // method and not just the object.
    void Other(GameObject&) { Journal().push_back(label + ".Other"); }
};

// The members depend on their order: the manager and the template are created in world, so world
// must be declared first, which also makes it the last to be destroyed.
struct PoolTest : ::testing::Test {
    TestWorld world;
    GameObject& managerObject = world.CreateObject("PoolManager");
    PoolManager& pool = managerObject.AddComponent<PoolManager>();
    GameObject& bullet = world.CreateTemplate("Bullet", [](GameObject& root) { root.AddComponent<Probe>(); });

    PoolTest() {
        // The constructor body runs after the member initialisers, so anything that building the
        // bullet template wrote or counted is dropped here and the first pooled copy still gets
        // serial 1.
        Journal().clear();
        CopiesMade() = 0;
    }
    // Counts the children of the holder object, which is where returned copies are attached. The
    // result is -1 when no pool has that name, so a missing pool cannot be mistaken for an empty
    // one, which gives 0.
    int Parked(const std::string& poolName) {
        PoolManager::PoolConfig* config = pool.GetConfig(poolName);
        return config ? config->Wrapper()->transform().childCount() : -1;
    }
    // Dereferences the lookup without a check, so the object must carry a Probe on its root, as
    // copies of the bullet template do.
    static Probe& ProbeOf(const GameObject& object) { return *object.GetComponent<Probe>(); }
};

// ---------------------------------------------------------------- the instance

TEST(PoolManagerInstance, IsTheFirstLiveManagerAndIsClearedWithItsObject) {
    // Uses a bare world instead of the fixture, because the fixture creates a manager at once and
    // the case without a manager could not be reached.
    TestWorld world;
    try {
        PoolManager::Instance();
        FAIL() << "no pool manager exists yet";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "PoolManager is not initialized");
    }
    GameObject& first = world.CreateObject("First");
    PoolManager& firstPool = first.AddComponent<PoolManager>();
    world.CreateObject("Second").AddComponent<PoolManager>();
    EXPECT_EQ(&PoolManager::Instance(), &firstPool);

    // The destruction is completed by the Step that follows, so Instance is queried after it. A
    // second manager is still alive at that point, yet the call must throw.
    world.Destroy(first);
    world.Step();
    EXPECT_THROW(PoolManager::Instance(), std::logic_error) << "the second manager does not take over";
}

// ---------------------------------------------------------------- making and taking

TEST_F(PoolTest, FirstTakeMakesThePoolWithTwoCopiesAndHandsOutTheNewest) {
    // The pool did not exist before this call. Two copies are made, serials 1 and 2; number 2 is
    // handed out and number 1 stays parked.
    GameObject& taken = pool.GetFromPool(bullet);
    EXPECT_EQ(pool.TotalItemsCount, 2);
    EXPECT_EQ(Parked("Bullet"), 1);
    EXPECT_EQ(ProbeOf(taken).serial, 2);
    EXPECT_EQ(taken.name(), "Bullet(Clone)");

    // 200 steps of 0.02 s are 4 s, several times the 0.6 s between refill runs, so a queued
    // request would have raised the total by now.
    world.Step(200);
    EXPECT_EQ(pool.TotalItemsCount, 2) << "a take that leaves a parked copy queues no refill";
}

TEST_F(PoolTest, EachEmptyingQueuesThreeCopiesRefilledOneEvery0_6s) {
    // The new pool holds two copies, so this take leaves one parked and asks for nothing. The
    // request comes from the take that leaves the list empty.
    pool.GetFromPool(bullet);
    pool.GetFromPool(bullet);  // empties the list: a request for 3
    EXPECT_EQ(pool.TotalItemsCount, 2);
    pool.GetFromPool(bullet);  // a copy made on the spot, and a second request for 3
    EXPECT_EQ(pool.TotalItemsCount, 3);
    EXPECT_EQ(Parked("Bullet"), 0);

    // The refill runs in the first physics step and then every 30 steps of 0.02 s; checks sit
    // between runs.
    struct Check {
        int frame;
        int total;
    };
    int frame = 0;
    // Frames are absolute, so the loop steps by the difference from the last check. Runs fall in
    // steps 1, 31, 61, 91, 121 and 151, one copy each: 3 copies plus two requests of 3 give 9,
    // reached by frame 165. Frame 400 shows that nothing more is made.
    for (Check check : {Check{1, 4}, {15, 4}, {45, 5}, {75, 6}, {105, 7}, {135, 8}, {165, 9}, {400, 9}}) {
        world.Step(check.frame - frame);
        frame = check.frame;
        EXPECT_EQ(pool.TotalItemsCount, check.total) << "after frame " << frame;
    }
    EXPECT_EQ(Parked("Bullet"), 6);
    EXPECT_EQ(pool.ItemInUseCount, 3);
}

// Pools are found by template name, not by template identity. The second crate therefore receives
// a copy of the first, and PrefabOf reports the first template even for an object asked for
// through the second.
TEST_F(PoolTest, TwoTemplatesWithOneNameShareThePoolOfTheFirst) {
    GameObject& crateA =
        world.CreateTemplate("Crate", [](GameObject& root) { root.AddComponent<MarkerA>(); });
    GameObject& crateB =
        world.CreateTemplate("Crate", [](GameObject& root) { root.AddComponent<MarkerB>(); });
    pool.GetFromPool(crateA);
    GameObject& fromB = pool.GetFromPool(crateB);
    EXPECT_NE(fromB.GetComponent<MarkerA>(), nullptr);
    EXPECT_EQ(fromB.GetComponent<MarkerB>(), nullptr);
    EXPECT_EQ(pool.PrefabOf(&fromB), &crateA);
    EXPECT_EQ(pool.GetConfig(crateB), pool.GetConfig("Crate"));
}

TEST_F(PoolTest, InitialCountOfALaterInitIsIgnored) {
    // The first call makes the four copies and fixes InitialCount. The second finds the pool by
    // name and neither adds copies nor overwrites the stored number.
    pool.InitPoolingPrefab(bullet, 4);
    pool.InitPoolingPrefab(bullet, 9);
    EXPECT_EQ(pool.TotalItemsCount, 4);
    EXPECT_EQ(pool.GetConfig(bullet)->InitialCount, 4);
}

TEST_F(PoolTest, TakePlacesActivatesAndRecordsTheObject) {
    const Vector3 where{1.f, 2.f, 3.f};
    const Quaternion turn = Euler({0.f, 90.f, 0.f});
    GameObject& taken = pool.GetFromPool(bullet, where, turn);

    EXPECT_EQ(taken.transform().parent(), nullptr);
    EXPECT_TRUE(taken.activeInHierarchy());
    EXPECT_NEAR(glm::distance(taken.transform().position(), where), 0.f, 1e-5f);
    // A dot product of 1 between unit quaternions means the same rotation. The comparison also
    // fixes the sign, as a negated quaternion turns the object identically but would give -1.
    EXPECT_NEAR(glm::dot(taken.transform().rotation(), turn), 1.f, 1e-5f);
    EXPECT_EQ(pool.PrefabOf(&taken), &bullet);
    EXPECT_EQ(pool.ItemInUseCount, 1);
    EXPECT_EQ(pool.GetConfig(bullet)->ItemsInUse(), 1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnEnable", "OnDisable", "OnEnable", "OnDisable",
                                                   "OnEnable", "Init"}))
        << "two copies made and parked, then the taken one is enabled before its Init";
}

TEST_F(PoolTest, ReturnParksUnderTheHolderAtTheWorldOrigin) {
    // Moves the manager off the origin so that world and local positions differ. If the holder sat
    // at local zero under its parent, it would be at x = 5 and the position check below would
    // fail.
    managerObject.transform().SetPosition({5.f, 0.f, 0.f});
    GameObject& taken = pool.GetFromPool(bullet, {1.f, 2.f, 3.f}, Identity());
    Journal().clear();

    EXPECT_TRUE(pool.ReturnToPool(&taken));
    GameObject* holder = pool.GetConfig(bullet)->Wrapper();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "Bullet_Pool");
    EXPECT_EQ(holder->transform().parent(), &managerObject.transform());
    EXPECT_EQ(holder->transform().position(), Vec3::Zero);
    EXPECT_EQ(taken.transform().parent(), &holder->transform());
    EXPECT_EQ(taken.transform().position(), Vec3::Zero);
    EXPECT_FALSE(taken.activeSelf());
    // Deactivation comes before DeInit, the mirror of a take, where the object is enabled before
    // its Init.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnDisable", "DeInit"}));
    EXPECT_EQ(pool.ItemInUseCount, 0);
    EXPECT_EQ(pool.GetConfig(bullet)->ItemsInUse(), 0);
    EXPECT_EQ(pool.PrefabOf(&taken), nullptr);
    EXPECT_EQ(Parked("Bullet"), 2);
}

// The pool must tell a parked copy from an object it does not track. Returning the parked copy
// again reports true, as it is already where it should be, while the others report false; in no
// case may a hook run or a counter move.
TEST_F(PoolTest, ReturnOfWhatIsNotInUseChangesNothing) {
    GameObject& taken = pool.GetFromPool(bullet);
    pool.ReturnToPool(&taken);
    GameObject& stranger = world.Instantiate(bullet);
    GameObject& sceneObject = world.CreateObject("Lamp");
    Journal().clear();

    struct Case {
        const char* what;
        GameObject* object;
        // Expected answer of ReturnToPool alone. The delayed return and the callback registration
        // need an object in use, so they are expected to refuse all four rows, the parked copy
        // included.
        bool result;
    };
    for (Case c :
         {Case{"a parked copy", &taken, true}, Case{"a copy made outside the pool", &stranger, false},
          Case{"a scene object", &sceneObject, false}, Case{"null", nullptr, false}}) {
        EXPECT_EQ(pool.ReturnToPool(c.object), c.result) << c.what;
        EXPECT_EQ(pool.ReturnToPoolWithDelay(c.object, 1.f), false) << c.what;
        EXPECT_EQ(pool.AddBeforeReturnEvent(c.object, PoolManager::PoolEvent([](GameObject&) {})), false)
            << c.what;
    }
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(pool.ItemInUseCount, 0);
    EXPECT_EQ(Parked("Bullet"), 2);
    // The stranger is a copy of the same template but was not taken from the pool, so the refused
    // return must leave it active in the scene.
    EXPECT_TRUE(stranger.activeSelf());
}

TEST_F(PoolTest, ParkedCopiesDestroyedFromOutsideAreNeverHandedOut) {
    pool.InitPoolingPrefab(bullet, 2);
    GameObject* holder = pool.GetConfig(bullet)->Wrapper();
    // Child 1 is the copy with serial 2, the one a take would otherwise hand out first. It is
    // destroyed behind the pool's back, so the pool's own list still has to cope with a dead
    // entry.
    world.Destroy(holder->transform().GetChild(1)->gameObject());
    world.Step();
    GameObject& first = pool.GetFromPool(bullet);
    GameObject& second = pool.GetFromPool(bullet);
    // The dead copy is passed over and number 1 is taken. That leaves nothing parked, so the next
    // take makes a new copy, which gets serial 3.
    EXPECT_EQ(ProbeOf(first).serial, 1);
    EXPECT_EQ(ProbeOf(second).serial, 3) << "made on the spot";
}

// ---------------------------------------------------------------- set-up of pooled components

struct InitableCase {
    const char* name;
    GameObject::Recipe recipe;
    std::vector<int> initsPerProbe;  ///< per probe in hierarchy order, after one take
};

class PoolInitables : public PoolTest, public ::testing::WithParamInterface<InitableCase> {};

// Set-up goes by a list of component types with one entry per component, and each entry reaches
// all root components that match its type. Two probes give two equal entries, each reaching both,
// hence two Init calls per probe.
TEST_P(PoolInitables, EveryListedTypeSetsUpEachComponentOfThatTypeOnTheRoot) {
    const InitableCase& c = GetParam();
    GameObject& prefab = world.CreateTemplate("Thing", c.recipe);
    GameObject& taken = pool.GetFromPool(prefab);
    std::vector<int> inits;
    // Passing true keeps inactive objects in the search. The same call is needed after the return,
    // when the whole object is switched off and its probes must still be found.
    for (Probe* p : taken.GetComponentsInChildren<Probe>(true)) inits.push_back(p->inits);
    EXPECT_EQ(inits, c.initsPerProbe);

    pool.ReturnToPool(&taken);
    std::vector<int> deinits;
    for (Probe* p : taken.GetComponentsInChildren<Probe>(true)) deinits.push_back(p->deinits);
    EXPECT_EQ(deinits, c.initsPerProbe) << "DeInit mirrors Init";
}

// Cases are named by index because GoogleTest accepts just letters, digits and underscores in
// parameter names, and the descriptions contain blanks.
INSTANTIATE_TEST_SUITE_P(
    All, PoolInitables,
    ::testing::Values(InitableCase{"one", [](GameObject& r) { r.AddComponent<Probe>(); }, {1}},
                      InitableCase{"two of one type, each set up twice",
                                   [](GameObject& r) {
                                       r.AddComponent<Probe>();
                                       r.AddComponent<Probe>();
                                   },
                                   {2, 2}},
                      InitableCase{"a derived type also matches its base's entry",
                                   [](GameObject& r) {
                                       // There are two entries, Probe and DerivedProbe. The first
                                       // matches both components and the second matches the
                                       // derived one, so the plain probe is set up once and the
                                       // derived one twice.
                                       r.AddComponent<Probe>();
                                       r.AddComponent<DerivedProbe>();
                                   },
                                   {1, 2}},
                      InitableCase{"components of children are not set up",
                                   [](GameObject& r) {
                                       r.AddComponent<MarkerA>();
                                       // The expected list is {0} and not empty: the child's probe
                                       // has to be found and has to show no Init call.
                                       r.CreateChild("Child").AddComponent<Probe>();
                                   },
                                   {0}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---------------------------------------------------------------- before-return callbacks

struct CallbackCase {
    const char* name;
    // Runs while the object is in use, since registration is refused otherwise. It may also
    // destroy a listener and step the world before the object goes back.
    std::function<void(PoolManager&, GameObject&, Listener&, Listener&)> registrations;
    std::vector<std::string> runs;
};

class PoolCallbacks : public PoolTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(PoolCallbacks, RunNewestFirstOncePerEqualCallbackAndOnlyOnce) {
    const CallbackCase& c = GetParam();
    Listener& a = world.CreateObject("A").AddComponent<Listener>();
    Listener& b = world.CreateObject("B").AddComponent<Listener>();
    a.label = "A";
    b.label = "B";
    GameObject& taken = pool.GetFromPool(bullet);
    c.registrations(pool, taken, a, b);
    // Clears after the registrations, so the hooks of the take are gone and the journal holds what
    // the return itself causes.
    Journal().clear();

    pool.ReturnToPool(&taken);
    // Drops the probe's own hooks, leaving the callback labels in their order. How callbacks and
    // hooks interleave is checked by a separate test below.
    Journal().erase(std::remove_if(Journal().begin(), Journal().end(),
                                   [](const std::string& s) { return s == "OnDisable" || s == "DeInit"; }),
                    Journal().end());
    EXPECT_EQ(Journal(), c.runs);

    Journal().clear();
    // A further take and return without new registrations. If callbacks stayed attached after they
    // had run, the label A would show up again here.
    pool.ReturnToPool(&pool.GetFromPool(bullet));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A"), 0) << "each registration runs once";
}

INSTANTIATE_TEST_SUITE_P(
    All, PoolCallbacks,
    ::testing::Values(
        CallbackCase{"newest first",
                     [](PoolManager& p, GameObject& o, Listener& a, Listener& b) {
                         p.AddBeforeReturnEvent(&o, {&a, &Listener::Returning});
                         p.AddBeforeReturnEvent(&o, {&b, &Listener::Returning});
                         p.AddBeforeReturnEvent(&o, {&a, &Listener::Other});
                     },
                     {"A.Other", "B", "A"}},
        CallbackCase{"the same target and method twice run once",
                     [](PoolManager& p, GameObject& o, Listener& a, Listener&) {
                         EXPECT_TRUE(p.AddBeforeReturnEvent(&o, {&a, &Listener::Returning}));
                         // A duplicate registration is still answered with true, although it adds
                         // no second run.
                         EXPECT_TRUE(p.AddBeforeReturnEvent(&o, {&a, &Listener::Returning}));
                     },
                     {"A"}},
        CallbackCase{"copies of one function callback are equal, two functions are not",
                     [](PoolManager& p, GameObject& o, Listener&, Listener&) {
                         PoolManager::PoolEvent one([](GameObject&) { Journal().push_back("one"); });
                         // Plain functions have no target and method to compare, so equality
                         // follows the PoolEvent object: copies of one object count as the same
                         // callback, while separately built ones stay distinct.
                         p.AddBeforeReturnEvent(&o, one);
                         p.AddBeforeReturnEvent(&o, one);
                         p.AddBeforeReturnEvent(
                             &o, PoolManager::PoolEvent([](GameObject&) { Journal().push_back("two"); }));
                     },
                     {"two", "one"}},
        CallbackCase{"a destroyed target is skipped",
                     [](PoolManager& p, GameObject& o, Listener& a, Listener& b) {
                         p.AddBeforeReturnEvent(&o, {&a, &Listener::Returning});
                         p.AddBeforeReturnEvent(&o, {&b, &Listener::Returning});
                         World::Current().Destroy(b.gameObject());
                         // The step completes the destruction before the return takes place. The
                         // cast is needed because World::Current yields the base type, and it
                         // relies on the fixture's world being a TestWorld.
                         static_cast<TestWorld&>(World::Current()).Step();
                     },
                     {"A"}},
        CallbackCase{"a function callback whose owner was destroyed is skipped",
                     [](PoolManager& p, GameObject& o, Listener& a, Listener& b) {
                         std::string* label = &b.label;  // read only while b lives
                         p.AddBeforeReturnEvent(&o, {&a, &Listener::Returning});
                         // Passing b as owner ties the function to the life of that component.
                         // Without it the pool could not know that label points into a destroyed
                         // object and would call a function that reads freed memory.
                         p.AddBeforeReturnEvent(&o, PoolManager::PoolEvent(b, [label](GameObject&) {
                             Journal().push_back(*label + " owned");
                         }));
                         World::Current().Destroy(b.gameObject());
                         static_cast<TestWorld&>(World::Current()).Step();
                     },
                     {"A"}},
        CallbackCase{
            "the component form registers for the component's object",
            [](PoolManager& p, GameObject& o, Listener& a, Listener&) {
                EXPECT_TRUE(p.AddBeforeReturnEvent(o.GetComponent<Probe>(), {&a, &Listener::Returning}));
            },
            {"A"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PoolTest, CallbacksRunBeforeDeactivationAndDeInitAndAFailureIsLogged) {
    LogCapture log;
    GameObject& taken = pool.GetFromPool(bullet);
    // Registered first, so it runs last, after the callback that throws. Its journal line
    // therefore proves both that one failing callback does not stop the rest and that the object
    // is still active and not yet de-initialised.
    pool.AddBeforeReturnEvent(&taken, PoolManager::PoolEvent([](GameObject& o) {
        Journal().push_back(std::string("first, active ") + (o.activeSelf() ? "yes" : "no") + ", deinits " +
                            std::to_string(ProbeOf(o).deinits));
    }));
    pool.AddBeforeReturnEvent(&taken,
                              PoolManager::PoolEvent([](GameObject&) { throw std::runtime_error("boom"); }));
    Journal().clear();

    // The return still succeeds despite the exception, which ends up as one error entry holding
    // the message, a line break and the exception's type.
    EXPECT_TRUE(pool.ReturnToPool(&taken));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first, active yes, deinits 0", "OnDisable", "DeInit"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("boom\nstd::runtime_error"));
    EXPECT_EQ(pool.ItemInUseCount, 0);
}

TEST_F(PoolTest, ReturningAgainFromInsideItsOwnReturnChangesNothing) {
    GameObject& taken = pool.GetFromPool(bullet);
    // The callback runs in the middle of the outer return. The inner call must answer true without
    // parking the object or lowering the counters a second time.
    pool.AddBeforeReturnEvent(
        &taken, PoolManager::PoolEvent([this](GameObject& o) { EXPECT_TRUE(pool.ReturnToPool(&o)); }));
    pool.ReturnToPool(&taken);
    EXPECT_EQ(pool.ItemInUseCount, 0);
    EXPECT_EQ(pool.GetConfig(bullet)->ItemsInUse(), 0);
    EXPECT_EQ(ProbeOf(taken).deinits, 1);
    GameObject& again = pool.GetFromPool(bullet);
    GameObject& other = pool.GetFromPool(bullet);
    // Had the object been put on the parked list twice, two takes in a row could give the same
    // object to two users.
    EXPECT_NE(&again, &other) << "the object was parked once";
}

// ---------------------------------------------------------------- failures

TEST_F(PoolTest, WiringFaultsThrowTheirTexts) {
    GameObject& clone = world.Instantiate(bullet);
    // A real template whose name merely ends like a copy's. It is refused as well, so the name
    // alone is enough to disqualify a template.
    GameObject& cloneNamedTemplate = world.CreateTemplate("Rocket(Clone)", nullptr);
    GameObject& sceneObject = world.CreateObject("Lamp");
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string text;
    };
    for (const Case& c :
         {Case{"unknown pool", [&] { pool.GetFromPoolNotInitable("Ghost", Vec3::Zero, Identity()); },
               "No such pool named Ghost"},
          Case{"a copy", [&] { pool.GetFromPool(clone); }, "Prefab based objects are only allowed"},
          Case{"a template named like a copy", [&] { pool.InitPoolingPrefab(cloneNamedTemplate, 1); },
               "Prefab based objects are only allowed"},
          Case{"a scene object", [&] { pool.GetFromPool(sceneObject); },
               "Prefab based objects are only allowed"},
          Case{"a template without the asked component", [&] { pool.GetFromPool<MarkerA>(bullet); },
               "The template Bullet has no component of the type asked"}}) {
        try {
            c.call();
            // ADD_FAILURE records the failure and lets the loop go on, whereas FAIL would return
            // from the test and hide the remaining cases.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(e.what(), c.text) << c.what;
        }
    }
    EXPECT_EQ(pool.GetConfig("Ghost"), nullptr) << "a take by name never creates a pool";
    // Each refusal comes before any copy is made. That includes the missing component, where the
    // template is valid but is checked against the requested type first.
    EXPECT_EQ(pool.TotalItemsCount, 0);
}

TEST_F(PoolTest, TakeFromAFullPoolWarnsThenThrowsThatItIsAtItsMaximum) {
    pool.InitPoolingPrefab(bullet, 2);
    // The limit is set after the two copies exist, so the pool is exactly full. No step is run in
    // this test, so the request queued by the second take is not served and cannot add log lines.
    pool.GetConfig(bullet)->MaximumCount = 2;
    pool.GetFromPool(bullet);
    pool.GetFromPool(bullet);
    LogCapture log;
    try {
        pool.GetFromPool(bullet);
        FAIL() << "a full pool must refuse";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Pool named Bullet is at its maximum object count 2");
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "PoolManager: pool, named Bullet exceed maximum object count 2");
    EXPECT_EQ(pool.TotalItemsCount, 2);
    EXPECT_EQ(pool.ItemInUseCount, 2);
}

// A full pool's request used to stay at the head of the queue for ever; whether the pool is full
// by its in-use copies (warned) or by parked plus in-use ones (silent), it must leave the queue.
class PoolFullRequest : public PoolTest, public ::testing::WithParamInterface<bool> {};

// Both cases put a request of the full pool in front of one for another pool. If the first were
// kept until it could be met, the second would never be served.
TEST_P(PoolFullRequest, LeavesTheQueueSoLaterRequestsAreServed) {
    const bool giveOneBack = GetParam();
    pool.InitPoolingPrefab(bullet, 2);
    pool.GetConfig(bullet)->MaximumCount = 2;
    GameObject& first = pool.GetFromPool(bullet);
    pool.GetFromPool(bullet);  // queues a request for the full pool
    // Decides how the limit of 2 is reached: two copies in use without the return, or one in use
    // and one parked with it.
    if (giveOneBack) pool.ReturnToPool(&first);
    GameObject& shell = world.CreateTemplate("Shell", [](GameObject&) {});
    pool.GetFromPool(shell);
    pool.GetFromPool(shell);  // queues a request behind it

    LogCapture log;
    // 500 steps are 10 s, enough for the three shell copies at one per 0.6 s. The total is then 2
    // bullets, 2 shells from the first take and 3 refilled ones, which makes 7.
    world.Step(500);
    EXPECT_EQ(Parked("Shell"), 3);
    EXPECT_EQ(pool.TotalItemsCount, 7);
    EXPECT_EQ(log.Count(LogLevel::Warning), giveOneBack ? 0 : 1) << "the full pool is warned about once";
}

INSTANTIATE_TEST_SUITE_P(All, PoolFullRequest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "FullByParkedAndInUse" : "FullByInUse";
});

// ---------------------------------------------------------------- delayed return

struct DelayCase {
    const char* name;
    float timeScale;
    int framesBefore;    ///< frames of 0.1 s in which the object must still be in use
    bool returnedAfter;  ///< state after one frame more
};

class PoolDelayedReturn : public PoolTest, public ::testing::WithParamInterface<DelayCase> {};

// The delay of 0.5 s is measured in scaled time. At normal speed four frames give 0.4 s and the
// fifth reaches 0.5 s; at half speed a frame counts 0.05 s, so it takes ten; at scale 0 no time
// passes and the object stays out.
TEST_P(PoolDelayedReturn, WaitsScaledGameTime) {
    const DelayCase& c = GetParam();
    GameObject& taken = pool.GetFromPool(bullet);
    Time::SetTimeScale(c.timeScale);
    EXPECT_TRUE(pool.ReturnToPoolWithDelay(&taken, 0.5f));
    world.Step(c.framesBefore, 0.1f);
    // PrefabOf answers null for an object that is not in use, so it serves as the test for whether
    // the return has happened.
    EXPECT_NE(pool.PrefabOf(&taken), nullptr);
    world.Step(1, 0.1f);
    EXPECT_EQ(pool.PrefabOf(&taken) == nullptr, c.returnedAfter);
    EXPECT_EQ(taken.activeSelf(), !c.returnedAfter);
}

INSTANTIATE_TEST_SUITE_P(All, PoolDelayedReturn,
                         ::testing::Values(DelayCase{"normal speed", 1.f, 4, true},
                                           DelayCase{"half speed", 0.5f, 9, true},
                                           DelayCase{"paused", 0.f, 20, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PoolTest, DelayedReturnSkipsALaterUseOfTheSameObject) {
    // A single copy forces the pool to hand out the same object twice. There is no step between
    // the takes, so the refill queued by the first one cannot slip in another copy.
    pool.InitPoolingPrefab(bullet, 1);
    GameObject& taken = pool.GetFromPool(bullet);
    ASSERT_TRUE(pool.ReturnToPoolWithDelay(&taken, 0.5f));
    pool.ReturnToPool(&taken);
    GameObject& retaken = pool.GetFromPool(bullet);
    ASSERT_EQ(&retaken, &taken) << "the same copy goes to its next user";

    // One second passes, twice the delay. The pending return belongs to the first use and must not
    // end the second, so comparing the object's address alone would not be enough.
    world.Step(10, 0.1f);
    EXPECT_TRUE(retaken.activeSelf());
    EXPECT_EQ(pool.PrefabOf(&retaken), &bullet);
    EXPECT_EQ(pool.ItemInUseCount, 1);
}

TEST_F(PoolTest, DelayedReturnOfAnObjectGivenBackMeanwhileChangesNothing) {
    GameObject& taken = pool.GetFromPool(bullet);
    ASSERT_TRUE(pool.ReturnToPoolWithDelay(taken.GetComponent<Probe>(), 0.5f));
    pool.ReturnToPool(&taken);
    world.Step(10, 0.1f);
    // The early return has already called DeInit once. When the delay runs out, the object is
    // parked, and a second call or a second lowering of the counter would show here.
    EXPECT_EQ(ProbeOf(taken).deinits, 1);
    EXPECT_EQ(pool.ItemInUseCount, 0);
    EXPECT_EQ(Parked("Bullet"), 2);
}

// ---------------------------------------------------------------- component forms

TEST_F(PoolTest, ComponentFormsActOnTheComponentsObject) {
    Probe& prefabProbe = *bullet.GetComponent<Probe>();
    pool.InitPoolingPrefab(prefabProbe, 3);
    EXPECT_EQ(pool.TotalItemsCount, 3);

    Probe* byComponent = pool.GetFromPool(prefabProbe, {1.f, 0.f, 0.f}, Identity());
    Probe* byTemplate = pool.GetFromPool<Probe>(bullet);
    // Unlike the typed GetFromPool, which refuses such a template, this form takes the object
    // first and then looks for the component. The null result therefore still leaves one more
    // object in use, which is why the count below is 3.
    MarkerA* none = pool.GetFromPoolNotInitable<MarkerA>("Bullet", Vec3::Zero, Identity());
    ASSERT_NE(byComponent, nullptr);
    ASSERT_NE(byTemplate, nullptr);
    EXPECT_EQ(none, nullptr) << "the taken object has no such component";
    EXPECT_NE(&byComponent->gameObject(), &byTemplate->gameObject());
    EXPECT_EQ(byComponent->transform().position(), (Vector3{1.f, 0.f, 0.f}));
    EXPECT_EQ(pool.ItemInUseCount, 3);

    EXPECT_TRUE(pool.ReturnToPool(byComponent));
    // The cast selects the component overload; a bare nullptr has no component type to deduce. A
    // null component is refused just like a null object.
    EXPECT_FALSE(pool.ReturnToPool(static_cast<Probe*>(nullptr)));
    EXPECT_EQ(pool.ItemInUseCount, 2);
}

// ---------------------------------------------------------------- debug listing and lifetime

struct PoolDebug : PoolTest {
    // The debug switch is static and would stay on for later tests. Resetting it in the destructor
    // also covers a test that stops early at a failed assertion.
    ~PoolDebug() override { GameManager::ShowDebugs = false; }
};

TEST_F(PoolDebug, ListsObjectsInUseEvery10sAndLogsOnlyWithTheDebugSwitch) {
    pool.IsDebug = true;
    // Three copies for two takes leave one parked, so no refill is queued while the listing is
    // examined.
    pool.InitPoolingPrefab(bullet, 3);
    world.Step(25);  // 0.5 s; the listing ran in the first step, with nothing in use
    GameObject& a = pool.GetFromPool(bullet);
    GameObject& b = pool.GetFromPool(bullet);
    a.SetName("A");
    b.SetName("B");

    LogCapture log;
    // Listings come 500 steps apart, in steps 1, 501 and 1001. Steps 25 to 525 contain the second,
    // and the next 500 contain the third.
    world.Step(500);  // the second listing
    EXPECT_EQ(pool.DebugArray, (std::vector<Ref<GameObject>>{a, b}));
    EXPECT_EQ(log.Count(LogLevel::Info), 0) << "the debug switch is off";

    GameManager::ShowDebugs = true;
    pool.ReturnToPool(&a);
    world.Step(500);
    EXPECT_EQ(pool.DebugArray, (std::vector<Ref<GameObject>>{b}));
    // B was taken after 25 steps of 0.02 s, which is the 0.5 in the text. The log is written by
    // the third listing, the first one to run with the switch on.
    EXPECT_TRUE(log.Contains("0.5 B\n")) << "take time since the scene loaded, a blank, the object";
}

TEST(PoolLifetime, TheNextScenesPoolManagerStartsEmpty) {
    TestWorld world;
    GameObject& bullet = world.CreateTemplate("Bullet", [](GameObject&) {});
    // The scene's builder must be registered before the first load, because it is what creates the
    // manager in each newly loaded scene.
    world.sceneRegistry().Add("Game",
                              [](World& w, Scene&) { w.CreateObject("Pool").AddComponent<PoolManager>(); });
    testing_support::LoadCityWithoutMatch(world);
    // A Ref is kept rather than a plain reference, since it can be asked after the second load
    // whether its manager is still alive.
    Ref<PoolManager> first(PoolManager::Instance());
    first->GetFromPool(bullet);

    testing_support::LoadCityWithoutMatch(world);
    PoolManager& second = PoolManager::Instance();
    EXPECT_FALSE(first);
    EXPECT_EQ(second.GetConfig(bullet), nullptr);
    EXPECT_EQ(second.TotalItemsCount, 0);
    // Neither the parked copy nor the one in use survives the scene change, so the new manager has
    // nothing left over to track.
    EXPECT_EQ(world.Find("Bullet(Clone)"), nullptr);
}

}  // namespace

namespace {

// A slot index alone can come back once its object is gone. The key therefore also contains the
// slot's generation, which has to differ for the next occupant.
TEST(PooledObjectKey, AnObjectsKeyIsNeverGivenToTheObjectThatReusesItsSlot) {
    TestWorld world;
    GameObject& first = world.CreateObject("First");
    const std::uint64_t key = first.PooledObjectKey();
    // The index fills the upper 32 bits and the generation the lower ones: index 3 with generation
    // 2 gives 12884901890. The index is widened before the shift, as shifting a 32-bit value by 32
    // is undefined.
    EXPECT_EQ(key, (std::uint64_t(first.HandleIndex()) << 32) | first.HandleGeneration());
    // Key and slot are copied while the object lives, because the reference must not be used after
    // the step below.
    const std::uint32_t slot = first.HandleIndex();
    world.Destroy(first);
    world.Step();
    // Objects are made until one takes the freed slot; its key must differ.
    for (int i = 0; i < 64; ++i) {
        GameObject& next = world.CreateObject("Next");
        // Objects in other slots prove nothing about reuse and are passed over. If 64 attempts
        // miss the slot, the test reports itself as skipped instead of passing without a
        // comparison.
        if (next.HandleIndex() != slot) continue;
        EXPECT_NE(next.PooledObjectKey(), key);
        return;
    }
    GTEST_SKIP() << "the freed slot was not reused";
}

}  // namespace
