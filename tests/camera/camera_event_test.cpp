/*
 * Moves bodies in and out of a trigger volume and checks what its CameraEvent does to the camera:
 * changed parameters, switched sets, look-at resets, messages and effects, and how each is undone.
 * The fixture starts a rig with the walking mode active and a flying mode beside it, both on
 * tables with the same keys, so a change that lands on the wrong table shows up. A test fills in
 * the volume's fields first, then enters and leaves; each move runs a frame, so the order of calls
 * and the time they take are part of what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CameraRig.h"
#include "camera/CameraEvent.h"
#include "camera/CameraTrigger.h"
#include "camera/config/ParamSetBuilder.h"
#include "camera/effects/EffectManager.h"
#include "camera/utils/Interpolation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace camera_test {
namespace {

using Config::ConfigValue;
using engine::Vector2;
using engine::Vector3;
namespace Cfg = Game::Character::Config;
using Game::Character::CameraEvent;
using Game::Character::CameraTrigger;
using Game::Character::EventType;

/// A table with one parameter of every kind in two sets, the same keys in every table.
class KindsConfig : public Config::Config {
  public:
    std::string ClassName() const override { return "KindsConfig"; }
    void LoadDefault() override {
        ResourceAsset = R"({"$type":"Dictionary<System.String,System.Object>"})";  // no overrides
        // The cases of ParameterKinds and several tests spell these starting values out again,
        // such as Zoom 4, Label "street" and Style "Calm", so a change here must be made there
        // too.
        Cfg::ParamSet defaults = Cfg::ParamSetBuilder()
                                     .Bool("Flag", false)
                                     .Range("Zoom", 4.f, 0.f, 10.f)
                                     .Vector3("Offset", {0.f, 1.f, 0.f})
                                     .Vector2("Pan", {0.f, 0.f})
                                     .String("Label", "street")
                                     .Selection("Style", 0, {"Calm", "Wild"})
                                     .Build();
        // The tests read "Default" and switch to "Close" and "Wide", so these names must stay.
        BuildTable(Cfg::ParamSetBuilder::Sets(defaults, {"Close", "Wide"}));
        Cfg::Config::LoadDefault();
    }
};

/// Counts the messages it was sent by name.
class Receiver : public engine::Component {
  public:
    // Kept in order of arrival, so a comparison with the whole list also catches repeated and
    // misplaced messages.
    std::vector<std::string> heard;
    void OnCreate() override {
        // These names must match the strings that AddReceiver puts into the volume.
        ExposeMethod("CameraIn", [this] { heard.push_back("CameraIn"); });
        ExposeMethod("CameraOut", [this] { heard.push_back("CameraOut"); });
    }
};

/// A camera rig with two probe modes on tables of the same class, a camera volume of 4 m at the
/// origin, and movable bodies that enter and leave it.
class CameraVolume : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;
    static constexpr Vector3 kInside{0.f, 0.f, 0.f};

    // Members are built in this order: the modes and the volume create their objects in the rig's
    // world, so the rig has to come first. It is also destroyed last.
    CameraRig rig;
    ProbeMode& walk = AddProbe("Walk", Modes::Type::ThirdPerson);
    ProbeMode& fly = AddProbe("Fly", Modes::Type::Fly);
    CameraEvent& volume = AddVolume();

    // Makes the walking mode current and runs one frame, so each test begins with that mode
    // active.
    CameraVolume() { rig.Start(walk); }

    // Unlike the rig's own AddProbe, this gives the mode a KindsConfig with parameters to change,
    // and leaves its log unset, so its calls are not recorded.
    ProbeMode& AddProbe(const char* name, Modes::Type type) {
        ProbeMode& probe = rig.AddMode<ProbeMode, KindsConfig>(name);
        probe.type = type;
        return probe;
    }
    CameraEvent& AddVolume() {
        engine::GameObject& host = rig.world.CreateObject("Volume");
        auto& box = host.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        // Centred on the origin, the box reaches 2 m each way, so a body at kInside is well within
        // it and one at x = 50 far outside.
        box.SetSize(Vector3(4.f));
        return host.AddComponent<CameraEvent>();
    }
    /// A 1 m kinematic box parked far from the volume; `marked` gives it a CameraTrigger.
    engine::Rigidbody& Body(const std::string& name, bool marked = true) {
        engine::GameObject& go = rig.world.CreateObject(name);
        // Placed before the collider is added, so the new body does not touch the volume on its
        // way to its parking place.
        go.transform().SetPosition(Outside());
        go.AddComponent<engine::BoxCollider>();
        if (marked) go.AddComponent<CameraTrigger>();
        auto& body = go.AddComponent<engine::Rigidbody>();
        // Kinematic, so gravity and contacts do not move it and it goes only where MoveTo sends
        // it.
        body.SetKinematic(true);
        return body;
    }
    static Vector3 Outside() { return {50.f, 0.f, 0.f}; }
    void Enter(engine::Rigidbody& body) { MoveTo(body, kInside); }
    void Leave(engine::Rigidbody& body) { MoveTo(body, Outside()); }
    void MoveTo(engine::Rigidbody& body, const Vector3& at) {
        // The frame that follows lets physics carry out the move and report the overlap. Enter and
        // Leave therefore each take 0.02 s, which counts towards tweens and timers.
        body.MovePosition(at);
        Frame();
    }
    void Frame() { rig.world.Step(1, kStep); }
    void Run(float seconds) { rig.world.RunFor(seconds, kStep); }

    // Dereferenced without a check, so the mode's object must carry a table and must still exist.
    Config::Config& Table(ProbeMode& mode) { return *mode.GetComponent<Config::Config>(); }
    float Zoom(ProbeMode& mode, const char* set = "Default") { return Table(mode).GetFloat(set, "Zoom"); }
    // Sets the volume up to send "CameraIn" on entry and "CameraOut" on restore. The restore flags
    // are left to the test; without one, "CameraOut" is not sent.
    Receiver& AddReceiver() {
        engine::GameObject& go = rig.world.CreateObject("Receiver");
        volume.CustomObject = &go;
        volume.Type = EventType::CustomMessage;
        volume.StringParam0 = "CameraIn";
        volume.StringParam1 = "CameraOut";
        return go.AddComponent<Receiver>();
    }
};

// ---- Parameter changes ----

TEST_F(CameraVolume, AnEasedRangeFollowsTheSmoothstepForItsTimeAndEndsExactlyOnTheNewValue) {
    volume.Type = EventType::ConfigParam;
    volume.StringParam0 = "Zoom";
    volume.ConfigParamValueType = ConfigValue::Range;
    volume.ConfigParamFloat = 1.5f;
    volume.SmoothFloatParams = true;
    volume.SmoothTimeout = 1.f;
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");
    const float before = Zoom(walk);

    Enter(hero);  // the tween takes its first frame step in the entry frame
    // The entry frame has already moved the tween to 0.02 s, so frame 1 compares at t = 0.02 and
    // frame 49 at 0.98. With a timeout of 1 s, t is also the fraction done: at frame 25 it is 0.5
    // and Zoom is midway between 4 and 1.5, at 2.75.
    for (int frame = 1; frame < 50; ++frame) {
        float t = float(frame) * kStep;
        EXPECT_NEAR(Zoom(walk), Game::Character::Utils::Interpolation::LerpS(before, 1.5f, t), 1e-4f)
            << "after " << t << " s";
        Frame();
    }
    // The extra time absorbs rounding in the summed frame times. The exact comparison then demands
    // that the tween sets the target itself at its end, not a value near it.
    Run(0.1f);
    EXPECT_EQ(Zoom(walk), 1.5f);
    EXPECT_TRUE(volume.Tweens().empty());

    Leave(hero);
    // With the exit frame this is about 0.52 s into the ease back, so Zoom must lie strictly
    // between the two ends; the next 0.6 s carry it past 1 s.
    Run(0.5f);
    EXPECT_GT(Zoom(walk), 1.5f);
    EXPECT_LT(Zoom(walk), before);
    Run(0.6f);
    EXPECT_EQ(Zoom(walk), before);
}

TEST_F(CameraVolume, ComingBackBeforeTheEaseBackEndsStillRestoresTheOriginalValue) {
    volume.Type = EventType::ConfigParam;
    volume.StringParam0 = "Zoom";
    volume.ConfigParamValueType = ConfigValue::Range;
    volume.ConfigParamFloat = 1.f;
    volume.SmoothFloatParams = true;
    volume.SmoothTimeout = 1.f;
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");

    Enter(hero);
    Run(1.1f);
    Leave(hero);
    Run(0.4f);  // half-way back
    // Zoom is now at roughly 2.1 on its way from 1 back to 4. The volume has to keep the 4 it
    // remembered; taking the current value as the original would make the last exit restore about
    // 2.1.
    Enter(hero);
    Run(1.1f);
    EXPECT_EQ(Zoom(walk), 1.f);
    Leave(hero);
    Run(1.1f);
    EXPECT_EQ(Zoom(walk), 4.f);
}

struct KindCase {
    std::string name;
    ConfigValue kind;
    const char* key;
    // Writes the event field that belongs to the kind. String and Selection take their new value
    // from StringParam1, because StringParam0 already holds the key.
    std::function<void(CameraEvent&)> setNew;
    /// Whether the table holds the new value (true) or the value it started with (false).
    std::function<bool(const Config::Config&, bool)> holds;
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

// CameraVolume already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ParameterKinds : public CameraVolume, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ParameterKinds, EntrySetsTheNewValueAtOnceAndTheFiringBodysExitPutsTheOldOneBack) {
    const KindCase& c = GetParam();
    volume.Type = EventType::ConfigParam;
    volume.StringParam0 = c.key;
    volume.ConfigParamValueType = c.kind;
    c.setNew(volume);
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");
    // Checks the starting value first; otherwise a wrong default could make the check after the
    // exit fail for an unrelated reason.
    ASSERT_TRUE(c.holds(Table(walk), false));

    Enter(hero);
    EXPECT_TRUE(c.holds(Table(walk), true));
    EXPECT_TRUE(c.holds(Table(fly), false)) << "another mode's table is left alone";
    // SmoothFloatParams is not set, so even the Range case must jump to its value without a tween.
    EXPECT_TRUE(volume.Tweens().empty());
    Leave(hero);
    EXPECT_TRUE(c.holds(Table(walk), false));
}

// Each new value has to differ from the table's starting value, or the checks before and after the
// entry could not both hold.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParameterKinds,
    ::testing::Values(
        KindCase{"Vector3", ConfigValue::Vector3, "Offset",
                 [](CameraEvent& e) {
                     e.ConfigParamVector3 = {0.5f, 2.f, -1.f};
                 },
                 [](const Config::Config& t, bool changed) {
                     return t.GetVector3("Default", "Offset") ==
                            (changed ? Vector3(0.5f, 2.f, -1.f) : Vector3(0.f, 1.f, 0.f));
                 }},
        KindCase{"Vector2", ConfigValue::Vector2, "Pan",
                 [](CameraEvent& e) {
                     e.ConfigParamVector2 = {3.f, -2.f};
                 },
                 [](const Config::Config& t, bool changed) {
                     return t.GetVector2("Default", "Pan") == (changed ? Vector2(3.f, -2.f) : Vector2(0.f));
                 }},
        KindCase{"Range", ConfigValue::Range, "Zoom", [](CameraEvent& e) { e.ConfigParamFloat = 7.f; },
                 [](const Config::Config& t, bool changed) {
                     return t.GetFloat("Default", "Zoom") == (changed ? 7.f : 4.f);
                 }},
        KindCase{
            "Bool", ConfigValue::Bool, "Flag", [](CameraEvent& e) { e.ConfigParamBool = true; },
            [](const Config::Config& t, bool changed) { return t.GetBool("Default", "Flag") == changed; }},
        KindCase{"String", ConfigValue::String, "Label", [](CameraEvent& e) { e.StringParam1 = "park"; },
                 [](const Config::Config& t, bool changed) {
                     return t.GetString("Default", "Label") == (changed ? "park" : "street");
                 }},
        KindCase{"Selection", ConfigValue::Selection, "Style",
                 [](CameraEvent& e) { e.StringParam1 = "Wild"; },
                 [](const Config::Config& t, bool changed) {
                     return t.GetSelection("Default", "Style") == (changed ? "Wild" : "Calm");
                 }}),
    testing_support::ByName{});

TEST_F(CameraVolume, ATweenAndItsRestoreStayOnTheTableTheyStartedOnWhenTheModeChanges) {
    volume.Type = EventType::ConfigParam;
    volume.StringParam0 = "Zoom";
    volume.ConfigParamValueType = ConfigValue::Range;
    volume.ConfigParamFloat = 1.f;
    volume.SmoothFloatParams = true;
    volume.SmoothTimeout = 0.5f;
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");

    Enter(hero);
    Run(0.2f);
    // The 0.5 s tween is about 0.22 s old here. It must finish on the walking table, although that
    // mode is no longer the current one.
    rig.manager.SetMode(Modes::Type::Fly);  // the hero took off mid-way
    Run(0.5f);
    EXPECT_EQ(Zoom(walk), 1.f);
    EXPECT_EQ(Zoom(fly), 4.f) << "the flight camera's table got the walking camera's change";

    Leave(hero);  // eases back on the walking camera's table
    // About 0.22 s into the ease back, so Zoom has left 1; the following 0.4 s bring the total to
    // 0.62 s, past the 0.5 s timeout.
    Run(0.2f);
    EXPECT_GT(Zoom(walk), 1.f);
    EXPECT_EQ(Zoom(fly), 4.f);
    Run(0.4f);
    EXPECT_EQ(Zoom(walk), 4.f);
    EXPECT_EQ(Zoom(fly), 4.f);
}

TEST_F(CameraVolume, ATweenStopsWhenItsModeIsDestroyed) {
    volume.Type = EventType::ConfigParam;
    volume.StringParam0 = "Zoom";
    volume.ConfigParamValueType = ConfigValue::Range;
    volume.ConfigParamFloat = 1.f;
    volume.SmoothFloatParams = true;
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");

    Enter(hero);
    // Switches away first, so the manager's current mode is not the one about to be destroyed.
    rig.manager.SetMode(Modes::Type::Fly);
    // The table sits on the same object as the mode and goes with it. The reference walk must not
    // be used from here on, which is why only the flying table is read below.
    rig.world.Destroy(walk.gameObject());
    Run(0.1f);
    EXPECT_TRUE(volume.Tweens().empty());
    Leave(hero);  // the restore has no table to go to
    Run(1.2f);
    EXPECT_TRUE(volume.Tweens().empty());
    EXPECT_EQ(Zoom(fly), 4.f);
}

TEST_F(CameraVolume, AWrongKeyOrKindIsLoggedAndChangesNothing) {
    volume.Type = EventType::ConfigParam;
    volume.ConfigParamValueType = ConfigValue::Range;
    volume.ConfigParamFloat = 1.f;
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");
    // "Missing" is no key of the table; "Flag" exists but is a Bool, while the volume asks for a
    // Range.
    for (const char* key : {"Missing", "Flag"}) {
        // Made anew for each key, so the count starts at zero. One error for the entry and exit
        // together means that the exit, with nothing to undo, stays silent.
        testing_support::LogCapture log;
        volume.StringParam0 = key;
        Enter(hero);
        Leave(hero);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << key;
        EXPECT_FALSE(Table(walk).GetBool("Default", "Flag")) << key;
        EXPECT_EQ(Zoom(walk), 4.f) << key;
    }
}

// ---- Set switches ----

TEST_F(CameraVolume, ASetSwitchIsSwitchedBackOnExit) {
    volume.Type = EventType::ConfigMode;
    volume.StringParam0 = "Close";
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");

    Enter(hero);
    EXPECT_EQ(Table(walk).GetCurrentMode(), "Close");
    EXPECT_TRUE(volume.ParamChanged());
    Leave(hero);
    EXPECT_EQ(Table(walk).GetCurrentMode(), "Default");
    EXPECT_FALSE(volume.ParamChanged());
}

TEST_F(CameraVolume, AnEntryThatFindsItsSetActiveRestoresNothingAfterAnEarlierSwitch) {
    volume.Type = EventType::ConfigMode;
    volume.StringParam0 = "Close";
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");
    // This first pass switches and restores, leaving "Default" as a value the volume could still
    // remember.
    Enter(hero);
    Leave(hero);

    // The game itself selects "Close", the hero walks in, and the game selects "Wide" meanwhile.
    Table(walk).SetCameraMode("Close");
    // "Close" is already active, so this entry switches nothing and must drop the older memory. A
    // leftover "Default" would overwrite the game's own "Wide" on the exit.
    Enter(hero);
    Table(walk).SetCameraMode("Wide");
    Leave(hero);
    EXPECT_EQ(Table(walk).GetCurrentMode(), "Wide");
}

TEST_F(CameraVolume, ASetSwitchIsUndoneOnTheTableItSwitchedAfterAModeChange) {
    volume.Type = EventType::ConfigMode;
    volume.StringParam0 = "Close";
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");
    Enter(hero);
    // The exit happens with the flying mode current, so the volume must have remembered the table
    // it switched and not ask the manager again.
    rig.manager.SetMode(Modes::Type::Fly);
    Leave(hero);
    EXPECT_EQ(Table(walk).GetCurrentMode(), "Default");
    EXPECT_EQ(Table(fly).GetCurrentMode(), "Default");
}

// ---- Look-at configuration reset ----

TEST_F(CameraVolume, ALookAtRestoreResetsTheDefaultConfigurationOfTheModeActiveAtEntry) {
    volume.Type = EventType::LookAt;
    volume.LookAtTo = true;
    volume.LookAtToObject = &rig.player.transform();
    // This pair acts on the way out: the name becomes the mode's DefaultConfiguration at the
    // restore, not at the entry.
    volume.RestoreConfiguration = true;
    volume.RestoreConfigurationName = "Close";
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");

    Enter(hero);
    EXPECT_EQ(walk.DefaultConfiguration, "Default") << "the entry changes nothing";
    // With another mode current at the exit, the test tells the mode remembered at entry from the
    // one active now.
    rig.manager.SetMode(Modes::Type::Fly);
    Leave(hero);
    EXPECT_EQ(walk.DefaultConfiguration, "Close");
    EXPECT_EQ(fly.DefaultConfiguration, "Default");
}

TEST_F(CameraVolume, ALookAtWithoutItsRequiredObjectResetsNothing) {
    volume.Type = EventType::LookAt;
    volume.LookAtFrom = true;  // and no LookAtFromObject
    volume.RestoreConfiguration = true;
    volume.RestoreConfigurationName = "Close";
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");
    testing_support::LogCapture log;
    Enter(hero);
    Leave(hero);
    EXPECT_EQ(walk.DefaultConfiguration, "Default");
    // The entry fails and is logged once; the exit that follows must neither log again nor reset
    // the configuration.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// ---- Messages, effects and who fires ----

TEST_F(CameraVolume, MessagesAreSentByNameOnEntryAndOnRestore) {
    Receiver& receiver = AddReceiver();
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");
    Enter(hero);
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"CameraIn"}));
    Leave(hero);
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"CameraIn", "CameraOut"}));
}

TEST_F(CameraVolume, AnEffectVolumePlaysItsEffect) {
    auto& effects = rig.world.CreateObject("Effects").AddComponent<Game::Character::EffectManager>();
    volume.Type = EventType::Effect;
    volume.CameraEffect = Game::Character::CameraEffects::Type::Stomp;
    engine::Rigidbody& hero = Body("Hero");
    Enter(hero);
    // The test itself never starts this effect, so Playing can be true only if Create returns the
    // instance that the volume set off.
    Game::Character::CameraEffect* stomp = effects.Create(Game::Character::CameraEffects::Type::Stomp);
    ASSERT_NE(stomp, nullptr);
    EXPECT_TRUE(stomp->Playing());
}

TEST_F(CameraVolume, WithoutRestoreFlagsEveryExitClearsAndTheNextMarkedEntryFiresAgain) {
    Receiver& receiver = AddReceiver();
    engine::Rigidbody& hero = Body("Hero");
    // Each pass must add exactly one "CameraIn": one message after pass 1, three after pass 3. A
    // volume that stayed active after an exit would miss the next entry.
    for (int pass = 1; pass <= 3; ++pass) {
        Enter(hero);
        EXPECT_TRUE(volume.IsActive());
        Leave(hero);
        EXPECT_FALSE(volume.IsActive());
        EXPECT_EQ(receiver.heard.size(), size_t(pass));
    }
    EXPECT_EQ(receiver.heard, (std::vector<std::string>(3, "CameraIn")));
}

TEST_F(CameraVolume, UnmarkedBodiesNeverFire) {
    Receiver& receiver = AddReceiver();
    // Has a collider and a rigid body like the hero but no CameraTrigger, the one thing that makes
    // a body count.
    engine::Rigidbody& crate = Body("Crate", false);
    Enter(crate);
    Leave(crate);
    EXPECT_TRUE(receiver.heard.empty());
}

TEST_F(CameraVolume, ATimedRestoreComesItsTimeoutAfterTheLastEntryOfAnyBody) {
    Receiver& receiver = AddReceiver();
    volume.RestoreOnTimeout = true;
    volume.RestoreTimeout = 1.f;
    engine::Rigidbody& hero = Body("Hero");
    engine::Rigidbody& crate = Body("Crate", false);

    Enter(hero);
    Leave(hero);  // leaving changes nothing
    Run(0.5f);
    // An unmarked body does not fire the volume but does restart its timer. The hero entered about
    // 0.54 s before, so without the restart the restore would come during the next 0.9 s.
    Enter(crate);  // restarts the timer
    Run(0.9f);
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"CameraIn"}));
    // Takes the time since the crate's entry from 0.9 s to 1.1 s, past the 1 s timeout.
    Run(0.2f);
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"CameraIn", "CameraOut"}));
    EXPECT_FALSE(volume.IsActive());
}

TEST_F(CameraVolume, ASecondMarkedBodyIsIgnoredAndItsLeavingDoesNotRestore) {
    Receiver& receiver = AddReceiver();
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");
    engine::Rigidbody& friendBody = Body("Friend");

    Enter(hero);
    Enter(friendBody);
    // The hero is still inside, so the exit of a body that did not fire must not send "CameraOut".
    Leave(friendBody);
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"CameraIn"}));
    // The volume still holds the collider that fired it; the second marked body has not replaced
    // it.
    EXPECT_EQ(volume.CameraTriggerCollider(), hero.gameObject().GetComponent<engine::Collider>());
    Leave(hero);
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"CameraIn", "CameraOut"}));
}

struct VanishCase {
    std::string name;
    // Gets the world as well as the object, because destroying goes through the world while the
    // other ways act on the object alone.
    std::function<void(engine::World&, engine::GameObject&)> vanish;
    friend void PrintTo(const VanishCase& c, std::ostream* os) { *os << c.name; }
};

class FiringBodyVanishes : public CameraVolume, public ::testing::WithParamInterface<VanishCase> {};

TEST_P(FiringBodyVanishes, ItCountsAsLeavingSoTheVolumeRestoresAndFiresAgain) {
    Receiver& receiver = AddReceiver();
    volume.RestoreOnExit = true;
    engine::Rigidbody& hero = Body("Hero");
    Enter(hero);
    // The body is not moved out, so the volume has to notice by itself that the collider which
    // fired it no longer counts. Two frames are allowed for that.
    GetParam().vanish(rig.world, hero.gameObject());
    Frame();
    Frame();
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"CameraIn", "CameraOut"}));
    EXPECT_FALSE(volume.IsActive());

    // A new body is needed, since the hero may be destroyed and its reference must not be used
    // again.
    engine::Rigidbody& next = Body("Next");
    Enter(next);
    EXPECT_EQ(receiver.heard.back(), "CameraIn");
}

// Only the first way removes the object. In the others it lives on in place, inactive or with its
// collider off, so checking that the body still exists would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Ways, FiringBodyVanishes,
    ::testing::Values(
        VanishCase{"Destroyed", [](engine::World& w, engine::GameObject& go) { w.Destroy(go); }},
        VanishCase{"Deactivated", [](engine::World&, engine::GameObject& go) { go.SetActive(false); }},
        VanishCase{"ColliderDisabled",
                   [](engine::World&, engine::GameObject& go) {
                       go.GetComponent<engine::Collider>()->SetEnabled(false);
                   }}),
    testing_support::ByName{});

}  // namespace
}  // namespace camera_test
