/*
 * Checks the camera manager with probe modes that log the calls they get: when it starts, which
 * mode it runs, how it blends between two modes and what it counts as in view. The manager stays
 * dormant until its trigger conditions are met, then activates the start mode and from there on
 * polls input and steps the active mode in each frame. Switching modes later starts a blend from
 * the camera's present pose, and its end is reported through a callback. Many tests clear the
 * shared `log` first, so that it holds just the calls of the step under test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CameraRig.h"
#include "camera/CameraInstance.h"
#include "engine/render/GeometryUtility.h"
#include "engine/scene/Time.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace camera_test {
namespace {

/// The rig with a counting input preset on a second input host, which the manager then polls.
struct PolledRig : CameraRig {
    // Built after the base rig, whose `root` and `log` the function uses.
    CountingInput& counter = AddCounter();

    CountingInput& AddCounter() {
        engine::GameObject& host = root.CreateChild("CountingInput");
        CountingInput& preset = host.AddComponent<CountingInput>();
        host.AddComponent<InputManager>();
        // The preset writes into the same log as the modes, so a test can check the order of
        // polling and mode calls. The pointer leads into this rig, which therefore has to stay
        // where it is.
        preset.log = &log;
        return preset;
    }
};

struct TriggerCase {
    bool awakeTrigger;
    bool outerTrigger;
    // True only when both flags are: either one alone leaves the manager dormant.
    bool starts;
};

class Dormancy : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(Dormancy, TheManagerStartsOnlyWhenTheSceneAllowsItAndTheMatchTriggered) {
    PolledRig rig;
    ProbeMode& probe = rig.AddProbe("Probe", Modes::Type::ThirdPerson);
    rig.manager.OuterAwakeTrigger = GetParam().awakeTrigger;
    rig.manager.ActivateModeOnStart = &probe;
    if (GetParam().outerTrigger) rig.manager.OuterTrigger();
    rig.world.Step(5);

    // The instance can be reached even while dormant; what is held back is the active mode, the
    // polling and the mode's updates.
    EXPECT_EQ(&CameraManager::Instance(), &rig.manager);
    EXPECT_EQ(rig.manager.GetCurrentCameraMode() != nullptr, GetParam().starts);
    EXPECT_EQ(rig.counter.polls > 0, GetParam().starts);
    EXPECT_EQ(std::count(rig.log.begin(), rig.log.end(), "Probe.GameUpdate") > 0, GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(Triggers, Dormancy,
                         ::testing::Values(TriggerCase{false, false, false}, TriggerCase{true, false, false},
                                           TriggerCase{false, true, false}, TriggerCase{true, true, true}),
                         [](const auto& info) {
                             // Builds names such as `AwakeAndNotOuter`, which differ for the four
                             // flag pairs, as GoogleTest requires of parameter names.
                             return std::string(info.param.awakeTrigger ? "Awake" : "NotAwake") +
                                    (info.param.outerTrigger ? "AndOuter" : "AndNotOuter");
                         });

TEST(CameraManagerStartUp, TheDefaultModeIsSetUpWithoutABlendAndRunsInTheSameFrameAfterThePoll) {
    PolledRig rig;
    ProbeMode& probe = rig.AddProbe("Probe", Modes::Type::ThirdPerson);
    ProbeMode& other = rig.AddProbe("Other", Modes::Type::Fly);
    rig.world.Step(2);  // dormant frames
    EXPECT_TRUE(rig.log.empty());

    rig.manager.ActivateModeOnStart = &probe;
    rig.manager.OuterTrigger();
    rig.world.Step(1, 0.02f);

    const std::vector<std::string> expected = {"Probe.Init", "Probe.OnActivate", "Probe.Reset",
                                               "poll",       "Probe.GameUpdate", "Probe.PostUpdate"};
    // Compared as a whole, so it fixes the order and also shows that `Other`, though registered,
    // gets no call at all.
    EXPECT_EQ(rig.log, expected);
    EXPECT_FALSE(rig.manager.IsInTransition());
    EXPECT_FALSE(other.gameObject().activeSelf());
    EXPECT_EQ(&rig.manager.GetCameraModeByType(Modes::Type::Fly), &other);
    EXPECT_EQ(rig.manager.CameraModes().size(), 2u);
}

TEST(CameraManagerStartUp, PhysicsStepsReachTheModeOnlyAfterStartUp) {
    CameraRig rig;
    ProbeMode& probe = rig.AddProbe("Probe", Modes::Type::ThirdPerson);
    rig.manager.ActivateModeOnStart = &probe;
    rig.world.Step(3, 0.02f);
    rig.manager.OuterTrigger();
    rig.world.Step(1, 0.02f);  // the step of this frame runs before the frame step that starts up
    // Drops what the start-up frame logged, so that the count of three belongs to the next frame
    // alone.
    rig.log.clear();
    rig.world.Step(1, 0.06f);  // three physics steps
    EXPECT_EQ(std::count(rig.log.begin(), rig.log.end(), "Probe.FixedStepUpdate"), 3);
}

TEST(CameraManagerStartUp, AMissingTargetIsReplacedByADummyWithAWarning) {
    // Created before the rig, so warnings from its construction onwards are caught.
    testing_support::LogCapture logs;
    CameraRig rig;
    rig.manager.CameraTarget.Reset();
    ProbeMode& probe = rig.AddProbe("Probe", Modes::Type::ThirdPerson);
    rig.Start(probe);
    ASSERT_TRUE(rig.manager.CameraTarget);
    EXPECT_EQ(rig.manager.CameraTarget->gameObject().name(), "DummyTarget");
    EXPECT_EQ(probe.Target.Get(), rig.manager.CameraTarget.Get());
    EXPECT_TRUE(logs.Contains("Empty CameraTarget! Creating dummy one..."));
}

TEST(CameraManagerStartUp, ADuplicateModeIsReportedAndTheFirstOneStillDrivesTheCamera) {
    testing_support::LogCapture logs;
    CameraRig rig;
    ProbeMode& first = rig.AddProbe("First", Modes::Type::ThirdPerson);
    ProbeMode& second = rig.AddProbe("Second", Modes::Type::ThirdPerson);
    // Only the first mode gets this pose, so the camera's position tells which of the two drives
    // it.
    first.pose = {1.f, 2.f, 3.f};
    rig.Start(first);
    EXPECT_EQ(rig.manager.GetCurrentCameraMode(), &first);
    EXPECT_EQ(&rig.manager.GetCameraModeByType(Modes::Type::ThirdPerson), &first);
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_EQ(rig.camera.transform().position(), engine::Vector3(1.f, 2.f, 3.f));
    EXPECT_TRUE(logs.Contains("'ThirdPerson' mode type; the one on 'Second' is ignored."));
}

TEST(CameraManagerModes, AnUnregisteredTypeRaisesItsErrorAndLeavesTheActiveMode) {
    CameraRig rig;
    ProbeMode& probe = rig.AddProbe("Probe", Modes::Type::ThirdPerson);
    rig.Start(probe);
    // Caught by hand because the message is compared as well, letter by letter; a change to the
    // manager's wording has to be made here too.
    try {
        rig.manager.SetMode(Modes::Type::ThirdPersonVehicle, false);
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Camera Manager not contains moode for 'ThirdPersonVehicle' mode type.");
    }
    EXPECT_EQ(rig.manager.GetCurrentCameraMode(), &probe);
    EXPECT_THROW(rig.manager.SetDefaultConfiguration(Modes::Type::Dead, "Aim"), std::out_of_range);
    rig.manager.SetDefaultConfiguration(Modes::Type::ThirdPerson, "Aim");
    EXPECT_EQ(probe.DefaultConfiguration, "Aim");
}

TEST(CameraManagerModes, ASecondSwitchToTheActiveModeChangesNothing) {
    CameraRig rig;
    ProbeMode& probe = rig.AddProbe("Probe", Modes::Type::ThirdPerson);
    ProbeMode& fly = rig.AddProbe("Fly", Modes::Type::Fly);
    rig.Start(probe);
    // A fast switch. The second request asks for a normal one, so `FastTranslation` still being
    // true below shows that it was dropped whole and not half applied.
    EXPECT_EQ(rig.manager.SetMode(Modes::Type::Fly, true), &fly);
    rig.log.clear();
    EXPECT_EQ(rig.manager.SetMode(&fly, false), &fly);
    EXPECT_TRUE(rig.log.empty());
    EXPECT_TRUE(rig.manager.FastTranslation);
}

TEST(CameraManagerModes, TheTargetGoesToTheActiveModeAndEveryActivatedOne) {
    CameraRig rig;
    ProbeMode& probe = rig.AddProbe("Probe", Modes::Type::ThirdPerson);
    ProbeMode& fly = rig.AddProbe("Fly", Modes::Type::Fly);
    engine::GameObject& car = rig.world.CreateObject("Car");
    fly.Target = &rig.player.transform();  // set in the scene: replaced on activation
    rig.Start(probe);
    rig.manager.SetCameraTarget(&car.transform());
    // The active mode gets a new target at once, while `fly` gets it when it is activated, even
    // over a target of its own.
    EXPECT_EQ(probe.Target.Get(), &car.transform());
    rig.manager.SetMode(&fly, false);
    EXPECT_EQ(fly.Target.Get(), &car.transform());
}

TEST(CameraManagerModes, NoModeStopsEveryStepAndThePolling) {
    PolledRig rig;
    ProbeMode& probe = rig.AddProbe("Probe", Modes::Type::ThirdPerson);
    rig.Start(probe);
    EXPECT_EQ(rig.manager.SetMode(nullptr, false), nullptr);
    rig.log.clear();
    const int polls = rig.counter.polls;
    rig.world.Step(3);
    EXPECT_EQ(rig.log, std::vector<std::string>{});
    EXPECT_EQ(rig.counter.polls, polls);
    rig.manager.ResetCameraMode();
    // The reset leads out of the state without a mode, back to the one the rig was started with.
    EXPECT_EQ(rig.manager.GetCurrentCameraMode(), &probe);
}

/// Two modes with poses 10 units apart, the first active.
struct BlendRig : CameraRig {
    ProbeMode& from = AddProbe("From", Modes::Type::ThirdPerson);
    ProbeMode& to = AddProbe("To", Modes::Type::Fly);
    int finished = 0;

    BlendRig() {
        from.pose = {0.f, 0.f, 0.f};
        to.pose = {10.f, 0.f, 0.f};
        // Position, view direction and field of view all differ between the two modes, so the
        // blend has to carry each of them.
        to.look = {1.f, 0.f, 0.f};
        to.fov = 40.f;
        // Registered before `Start`, so a call for the first activation would be counted; the
        // tests expect none.
        manager.RegisterTransitionCallback([this] { ++finished; });
        Start(from);
    }
    /// Frames of 0.02 s until the blend ends; -1 after 200 frames.
    int FramesToFinish() {
        // The state is read after each step, so a blend that ends at once gives 1 and -1 is left
        // for one that never ends.
        for (int frame = 1; frame <= 200; ++frame) {
            world.Step(1, 0.02f);
            if (!manager.IsInTransition()) return frame;
        }
        return -1;
    }
};

struct BlendCase {
    bool fast;
    float speed;
    float timeMax;
};

class Blends : public ::testing::TestWithParam<BlendCase> {};

TEST_P(Blends, ASwitchBlendsFromTheOldPoseAndEndsOnceWithItsCallback) {
    BlendRig rig;
    EXPECT_EQ(rig.finished, 0);  // not for the first activation
    rig.manager.SetMode(&rig.to, GetParam().fast);
    EXPECT_FLOAT_EQ(rig.manager.TransitionSpeed(), GetParam().speed);
    EXPECT_FLOAT_EQ(rig.manager.TransitionTimeMax(), GetParam().timeMax);

    rig.world.Step(1, 0.02f);
    const engine::Vector3 first = rig.camera.transform().position();
    // One frame in, the camera has left 0 but is short of the middle: the blend is running and did
    // not jump to the new pose.
    EXPECT_GT(first.x, 0.f);
    EXPECT_LT(first.x, 5.f);
    EXPECT_GT(rig.camera.fieldOfView, 40.f);

    // Leaves out the frame run above, which is why the bound below adds 1. That bound allows about
    // 30 frames in all for the fast blend and 55 for the normal one.
    const int frames = rig.FramesToFinish();
    ASSERT_GT(frames, 0);
    // The smooth time shrinks to 0 over the maximum length; the blend ends right after it.
    EXPECT_LE((frames + 1) * 0.02f, GetParam().timeMax + 0.1f);
    EXPECT_NEAR(rig.camera.transform().position().x, 10.f, 0.05f);
    EXPECT_NEAR(rig.camera.fieldOfView, 40.f, 0.01f);
    EXPECT_EQ(rig.finished, 1);
    // More frames after the end, to catch a callback that repeats while no blend is running.
    rig.world.Step(10);
    EXPECT_EQ(rig.finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Blends,
                         ::testing::Values(BlendCase{false, 0.5f, 1.f}, BlendCase{true, 0.2f, 0.5f}),
                         [](const auto& info) { return info.param.fast ? "Fast" : "Normal"; });

TEST(CameraManagerBlend, AFastBlendEndsBeforeANormalOne) {
    BlendRig normal;
    normal.manager.SetMode(&normal.to, false);
    const int normalFrames = normal.FramesToFinish();
    BlendRig fast;
    fast.manager.SetMode(&fast.to, true);
    EXPECT_LT(fast.FramesToFinish(), normalFrames);
}

TEST(CameraManagerBlend, ASwitchWhilePausedEndsTheBlendAtTheSnapshot) {
    BlendRig rig;
    rig.world.Step(2);
    const engine::Vector3 before = rig.camera.transform().position();
    // The scale is global, so it has to be set back to 1 below or later tests would run with time
    // standing still.
    engine::Time::SetTimeScale(0.f);
    rig.manager.SetMode(&rig.to, false);
    rig.world.Step(1, 0.02f);
    // With no time passing, a blend could wait forever; it has to end in this frame instead, with
    // the camera still at the pose it had before the switch.
    EXPECT_FALSE(rig.manager.IsInTransition());
    EXPECT_EQ(rig.finished, 1);
    EXPECT_NEAR(glm::length(rig.camera.transform().position() - before), 0.f, 1e-4f);
    engine::Time::SetTimeScale(1.f);
    rig.world.Step(1, 0.02f);
    EXPECT_EQ(rig.camera.transform().position(), engine::Vector3(10.f, 0.f, 0.f));  // no blend any more
}

TEST(CameraManagerBlend, ASwitchDuringABlendRestartsItFromThePartlyBlendedPose) {
    BlendRig rig;
    ProbeMode& third = rig.AddProbe("Third", Modes::Type::Dead);
    // Set off along z while `to` lies along x, so leaving the old goal and nearing the new one
    // show up on separate axes.
    third.pose = {0.f, 0.f, 10.f};
    rig.manager.SetMode(&rig.to, false);
    rig.world.Step(5, 0.02f);
    const engine::Vector3 partly = rig.camera.transform().position();
    // Well away from both ends, so a restart that jumped to either of them would break the
    // one-unit limit below.
    ASSERT_GT(partly.x, 0.5f);
    ASSERT_LT(partly.x, 9.5f);
    rig.manager.SetMode(&third, true);
    // The second switch was a fast one, and its speed replaces the 0.5 of the blend it interrupts.
    EXPECT_FLOAT_EQ(rig.manager.TransitionSpeed(), 0.2f);
    rig.world.Step(1, 0.02f);
    const engine::Vector3 next = rig.camera.transform().position();
    EXPECT_LT(glm::length(next - partly), 1.f);  // no jump back to either end
    EXPECT_LT(next.x, partly.x);
    EXPECT_GT(next.z, partly.z);
    const int frames = rig.FramesToFinish();
    EXPECT_GT(frames, 0);
    EXPECT_EQ(rig.finished, 1);  // one blend, restarted
}

TEST(CameraManagerFrustum, APointJustOutsideAPlaneStillCountsAndOneBehindDoesNot) {
    CameraRig rig;
    ProbeMode& probe = rig.AddProbe("Probe", Modes::Type::ThirdPerson);
    rig.Start(probe);  // camera at the origin looking along +z
    const engine::FrustumPlanes planes = engine::GeometryUtility::CalculateFrustumPlanes(rig.camera);
    const engine::Plane& left = planes[0];
    // Drops the point (0, 0, 10) straight onto the left plane by taking away its signed distance
    // along the normal. The normal points into the view, so subtracting more of it goes outside:
    // 0.04 is still tolerated, 0.5 is not.
    const engine::Vector3 onPlane =
        engine::Vector3(0.f, 0.f, 10.f) - left.normal * left.GetDistanceToPoint({0.f, 0.f, 10.f});
    EXPECT_TRUE(rig.manager.IsInCameraFrustrum(onPlane - left.normal * 0.04f));
    EXPECT_FALSE(rig.manager.IsInCameraFrustrum(onPlane - left.normal * 0.5f));
    EXPECT_FALSE(rig.manager.IsInCameraFrustrum({0.f, 0.f, -20.f}));
    EXPECT_TRUE(rig.manager.IsInCameraFrustrum({0.f, 0.f, 20.f}));
}

TEST(CameraInstanceHosts, AHostIsMadeOnceUnderTheCameraRoot) {
    CameraRig rig;
    ProbeMode& probe = rig.AddProbe("Probe", Modes::Type::ThirdPerson);
    rig.Start(probe);
    CountingInput& a = Game::Character::CameraInstance::CreateInstance<CountingInput>("Counting");
    // The same type and name again must find the first host and not build another, so the two
    // references are compared by address.
    CountingInput& b = Game::Character::CameraInstance::CreateInstance<CountingInput>("Counting");
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.transform().parent(), &rig.root.transform());
}

}  // namespace
}  // namespace camera_test
