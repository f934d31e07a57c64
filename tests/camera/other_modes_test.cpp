/*
 * Runs the shop, first-person, debug and empty camera modes in a simulated world and checks where
 * they leave the camera. Each test builds a ModesRig, adds the mode under test, starts in it or in
 * the probe mode `before`, then steps the world and reads the pose through View() or
 * CameraAngles(). Calls to Step without a frame length run 0.02 s frames, so 50 of them make one
 * second; some shop tests pass kFrame60 instead. The cursor lock lives outside the rig, so the
 * test that sets it also puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CameraRig.h"
#include "camera/config/DebugConfig.h"
#include "camera/config/FPSConfig.h"
#include "camera/modes/DebugCameraMode.h"
#include "camera/modes/EmptyCameraMode.h"
#include "camera/modes/FPSCameraMode.h"
#include "camera/modes/ShopCameraMode.h"
#include "devtools/CursorLocking.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestNames.h"

namespace camera_test {
namespace {

using Modes::Type;
using testing_support::ByName;

constexpr float kFrame60 = 1.f / 60.f;

// NaN and infinity both fail here, so a direction normalised from zero length shows up as a bad
// position.
bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The rig with a mode to come from, the desktop keys and mouse, and a player with a body the
/// first-person camera can hide.
struct ModesRig : CameraRig {
    // Members are built in the order written, so this must stay above `keys`, whose constructor
    // takes it. The base's world and player exist before either.
    engine::ScriptedInput script;
    engine::Input keys{world, script};
    ProbeMode& before = AddProbe("Before", Type::ThirdPerson);
    engine::MeshRenderer& body = AddBody();

    ModesRig() { before.pose = {0.f, 2.f, -6.f}; }

    // The mesh sits on a child, so hiding the target has to reach renderers below the player
    // object, not just those on it.
    engine::MeshRenderer& AddBody() {
        engine::GameObject& mesh = player.CreateChild("Body");
        return mesh.AddComponent<engine::MeshRenderer>(
            engine::Mesh::Primitive(engine::PrimitiveType::Capsule));
    }
    engine::Transform& View() { return camera.transform(); }
};

// ---------------------------------------------------------------- shop

struct ShopEaseCase {
    const char* name;
    /// Switch from another mode (with its blend) rather than starting in the shop.
    bool switched;
};

class ShopCameraEasing : public ::testing::TestWithParam<ShopEaseCase> {};

// Measures the easing as the share of the starting gap that is gone after one second. The switched
// case shows that the blend from another mode leaves that share unchanged.
TEST_P(ShopCameraEasing, CoversTheSameShareOfTheWayEveryFrameAtSixtyFramesASecond) {
    ModesRig rig;
    auto& shop = rig.rig.CreateChild("Shop").AddComponent<Modes::ShopCameraMode>();
    rig.player.transform().SetPosition({0.f, 1.f, 4.f});
    if (GetParam().switched) {
        rig.Start(rig.before, kFrame60);
        rig.manager.SetMode(&shop);
    } else {
        rig.Start(shop, kFrame60);
    }
    ASSERT_TRUE(shop.positionFinder);
    const engine::Vector3 goal = shop.positionFinder->transform().position();
    // The pose the shop starts from, as it stood before the first easing step.
    const engine::Vector3 start = GetParam().switched ? rig.before.pose : engine::Vector3(0.f, 2.f, -6.f);
    const float startGap = glm::length(goal - start);
    // The gap is a divisor below; a camera starting at its goal would make the share meaningless.
    ASSERT_GT(startGap, 1.f);

    // When the shop is the start mode, Start has already run one easing frame, so 59 more make 60.
    // After a switch no shop frame has run yet.
    rig.world.Step(GetParam().switched ? 60 : 59, kFrame60);  // one second of frames in all
    const float covered = 1.f - glm::length(goal - rig.View().position()) / startGap;
    // Each frame leaves 99 % of the remaining gap: 0.99 to the power 60 is about 0.547, so about
    // 0.453 of the way is covered.
    EXPECT_NEAR(covered, 1.f - std::pow(0.99f, 60.f), 0.01f) << "about 45 % in one second";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopCameraEasing,
                         ::testing::Values(ShopEaseCase{"AsTheStartMode", false},
                                           ShopEaseCase{"AfterASwitch", true}),
                         ByName());

struct ShopViewpointCase {
    const char* name;
    bool parented;
};

class ShopCameraViewpoint : public ::testing::TestWithParam<ShopViewpointCase> {};

TEST_P(ShopCameraViewpoint, StandsBesideTheItemInTheSpaceOfItsParent) {
    ModesRig rig;
    auto& shop = rig.rig.CreateChild("Shop").AddComponent<Modes::ShopCameraMode>();
    engine::GameObject& shelf = rig.world.CreateObject("Shelf");
    // The shelf is turned as well as moved, so a viewpoint worked out in world axes would miss the
    // local coordinates expected below.
    shelf.transform().SetPositionAndRotation({10.f, 0.f, 5.f}, engine::Euler(0.f, 90.f, 0.f));
    engine::GameObject& item = rig.world.CreateObject("Item");
    if (GetParam().parented) item.transform().SetParent(&shelf.transform(), false);
    // The viewpoint takes over y and z but not x: for (1, 1.5, 3) it is expected at (Indent, 1.5,
    // 3).
    item.transform().SetLocalPosition({1.f, 1.5f, 3.f});
    // The target is set before the switch, so the shop builds its viewpoint around the item and
    // not the player.
    rig.manager.CameraTarget = &item.transform();
    rig.Start(rig.before);
    rig.manager.SetMode(Type::Shop);

    ASSERT_TRUE(shop.positionFinder);
    const engine::Transform& finder = shop.positionFinder->transform();
    EXPECT_EQ(shop.positionFinder->name(), "Position Finder");
    EXPECT_EQ(finder.parent(), item.transform().parent());
    const engine::Vector3 local = finder.localPosition();
    EXPECT_NEAR(local.x, shop.Indent, 1e-4f);
    EXPECT_NEAR(local.y, 1.5f, 1e-4f);
    EXPECT_NEAR(local.z, 3.f, 1e-4f);
    const engine::Vector3 toItem = glm::normalize(item.transform().position() - finder.position());
    EXPECT_GT(glm::dot(finder.forward(), toItem), 0.9999f) << "the viewpoint looks at the item";

    // Easing approaches the goal without a last step, so this runs 25 seconds. At 1 % a frame,
    // 1500 frames leave less than a millionth of the gap.
    rig.world.Step(1500, kFrame60);
    EXPECT_LT(glm::length(rig.View().position() - finder.position()), 0.01f);
    EXPECT_GT(glm::dot(rig.View().forward(), toItem), 0.9999f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopCameraViewpoint,
                         ::testing::Values(ShopViewpointCase{"OnAShelf", true},
                                           ShopViewpointCase{"AtTheSceneRoot", false}),
                         ByName());

TEST(ShopCamera, ANewItemMovesTheViewpointAndSetSwitchesAreIgnored) {
    ModesRig rig;
    engine::GameObject& host = rig.rig.CreateChild("Shop");
    // A table some scene left on the shop's object: others' set switches must not reach it.
    auto& stray = host.AddComponent<Config::ThirdPersonConfig>();
    auto& shop = host.AddComponent<Modes::ShopCameraMode>();
    rig.Start(rig.before);
    rig.manager.SetMode(&shop);
    rig.world.Step(5);

    // The shop refuses the set switch. The refusal alone would not show that the table was left
    // untouched, so `stray` is read as well after more frames.
    EXPECT_FALSE(rig.manager.GetCurrentCameraMode()->SetCameraConfigMode("Aim"));
    rig.world.Step(5);
    EXPECT_EQ(stray.GetCurrentMode(), "Default");

    engine::GameObject& other = rig.world.CreateObject("OtherItem");
    other.transform().SetPosition({-4.f, 2.f, 7.f});
    rig.manager.SetCameraTarget(&other.transform());
    // No frame runs in between: changing the target moves the viewpoint at once. For an item at
    // (-4, 2, 7), z becomes 7 while x is Indent, not -4.
    EXPECT_NEAR(shop.positionFinder->transform().position().z, 7.f, 1e-4f);
    EXPECT_NEAR(shop.positionFinder->transform().position().x, shop.Indent, 1e-4f);
}

TEST(ShopCamera, ASpeedBeyondTheWholeWayArrivesInsteadOfSwingingOff) {
    ModesRig rig;
    auto& shop = rig.rig.CreateChild("Shop").AddComponent<Modes::ShopCameraMode>();
    // A step of three times the gap would leave minus two times the gap, and repeating it would
    // throw the camera further out each frame. The step must therefore stop at the goal.
    shop.CameraSpeed = 3.f;
    rig.player.transform().SetPosition({0.f, 1.f, 4.f});
    rig.Start(shop);
    rig.world.Step(10);
    EXPECT_LT(glm::length(rig.View().position() - shop.positionFinder->transform().position()), 1e-4f);
}

// ---------------------------------------------------------------- first person

struct HideCase {
    const char* name;
    bool hideTarget;
};

class FPSCameraBody : public ::testing::TestWithParam<HideCase> {};

// Follows the body through entering, holding and leaving the mode. With HideTarget off it must
// stay visible throughout, so the same steps serve both cases.
TEST_P(FPSCameraBody, HidesTheBodyOnceTheActivationHoldIsOverAndShowsItOnLeaving) {
    ModesRig rig;
    auto& fps = rig.AddMode<Modes::FPSCameraMode, Config::FPSConfig>("FPS");
    auto* table = fps.GetComponent<Config::FPSConfig>();
    table->SetBool("Default", "HideTarget", GetParam().hideTarget);
    table->SetVector3("Default", "TargetOffset", {0.f, 1.7f, 0.f});
    rig.player.transform().SetPosition({3.f, 0.f, 2.f});
    rig.Start(rig.before);
    rig.manager.SetMode(&fps);

    rig.world.Step(5);  // 0.1 s: the hold is not over yet
    EXPECT_TRUE(rig.body.enabled());
    // Eight frames make 0.16 s, so the hold has to end between 0.1 s and 0.16 s for this check to
    // pass.
    rig.world.Step(3);
    EXPECT_EQ(rig.body.enabled(), !GetParam().hideTarget);
    rig.world.Step(60);  // past the blend from the other mode
    // The eye point is the player's position plus TargetOffset: (3, 0, 2) + (0, 1.7, 0) = (3, 1.7,
    // 2).
    EXPECT_LT(glm::length(rig.View().position() - engine::Vector3(3.f, 1.7f, 2.f)), 1e-4f) << "at the eyes";

    rig.manager.SetMode(&rig.before);
    // Read without another step, so the switch itself has to restore the body, before the next
    // mode runs a frame.
    EXPECT_TRUE(rig.body.enabled()) << "shown again on leaving";
}

INSTANTIATE_TEST_SUITE_P(Cases, FPSCameraBody,
                         ::testing::Values(HideCase{"HideTarget", true}, HideCase{"KeepTarget", false}),
                         ByName());

TEST(FPSCamera, AnotherTargetGetsTheOldBodyShownAndItsOwnHidden) {
    ModesRig rig;
    auto& fps = rig.AddMode<Modes::FPSCameraMode, Config::FPSConfig>("FPS");
    engine::GameObject& other = rig.world.CreateObject("Other");
    auto& otherBody =
        other.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Capsule));
    rig.Start(fps);
    rig.world.Step(10);
    // The hand-over below proves nothing unless the first body is really hidden, so the test stops
    // here if it is not.
    ASSERT_FALSE(rig.body.enabled());

    // The old body must come back during this call, while the new one is hidden by the next frame.
    // Skipping the first half would leave the player invisible with no mode tracking it.
    rig.manager.SetCameraTarget(&other.transform());
    EXPECT_TRUE(rig.body.enabled()) << "the player's body is not left invisible";
    rig.world.Step(1);
    EXPECT_FALSE(otherBody.enabled());
    // Exact equality holds because the table's offset is left at its default and a change of
    // target starts no blend.
    EXPECT_EQ(rig.View().position(), other.transform().position());
}

TEST(FPSCamera, LooksUpNoFurtherThanItsLimitAndKeepsItsHeading) {
    ModesRig rig;
    auto& fps = rig.AddMode<Modes::FPSCameraMode, Config::FPSConfig>("FPS");
    rig.Start(fps);
    rig.world.Step(60);  // past the hold
    const float heading = rig.CameraAngles().x;
    // The input is held for all 20 frames, so the angle is pushed against its limit repeatedly and
    // must stay there.
    rig.SetSlot(InputType::Rotate, engine::Vector2(0.f, 50.f));
    rig.world.Step(20);
    // CameraAngles() is in radians, with x the heading and y the pitch, positive upwards. The
    // table's limit has the opposite sign: -80 there reads as +80 here.
    EXPECT_NEAR(glm::degrees(rig.CameraAngles().y), 80.f, 0.01f) << "RotationYMin -80 looks 80 degrees up";
    EXPECT_NEAR(rig.CameraAngles().x, heading, 1e-3f);
}

// ---------------------------------------------------------------- debug

struct KeysCase {
    const char* name;
    std::vector<engine::KeyCode> held;
    /// The expected unit direction in the camera's (right, up, forward) axes; zero for none.
    engine::Vector3 local;
};

class DebugCameraKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(DebugCameraKeys, MoveTheCameraAlongItsViewAtTenTimesMoveSpeed) {
    ModesRig rig;
    auto& debug = rig.AddMode<Modes::DebugCameraMode, Config::DebugConfig>("Debug");
    rig.Start(debug);
    rig.world.Step(2);
    engine::Transform& view = rig.View();
    const engine::Vector3 start = view.position();
    // The axes are taken once, before any key is down, so the expected path is a straight line in
    // the starting view.
    const engine::Vector3 along = view.right() * GetParam().local.x + view.up() * GetParam().local.y +
                                  view.forward() * GetParam().local.z;
    for (engine::KeyCode key : GetParam().held) rig.script.PressKey(key);
    rig.world.Step(50);  // one second

    const float speed = debug.GetComponent<Config::DebugConfig>()->GetFloat("MoveSpeed") * 10.f;
    // Opposite keys add up to a zero direction; normalising that would give NaN, which this
    // catches before the distance is compared.
    ASSERT_TRUE(Finite(view.position()));
    EXPECT_LT(glm::length(view.position() - (start + along * speed)), 0.12f);
}

// The diagonal is a unit vector of about 0.707 per axis, so two keys together must not move the
// camera faster than one.
INSTANTIATE_TEST_SUITE_P(Cases, DebugCameraKeys,
                         ::testing::Values(KeysCase{"ForwardAndRight",
                                                    {engine::KeyCode::W, engine::KeyCode::D},
                                                    glm::normalize(engine::Vector3(1.f, 0.f, 1.f))},
                                           KeysCase{"Back", {engine::KeyCode::S}, {0.f, 0.f, -1.f}},
                                           KeysCase{"ForwardAndBackCancel",
                                                    {engine::KeyCode::W, engine::KeyCode::S},
                                                    {0.f, 0.f, 0.f}}),
                         ByName());

TEST(DebugCamera, TheLockedMouseTurnsItButNeverOverTheTop) {
    ModesRig rig;
    auto& debug = rig.AddMode<Modes::DebugCameraMode, Config::DebugConfig>("Debug");
    rig.Start(debug);
    rig.world.Step(2);
    // The mouse is placed, and one frame run, before the lock, so this jump is not taken for a
    // turn.
    engine::Vector2 mouse{640.f, 100.f};
    rig.script.MoveMouse(mouse);
    rig.world.Step(1);
    const float heading = rig.CameraAngles().x;
    // Shared by the whole process. The checks wait until it is cleared again, so a failing one
    // cannot leave the cursor locked for later tests.
    Game::Character::CursorLocking::IsLocked = true;
    // Moves the mouse 1200 units upwards in all, 40 a frame, to press well past the vertical.
    for (int i = 0; i < 30; ++i) {
        mouse.y += 40.f;
        rig.script.MoveMouse(mouse);
        rig.world.Step(1);
    }
    Game::Character::CursorLocking::IsLocked = false;
    EXPECT_GT(glm::degrees(rig.CameraAngles().y), 89.f) << "looking straight up";
    // The pitch has to stop short of 90 degrees, where the forward vector is vertical and no
    // longer defines a heading.
    EXPECT_LT(glm::degrees(rig.CameraAngles().y), 90.f);
    EXPECT_NEAR(rig.CameraAngles().x, heading, 1e-3f) << "the view did not flip round";
}

// ---------------------------------------------------------------- empty

TEST(EmptyCamera, LooksAtTheTargetOnceAndThenLeavesTheCameraAlone) {
    ModesRig rig;
    auto& empty = rig.AddMode<Modes::EmptyCameraMode, Config::EmptyConfig>("Empty");
    rig.player.transform().SetPosition({4.f, 0.f, 4.f});
    rig.Start(empty);
    // Taken after Start, so the single look at the target has already happened.
    const engine::Vector3 where = rig.View().position();
    const engine::Vector3 toTarget = glm::normalize(rig.player.transform().position() - where);
    EXPECT_GT(glm::dot(rig.View().forward(), toTarget), 0.9999f);

    rig.player.transform().SetPosition({-8.f, 0.f, 1.f});
    rig.world.Step(100);
    EXPECT_EQ(rig.View().position(), where);
    // `toTarget` still points to where the player stood at the start; holding that direction shows
    // the view ignored the move.
    EXPECT_GT(glm::dot(rig.View().forward(), toTarget), 0.9999f) << "it does not follow";

    // Written while the mode is running, so the flag must be read from the table during a frame
    // and not just on entry.
    empty.GetComponent<Config::EmptyConfig>()->SetBool("Default", "Orthographic", true);
    rig.world.Step(2);
    EXPECT_TRUE(rig.camera.orthographic) << "the base frame step still switches the projection";
}

}  // namespace
}  // namespace camera_test
