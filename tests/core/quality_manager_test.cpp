/*
 * Checks how a graphics quality choice travels from a level or widget into the profile, and from
 * there to the render preset, the camera's far clip and the fog. Changes are stored first and
 * announced through the static UpdateQuality event, which the buttons and sliders follow. When a
 * change is also to be applied, drawing it waits for the waiting panel's callback, or happens at
 * once if there is no panel. Profile, render settings and event are reached through static calls,
 * so the fixture brings a new profile for each test and takes its own listener off again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BaseProfile.h"
#include "core/QualityButton.h"
#include "core/QualityManager.h"
#include "core/QualitySlider.h"
#include "core/WaitingPanelController.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Time.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestWorld.h"
#include "world/TrafficManager.h"
#include "world/TrafficSlider.h"

using engine::GameObject;
using Game::GlobalComponent::Quality::QualityButton;
using Game::GlobalComponent::Quality::QualityLvls;
using Game::GlobalComponent::Quality::QualityManager;
using Game::GlobalComponent::Quality::QualitySlider;
using Game::GlobalComponent::Quality::WaitingPanelController;

namespace {

/// A fresh profile, a main camera and a counter of quality notifications.
struct QualityTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse: the profile exists before the
    // world and outlives it, and the camera can only be made once the world is there.
    testing_support::Profile profile;
    testing_support::TestWorld world;
    engine::Camera& camera = MakeCamera();
    int notifications = 0;
    int token = 0;

    // Called from a member initializer, so it may use only members declared above camera. The new
    // camera's far clip of 1000 is what later tests look for when nothing should have been applied
    // yet.
    engine::Camera& MakeCamera() {
        GameObject& go = world.CreateObject("Main Camera");
        go.SetTag("MainCamera");
        return go.AddComponent<engine::Camera>();
    }
    void SetUp() override {
        // The listener captures this fixture while the event is static, so it must be removed in
        // TearDown; otherwise a later test would call into a destroyed object.
        token = QualityManager::UpdateQuality.Add([this] { ++notifications; });
    }
    void TearDown() override {
        QualityManager::UpdateQuality.Remove(token);
        // This slider reference is static too and would otherwise carry over into the next test.
        TrafficSlider::DensitySlider.Reset();
    }
    // Reads the profile by key instead of asking the manager, so the tests see the value that was
    // really stored.
    static int Stored(const std::string& key) { return BaseProfile::GetValue<int>(key); }
    static engine::RenderSettings& Fog() { return engine::RenderSettings::Current(); }
    static int Preset() { return engine::QualitySettings::Current().GetQualityLevel(); }
    // The panel is an object of its own, so hiding it leaves the controller's host active. A test
    // that leaves out this call gets the immediate path of SetQuality.
    WaitingPanelController& AddWaitingPanel() {
        GameObject& host = world.CreateObject("WaitingPanel");
        auto& waiting = host.AddComponent<WaitingPanelController>();
        GameObject& panel = world.CreateObject("PanelWaiting");
        panel.SetActive(false);
        waiting.PanelWaiting = &panel;
        return waiting;
    }
};

// Values outside the range are not moved to the nearest end: 10 selects Low with preset 6 and far
// clip 50, not Ultra. The second and third rows also show that choosing Low again still sends one
// notification.
TEST_F(QualityTest, EveryLevelOutsideSevenToNineSelectsLow) {
    struct Case {
        int level, preset, farClip;
        QualityLvls step;
    };
    const Case cases[] = {{6, 6, 50, QualityLvls::Low},   {3, 6, 50, QualityLvls::Low},
                          {-1, 6, 50, QualityLvls::Low},  {7, 7, 250, QualityLvls::Mid},
                          {8, 8, 450, QualityLvls::High}, {9, 9, 650, QualityLvls::Ultra},
                          {10, 6, 50, QualityLvls::Low}};
    for (const Case& c : cases) {
        int before = notifications;
        QualityManager::ChangeQuality(c.level, false);
        EXPECT_EQ(Stored("QualityLevel"), c.preset) << c.level;
        EXPECT_EQ(Stored("FarClipPlane"), c.farClip) << c.level;
        EXPECT_EQ(QualityManager::QualityLvl(), c.step) << c.level;
        EXPECT_EQ(notifications, before + 1) << c.level;
    }
}

// Here an unknown step changes nothing and notifies nobody, unlike the integer form, where an
// unknown level falls back to Low.
TEST_F(QualityTest, TheStepFormSelectsItsPresetAndUnknownStepsDoNothing) {
    QualityManager::ChangeQuality(QualityLvls::Ultra, false);
    EXPECT_EQ(Stored("QualityLevel"), 9);
    EXPECT_EQ(Stored("FarClipPlane"), 650);
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    EXPECT_EQ(Stored("QualityLevel"), 7);
    int before = notifications;
    QualityManager::ChangeQuality(QualityLvls(4), false);
    EXPECT_EQ(Stored("QualityLevel"), 7);
    EXPECT_EQ(notifications, before);
}

// With nothing stored the getters give level 6, far clip 50 and traffic limits of 5. The limits of
// 3 appear only once Low has actually been selected.
TEST_F(QualityTest, FreshDefaultsAndTheStepOfAnUnknownStoredIndex) {
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_EQ(QualityManager::FarClipPlane(), 50);
    EXPECT_EQ(QualityManager::CountPedestrians(), 5);
    EXPECT_EQ(QualityManager::CountVehicles(), 5);
    QualityManager::SetQualityLevel(2);
    EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::Low);
}

// Going through Low loses the player's own limits: 8 and 9 survive High, become 3 and 3 at Low,
// and Mid does not bring them back. The live traffic manager has to follow the stored numbers.
TEST_F(QualityTest, LowOverwritesTheTrafficLimitsAndLaterStepsKeepThem) {
    TrafficManager& traffic = world.CreateObject("Traffic").AddComponent<TrafficManager>();
    QualityManager::SetCountPedestrians(8);
    QualityManager::SetCountVehicles(9);
    QualityManager::ChangeQuality(QualityLvls::High, false);
    EXPECT_EQ(Stored("MaxCountPedestrians"), 8);
    EXPECT_EQ(Stored("MaxCountVehicles"), 9);
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    EXPECT_EQ(Stored("MaxCountPedestrians"), 3);
    EXPECT_EQ(Stored("MaxCountVehicles"), 3);
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    EXPECT_EQ(Stored("MaxCountPedestrians"), 3);
    EXPECT_EQ(Stored("MaxCountVehicles"), 3);
    EXPECT_EQ(traffic.MaxCountPedestrians, 3);
    EXPECT_EQ(traffic.MaxCountVehicles, 3);
}

// Stored limits are held between 3 and 10, so 12 is stored as 10 and 1 as 3, while the running
// traffic manager receives 12 and 1 unchanged.
TEST_F(QualityTest, TheStoredLimitIsClampedWhileTheTrafficGetsTheValueAsGiven) {
    TrafficManager& traffic = world.CreateObject("Traffic").AddComponent<TrafficManager>();
    QualityManager::SetCountPedestrians(12);
    QualityManager::SetCountVehicles(1);
    EXPECT_EQ(Stored("MaxCountPedestrians"), 10);
    EXPECT_EQ(Stored("MaxCountVehicles"), 3);
    EXPECT_EQ(traffic.MaxCountPedestrians, 12);
    EXPECT_EQ(traffic.MaxCountVehicles, 1);
}

// Instance throws when there is no traffic manager, and the setter must not let that exception
// out, because limits can be changed in a scene without traffic.
TEST_F(QualityTest, WithoutTrafficTheLimitsAreOnlyStored) {
    EXPECT_THROW(TrafficManager::Instance(), std::logic_error);
    EXPECT_NO_THROW(QualityManager::SetCountPedestrians(7));
    EXPECT_EQ(Stored("MaxCountPedestrians"), 7);
}

TEST_F(QualityTest, TheDensitySliderShowsTheStoredPedestrianLimitAndSetsBothLimits) {
    GameObject& host = world.CreateObject("Density");
    engine::Slider& slider = host.CreateChild("Slider").AddComponent<engine::Slider>();
    // A maximum of 20 leaves room for the 12 set below, so the 10 that the slider shows must come
    // from the clamped stored limit and not from the slider's own range.
    slider.maxValue = 20.f;
    TrafficSlider& density = host.AddComponent<TrafficSlider>();
    QualityManager::SetCountPedestrians(12);
    EXPECT_EQ(slider.value(), 10.f);
    // The fraction is cut, not rounded: 7.9 becomes 7 for pedestrians and vehicles alike, and the
    // slider moves to the stored 7.
    density.ChangeDensity(7.9f);
    EXPECT_EQ(Stored("MaxCountPedestrians"), 7);
    EXPECT_EQ(Stored("MaxCountVehicles"), 7);
    EXPECT_EQ(slider.value(), 7.f);
}

// The start is a quarter of the far clip in whole numbers: 250 gives 62 and 650 gives 162. Fog
// stays off when it is disabled by the argument and also at level 6, even with a far clip of 400.
TEST_F(QualityTest, FogRunsFromAQuarterOfTheFarClipToItExceptAtLow) {
    struct Case {
        int level, farClip;
        bool disable, fog;
        float start, end;
    };
    const Case cases[] = {{7, 250, false, true, 62.f, 250.f},
                          {9, 650, false, true, 162.f, 650.f},
                          {8, 450, true, false, 0.f, 0.f},
                          {6, 400, false, false, 0.f, 0.f}};
    for (const Case& c : cases) {
        QualityManager::SetQualityLevel(c.level);
        QualityManager::SetFarClipPlane(c.farClip);
        // Starting from the opposite value makes sure that ChangeFog writes the flag in both
        // directions.
        Fog().fog = !c.fog;
        QualityManager::ChangeFog(c.disable);
        EXPECT_EQ(Fog().fog, c.fog) << c.level;
        // With the fog off the distances don't matter, so the zeros in those rows are never
        // compared.
        if (!c.fog) continue;
        EXPECT_EQ(Fog().fogMode, engine::FogMode::Linear);
        EXPECT_EQ(Fog().fogStartDistance, c.start) << c.level;
        EXPECT_EQ(Fog().fogEndDistance, c.end) << c.level;
    }
}

TEST_F(QualityTest, ChangingTheFarClipCutsItSetsTheCameraAndRenewsTheFog) {
    QualityManager& manager = world.CreateObject("Quality").AddComponent<QualityManager>();
    QualityManager::SetQualityLevel(8);
    // 333.7 is cut to 333 before it is used, so camera and profile agree, and the fog starts at
    // 333 / 4 = 83.
    manager.ChangeCameraCliping(333.7f);
    EXPECT_EQ(camera.farClipPlane, 333.f);
    EXPECT_EQ(Stored("FarClipPlane"), 333);
    EXPECT_TRUE(Fog().fog);
    EXPECT_EQ(Fog().fogStartDistance, 83.f);
    QualityManager::SetQualityLevel(6);
    // At Low the camera still follows the new distance, but the fog must go off although the far
    // clip is now larger.
    manager.ChangeCameraCliping(500.f);
    EXPECT_EQ(camera.farClipPlane, 500.f);
    EXPECT_FALSE(Fog().fog);
}

// Converting a float outside the range of int, or a NaN, is undefined behavior in C++, so these
// inputs need handling of their own. Cutting goes toward zero (-7.9 gives -7), NaN gives 0, and
// huge values end near the matching int limit; the test leaves the exact limit open.
TEST_F(QualityTest, FarClipValuesOutsideTheIntRangeAreCutSafely) {
    EXPECT_EQ(QualityManager::TruncateToInt(-7.9f), -7);
    EXPECT_EQ(QualityManager::TruncateToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_GT(QualityManager::TruncateToInt(1e20f), 2'000'000'000);
    EXPECT_LT(QualityManager::TruncateToInt(-std::numeric_limits<float>::infinity()), -2'000'000'000);
}

// The first manager still exists when the second one registers, so the latest registration wins
// without the earlier object being destroyed.
TEST_F(QualityTest, InstanceNeedsARegisteredManagerAndALaterOneReplacesIt) {
    EXPECT_THROW(
        {
            try {
                QualityManager::Instance();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "QualityManager is not initialized");
                // Thrown again after the message check so that the surrounding EXPECT_THROW sees
                // the exception as well.
                throw;
            }
        },
        std::logic_error);
    QualityManager& first = world.CreateObject("Q1").AddComponent<QualityManager>();
    EXPECT_EQ(&QualityManager::Instance(), &first);
    QualityManager& second = world.CreateObject("Q2").AddComponent<QualityManager>();
    EXPECT_EQ(&QualityManager::Instance(), &second);
}

/// Calls StartWaiting from inside one frame, as a button press would.
class WaitingStarter : public engine::Component {
  public:
    WaitingPanelController* waiting = nullptr;
    // Frame numbers, with -1 meaning that it has not happened yet.
    std::int64_t startFrame = -1, ranAtFrame = -1;
    bool start = false;
    void OnFrame() override {
        if (!start) return;
        // Cleared before the call, so one request starts the wait once and later frames do
        // nothing.
        start = false;
        startFrame = engine::Time::FrameCount();
        // The callback writes into this component, so the component has to live until the wait has
        // run it.
        waiting->StartWaiting([this] { ranAtFrame = engine::Time::FrameCount(); });
    }
};

// The frame that starts the wait counts as the first of the ten: steps 0 to 9 show the panel, 10
// and 11 don't. The callback comes one frame after the start, long before the panel closes.
TEST_F(QualityTest, ThePanelShowsForTenFramesAndTheCallbackRunsAtTheEndOfTheSecond) {
    WaitingPanelController& waiting = AddWaitingPanel();
    WaitingStarter& starter = world.CreateObject("Starter").AddComponent<WaitingStarter>();
    starter.waiting = &waiting;
    starter.start = true;
    std::vector<bool> shown;
    for (int i = 0; i < 12; ++i) {
        world.Step();
        shown.push_back(waiting.PanelWaiting->activeSelf());
        // After the first step the callback must still be pending, which shows that StartWaiting
        // does not run it directly.
        if (i == 0) {
            EXPECT_EQ(starter.ranAtFrame, -1);
        }
    }
    EXPECT_EQ(starter.ranAtFrame, starter.startFrame + 1);
    EXPECT_EQ(shown,
              std::vector<bool>({true, true, true, true, true, true, true, true, true, true, false, false}));
    EXPECT_EQ(waiting.timer, 0.f);
}

TEST_F(QualityTest, AQualityChangeIsStoredAtOnceAndDrawnTwoFrameEndsLater) {
    AddWaitingPanel();
    // A stored 300 that differs from the new 250 exposes a stale value: fog computed from it would
    // start at 75 instead of 62.
    QualityManager::SetFarClipPlane(300);
    QualityManager::SetQuality(7, 250, true);
    EXPECT_EQ(Stored("QualityLevel"), 7);
    EXPECT_EQ(notifications, 1);
    // After one step only the profile and the listeners know about the change; the preset and the
    // camera's 1000 are untouched. The second step applies preset, far clip and fog together.
    world.Step();
    EXPECT_NE(Preset(), 7);
    EXPECT_EQ(camera.farClipPlane, 1000.f);
    world.Step();
    EXPECT_EQ(Preset(), 7);
    EXPECT_EQ(camera.farClipPlane, 250.f);
    EXPECT_TRUE(Fog().fog);
    EXPECT_EQ(Fog().fogStartDistance, 62.f);
}

TEST_F(QualityTest, WithoutAWaitingPanelTheChangeIsAppliedAtOnceAfterStoringIt) {
    testing_support::LogCapture log;
    // Must exist before SetQuality runs, since the message about the absent panel is logged during
    // that call.
    QualityManager::SetQuality(8, 450, true);
    EXPECT_EQ(Preset(), 8);
    EXPECT_EQ(camera.farClipPlane, 450.f);
    EXPECT_TRUE(Fog().fog);  // the fog read the new level, not the stored Low
    EXPECT_EQ(Fog().fogEndDistance, 450.f);
    EXPECT_TRUE(log.Contains("no WaitingPanelController"));
}

TEST_F(QualityTest, AFreshInstallStartsAtLowWithoutFogAndWithThreeAndThree) {
    // Preset 2 and fog switched on are deliberately wrong starting values, so the expectations
    // hold only if the manager's start applies Low itself.
    engine::QualitySettings::Current().SetQualityLevel(2);
    Fog().fog = true;
    AddWaitingPanel();
    world.CreateObject("Quality").AddComponent<QualityManager>();
    // Three steps cover the two-frame delay that the waiting panel adds before the change is
    // drawn.
    world.Step(3);
    EXPECT_EQ(Preset(), 6);
    EXPECT_EQ(camera.farClipPlane, 50.f);
    EXPECT_FALSE(Fog().fog);
    EXPECT_EQ(Stored("MaxCountPedestrians"), 3);
    EXPECT_EQ(Stored("MaxCountVehicles"), 3);
}

TEST_F(QualityTest, AButtonWithoutApplyNowStoresTheStepAndRefreshesTheWidgetsOnly) {
    AddWaitingPanel();
    // The button's fields are filled only after AddComponent, so its state has to be refreshed by
    // hand once the On and Off objects are assigned.
    auto makeButton = [&](const std::string& name, QualityLvls lvl) -> QualityButton& {
        GameObject& go = world.CreateObject(name);
        GameObject& on = go.CreateChild("On");
        GameObject& off = go.CreateChild("Off");
        QualityButton& button = go.AddComponent<QualityButton>();
        button.QualityLvl = lvl;
        button.OnStateObject = &on;
        button.OffStateObject = &off;
        button.UpdateButtonState();
        return button;
    };
    QualityButton& mid = makeButton("Mid", QualityLvls::Mid);
    QualityButton& high = makeButton("High", QualityLvls::High);
    GameObject& sliderHost = world.CreateObject("FarClip");
    engine::Slider& slider = sliderHost.AddComponent<engine::Slider>();
    sliderHost.AddComponent<QualitySlider>();
    int presetBefore = Preset();

    high.SetQualityLvl();
    // Longer than the two frames a delayed change needs, so a preset or camera change that should
    // not happen would have shown up by now.
    world.Step(3);

    EXPECT_EQ(Stored("QualityLevel"), 8);
    EXPECT_TRUE(high.OnStateObject->activeSelf());
    EXPECT_FALSE(high.OffStateObject->activeSelf());
    EXPECT_FALSE(mid.OnStateObject->activeSelf());
    EXPECT_TRUE(mid.OffStateObject->activeSelf());
    // The slider was never touched directly; it gets High's 450 from the quality notification.
    EXPECT_EQ(slider.value(), 450.f);
    EXPECT_EQ(Preset(), presetBefore);
    EXPECT_EQ(camera.farClipPlane, 1000.f);
}

// A far clip below the range stays as it is in the profile; only the slider's display is raised to
// its minimum.
TEST_F(QualityTest, TheSliderSpansOneHundredToSixHundredFiftyAndShowsAtLeastItsMinimum) {
    GameObject& host = world.CreateObject("FarClip");
    engine::Slider& slider = host.CreateChild("Handle").AddComponent<engine::Slider>();
    QualitySlider& quality = host.AddComponent<QualitySlider>();
    EXPECT_EQ(slider.minValue, 100.f);
    EXPECT_EQ(slider.maxValue, 650.f);
    EXPECT_EQ(slider.value(), 100.f);  // the stored 50 shown at the slider's minimum

    // Without ApplyNow the value is cut to 321 and stored, and the camera keeps its 1000.
    quality.ChangeValue(321.9f);
    EXPECT_EQ(Stored("FarClipPlane"), 321);
    EXPECT_EQ(camera.farClipPlane, 1000.f);

    // Applying goes through the registered QualityManager, so the same call throws until one
    // exists and then moves the camera as well.
    quality.ApplyNow = true;
    EXPECT_THROW(quality.ChangeValue(400.f), std::logic_error);
    world.CreateObject("Quality").AddComponent<QualityManager>();
    quality.ChangeValue(400.f);
    EXPECT_EQ(camera.farClipPlane, 400.f);
    EXPECT_EQ(Stored("FarClipPlane"), 400);
}

// The count must fall by exactly two, one for the button and one for the slider, with the
// fixture's own listener left in place. The final change then raises the event, which would reach
// a dead widget if one were still registered.
TEST_F(QualityTest, DestroyedWidgetsStopListening) {
    GameObject& go = world.CreateObject("Button");
    go.AddComponent<QualityButton>();
    GameObject& sliderHost = world.CreateObject("Slider");
    sliderHost.AddComponent<QualitySlider>();
    std::size_t listeners = QualityManager::UpdateQuality.Count();
    world.Destroy(go);
    world.Destroy(sliderHost);
    // The step comes before the count, so widgets that are destroyed only at the end of a frame
    // are gone by then.
    world.Step();
    EXPECT_EQ(QualityManager::UpdateQuality.Count(), listeners - 2);
    EXPECT_NO_THROW(QualityManager::ChangeQuality(QualityLvls::Mid, false));
}

}  // namespace
