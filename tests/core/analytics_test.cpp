/*
 * Sends analytics events through the static senders and reads the captured log to see whether a
 * sink component in the world received them. With a sink present, an event becomes one log line;
 * with none, it leaves no trace. The later tests follow the first-start event and the single
 * surviving sink through a profile reset, a second world and repeated scene loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Analytics.h"
#include "core/BaseAnalyticsManager.h"
#include "core/BaseProfile.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using Game::GlobalComponent::Analytics;
using Quelmark::Analytics::BaseAnalyticsManager;

namespace {

class AnalyticsTest : public ::testing::Test {
  protected:
    // Declared before the world, so it is built first and destroyed last: the world always has a
    // profile under it.
    testing_support::Profile profile;
    testing_support::TestWorld world;
    void TearDown() override {}

    BaseAnalyticsManager& AddSink(const std::string& name = "AnalyticsManager") {
        return world.CreateObject(name).AddComponent<BaseAnalyticsManager>();
    }
};

// Both parameterized tests run the same send; line is matched as a substring, so the log may add
// text around it.
struct EventCase {
    std::string name;
    std::function<void()> send;
    std::string line;
};

class AnalyticsEventTest : public AnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEventTest, TheEventReachesTheLogWithItsNameAndParameters) {
    AddSink();
    // A new sink logs its own first-start event, so it has to be up before the capture opens, or
    // the count of one line would fail.
    world.Step();
    testing_support::LogCapture log;
    GetParam().send();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(GetParam().line), std::string::npos) << log.Lines()[0];
}

TEST_P(AnalyticsEventTest, WithoutASinkTheEventGoesNowhere) {
    testing_support::LogCapture log;
    GetParam().send();
    EXPECT_FALSE(log.Contains("Analytics:"));
}

INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsEventTest,
    ::testing::Values(EventCase{"InitialQuality", [] { Analytics::InitialQualitySet("HighQuality", 3); },
                                "Analytics: Dummy event hit. 'set-initial-quality.HighQuality = 3'"},
                      EventCase{"TooSlowQuality", [] { Analytics::InitialQualitySet("ToSlow", 0); },
                                "Analytics: Dummy event hit. 'set-initial-quality.ToSlow = 0'"},
                      EventCase{"BonusGame", [] { Analytics::PlayBonusGame(); },
                                "Analytics: Dummy event hit. 'play-bonus-game'"},
                      EventCase{"SlowDevice", [] { Analytics::PlayOnSlowDevice(); },
                                "Analytics: Dummy event hit. 'play-on-slow-device'"}),
    testing_support::ByName{});

TEST_F(AnalyticsTest, TheFirstStartIsSentOncePerInstallationAndAHardResetKeepsIt) {
    testing_support::LogCapture log;
    AddSink();
    world.Step();
    EXPECT_TRUE(log.Contains("Analytics: Dummy event hit. 'Quelmark-is-first-start'"));
    // The stored flag reads false once the event has gone out, and this is what the reset below
    // must leave alone.
    EXPECT_FALSE(BaseProfile::GetValue<bool>(BaseAnalyticsManager::FirstStartKey));

    BaseProfile::ClearBaseProfileWithoutSystemSettingsWhithAchiv();
    log.Clear();
    // A second world over the same profile stands for the next launch of the game.
    testing_support::TestWorld next;
    next.CreateObject("AnalyticsManager").AddComponent<BaseAnalyticsManager>();
    next.Step();
    EXPECT_FALSE(log.Contains("Quelmark-is-first-start"));
}

TEST_F(AnalyticsTest, TheFirstSinkSurvivesSceneLoadsAndALaterCopyRemovesItself) {
    world.sceneRegistry().Add("Menu", [](engine::World& w, engine::Scene&) {
        w.CreateObject("AnalyticsManager").AddComponent<BaseAnalyticsManager>();
    });
    world.LoadSceneNow("Menu");
    world.Step();
    auto* first = BaseAnalyticsManager::Instance();
    ASSERT_NE(first, nullptr);
    testing_support::LogCapture log;
    // The second load builds another sink; the step gives that copy time to remove itself, leaving
    // the first pointer as the instance.
    world.LoadSceneNow("Menu");
    world.Step();
    EXPECT_EQ(BaseAnalyticsManager::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<BaseAnalyticsManager>().size(), 1u);
    EXPECT_FALSE(log.Contains("Quelmark-is-first-start"));
}

}  // namespace
