/*
 * Runs the game's real control layout and checks which panel is open, which controls and axes it
 * brings, and what fingers on it do. Requests go through the Controls facade to the panel manager,
 * which closes the old panel and opens the new one; the tests then look at object activity,
 * component state and the registered axes. Separate tests build small scenes of their own, or
 * none, to cover the search for the first panel and calls made before a panel exists.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ControlsRig.h"
#include "content/input/Controls.h"
#include "input/Controls.h"
#include "input/ControlsPanelManager.h"
#include "input/JoyPad.h"
#include "input/Joystick.h"
#include "input/MechControlPanel.h"
#include "input/SubPanelsController.h"
#include "input/TankControlPanel.h"
#include "match/MenuPanelManager.h"
#include "support/LogCapture.h"

using namespace Game::UI;
using engine::GameObject;
using Game::Character::InputManager;
using Game::Character::InputType;
using Game::Vehicle::VehicleType;
using input_test::ControlsRig;

namespace {

constexpr const char* kControls = "UI/Canvas/Game/Controls";

// The game's own control layout with the input manager behind it.
class Panels : public ::testing::Test {
  protected:
    ControlsRig rig;
    // Not owned: points to the instance in the rig's world, fetched once the scene is loaded.
    ControlsPanelManager* manager = nullptr;

    void SetUp() override {
        rig.Load([](engine::World& w) {
            content::BuildControls(w);
            ControlsRig::AddInputManager(w);
        });
        manager = &ControlsPanelManager::Instance();
    }
    ControlsType Active() const { return manager->ActivePanel()->GetPanelType(); }
    // Throws when nothing is found, so a mistyped path ends the test with its name and not with a
    // null dereference. An empty path gives the controls root itself.
    GameObject& Object(const std::string& path) const {
        GameObject* found = rig.world.Find(std::string(kControls) + "/" + path);
        if (!found) throw std::runtime_error("no " + path);
        return *found;
    }
    /// An object by path whether or not it is active.
    GameObject& Any(const std::string& path) const { return manager->transform().Find(path)->gameObject(); }
    bool Shown(const std::string& path) const { return Any(path).activeInHierarchy(); }
    // Reads the component's own switch, which is separate from whether its object is shown; a
    // closed panel turns its stick off as well.
    bool StickOn(const std::string& path) const { return Any(path).GetComponent<Joystick>()->enabled(); }
};

// Only the open panel may have published its axes: the two sticks of the character are there,
// while the car's Radio axis is not.
TEST_F(Panels, TheCharacterPanelOpensFirstWithLookingNotAiming) {
    EXPECT_EQ(&Object(""), &manager->gameObject());
    EXPECT_EQ(Active(), ControlsType::Character);
    EXPECT_TRUE(Shown("Character/OnFoot"));
    EXPECT_FALSE(Shown("Character/Flying"));
    EXPECT_FALSE(Shown("Car"));
    EXPECT_TRUE(rig.virtuals.AxisExists("Horizontal"));
    EXPECT_TRUE(rig.virtuals.AxisExists("Horizontal_R"));
    EXPECT_FALSE(rig.virtuals.AxisExists("Radio"));
    EXPECT_FALSE(Any("Character/OnFoot/AimArea").GetComponent<JoyPad>()->enabled());
    // A closed panel can still be looked up by its kind.
    EXPECT_EQ(manager->GetControlPanel(ControlsType::Tank).gameObject().name(), "Tank");
}

TEST_F(Panels, EachVehicleKindOpensItsPanelAndTheOthersKeepTheCurrentOne) {
    struct Case {
        VehicleType vehicle;
        ControlsType panel;
    };
    // The order matters, because the second vehicle of the first four pairs has no panel of its
    // own and must leave the previous one open: Boat after Car stays on Car, and None after Tank
    // stays on Tank.
    const Case cases[] = {
        {VehicleType::Car, ControlsType::Car},        {VehicleType::Boat, ControlsType::Car},
        {VehicleType::Motorbike, ControlsType::Moto}, {VehicleType::Plane, ControlsType::Moto},
        {VehicleType::Bicycle, ControlsType::Bike},   {VehicleType::Any, ControlsType::Bike},
        {VehicleType::Tank, ControlsType::Tank},      {VehicleType::None, ControlsType::Tank},
        {VehicleType::Copter, ControlsType::Copter},  {VehicleType::Mech, ControlsType::Mech}};
    for (const Case& c : cases) {
        Controls::SetControlsByVehicle(c.vehicle);
        EXPECT_EQ(Active(), c.panel) << int(c.vehicle);
        EXPECT_TRUE(manager->ActivePanel()->gameObject().activeInHierarchy()) << int(c.vehicle);
    }
    EXPECT_FALSE(Shown("Character"));
    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_TRUE(Shown("Character/OnFoot"));
    EXPECT_FALSE(Shown("Mech"));
}

// Several panels use the same axis names. The old panel has to give up Horizontal before the wheel
// can register it, since a name can have only one owner.
TEST_F(Panels, ThePublishedAxesFollowTheOpenPanel) {
    Controls::SetControlsByType(ControlsType::Car);
    EXPECT_TRUE(rig.virtuals.AxisExists("Radio"));
    EXPECT_TRUE(rig.virtuals.AxisExists("Horizontal"));  // the wheel's now
    Controls::SetControlsByType(ControlsType::Copter);
    EXPECT_FALSE(rig.virtuals.AxisExists("Radio"));
    EXPECT_TRUE(rig.virtuals.AxisExists("Vertical_Heli"));
    Controls::SetControlsByType(ControlsType::Bike);
    EXPECT_TRUE(rig.virtuals.AxisExists("Lean"));
    EXPECT_FALSE(rig.virtuals.AxisExists("Vertical_Heli"));
    EXPECT_TRUE(rig.virtuals.AxisExists("Horizontal_R"));  // the bike's look pad
}

// The button appears one second after the panel opens. The repeated requests at 0.5 s must not
// restart that wait: it is still hidden at 0.96 s and shown at 1.02 s, where a restart would have
// moved it to 1.5 s.
TEST_F(Panels, SwitchingToTheOpenPanelNeitherClosesNorReschedulesTheGetOutButton) {
    Controls::SetControlsByType(ControlsType::Bike);
    EXPECT_FALSE(Shown("Bike/GetOutButton"));
    rig.world.RunFor(0.5f);
    Controls::SetControlsByType(ControlsType::Bike);
    Controls::SetControlsSubPanel(ControlsType::Bike, 1);  // a panel without sub-panels
    EXPECT_TRUE(StickOn("Bike/Steer"));
    rig.world.RunFor(0.46f);
    EXPECT_FALSE(Shown("Bike/GetOutButton"));
    rig.world.RunFor(0.06f);
    EXPECT_TRUE(Shown("Bike/GetOutButton"));  // one second after the first open
}

// The panel is opened at 0 s, closed at 0.5 s and opened again at 0.6 s. If the first wait
// survived the closing, the button would show at 1.0 s; it must still be hidden at 1.1 s and
// appear only after 1.6 s.
TEST_F(Panels, ClosingHidesTheGetOutButtonAndDropsItsPendingShow) {
    Controls::SetControlsByType(ControlsType::Tank);
    rig.world.RunFor(0.5f);
    Controls::SetControlsByType(ControlsType::Car);
    EXPECT_FALSE(StickOn("Tank/Steer"));
    rig.world.RunFor(0.1f);
    Controls::SetControlsByType(ControlsType::Tank);
    rig.world.RunFor(0.5f);  // past the first open's second: nothing shows early
    EXPECT_FALSE(Shown("Tank/GetOutButton"));
    rig.world.RunFor(0.52f);
    EXPECT_TRUE(Shown("Tank/GetOutButton"));
    Controls::SetControlsByType(ControlsType::Character);
    // Asks for the button's own flag, because Shown would be false in any case once the whole
    // panel is closed.
    EXPECT_FALSE(Any("Tank/GetOutButton").activeSelf());
}

TEST_F(Panels, TheHeroSubPanelsSwapOnlyTheirOwnControls) {
    // Valid only while the character panel is the active one, as it is right after the load; the
    // cast itself checks nothing.
    auto& character = static_cast<SubPanelsController&>(*manager->ActivePanel());
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_EQ(Active(), ControlsType::Character);
    EXPECT_EQ(character.currentPanelIndex, 1);
    EXPECT_FALSE(Shown("Character/OnFoot"));
    EXPECT_TRUE(Shown("Character/Flying"));
    EXPECT_FALSE(StickOn("Character/OnFoot/MoveJoystick"));
    EXPECT_TRUE(StickOn("Character/Flying/MoveJoystick"));
    EXPECT_TRUE(rig.virtuals.AxisExists("Horizontal"));  // now the flying stick's
    // Index 1 is already open, and the others, too large or negative, must change nothing and must
    // not throw.
    for (int ignored : {1, 2, 7, -1}) {
        Controls::SetControlsSubPanel(ControlsType::Character, ignored);
        EXPECT_EQ(character.currentPanelIndex, 1) << ignored;
        EXPECT_TRUE(Shown("Character/Flying")) << ignored;
    }
    // From another panel, a request for a sub-panel has to do both steps: open the character panel
    // and switch it from flying back to walking.
    Controls::SetControlsByType(ControlsType::Car);
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    EXPECT_TRUE(Shown("Character/OnFoot"));
    EXPECT_TRUE(StickOn("Character/OnFoot/MoveJoystick"));
    EXPECT_FALSE(Any("Character/Flying").activeSelf());
}

// The turn buttons are not part of opening the panel; they need their own call, and closing must
// reset them so that they are hidden at the next opening.
TEST_F(Panels, TheMechShowsItsSideTurnsOnlyOnRequestAndHidesThemOnClose) {
    Controls::SetControlsByType(ControlsType::Mech);
    EXPECT_FALSE(Shown("Mech/TurnLeftButton"));
    MechControlPanel::Instance().EnableToSideRotationButtons();
    EXPECT_TRUE(Shown("Mech/TurnLeftButton"));
    EXPECT_TRUE(Shown("Mech/TurnRightButton"));
    EXPECT_NE(TankControlPanel::Instance().ReloadIndicator.Get(), nullptr);
    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_FALSE(Any("Mech/TurnLeftButton").activeSelf());
}

// A missing panel is reported by an exception, and the open panel must survive the failed request.
TEST_F(Panels, AKindWithoutAPanelIsAMissingKey) {
    EXPECT_THROW(Controls::SetControlsByType(ControlsType::Boat), std::out_of_range);
    EXPECT_THROW(Controls::SetControlsSubPanel(ControlsType::Plane, 0), std::out_of_range);
    EXPECT_THROW(manager->GetControlPanel(ControlsType::OnFoot), std::out_of_range);  // a sub-panel
    EXPECT_EQ(Active(), ControlsType::Character);
}

// Three fingers at once, followed from the screen to the typed slots. Jump is down for one frame,
// but its slot stays true until the finger lifts.
TEST_F(Panels, FingersOnTheHeroPanelReachTheNamedButtonsAndTheTypedSlots) {
    InputManager& slots = InputManager::Instance();
    rig.script.PressFinger(1, {880.f, 80.f});   // the Jump button
    rig.script.PressFinger(2, {210.f, 210.f});  // the move stick
    rig.Frame();
    EXPECT_TRUE(Controls::GetButtonDown("Jump"));
    EXPECT_TRUE(slots.GetInput<bool>(InputType::Jump, false));
    rig.script.MoveFinger(2, {210.f, 310.f});
    // Pressed one frame before it moves, because the look pad reports only movement; the 64 pixels
    // then give 64 / 1280 = 0.05.
    rig.script.PressFinger(3, {700.f, 600.f});  // the look pad
    rig.Frame();
    rig.script.MoveFinger(3, {764.f, 600.f});
    rig.Frame();
    EXPECT_FALSE(Controls::GetButtonDown("Jump"));
    EXPECT_TRUE(slots.GetInput<bool>(InputType::Jump, false));
    EXPECT_GT(slots.GetInput<engine::Vector2>(InputType::Move, {}).y, 0.f);
    EXPECT_FLOAT_EQ(slots.GetInput<engine::Vector2>(InputType::Rotate, {}).x, 64.f / 1280.f);
    rig.script.ReleaseFinger(1);
    rig.Frame();
    // The fallback is true here and false above, so each check can pass only on a value the slot
    // really holds.
    EXPECT_FALSE(slots.GetInput<bool>(InputType::Jump, true));
}

// No scene is loaded, so no panel has registered itself. The exceptions are caught by hand because
// their text is compared too; FAIL is reached only if nothing was thrown.
TEST(PanelInstances, WithoutTheirPanelsTheStaticInstancesFail) {
    ControlsRig rig;
    try {
        TankControlPanel::Instance();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "TankControlPanel is not initialized");
    }
    try {
        MechControlPanel::Instance();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "MechControlPanel is not initialized");
    }
    EXPECT_THROW(Controls::SetControlsByType(ControlsType::Car), std::logic_error);
}

// ---- The first panel of the menu switcher ----

struct FirstOpenCase {
    const char* name;
    bool nested;      // the first panel is another switcher
    bool withPanel;   // the chain ends on a control panel
    bool duplicate;   // two panels of one kind
    const char* log;  // expected in the log; empty for none
};

class FirstOpen : public ::testing::TestWithParam<FirstOpenCase> {};

// The manager follows FirstOpen from switcher to switcher until it meets a control panel. The
// scene is either root to panel or root to inner switcher to panel, and the error cases leave out
// the panel component or add a second Copter panel.
TEST_P(FirstOpen, TheChainMustEndOnAControlPanel) {
    const FirstOpenCase& c = GetParam();
    ControlsRig rig;
    // Created before Load, because the messages are written while the scene starts.
    testing_support::LogCapture log;
    rig.Load([&c](engine::World& w) {
        GameObject& root = w.CreateObject("Controls");
        auto& switcher = root.AddComponent<MenuPanelManager>();
        GameObject& inner = root.CreateChild("Inner");
        GameObject& panel = (c.nested ? inner : root).CreateChild("Panel");
        if (c.withPanel) panel.AddComponent<ControlPanel>().ControlsType = ControlsType::Copter;
        if (c.duplicate)
            root.CreateChild("Again").AddComponent<ControlPanel>().ControlsType = ControlsType::Copter;
        // Links the chain from its end: the inner switcher points to the panel, the root to the
        // inner one.
        if (c.nested) {
            inner.AddComponent<MenuPanelManager>().FirstOpen = panel;
            switcher.FirstOpen = inner;
        } else {
            switcher.FirstOpen = panel;
        }
        root.AddComponent<ControlsPanelManager>();
    });
    // A case with a message checks only that message; the active panel is read only where one must
    // have been opened.
    if (*c.log) {
        EXPECT_TRUE(log.Contains(c.log)) << c.name;
    } else {
        EXPECT_EQ(ControlsPanelManager::Instance().ActivePanel()->GetPanelType(), ControlsType::Copter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, FirstOpen,
    ::testing::Values(FirstOpenCase{"Direct", false, true, false, ""},
                      FirstOpenCase{"Nested", true, true, false, ""},
                      FirstOpenCase{"NoPanel", false, false, false,
                                    "Can't find ControlPanel component or MenuPanelManager"},
                      FirstOpenCase{"NestedNoPanel", true, false, false, "Check 'Panel' for a ControlPanel"},
                      FirstOpenCase{"Duplicate", false, true, true,
                                    "A control panel for ControlsType Copter is already registered"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
