/*
 * Runs the game's input slots through whole frames and checks what ends up in them. Buttons and
 * axes set on rig.virtuals are polled by the running preset during rig.Frame, which writes typed
 * values into the manager's slots; GetInput reads them back, with the caller's default for a slot
 * that has no usable value. CustomInput writes the same slots directly, between frames. The last
 * part tests the waypoint ray on its own by replacing the static CameraRaycast::RaycastAll. That
 * hook and the cursor lock are shared by the whole process, so the fixtures put them back after a
 * test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

#include "ControlsRig.h"
#include "camera/CameraRaycast.h"
#include "devtools/CursorLocking.h"
#include "engine/input/VirtualInput.h"
#include "input/CustomInput.h"
#include "input/InputManager.h"
#include "input/InputWrapper.h"
#include "input/MobileControls.h"
#include "input/ThirdPersonInput.h"

using namespace Game::Character;
using engine::Vector2;
using engine::Vector3;
using input_test::ControlsRig;

namespace {

// A manager with the game's preset and the kit's push preset; the poller fills it every frame.
class Slots : public ::testing::Test {
  protected:
    ControlsRig rig;
    InputManager* manager = nullptr;
    CustomInput* custom = nullptr;

    void SetUp() override {
        rig.Load([](engine::World& w) {
            ControlsRig::AddInputManager(w);
            w.Find("GameCamera/CameraInput")->AddComponent<CustomInput>();
        });
        manager = &InputManager::Instance();
        custom = manager->gameObject().GetComponent<CustomInput>();
    }
    // The lock is a static, so a test that left it on would let the mouse turn the camera in the
    // next one.
    void TearDown() override { CursorLocking::IsLocked = false; }
    // Gives false both for a slot written false and for one without a usable value; tests that
    // must tell these apart also check Valid.
    bool Slot(InputType t) { return manager->GetInput<bool>(t, false); }
};

TEST_F(Slots, TheManagerMadeInTheSceneIsTheInstanceAndRunsTheWantedPreset) {
    EXPECT_EQ(manager->gameObject().name(), "CameraInput");
    ASSERT_NE(manager->GetInputPresetCurrent(), nullptr);
    EXPECT_EQ(manager->GetInputPresetCurrent()->PresetType(), InputPreset::ThirdPerson);
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(manager->GetInput(InputType(i)).Type, InputType(i));
        EXPECT_TRUE(manager->GetInput(InputType(i)).Enabled);
    }
    rig.Frame();
    EXPECT_TRUE(manager->MobileInput);  // set at start: the game never runs inside an editor
    EXPECT_TRUE(InputWrapper::Mobile);
    EXPECT_NE(MobileControls::TryInstance(), nullptr);
}

TEST_F(Slots, NamedButtonsAndAxesFillTheirSlotsEveryFrame) {
    struct Case {
        const char* button;
        InputType slot;
    };
    const Case cases[] = {
        {"Aim", InputType::Aim},      {"Fire", InputType::Fire},       {"Crouch", InputType::Crouch},
        {"Walk", InputType::Walk},    {"Jump", InputType::Jump},       {"Sprint", InputType::Sprint},
        {"Jab", InputType::MeleeArm}, {"Cross", InputType::MeleeFoot}, {"ShootRope", InputType::ShootRope},
        {"Fly", InputType::Fly},      {"Action", InputType::Action},   {"Reset", InputType::Reset}};
    for (const Case& c : cases) {
        rig.virtuals.PressButton(c.button);
        rig.Frame();
        EXPECT_TRUE(Slot(c.slot)) << c.button;
        rig.virtuals.ReleaseButton(c.button);
        rig.Frame();
        EXPECT_FALSE(Slot(c.slot)) << c.button;
        EXPECT_TRUE(manager->GetInput(c.slot).Valid) << c.button;  // written false, not left stale
    }
    EXPECT_FALSE(manager->GetInput(InputType::Die).Valid);
    EXPECT_FALSE(manager->GetInput(InputType::Pan).Valid);
}

TEST_F(Slots, TheMoveVectorIsSmoothedAndTheRightStickIsNot) {
    rig.virtuals.SetAxis("Horizontal", 1.f);
    rig.virtuals.SetAxis("Horizontal_R", 0.25f);
    rig.virtuals.SetAxis("Vertical_R", -0.5f);
    rig.Frame();
    // The newest of nine samples weighs 1 and the one k frames back 0.6^k, about 2.475 in total.
    // With eight zeros behind it, a first sample of 1 gives 1 / 2.475, about 0.404.
    float total = 0.f;
    for (int k = 0; k <= 8; ++k) total += std::pow(0.6f, float(k));
    EXPECT_NEAR(manager->GetInput<Vector2>(InputType::Move, {}).x, 1.f / total, 1e-6f);
    EXPECT_EQ(manager->GetInput<Vector2>(InputType::Rotate, {}), Vector2(0.25f, -0.5f));
    // Twenty more frames push the zeros out of the nine samples, so the average reaches 1.
    rig.world.Step(20);
    EXPECT_NEAR(manager->GetInput<Vector2>(InputType::Move, {}).x, 1.f, 1e-5f);
}

TEST_F(Slots, TheMouseTurnsTheCameraOnlyUnderTheCursorLockAndWithTheStickAtRest) {
    rig.virtuals.SetAxis("Mouse X", 3.f);
    rig.virtuals.SetAxis("Mouse Y", 4.f);
    rig.Frame();
    // The default of 9 shows that the zero was really written: an unfilled slot would return (9,
    // 9).
    EXPECT_EQ(manager->GetInput<Vector2>(InputType::Rotate, {9.f, 9.f}), Vector2(0.f, 0.f));
    CursorLocking::IsLocked = true;
    rig.Frame();
    EXPECT_EQ(manager->GetInput<Vector2>(InputType::Rotate, {}), Vector2(3.f, 4.f));
    rig.virtuals.SetAxis("Horizontal_R", 0.1f);
    rig.Frame();
    EXPECT_EQ(manager->GetInput<Vector2>(InputType::Rotate, {}), Vector2(0.1f, 0.f));
}

TEST_F(Slots, ADisabledGroupReadsTheDefaultWhileCustomPushesStillWriteIt) {
    rig.virtuals.PressButton("Fire");
    rig.virtuals.PressButton("Aim");
    manager->EnableInputGroup(InputGroup::Character, false);
    rig.Frame();
    EXPECT_FALSE(manager->GetInput(InputType::Fire).Valid);
    EXPECT_FALSE(Slot(InputType::Fire));
    EXPECT_TRUE(manager->GetInput<bool>(InputType::Action, true));  // the caller's default
    EXPECT_TRUE(Slot(InputType::Aim));                              // CameraMove is still on
    // A push goes straight to the slot without regard to its group. It lasts until the next frame,
    // which clears the disabled slot again although the Fire button is still held down.
    custom->OnFire(true);
    EXPECT_TRUE(Slot(InputType::Fire));
    manager->EnableInputGroup(InputGroup::None, true);  // changes nothing
    rig.Frame();
    EXPECT_FALSE(Slot(InputType::Fire));
    manager->EnableInputGroup(InputGroup::Character, true);
    rig.Frame();
    EXPECT_TRUE(Slot(InputType::Fire));
}

TEST_F(Slots, APresetChangeRunsAtTheNextFillAfterTheOldPresetsResetChoice) {
    // Assigning the field only states a wish; the current preset changes when the next frame fills
    // the slots.
    manager->InputPreset = InputPreset::Custom;
    rig.Frame();
    EXPECT_EQ(manager->GetInputPresetCurrent(), custom);
    custom->OnDie(true);
    rig.world.Step(3);  // the push preset resets nothing
    EXPECT_TRUE(Slot(InputType::Die));
    manager->InputPreset = InputPreset::ThirdPerson;
    rig.Frame();  // decided with the push preset: no reset, so the pushed value outlives the switch
    EXPECT_EQ(manager->GetInputPresetCurrent()->PresetType(), InputPreset::ThirdPerson);
    EXPECT_TRUE(Slot(InputType::Die));
    // Now the polling preset was already current when the reset was decided, so Die, which it has
    // no button for, is cleared.
    rig.Frame();
    EXPECT_FALSE(Slot(InputType::Die));
    manager->ResetInputArray();
    EXPECT_FALSE(manager->GetInput(InputType::Move).Valid);
}

// The manager's object carries no RTS component, so the call leaves the running preset alone, and
// the public field still names that preset and not the refused one.
TEST_F(Slots, APresetNoComponentOffersKeepsTheCurrentOne) {
    GameInput* before = manager->GetInputPresetCurrent();
    manager->SetInputPreset(InputPreset::RTS);
    EXPECT_EQ(manager->GetInputPresetCurrent(), before);
    EXPECT_EQ(manager->InputPreset, InputPreset::ThirdPerson);
}

TEST_F(Slots, WrongIndicesAndKindsFail) {
    EXPECT_THROW(manager->GetInput(InputType(19)), std::out_of_range);
    EXPECT_THROW(manager->GetInput(InputType(-1)), std::out_of_range);
    // The frame puts a bool into Jump. Reading it as float then throws instead of converting, so
    // callers must ask for the slot's own kind.
    rig.Frame();
    EXPECT_THROW(manager->GetInput<float>(InputType::Jump, 0.f), std::bad_variant_access);
}

// Load is not called here, so Instance has to build the object itself; the second call must find
// that one and not build another.
TEST(InputManagerInstance, WithoutAManagerOneIsMadeOnceBelowTheCameraRoot) {
    ControlsRig rig;
    InputManager& made = InputManager::Instance();
    EXPECT_EQ(&made, &InputManager::Instance());
    EXPECT_EQ(rig.world.Find("GameCamera/CameraInput"), &made.gameObject());
    EXPECT_EQ(made.GetInputPresetCurrent(), nullptr);
    made.GameUpdate();  // a bare manager has no preset to run
    EXPECT_FALSE(made.GetInput(InputType::Move).Valid);
}

// ---- The waypoint ray ----

struct WaypointCase {
    const char* name;
    std::vector<CameraRayHit> hits;
    bool found;
    Vector3 point;
};

class Waypoint : public ::testing::TestWithParam<WaypointCase> {
  protected:
    // The hook outlives a test, and the lambda set in the body refers to that test's parameter;
    // WaypointCast below also counts on finding the hook null.
    void TearDown() override { CameraRaycast::RaycastAll = nullptr; }
};

TEST_P(Waypoint, TakesTheNearestSolidHit) {
    const WaypointCase& c = GetParam();
    CameraRaycast::RaycastAll = [&c](Vector2) { return c.hits; };
    Vector3 point(7.f);
    EXPECT_EQ(GameInput::FindWaypointPosition({10.f, 10.f}, point), c.found);
    EXPECT_EQ(point, c.point);
}

using CC = ViewCollision::CollisionClass;
// Being found and having a point are separate answers: with pass-through hits alone the result is
// true but the point is zero. In the last case the trigger at distance 1 is skipped, and 4 beats 9
// although it comes later in the list.
INSTANTIATE_TEST_SUITE_P(Rays, Waypoint,
                         ::testing::Values(WaypointCase{"NoHit", {}, false, Vector3(0.f)},
                                           WaypointCase{"OnlyPassThrough",
                                                        {{Vector3(1.f), 2.f, CC::Trigger},
                                                         {Vector3(2.f), 1.f, CC::Ignore},
                                                         {Vector3(3.f), 3.f, CC::IgnoreTransparent}},
                                                        true,
                                                        Vector3(0.f)},
                                           WaypointCase{"NearestSolidOfUnsortedHits",
                                                        {{Vector3(9.f), 9.f, CC::Collision},
                                                         {Vector3(1.f), 1.f, CC::Trigger},
                                                         {Vector3(4.f), 4.f, CC::Collision}},
                                                        true,
                                                        Vector3(4.f)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaypointCast, WithoutACameraCastTheRayHitsNothing) {
    Vector3 point(5.f);
    EXPECT_FALSE(GameInput::FindWaypointPosition({1.f, 1.f}, point));
    EXPECT_EQ(point, Vector3(0.f));
}

}  // namespace
