/*
 * Checks the registry of named virtual axes and buttons: a name has one owner at a time, and a
 * button's down and up answers hold for a single frame. The registration tests work on a
 * VirtualInput of their own and run no frames. The timing tests run an InputRig instead: a
 * component presses through VirtualInput::Current() in its OnFrame, and the test or a probe reads
 * the same state through rig.virtuals.
 */
#include <gtest/gtest.h>

#include "support/FrameProbe.h"
#include "support/InputRig.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::FrameProbe;
using testing_support::InputRig;
using testing_support::LogCapture;

namespace {

TEST(VirtualAxesTest, ADuplicateNameIsRefusedAndLoggedAndTheFirstAxisStays) {
    LogCapture log;
    VirtualInput registry;
    // Registering by name creates the axis and hands it back; registering an existing object only
    // reports whether it was accepted.
    auto first = registry.RegisterAxis("Horizontal");
    auto second = std::make_shared<VirtualAxis>("Horizontal");
    EXPECT_TRUE(registry.AxisExists("Horizontal"));
    EXPECT_FALSE(registry.RegisterAxis(second));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("A virtual axis named \"Horizontal\" is already registered"));

    first->Update(0.5f);
    second->Update(-1.f);  // refused: writes reach nobody
    EXPECT_FLOAT_EQ(registry.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(registry.FindAxis("Horizontal"), first);
}

TEST(VirtualAxesTest, RemovalFreesTheNameWhoeverRegisteredIt) {
    VirtualInput registry;
    auto axis = registry.RegisterAxis("Vertical");
    axis->Update(1.f);
    registry.UnregisterAxis("Vertical");
    EXPECT_FALSE(registry.AxisExists("Vertical"));
    EXPECT_EQ(registry.GetAxis("Vertical"), 0.f);
    EXPECT_EQ(registry.FindAxis("Vertical"), nullptr);
    registry.UnregisterAxis("Vertical");  // a free name: nothing happens

    auto next = std::make_shared<VirtualAxis>("Vertical");
    EXPECT_TRUE(registry.RegisterAxis(next));
    // The write goes through the name to the registered object, so `next` shows -0.25 without
    // being updated itself.
    registry.SetAxis("Vertical", -0.25f);
    EXPECT_FLOAT_EQ(next->GetValue(), -0.25f);
    registry.SetAxis("Lean", 0.75f);  // a free name is registered first
    EXPECT_FLOAT_EQ(registry.GetAxis("Lean"), 0.75f);
}

TEST(VirtualButtonsTest, ADuplicateButtonIsRefusedAndLogged) {
    LogCapture log;
    VirtualInput registry;
    EXPECT_TRUE(registry.RegisterButton(std::make_shared<VirtualButton>("Jump")));
    EXPECT_FALSE(registry.RegisterButton(std::make_shared<VirtualButton>("Jump")));
    EXPECT_TRUE(log.Contains("A virtual button named \"Jump\" is already registered"));
}

TEST(VirtualButtonsTest, AskingForAnUnknownButtonMakesItUnpressed) {
    InputRig rig;
    rig.world.Frame(0.02f);
    // This must be asked before the reads below: GetButton and its siblings register an unknown
    // name, which is why the last check finds the button.
    EXPECT_FALSE(rig.virtuals.ButtonExists("Fire"));
    EXPECT_FALSE(rig.virtuals.GetButton("Fire"));
    EXPECT_FALSE(rig.virtuals.GetButtonDown("Fire"));
    EXPECT_FALSE(rig.virtuals.GetButtonUp("Fire"));
    EXPECT_TRUE(rig.virtuals.ButtonExists("Fire"));
}

// Presses and releases a virtual button from its OnFrame in chosen frames.
class Presser : public Component {
  public:
    std::vector<std::pair<std::int64_t, bool>> script;  // (frame, press)
    void OnFrame() override {
        for (auto [frame, press] : script)
            if (frame == Time::FrameCount())
                press ? VirtualInput::Current().PressButton("Aim")
                      : VirtualInput::Current().ReleaseButton("Aim");
    }
};

TEST(VirtualButtonsTest, DownAndUpHoldInTheFrameOfThePressOnlyAndASecondPressChangesNothing) {
    InputRig rig;
    auto& presser = rig.world.CreateObject("Presser").AddComponent<Presser>();
    // Pressed in frame 2, pressed again in frame 3 while still held, released in frame 5.
    // Character n of each string is frame n, so down is set at 2 only, held from 2 to 4 and up at
    // 5; lastPressedFrame stays 2 because the second press is ignored.
    presser.script = {{2, true}, {3, true}, {5, false}};
    std::string down, held, up;
    for (int f = 1; f <= 6; ++f) {
        rig.world.Frame(0.02f);
        down += rig.virtuals.GetButtonDown("Aim") ? '1' : '0';
        held += rig.virtuals.GetButton("Aim") ? '1' : '0';
        up += rig.virtuals.GetButtonUp("Aim") ? '1' : '0';
    }
    EXPECT_EQ(down, "010000");
    EXPECT_EQ(held, "011100");
    EXPECT_EQ(up, "000010");
    EXPECT_EQ(rig.virtuals.Button("Aim").lastPressedFrame(), 2);
    EXPECT_EQ(rig.virtuals.Button("Aim").lastReleasedFrame(), 5);
}

TEST(VirtualButtonsTest, APressSeenInOnFrameIsGoneByTheNextFramesPhysicsSteps) {
    InputRig rig;
    auto& presser = rig.world.CreateObject("Presser").AddComponent<Presser>();
    presser.script = {{1, true}};
    auto& probe = rig.world.CreateObject("Probe").AddComponent<FrameProbe>();
    probe.read = [&] { return rig.virtuals.GetButtonDown("Aim"); };
    // Each frame lasts 0.04 s, and the check on `steps` makes sure physics steps really ran. The
    // press comes in OnFrame after frame 1's steps, and by frame 2 it is no longer new, so no
    // physics step sees it.
    rig.world.Step(2, 0.04f);
    EXPECT_EQ(probe.steps[1], 2);
    EXPECT_EQ(probe.Pattern(), "x0");  // the press came after frame 1's steps
}

}  // namespace
