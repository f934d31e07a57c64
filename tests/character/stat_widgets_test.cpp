/*
 * Builds stat bars and stat labels as small scenes and checks what reaches the slider, the fill
 * colour, the blink and the text. A value enters through the display's setters, or through a
 * CharacterStat bound to it, is limited to the maximum and then drawn; a reported change can also
 * start a blink. The fixtures keep raw pointers to objects the world owns, filled in while the
 * scene loads, so a Build call must come before a test touches them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "character/CharacterStat.h"
#include "character/StatBar.h"
#include "character/StatText.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using namespace Game::Character::Stats;
using testing_support::TestWorld;

namespace {

/// An animator that moves from "Idle" to "Blinking" on the trigger "Blink".
std::shared_ptr<engine::AnimatorController> BlinkController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Blink", engine::AnimatorParameterType::Trigger);
    engine::AnimatorLayer& base = controller->AddLayer("Base");
    base.AddState("Idle")
        .AddTransition("Blinking")
        .When(engine::AnimatorConditionMode::If, "Blink")
        .Duration(0.f);
    // There is no way back to Idle: once entered, this state stays, so a test has to check for no
    // blink before it causes one. The transition has no duration, so a single step is enough to
    // arrive here.
    base.AddState("Blinking");
    return controller;
}

/// Builds the displays as a scene does, every field set before any creation hook runs.
struct WidgetTest : ::testing::Test {
    TestWorld world;

    // The scene loads before this returns, so pointers set by the recipe are usable right after,
    // and the recipe may capture locals of the test by reference.
    void Build(std::function<void(engine::World&)> recipe) {
        world.sceneRegistry().Add("Widgets", [recipe](engine::World& w, engine::Scene&) { recipe(w); });
        world.LoadSceneNow("Widgets", engine::LoadSceneMode::Additive);
    }
    /// A stat text on a label with its text; `configure` sets it up as a scene would.
    void BuildLabel(std::function<void(StatText&)> configure = {}) {
        Build([this, configure](engine::World& w) {
            engine::GameObject& object = w.CreateObject("Label");
            labelText = &object.AddComponent<engine::Text>();
            label = &object.AddComponent<StatText>();
            if (configure) configure(*label);
        });
    }
    StatText* label = nullptr;
    engine::Text* labelText = nullptr;
};

/// A health bar: a slider with a fill image, and a child animator with the blinking image.
struct BarTest : WidgetTest {
    StatBar* bar = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* blinkImage = nullptr;
    engine::Animator* blinker = nullptr;

    // The slider is tied to its fill through fillRect, while the blink parts sit on a child of the
    // bar. The optional configure runs last, with the whole tree in place but before the creation
    // hooks.
    void BuildBar(std::function<void(StatBar&)> configure = {}) {
        Build([this, configure](engine::World& w) {
            engine::GameObject& root = w.CreateObject("HealthBar");
            slider = &root.AddComponent<engine::Slider>();
            engine::GameObject& fillArea = w.CreateObject("Fill", &root.transform());
            fill = &fillArea.AddComponent<engine::Image>();
            slider->fillRect = &fillArea;
            engine::GameObject& blink = w.CreateObject("Blink", &root.transform());
            blinkImage = &blink.AddComponent<engine::Image>();
            blinker = &blink.AddComponent<engine::Animator>(BlinkController());
            bar = &root.AddComponent<StatBar>();
            if (configure) configure(*bar);
        });
        world.Step();
    }
    bool Blinking() {
        // A trigger is acted on when the animator runs, so the world moves one step before the
        // state is read.
        world.Step();
        return blinker->GetCurrentAnimatorStateInfo(0).IsName("Blinking");
    }
};

TEST_F(BarTest, TheSliderShowsTheValuesShareOfTheBarsFill) {
    BuildBar([](StatBar& b) { b.fillAmountPercent = 0.8f; });
    struct Case {
        float max, value, slider;
    };
    // The share is value / max held to 0..1, times the 0.8 that a full bar may fill: 50 of 100
    // gives 0.4, 50 of 200 gives 0.2, 150 of 100 stops at 0.8 and -20 at 0.
    const Case cases[] = {
        {100.f, 50.f, 0.4f}, {100.f, 150.f, 0.8f}, {100.f, -20.f, 0.f}, {200.f, 50.f, 0.2f}};
    for (const Case& c : cases) {
        bar->Setup(c.max, c.value);
        EXPECT_FLOAT_EQ(slider->value(), c.slider) << c.value << " of " << c.max;
    }
}

TEST_F(BarTest, AChangeBlinksInTheBarsColour) {
    engine::Color red{1.f, 0.f, 0.f, 1.f};
    BuildBar([&](StatBar& b) {
        b.DoSetColor = true;
        b.BarColor = red;
    });
    EXPECT_EQ(fill->color, red);
    CharacterStat health("Health", 100.f);
    // From here the stat drives the bar: Setup fills it without reporting a change, and
    // Change(-10) is what sets off the blink.
    health.StatDisplay = bar;
    health.Setup();
    EXPECT_FALSE(Blinking());  // filling it shows no blink
    health.Change(-10.f);
    EXPECT_EQ(blinkImage->color, (engine::Color{1.f, 0.f, 0.f, 0.f}));  // the animation raises the alpha
    EXPECT_TRUE(Blinking());
}

TEST_F(BarTest, ChangesWhileHiddenLeaveOneBlinkForWhenTheBarIsShown) {
    BuildBar();
    bar->gameObject().SetActive(false);
    bar->SetCurrent(50.f);
    // While the bar is hidden both changes collapse into the one delayedBlink flag, which showing
    // the bar spends.
    bar->OnChanged(-50.f);
    bar->OnChanged(-10.f);
    EXPECT_TRUE(bar->delayedBlink);
    EXPECT_FALSE(Blinking());

    bar->gameObject().SetActive(true);
    EXPECT_FALSE(bar->delayedBlink);
    EXPECT_TRUE(Blinking());
}

TEST_F(BarTest, ABarThatDoesNotBlinkOnChangesStaysStill) {
    BuildBar([](StatBar& b) { b.DoBlink = false; });
    bar->OnChanged(-10.f);
    EXPECT_FALSE(Blinking());
    bar->BlinkGreen();  // an explicit blink still plays
    EXPECT_TRUE(Blinking());
}

// ---------------------------------------------------------------- missing pieces

TEST_F(WidgetTest, ABarWithoutSliderReportsItOnceAndSwitchesOff) {
    testing_support::LogCapture log;
    StatBar* bar = nullptr;
    Build([&](engine::World& w) {
        bar = &w.CreateObject("Bar").AddComponent<StatBar>();
        bar->DoSetColor = true;
    });
    // The missing slider is reported for one of these calls at most; the bar disables itself, yet
    // goes on storing current, which ends at 30.
    for (float v : {10.f, 20.f, 30.f}) bar->SetCurrent(v);
    bar->OnChanged(-10.f);
    EXPECT_FALSE(bar->enabled());
    EXPECT_EQ(bar->current, 30.f);
    int sliderReports = 0;
    for (const std::string& line : log.Lines())
        sliderReports += line.find("Can't find Slider") != std::string::npos;
    EXPECT_EQ(sliderReports, 1);
    EXPECT_TRUE(log.Contains("Can't set the color because fillRect is null"));
    EXPECT_TRUE(log.Contains("Can't find blinkingAnimator"));
}

TEST_F(WidgetTest, AMissingBlinkImageAndFillImageAreReported) {
    // No setter is called in this test, so the log must be open while the scene loads: both
    // reports come from there.
    testing_support::LogCapture log;
    Build([&](engine::World& w) {
        engine::GameObject& root = w.CreateObject("Bar");
        engine::Slider& slider = root.AddComponent<engine::Slider>();
        // The fill object exists but bears no Image, so the colour step gets past the null check
        // on fillRect and fails one stage later, with a different message.
        slider.fillRect = &w.CreateObject("Fill", &root.transform());
        w.CreateObject("Blink", &root.transform()).AddComponent<engine::Animator>(BlinkController());
        root.AddComponent<StatBar>().DoSetColor = true;
    });
    EXPECT_TRUE(log.Contains("Can't set the color because can't find Image"));
    EXPECT_TRUE(log.Contains("Can't find blinkingImage"));
}

TEST_F(WidgetTest, ATextDisplayWithoutTextReportsItOnceAndSwitchesOff) {
    testing_support::LogCapture log;
    StatText* display = nullptr;
    Build([&](engine::World& w) { display = &w.CreateObject("Label").AddComponent<StatText>(); });
    display->SetCurrent(1.f);
    display->SetCurrent(2.f);
    EXPECT_FALSE(display->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Can't find Text"));
}

// ---------------------------------------------------------------- text

struct TextCase {
    const char* name;
    float max;
    float value;
    const char* shown;
};

class TextValues : public WidgetTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextValues, ShowTheClampedValueAsAWholeNumber) {
    const TextCase& c = GetParam();
    BuildLabel();
    StatText*& display = label;
    engine::Text*& text = labelText;
    // The maximum goes in first because the shown value is limited by it: 150 with a maximum of
    // 100 shows 100.
    display->SetMax(c.max);
    display->SetCurrent(c.value);
    EXPECT_EQ(text->text, c.shown);
}

// Halves go away from zero, so 2.5 shows 3 and not the even neighbour 2.
INSTANTIATE_TEST_SUITE_P(Cases, TextValues,
                         ::testing::Values(TextCase{"RoundsUp", 100.f, 99.6f, "100"},
                                           TextCase{"RoundsDown", 100.f, 12.4f, "12"},
                                           TextCase{"HalvesAwayFromZero", 100.f, 2.5f, "3"},
                                           TextCase{"ClampedToTheMax", 100.f, 150.f, "100"},
                                           TextCase{"ClampedAtZero", 100.f, -5.f, "0"},
                                           // a zero max is ignored: the default max of 100 holds
                                           TextCase{"AZeroMaxKeepsTheOldOne", 0.f, 150.f, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, WithoutAMaxTheValueIsShownAsItIs) {
    BuildLabel();
    StatText*& display = label;
    engine::Text*& text = labelText;
    // Written directly, because SetMax ignores a 0. With a maximum of 0 there is no upper limit,
    // so 150 stays 150.
    display->max = 0.f;
    display->SetCurrent(150.f);
    EXPECT_EQ(text->text, "150");
    display->Setup(-1.f, 40.f);  // a maximum below 1 is ignored
    EXPECT_EQ(display->max, 0.f);
    EXPECT_EQ(text->text, "40");
}

TEST_F(WidgetTest, TheTimedRefreshRedrawsEveryPeriodStartingAfterOne) {
    BuildLabel([](StatText& display) {
        display.DoSlowUpdate = true;
        display.SlowUpdateRate = 0.5f;
    });
    StatText*& display = label;
    engine::Text*& text = labelText;
    display->current = 7.f;  // written without a redraw
    world.Step(24, 0.02f);   // 0.48 s
    EXPECT_EQ(text->text, "");
    world.Step(2, 0.02f);  // past 0.5 s
    EXPECT_EQ(text->text, "7");
    display->current = 8.f;
    // 26 more steps bring the total to 1.04 s, past the second refresh at 1.0 s.
    world.Step(26, 0.02f);
    EXPECT_EQ(text->text, "8");
}

TEST_F(WidgetTest, WithoutTheTimedRefreshNothingRedrawsByItself) {
    BuildLabel();
    StatText*& display = label;
    engine::Text*& text = labelText;
    display->current = 7.f;
    // Two seconds pass, four periods of the rate used above, and the label stays empty because
    // writing current draws nothing.
    world.Step(100, 0.02f);
    EXPECT_EQ(text->text, "");
}

}  // namespace
