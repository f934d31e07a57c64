/*
 * Checks the life of objects and components: when hooks run, what activation and parenting change,
 * how destroyed objects disappear from handles and lists, and how templates are cloned. Most hook
 * checks go through a journal shared by the recorders, which a test clears just before the call it
 * looks at, so that only the hooks of that call remain. Creation, activation and parenting run
 * their hooks inside the call, while a destroy waits for a frame to be stepped. A default step
 * lasts 0.02 s, which is one physics step and one frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Recorder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;
using scene_test::Journal;
using scene_test::Recorder;
using testing_support::TestWorld;

namespace {

// The journal outlives a single test, so it is emptied before each one. The world is a member and
// so is built before SetUp() runs, which means nothing recorded while building it can reach a
// test.
class ObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override { Journal().clear(); }
    TestWorld world;
};

TEST_F(ObjectsTest, RunTimeObjectGetsCreateAndEnableInsideTheCall) {
    GameObject& go = world.CreateObject("A");
    go.AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnCreate", "A.OnEnable"}));
    // OnStart is not part of AddComponent; it waits for the first step. Step hooks reach the
    // journal only with journalSteps set, so OnStart is the last entry here.
    world.Step();
    EXPECT_EQ(Journal().back(), "A.OnStart");
}

TEST_F(ObjectsTest, OnStartRunsOnceBeforeTheFirstStepOfEitherKind) {
    Recorder& r = world.CreateObject("A").AddComponent<Recorder>();
    r.journalSteps = true;
    world.Step(1, 0.02f);  // one physics step, then the frame
    world.Step(1, 0.01f);  // no physics step
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnCreate", "A.OnEnable", "A.OnStart", "A.OnPhysicsStep",
                                                   "A.OnFrame", "A.OnFrame"}));
}

TEST_F(ObjectsTest, SetActiveRunsTheSubtreeHooksInsideTheCall) {
    GameObject& parent = world.CreateObject("P");
    parent.AddComponent<Recorder>();
    GameObject& child = parent.CreateChild("C");
    child.AddComponent<Recorder>();
    GameObject& grandchild = child.CreateChild("G");
    grandchild.AddComponent<Recorder>();
    grandchild.SetActive(false);  // its own flag stays off whatever the parents do
    // Drops the creation hooks and the OnDisable of G, so the lists below hold only what the
    // parent's switch causes.
    Journal().clear();

    parent.SetActive(false);
    // G has no entry because it was already inactive through its own flag, so the parent's change
    // makes no difference to it. C does change, yet its own activeSelf() flag stays true.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    Journal().clear();
    parent.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}));
    EXPECT_FALSE(grandchild.activeInHierarchy());
}

TEST_F(ObjectsTest, InactiveObjectsAndDisabledComponentsGetNoSteps) {
    Recorder& active = world.CreateObject("Active").AddComponent<Recorder>();
    GameObject& hidden = world.CreateObject("Hidden");
    Recorder& inactive = hidden.CreateChild("Child").AddComponent<Recorder>();
    hidden.SetActive(false);
    Recorder& disabled = world.CreateObject("Disabled").AddComponent<Recorder>();
    // Three ways to be compared: a running component, one whose object is inactive through its
    // parent, and one switched off by itself.
    disabled.SetEnabled(false);

    world.Step(5);
    EXPECT_EQ(active.frames, 5);
    EXPECT_EQ(active.physicsSteps, 5);
    EXPECT_EQ(active.lateFrames, 5);
    for (Recorder* r : {&inactive, &disabled}) {
        EXPECT_EQ(r->frames, 0);
        EXPECT_EQ(r->physicsSteps, 0);
    }
    disabled.SetEnabled(true);
    world.Step(1);
    EXPECT_EQ(disabled.frames, 1);
}

TEST_F(ObjectsTest, RefReadsEmptyAfterTheDestroyTakesEffect) {
    GameObject& go = world.CreateObject("A");
    Recorder& r = go.AddComponent<Recorder>();
    GameObject& child = go.CreateChild("Child");
    Ref<GameObject> goRef(go);
    Ref<Recorder> compRef(r);
    Ref<GameObject> childRef(child);

    // Destroying the object also takes its components and children with it, so all three handles
    // must empty together, but only once the frame has been stepped.
    world.Destroy(go);
    EXPECT_TRUE(goRef) << "a destroy takes effect at the end of the frame";
    world.Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(goRef.Get(), nullptr);

    // A new object may reuse the slot; the old handle must not see it.
    GameObject& other = world.CreateObject("B");
    EXPECT_FALSE(goRef);
    EXPECT_TRUE(Ref<GameObject>(other));
    EXPECT_EQ(Ref<GameObject>(), nullptr);
}

// Seen through an interface, so the handle's read goes through the cast a component needs.
struct Tagged {
    virtual ~Tagged() = default;
};
struct TaggedRecorder : Recorder, Tagged {};

TEST_F(ObjectsTest, ARefToADestroyedObjectReadsEmptyWhenANewObjectTakesItsSlot) {
    GameObject& go = world.CreateObject("Old");
    TaggedRecorder& component = go.AddComponent<TaggedRecorder>();
    Ref<GameObject> goRef(go);
    Ref<Recorder> componentRef(component);
    Ref<Tagged> interfaceRef(component);
    // The indices are copied while the objects still exist, since they cannot be read from them
    // after the destroy.
    std::vector<std::uint32_t> oldSlots{go.HandleIndex(), component.HandleIndex()};
    world.Destroy(go);
    world.Step();

    // New objects until every old slot is taken again (the free slots are reused first).
    std::vector<Ref<TaggedRecorder>> made;
    std::vector<std::uint32_t> taken;
    // Each round creates an object and a component and notes which of them landed in an old slot.
    // Live objects hold different slots, so no slot is counted twice, and two entries mean that
    // both were taken again. The limit of 8 ends the loop if slots are not reused, and the
    // assertion below then reports it.
    for (int i = 0; i < 8 && taken.size() < oldSlots.size(); ++i) {
        GameObject& fresh = world.CreateObject("New");
        TaggedRecorder& c = fresh.AddComponent<TaggedRecorder>();
        made.emplace_back(c);
        // The casts bring both pointers to one common type, which the braced list needs.
        for (const Object* o : {static_cast<const Object*>(&fresh), static_cast<const Object*>(&c)})
            if (std::find(oldSlots.begin(), oldSlots.end(), o->HandleIndex()) != oldSlots.end())
                taken.push_back(o->HandleIndex());
    }
    ASSERT_EQ(taken.size(), oldSlots.size()) << "the old slots were not reused";
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(interfaceRef);
    EXPECT_EQ(goRef.Get(), nullptr);
    EXPECT_EQ(interfaceRef.Get(), nullptr);
    // The new handles point at the same slots as the old ones yet read as alive, so a slot index
    // alone does not decide whether a handle is valid.
    for (const auto& ref : made) EXPECT_TRUE(ref);
}

TEST_F(ObjectsTest, DestroyRunsDisableThenDestroyAndDelayedDestroyWaitsForGameTime) {
    GameObject& go = world.CreateObject("A");
    go.AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    world.Destroy(go, 0.5f);
    world.Step(24);  // 0.48 s
    EXPECT_TRUE(ref);
    Journal().clear();
    // The first of these two steps ends at about 0.50 s, right on the delay, and the second
    // reaches 0.52 s, so rounding in the summed time cannot decide the result.
    world.Step(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
}

// One batch of destroys settles the lists once for the whole batch; what stays must be untouched.
TEST_F(ObjectsTest, DestroyingSomeChildrenAndRootsInOneFrameLeavesTheRestInOrderAndRunning) {
    // Each instance runs two kinds of repeated work, a routine and a repeating call, so that both
    // kinds can be checked on the survivors. The method is exposed in OnCreate, before OnStart
    // asks for it by name. Its 0.02 s interval equals the default step, which gives one tick per
    // step.
    class Ticking : public Component {
      public:
        void OnCreate() override {
            ExposeMethod("Tick", [this] { ++ticks; });
        }
        void OnStart() override {
            StartRoutine(Count());
            InvokeRepeating("Tick", 0.02f, 0.02f);
        }
        Routine Count() {
            for (;;) {
                ++resumes;
                co_await NextFrame();
            }
        }
        int resumes = 0, ticks = 0;
    };
    GameObject& parent = world.CreateObject("Parent");
    std::vector<Ref<Ticking>> children;
    for (int i = 0; i < 5; ++i)
        children.emplace_back(&parent.CreateChild("Child" + std::to_string(i)).AddComponent<Ticking>());
    std::vector<GameObject*> roots;
    for (int i = 0; i < 4; ++i) roots.push_back(&world.CreateObject("Root" + std::to_string(i)));
    world.Step(2);
    // Gaps are made in the middle of the child list and at both an early and a later place among
    // the roots, so a removal that moved the last entry into a gap would show up as a changed
    // order.
    world.Destroy(children[1]->gameObject());
    world.Destroy(children[3]->gameObject());
    world.Destroy(*roots[0]);
    world.Destroy(*roots[2]);
    world.Step(1);

    std::vector<std::string> names;
    for (Transform* child : parent.transform().children()) names.push_back(child->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Child0", "Child2", "Child4"}));
    names.clear();
    for (GameObject* root : world.activeScene()->roots()) names.push_back(root->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Parent", "Root1", "Root3"}));
    EXPECT_FALSE(children[1]);
    EXPECT_FALSE(children[3]);
    // The counts are taken after the batch of destroys, so the three further steps must add
    // exactly three to each.
    const int resumes = children[2]->resumes, ticks = children[2]->ticks;
    world.Step(3);
    EXPECT_EQ(children[2]->resumes, resumes + 3) << "a routine of a staying object goes on";
    EXPECT_EQ(children[2]->ticks, ticks + 3) << "a repeating call of a staying object goes on";
}

TEST_F(ObjectsTest, DestroyingAComponentKeepsTheObject) {
    GameObject& go = world.CreateObject("A");
    Recorder& r = go.AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    world.Destroy(r);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    // The Transform stays, so only the named component went away and not the object around it.
    EXPECT_NE(go.GetComponent<Transform>(), nullptr);
}

struct Shape : Component {
    virtual int Sides() const = 0;
};
struct Square : Shape {
    int Sides() const override { return 4; }
};
struct Triangle : Shape {
    int Sides() const override { return 3; }
};

// The tree is Root with the children A and B, where inactive A holds Hand with a Triangle and B
// holds a Square. Asking for Shape finds either through its base class, and the number of sides
// tells which one came first.
TEST_F(ObjectsTest, LookupsMatchDerivedTypesInHierarchyOrder) {
    GameObject& root = world.CreateObject("Root");
    GameObject& a = root.CreateChild("A");
    GameObject& b = root.CreateChild("B");
    GameObject& hand = a.CreateChild("Hand");
    hand.AddComponent<Triangle>();
    b.AddComponent<Square>();
    a.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<Shape>()->Sides(), 4) << "inactive A is skipped";
    // With inactive objects included, the branch of A is searched before B, so the Triangle with 3
    // sides is found first.
    EXPECT_EQ(root.GetComponentInChildren<Shape>(true)->Sides(), 3);
    EXPECT_EQ(root.GetComponentsInChildren<Shape>(true).size(), 2u);
    // The search upwards starts at the object itself, so Hand finds its own Transform and not that
    // of A.
    EXPECT_EQ(hand.GetComponentInParent<Transform>(), &hand.transform());
    EXPECT_EQ(root.transform().Find("A/Hand"), &hand.transform());
    EXPECT_EQ(root.transform().Find("A/Missing"), nullptr);
    EXPECT_EQ(root.transform().GetChild(1), &b.transform());
    EXPECT_EQ(world.Find("Root/B"), &b);
    EXPECT_EQ(world.Find("Hand"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(world.FindObjectOfType<Square>(), b.GetComponent<Square>());
    EXPECT_EQ(world.FindObjectsOfType<Shape>(true).size(), 2u);
}

TEST_F(ObjectsTest, ParentingKeepsWorldPoseOrLocalPose) {
    GameObject& parent = world.CreateObject("P");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Euler(0, 90, 0));
    GameObject& child = world.CreateObject("C");
    child.transform().SetPosition({10, 0, 5});

    // The world pose is kept by default. The child lies 5 along world z from the parent, and
    // undoing the parent's +90 turn makes that -5 along local x.
    child.transform().SetParent(&parent.transform());
    EXPECT_NEAR(child.transform().position().z, 5.f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().x, -5.f, 1e-5f) << "+90 heading turns z into x";

    GameObject& other = world.CreateObject("O");
    other.transform().SetLocalPosition({0, 0, 1});
    // Passing false keeps the local position instead: (0, 0, 1) is turned by the parent into one
    // unit along x and added to 10, giving 11.
    other.transform().SetParent(&parent.transform(), false);
    EXPECT_NEAR(other.transform().position().x, 11.f, 1e-5f);

    testing_support::LogCapture log;
    // The child is already below the parent, so this would close a loop. The call logs an error
    // message and leaves the parent at the top.
    parent.transform().SetParent(&child.transform());
    EXPECT_TRUE(log.Contains("cannot become a child of its own subtree"));
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST_F(ObjectsTest, ParentingUnderAnInactiveObjectDisablesTheChild) {
    GameObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    GameObject& go = world.CreateObject("A");
    go.AddComponent<Recorder>();
    Journal().clear();
    // The object's own flag is not touched; it becomes inactive through its new parent, and the
    // hook runs before SetParent() returns.
    go.transform().SetParent(&hidden.transform());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnDisable"}));
    EXPECT_FALSE(go.activeInHierarchy());
}

TEST_F(ObjectsTest, InstantiateRunsTheRecipeIntoANamedCloneWithHooksInsideTheCall) {
    int built = 0;
    // The recipe runs once to build the template and again for the clone, so built reaches 2. What
    // it captures by reference must still exist at each Instantiate().
    GameObject& tmpl = world.CreateTemplate("Crate", [&](GameObject& root) {
        ++built;
        root.AddComponent<Recorder>();
        root.CreateChild("Lid").AddComponent<Recorder>();
    });
    EXPECT_TRUE(tmpl.isTemplate());
    EXPECT_TRUE(Journal().empty()) << "templates are dormant";
    world.Step();
    EXPECT_EQ(tmpl.GetComponent<Recorder>()->frames, 0);

    GameObject& clone = world.Instantiate(tmpl, {1, 2, 3}, Euler(0, 45, 0));
    EXPECT_EQ(clone.name(), "Crate(Clone)");
    EXPECT_EQ(built, 2);
    // OnCreate runs for the whole clone before the first OnEnable, so an OnEnable can rely on
    // every object of the clone having been created.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Crate(Clone).OnCreate", "Lid.OnCreate",
                                                   "Crate(Clone).OnEnable", "Lid.OnEnable"}));
    EXPECT_EQ(clone.transform().position(), Vector3(1, 2, 3));
    EXPECT_NEAR(clone.transform().eulerAngles().y, 45.f, 1e-3f);
    EXPECT_FALSE(clone.isTemplate());
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u) << "the template is not in any scene";
}

}  // namespace
