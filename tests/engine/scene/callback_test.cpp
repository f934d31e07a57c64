/*
 * Callbacks and events are tested for what happens when a subscriber goes away, how two callbacks
 * compare, and what a nested call sees. Scene objects are destroyed with world.Destroy() and a
 * following world.Step(); after that the event must pass over their entries by itself, as the
 * tests do not unsubscribe. Targets outside the scene get no such protection unless an owner is
 * named.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Listener : public Component {
  public:
    void Hear(int value) { heard.push_back(value); }
    std::vector<int> heard;
};

/// An interface a component implements: reaching it must still find the engine object behind it.
class IHearing {
  public:
    // The virtual destructor makes the type polymorphic, so the object behind an interface pointer
    // can be found at run time. That pointer need not equal the component's own address.
    virtual ~IHearing() = default;
    virtual void Heard(int value) = 0;
};

class HearingComponent : public Component, public IHearing {
  public:
    void Heard(int value) override { heard.push_back(value); }
    std::vector<int> heard;
};

/// A plain listener outside the scene: kept as it is.
struct PlainListener {
    void Hear(int value) { heard.push_back(value); }
    std::vector<int> heard;
};

// Each subscriber is destroyed without unsubscribing; under AddressSanitizer a call through the
// freed object would be reported.
TEST(CallbackTest, ADestroyedTargetIsSkippedAndNeverCalled) {
    TestWorld world;
    Event<void(int)> event;
    int survivorCalls = 0;
    auto& method = world.CreateObject("method").AddComponent<Listener>();
    auto& viaInterface = world.CreateObject("interface").AddComponent<HearingComponent>();
    GameObject& owner = world.CreateObject("owner");
    std::vector<int>* ownedLog = &method.heard;  // read only while the owner lives
    event.Add(&method, &Listener::Hear);
    event.Add(static_cast<IHearing*>(&viaInterface), &IHearing::Heard);
    // The lambda itself says nothing about lifetime; the owner passed with it decides whether it
    // may still run.
    event.Add(owner, [&](int v) { ownedLog->push_back(v); });
    event.Add([&](int) { ++survivorCalls; });

    event.Invoke(1);
    // The value arrives twice, once through the method and once through the owner's lambda, which
    // writes to the same list.
    EXPECT_EQ(method.heard, (std::vector<int>{1, 1}));
    EXPECT_EQ(viaInterface.heard, std::vector<int>{1});

    world.Destroy(method.gameObject());
    world.Destroy(viaInterface.gameObject());
    world.Destroy(owner);
    // The objects count as gone after this step. The list behind ownedLog goes with them, so the
    // lambda must not run again.
    world.Step(1);
    event.Invoke(2);
    EXPECT_EQ(survivorCalls, 2);
    EXPECT_EQ(event.Count(), 4u) << "skipped, not removed: the subscriber's pair still identifies it";
}

TEST(CallbackTest, APlainTargetIsCalledAndIdentifiedByItsPair) {
    PlainListener plain;
    Callback<void(int)> a(&plain, &PlainListener::Hear);
    Callback<void(int)> b(&plain, &PlainListener::Hear);
    // Two lambdas with the same text are still different functions, so these must not compare
    // equal.
    Callback<void(int)> f([](int) {});
    Callback<void(int)> g([](int) {});
    EXPECT_TRUE(a(5));
    EXPECT_EQ(plain.heard, std::vector<int>{5});
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(f == g) << "function objects are equal only to their own copies";
    Callback<void(int)> copy = f;
    EXPECT_TRUE(copy == f);
    EXPECT_FALSE(Callback<void(int)>()(1)) << "an empty callback does not run";
}

TEST(CallbackTest, ACallbackWithAnOwnerStopsWhenTheOwnerGoes) {
    TestWorld world;
    PlainListener plain;
    GameObject& owner = world.CreateObject("owner");
    // The target is a plain object that outlives the owner, so it is the owner's end alone that
    // stops the call.
    Callback<void(int)> call(owner, &plain, &PlainListener::Hear);
    EXPECT_TRUE(call(1));
    world.Destroy(owner);
    world.Step(1);
    EXPECT_FALSE(call.alive());
    EXPECT_FALSE(call(2));
    EXPECT_EQ(plain.heard, std::vector<int>{1});
}

TEST(EventTest, AnInvokeDuringAnInvokeSeesTheListAsItIsThen) {
    Event<void()> event;
    std::vector<std::string> calls;
    int late = 0;
    event.Add([&] {
        calls.push_back("first");
        // True in the outer call only; without this check the handler would call itself without
        // end.
        if (calls.size() == 1) {
            late = event.Add([&] { calls.push_back("late"); });
            event.Invoke();
        }
    });
    event.Invoke();
    // The nested call runs both handlers, as the new one is already listed. The outer call goes on
    // with the list it started with; otherwise a second "late" would follow.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
    EXPECT_NE(late, 0);
}

}  // namespace
