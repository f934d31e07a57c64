/*
 * Checks the order in which a frame runs its phases, the systems inside a phase and the components
 * inside a hook pass. Probes write a line to one shared log whenever they are called, and a test
 * compares the whole log with the expected sequence, so an extra or missing call fails as well as
 * a wrong order. The log lasts across tests, so it has to be cleared before the frame under test.
 * Systems are ordered by the key given when they are added, components by a constant in their
 * class, and both must stay correct while members join or leave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A function-local static is built on first use and then shared by every probe, so entries from an
// earlier test stay until someone clears them.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

const char* PhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "Input";
        case FramePhase::InterfaceEvents:
            return "InterfaceEvents";
        case FramePhase::PhysicsAnimation:
            return "PhysicsAnimation";
        case FramePhase::PhysicsSimulation:
            return "PhysicsSimulation";
        case FramePhase::Navigation:
            return "Navigation";
        case FramePhase::Animation:
            return "Animation";
        case FramePhase::Audio:
            return "Audio";
        case FramePhase::Render:
            return "Render";
        case FramePhase::Present:
            return "Present";
    }
    // Reached only by a value outside the listed phases; it keeps the function returning a valid
    // string.
    return "?";
}

/// Writes "<name>:<phase>" for every phase it runs in.
struct PhaseProbe : WorldSystem {
    explicit PhaseProbe(std::string name = "probe") : name(std::move(name)) {}
    void RunPhase(FramePhase phase) override { Log().push_back(name + ":" + PhaseName(phase)); }
    std::string name;
};

/// Writes every step hook it gets.
class HookProbe : public Component {
  public:
    void OnPhysicsStep() override { Log().push_back("OnPhysicsStep"); }
    void OnFrame() override { Log().push_back("OnFrame"); }
    void OnLateFrame() override { Log().push_back("OnLateFrame"); }
    void OnGui() override { Log().push_back("OnGui"); }
};

class AllPhases : public testing::Test {
  protected:
    void SetUp() override {
        Log().clear();
        world.CreateObject("hooks").AddComponent<HookProbe>();
        world.Step(1);  // OnStart has run; the next frames show the steady order
        // The phases are listed from last to first, so a world that simply followed the order of
        // this list would fail the test below.
        world.AddSystem(probe,
                        {FramePhase::Present, FramePhase::Render, FramePhase::Audio, FramePhase::Animation,
                         FramePhase::Navigation, FramePhase::PhysicsSimulation, FramePhase::PhysicsAnimation,
                         FramePhase::InterfaceEvents, FramePhase::Input});
        // Removes the hook entries of the warm-up frame, so each test starts with an empty log.
        Log().clear();
    }
    TestWorld world;
    PhaseProbe probe;
};

TEST_F(AllPhases, RunInFrameOrderAroundTheComponentsHooks) {
    // With a fixed step of 0.02 s this makes two rounds, and each round runs the component hook
    // and then both physics phases before the next round begins. The other phases run once per
    // frame.
    world.Frame(0.04f);  // two physics steps
    const std::vector<std::string> expected{"probe:Input",
                                            "probe:InterfaceEvents",
                                            "OnPhysicsStep",
                                            "probe:PhysicsAnimation",
                                            "probe:PhysicsSimulation",
                                            "OnPhysicsStep",
                                            "probe:PhysicsAnimation",
                                            "probe:PhysicsSimulation",
                                            "OnFrame",
                                            "probe:Navigation",
                                            "probe:Animation",
                                            "OnLateFrame",
                                            "probe:Audio",
                                            "probe:Render",
                                            "OnGui",
                                            "probe:Present"};
    EXPECT_EQ(Log(), expected);
}

TEST_F(AllPhases, TimeScaleZeroSkipsThePhysicsPhasesOnly) {
    // No step is due without game time, so the hook and both physics phases drop out together.
    // Navigation and animation phases still run, although no game time passes.
    Time::SetTimeScale(0.f);
    world.Frame(0.04f);
    const std::vector<std::string> expected{"probe:Input",      "probe:InterfaceEvents", "OnFrame",
                                            "probe:Navigation", "probe:Animation",       "OnLateFrame",
                                            "probe:Audio",      "probe:Render",          "OnGui",
                                            "probe:Present"};
    EXPECT_EQ(Log(), expected);
}

TEST_F(AllPhases, ARemovedSystemLeavesEveryPhase) {
    world.RemoveSystem(probe);
    world.Frame(0.02f);
    // One physics step still runs for the hooks, so the missing probe lines come from the removal
    // and not from a frame without physics.
    EXPECT_EQ(Log(), (std::vector<std::string>{"OnPhysicsStep", "OnFrame", "OnLateFrame", "OnGui"}));
}

// Smaller keys run first and negative keys are allowed, so early at -5 comes before middle at 10
// and late at 20. Equal keys keep the order in which the systems were added, which puts middle
// before tie.
TEST(SystemOrder, TheKeyOrdersAPhaseWhateverTheAddOrder) {
    Log().clear();
    TestWorld world;
    PhaseProbe late("late"), early("early"), middle("middle"), tie("tie");
    world.AddSystem(late, {{FramePhase::Render, 20}});
    world.AddSystem(middle, {{FramePhase::Render, 10}});
    world.AddSystem(early, {{FramePhase::Render, -5}, {FramePhase::Input, 0}});
    world.AddSystem(tie, {{FramePhase::Render, 10}});
    // A frame of zero length has no physics step but still runs Input and Render, which is all
    // this test needs.
    world.Frame(0.f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"early:Input", "early:Render", "middle:Render", "tie:Render",
                                               "late:Render"}));
}

// The first system removes both the next one and itself while the phase is being walked. The other
// must then be skipped in the rest of that pass and in the later Present phase, and the second
// frame shows that neither comes back.
TEST(SystemOrder, ASystemMayLeaveWhileItsPhaseRuns) {
    Log().clear();
    TestWorld world;
    struct Leaver : WorldSystem {
        World* world = nullptr;
        WorldSystem* other = nullptr;
        void RunPhase(FramePhase) override {
            Log().push_back("leaver");
            world->RemoveSystem(*other);
            world->RemoveSystem(*this);
        }
    } leaver;
    PhaseProbe after("after");
    leaver.world = &world;
    leaver.other = &after;
    // Key 0 puts the leaver ahead of key 1, so the other system is still waiting for its turn when
    // it is removed.
    world.AddSystem(leaver, {{FramePhase::Render, 0}});
    world.AddSystem(after, {{FramePhase::Render, 1}, {FramePhase::Present, 0}});
    world.Frame(0.f);
    world.Frame(0.f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"leaver"}));
}

TEST(SystemOrder, FindSystemFollowsSystemsJoiningAndLeaving) {
    TestWorld world;
    struct Other : WorldSystem {};
    EXPECT_EQ(world.FindSystem<PhaseProbe>(), nullptr);
    PhaseProbe first("first"), second("second");
    world.AddSystem(first, {FramePhase::Render});
    world.AddSystem(second, {FramePhase::Render});
    // With two systems of the same type, the one added first is returned, and the second takes
    // over only when the first has left.
    EXPECT_EQ(world.FindSystem<PhaseProbe>(), &first);
    EXPECT_EQ(world.FindSystem<Other>(), nullptr);
    world.RemoveSystem(first);
    EXPECT_EQ(world.FindSystem<PhaseProbe>(), &second);
    world.RemoveSystem(second);
    EXPECT_EQ(world.FindSystem<PhaseProbe>(), nullptr);
}

// The order is a constant of the class, so each value of the template argument makes a separate
// component type. A class without the constant counts as 0, as the static assertions below check.
template <int Order>
class Ordered : public Component {
  public:
    static constexpr int ExecutionOrder = Order;
    void OnFrame() override { Log().push_back(gameObject().name()); }
    void OnLateFrame() override { Log().push_back(gameObject().name() + " late"); }
};

class Unordered : public Component {
  public:
    void OnFrame() override { Log().push_back(gameObject().name()); }
};

TEST(ExecutionOrder, HooksRunByTheDeclaredKeyWhateverTheBuildOrder) {
    static_assert(detail::ExecutionOrderOf<Ordered<-50>>() == -50);
    static_assert(detail::ExecutionOrderOf<Unordered>() == 0);
    TestWorld world;
    world.CreateObject("reader").AddComponent<Ordered<10>>();
    world.CreateObject("plain 1").AddComponent<Unordered>();
    world.CreateObject("writer").AddComponent<Ordered<-10>>();
    world.CreateObject("plain 2").AddComponent<Unordered>();
    world.CreateObject("second writer").AddComponent<Ordered<-10>>();
    world.Step(1);
    Log().clear();
    world.Step(1);
    // The keys give -10, 0 and 10, and components with equal keys keep their build order. The late
    // pass starts after the whole OnFrame pass has ended, and the plain objects are absent from it
    // because they have no late hook.
    EXPECT_EQ(Log(), (std::vector<std::string>{"writer", "second writer", "plain 1", "plain 2", "reader",
                                               "writer late", "second writer late", "reader late"}));
}

TEST(ExecutionOrder, AComponentEnabledAgainTakesItsPlaceByKey) {
    TestWorld world;
    auto& writer = world.CreateObject("writer").AddComponent<Ordered<-10>>();
    world.CreateObject("plain").AddComponent<Unordered>();
    world.Step(1);
    writer.SetEnabled(false);
    // A frame is run while the writer is off, so enabling it really adds it again after plain. It
    // still runs first because of its key.
    world.Step(1);
    writer.SetEnabled(true);
    Log().clear();
    world.Step(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"writer", "plain", "writer late"}));
}

// The new component has a smaller key than its maker, so its place is in front of the one now
// running. It runs in neither the current OnFrame pass nor the late pass of the same frame, and
// from the next frame on it goes first.
TEST(ExecutionOrder, AComponentMadeDuringAHookJoinsAfterThatPassInItsPlace) {
    class Maker : public Component {
      public:
        void OnFrame() override {
            Log().push_back("maker");
            if (!made) made = &world().CreateObject("early").AddComponent<Ordered<-10>>();
        }
        Component* made = nullptr;
    };
    TestWorld world;
    world.CreateObject("maker").AddComponent<Maker>();
    Log().clear();
    world.Step(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"maker"})) << "not stepped in the pass that made it";
    Log().clear();
    world.Step(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"early", "maker", "early late"}));
}

}  // namespace
