// The pulsing warning panel.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/DangerIndicator.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using Game::UI::DangerIndicator;

// A small warning panel is built with or without its image, and the tests drive it through
// Activate, Deactivate and frames of the world. The alpha of the panel's image serves as the
// measure of the pulse.
struct DangerIndicatorTest : ::testing::Test {
    testing_support::TestWorld world;

    DangerIndicator& Make(bool withImage) {
        // The parts are put together on a template and then instantiated, so the tests hold the
        // instance's indicator and reach the panel through it.
        GameObject& made = world.Instantiate(world.CreateTemplate("Danger", [withImage](GameObject& root) {
            GameObject& panel = root.CreateChild("Panel");
            if (withImage) panel.AddComponent<engine::Image>().color = engine::Color{1.f, 0.f, 0.f, 0.f};
            auto& indicator = root.AddComponent<DangerIndicator>();
            indicator.Panel = &panel;
            indicator.Text = &root.AddComponent<engine::Text>();
        }));
        return *made.GetComponent<DangerIndicator>();
    }
    // Reads the image without a check, so it is for indicators made with one.
    static float Alpha(DangerIndicator& indicator) {
        return indicator.Panel->GetComponent<engine::Image>()->color.a;
    }
};

TEST_F(DangerIndicatorTest, StartsHiddenAndKeepsTheFirstMessageUntilCleared) {
    DangerIndicator& indicator = Make(true);
    EXPECT_FALSE(indicator.Panel->activeSelf());
    EXPECT_FALSE(indicator.IsActive());
    EXPECT_EQ(DangerIndicator::TryInstance(), &indicator);

    indicator.Activate("first");
    // The second text is ignored while the first warning shows; after Deactivate the same call
    // takes effect.
    indicator.Activate("second");
    EXPECT_TRUE(indicator.Panel->activeSelf());
    EXPECT_EQ(indicator.Text->text, "first");

    indicator.Deactivate();
    EXPECT_FALSE(indicator.IsActive());
    EXPECT_FALSE(indicator.Panel->activeSelf());
    indicator.Activate("second");
    EXPECT_EQ(indicator.Text->text, "second");
}

TEST_F(DangerIndicatorTest, PulsesFromClearToFullInAHundredFramesAndBack) {
    DangerIndicator& indicator = Make(true);
    indicator.Activate("warning");
    // From clear to full in 100 frames is about 0.01 a frame, so 50 more bring it back down to
    // about 0.5.
    world.Step(100);
    EXPECT_NEAR(Alpha(indicator), 1.f, 1e-3f);
    world.Step(50);
    EXPECT_NEAR(Alpha(indicator), 0.5f, 0.02f) << "on its way down";

    // Cleared, the pulse stops where it stood.
    indicator.Deactivate();
    const float stopped = Alpha(indicator);
    world.Step(10);
    // Compared exactly, because a stopped pulse must not change the value at all.
    EXPECT_EQ(Alpha(indicator), stopped);
}

TEST_F(DangerIndicatorTest, APanelWithoutAnImageIsLoggedAndStillWarns) {
    // Capturing starts before the indicator is made, since the message has to be there before
    // Activate is called.
    testing_support::LogCapture log;
    DangerIndicator& indicator = Make(false);
    EXPECT_TRUE(log.Contains("Set panel for danger indicator and check that panel have component 'Image'"));
    indicator.Activate("warning");
    world.Step(3);
    EXPECT_TRUE(indicator.IsActive());
}

}  // namespace
