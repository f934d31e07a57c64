/*
 * Timed calls and messages reach components by name, and handlers reach events by identity or
 * token; both are exercised here. A component must expose a method under a name before Invoke() or
 * SendMessage() can find it, and the Radio component counts what arrives. Time moves on with
 * world.Step(), 0.02 s a step at normal time scale. The event tests need no world and concern
 * changes to the handler list while it is being called.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

class Radio : public Component {
  public:
    Radio() {
        ExposeMethod("Beep", [this] { ++beeps; });
        // std::get throws if the message carries something other than a string, so senders have to
        // pass a std::string and not a literal.
        ExposeMethod("Tune", [this](const MessageArg& arg) { station = std::get<std::string>(arg); });
    }
    void Silent() { ++silent; }  // not exposed: nothing outside may reach it
    int beeps = 0;
    int silent = 0;
    std::string station;
};

struct CallsTest : ::testing::Test {
    // Members are initialised in this order, and each of the two below needs the one before it.
    TestWorld world;
    GameObject& go = world.CreateObject("Radio");
    Radio& radio = go.AddComponent<Radio>();
};

TEST_F(CallsTest, InvokeRunsAfterTheDelayInGameTime) {
    radio.Invoke("Beep", 0.1f);
    EXPECT_TRUE(radio.IsInvoking("Beep"));
    world.Step(4);  // 0.08 s
    EXPECT_EQ(radio.beeps, 0);
    // The fifth step reaches 0.1 s and the call is due. It is dropped afterwards, so nothing is
    // pending.
    world.Step(1);
    EXPECT_EQ(radio.beeps, 1);
    EXPECT_FALSE(radio.IsInvoking());
}

TEST_F(CallsTest, InvokeRepeatingKeepsItsPeriodUntilCancelled) {
    radio.InvokeRepeating("Beep", 0.f, 0.1f);
    world.Step(1);   // fires at t=0.02 (delay 0)
    world.Step(25);  // to 0.52 s: due at 0.1, 0.2, 0.3, 0.4, 0.5
    // One call from the first step and five from the rest.
    EXPECT_EQ(radio.beeps, 6);
    radio.CancelInvoke("Beep");
    world.Step(20);
    EXPECT_EQ(radio.beeps, 6);
    EXPECT_FALSE(radio.IsInvoking("Beep"));
}

TEST_F(CallsTest, InvokesStallAtTimeScaleZeroAndWaitWhileTheObjectIsInactive) {
    radio.Invoke("Beep", 0.1f);
    // The time scale is shared by everything that uses Time, so it is set back below before the
    // second half.
    Time::SetTimeScale(0.f);
    world.Step(20);
    EXPECT_EQ(radio.beeps, 0);
    Time::SetTimeScale(1.f);
    go.SetActive(false);
    // These 0.2 s go past the due time. The delay keeps running while the object is inactive and
    // just the call is held back, which is why a single step is enough after it wakes.
    world.Step(10);
    EXPECT_EQ(radio.beeps, 0);
    go.SetActive(true);
    world.Step(1);
    EXPECT_EQ(radio.beeps, 1);
}

TEST_F(CallsTest, UnregisteredNamesAreLoggedAndIgnored) {
    LogCapture log;
    radio.Invoke("Silent", 0.f);
    world.Step(2);
    EXPECT_EQ(radio.silent, 0);
    EXPECT_FALSE(radio.IsInvoking());
    EXPECT_TRUE(log.Contains("'Silent'"));

    // Cleared so that the message of the failed Invoke() cannot satisfy the next check.
    log.Clear();
    EXPECT_EQ(world.SendMessage(go, "Silent"), 0);
    EXPECT_TRUE(log.Contains("SendMessage 'Silent' has no receiver on 'Radio'"));

    // A period of 0 would be due again at once without end, so it is refused with a log entry.
    radio.InvokeRepeating("Beep", 0.f, 0.f);
    EXPECT_TRUE(log.Contains("must be greater than 0"));
}

TEST_F(CallsTest, SendMessageReachesEveryComponentThatRegisteredTheName) {
    Radio& second = go.AddComponent<Radio>();
    // The result is the number of receivers found.
    EXPECT_EQ(world.SendMessage(go, "Tune", std::string("FM 101")), 2);
    EXPECT_EQ(radio.station, "FM 101");
    EXPECT_EQ(second.station, "FM 101");
}

TEST_F(CallsTest, AThrowingReceiverIsLoggedAndTheOthersStillRun) {
    class Faulty : public Component {
      public:
        Faulty() {
            ExposeMethod("Beep", [] { throw std::runtime_error("broken speaker"); });
        }
    };
    go.AddComponent<Faulty>();
    // Added after the faulty one, so it shows that the exception did not end the round. The count
    // of 3 includes the receiver that threw.
    Radio& last = go.AddComponent<Radio>();
    LogCapture log;
    EXPECT_EQ(world.SendMessage(go, "Beep"), 3);
    EXPECT_EQ(radio.beeps, 1);
    EXPECT_EQ(last.beeps, 1);
    EXPECT_TRUE(log.Contains("broken speaker"));
}

struct Listener {
    int calls = 0;
    Event<void(int)>* event = nullptr;
    void OnValue(int) { ++calls; }
    void OnValueOnce(int) {
        ++calls;
        // The event pointer must be set before this handler is called.
        event->Remove(this, &Listener::OnValueOnce);
    }
};

TEST(EventTest, AHandlerMayRemoveItselfDuringTheCall) {
    Event<void(int)> event;
    Listener once, always;
    once.event = &event;
    event.Add(&once, &Listener::OnValueOnce);
    // Placed behind the handler that removes itself: a list that shifted during the call would
    // skip this one.
    event.Add(&always, &Listener::OnValue);
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(once.calls, 1);
    EXPECT_EQ(always.calls, 2);
    EXPECT_FALSE(event.Contains(&once, &Listener::OnValueOnce));
}

TEST(EventTest, RemovalByIdentityAndByTokenTakesOneEntry) {
    Event<void(int)> event;
    Listener a, b;
    event.Add(&a, &Listener::OnValue);
    // The same pair may be added twice and is then called twice; a Remove() takes away one of the
    // entries.
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    int lambdaCalls = 0;
    int token = event.Add([&](int) { ++lambdaCalls; });

    event.Remove(&a, &Listener::OnValue);
    event.Remove(&a, &Listener::OnValueOnce);  // another method: nothing to remove
    event.Invoke(0);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(lambdaCalls, 1);

    event.Remove(token);
    event.Invoke(0);
    EXPECT_EQ(lambdaCalls, 1);
    // What is left is one entry for each of the two listeners.
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, HandlersRemovedByAnotherDuringTheCallStillRunInThatCall) {
    Event<void()> event;
    int second = 0;
    int secondToken = 0;
    // The token is captured by reference because it is assigned after this handler is added. In
    // the second call it is already used up, and removing it again does nothing.
    event.Add([&] { event.Remove(secondToken); });
    secondToken = event.Add([&] { ++second; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(second, 1);
}

}  // namespace
