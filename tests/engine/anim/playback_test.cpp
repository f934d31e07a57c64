/*
 * Steps animators through known spans of time and checks what playback reports: normalized time,
 * fired events, state callbacks and restored defaults. Controllers are built in code, mostly with
 * clips or states of simple lengths, so expected values follow from frames times frame length.
 * Events and callbacks are recorded in logs and compared by count or by order. Parameters and
 * triggers set between steps take effect in the next step, while Rebind is checked with no step
 * after it.
 */
#include <gtest/gtest.h>

#include "AnimRig.h"
#include "engine/anim/StateMachineBehaviour.h"

using namespace engine;
using anim_test::EventLog;
using anim_test::Rig;
using testing_support::TestWorld;

namespace {

// One layer with one state that sweeps the hips from 0 to 90 degrees over `length` seconds. The
// yaw thus tells how far the pass has come, and "Mult" scales the state's speed, starting at 1.
ControllerPtr OneState(float length, bool loop) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Mult", AnimatorParameterType::Float, 1.f);
    AnimatorState& s =
        ctrl->AddLayer("Base").AddState("Run", anim_test::Sweep("run", "hips", 0.f, 90.f, length));
    s.loop = loop;
    s.speedParameter = "Mult";
    return ctrl;
}

TEST(PlaybackTest, NormalizedTimeKeepsGrowingAcrossLoopsAndScalesWithSpeeds) {
    TestWorld world;
    Rig rig(world);
    auto& a = rig.body->AddComponent<Animator>(OneState(0.5f, true));
    world.Step(25, 0.05f);  // 1.25 s of a 0.5 s loop
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    // 1.25 s / 0.5 s = 2.5: the whole part counts finished passes and the fraction is the place in
    // the current one.
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // Half-way through a pass the sweep is half-way too.
    EXPECT_NEAR(anim_test::Yaw(rig.hips->localRotation()), 45.f, 0.01f);

    a.SetFloat("Mult", 2.f);
    a.SetSpeed(0.5f);
    world.Step(10, 0.05f);  // 0.5 s at a net speed of 1: one more pass
    // The animator's 0.5 times the parameter's 2 is a net speed of 1, so 0.5 s adds exactly one
    // pass to 2.5.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 3.5f, 1e-4f);
    // Reports the parameter's factor alone, without the animator's own speed.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.f);
}

TEST(PlaybackTest, AOneShotStateHoldsItsLastPoseWhileItsTimeGoesOn) {
    TestWorld world;
    Rig rig(world);
    auto& a = rig.body->AddComponent<Animator>(OneState(0.5f, false));
    world.Step(20, 0.05f);
    // 1 s over a 0.5 s state gives 2: time isn't capped at 1, though the pose stays at the sweep's
    // last 90 degrees.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.f, 1e-4f);
    EXPECT_NEAR(anim_test::Yaw(rig.hips->localRotation()), 90.f, 0.01f);
}

struct EventCase {
    const char* name;
    float eventTime;  // normalised
    float frame;      // seconds a frame
    int frames;
    // Counts the passes whose event point is reached. At 0.45 with ten 0.3 s frames, 3 s are
    // played and the points 0.45, 1.45 and 2.45 all fall between frames, giving 3. Seven frames of
    // 0.3333 s end near 2.33, past 0.5 and 1.5 only, giving 2.
    int expected;  // calls
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class EventTest : public testing::TestWithParam<EventCase> {};

// A state of 1 s with one event: it fires once per pass that reaches its point, also when frames
// are long enough to jump over it.
TEST_P(EventTest, FiresOncePerPassAtItsTime) {
    const EventCase& c = GetParam();
    TestWorld world;
    Rig rig(world);
    auto& log = rig.body->AddComponent<EventLog>();
    auto ctrl = std::make_shared<AnimatorController>();
    // The 7 travels with the event and must arrive as its int argument.
    ctrl->AddLayer("Base").AddState("Walk").AddEvent(c.eventTime, "Step", 7);
    rig.body->AddComponent<Animator>(ctrl);

    world.Step(c.frames, c.frame);

    EXPECT_EQ(log.CountOf("Step"), c.expected);
    // Stops the test here on an empty list, as front() on an empty vector is undefined.
    ASSERT_FALSE(log.ints.empty());
    EXPECT_EQ(log.ints.front(), 7);
}

INSTANTIATE_TEST_SUITE_P(Times, EventTest,
                         testing::Values(EventCase{"AtStartEveryPass", 0.f, 0.1f, 25, 3},
                                         EventCase{"MidPassSmallFrames", 0.5f, 0.02f, 130, 3},
                                         EventCase{"MidPassJumpedByLongFrames", 0.45f, 0.3f, 10, 3},
                                         EventCase{"TwoPassesInOneFrame", 0.5f, 0.3333f, 7, 2}),
                         [](const testing::TestParamInfo<EventCase>& info) {
                             return std::string(info.param.name);
                         });

// During a cross-fade both states play: the source's later events still fire, the destination's
// from its start; once the fade is over only the destination's do.
TEST(EventTest, BothStatesOfACrossFadeFireTheirEvents) {
    TestWorld world;
    Rig rig(world);
    auto& log = rig.body->AddComponent<EventLog>();
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Go", AnimatorParameterType::Trigger);
    AnimatorLayer& base = ctrl->AddLayer("Base");
    base.AddState("Swing")
        .AddEvent(0.8f, "Step")
        .AddTransition("Recover")
        .When(AnimatorConditionMode::If, "Go")
        .Duration(0.5f);
    base.AddState("Recover").AddEvent(0.f, "Hit");
    rig.body->AddComponent<Animator>(ctrl);
    // Brings Swing to 0.5, short of its event at 0.8, so that event can only fire during the fade.
    world.Step(5, 0.1f);
    rig.body->GetComponent<Animator>()->SetTrigger("Go");

    world.Step(5, 0.1f);  // the fade: Swing passes 0.8, Recover starts
    // "Hit" comes first because Recover enters at time 0 as the fade begins, while Swing needs a
    // few more frames to reach 0.8.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Hit", "Step"}));
    world.Step(20, 0.1f);  // two more passes of Recover alone
    // Had Swing gone on playing after the fade, it would have passed 1.8 by now and fired a second
    // time.
    EXPECT_EQ(log.CountOf("Step"), 1);
    EXPECT_EQ(log.CountOf("Hit"), 3);
}

// One list shared by all Noting instances, so entries from different states keep their true order.
// It lives until the program ends, so a test must clear it before use.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Noting : public StateMachineBehaviour {
  public:
    explicit Noting(std::string label) : label_(std::move(label)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        Journal().push_back(label_ + ".Enter");
    }
    // Only counted, not written to the journal, so the expected list doesn't depend on the number
    // of frames.
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override {
        Journal().push_back(label_ + ".Exit");
    }
    int updates = 0;

  private:
    std::string label_;
};

TEST(BehaviourTest, EnterAndExitRunOnEveryEntryIntoTheState) {
    Journal().clear();
    TestWorld world;
    Rig rig(world);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Toggle", AnimatorParameterType::Trigger);
    // The two transitions differ on purpose: A to B fades over 0.1 s, while B to A has no fade and
    // switches at once.
    AnimatorLayer& base = ctrl->AddLayer("Base");
    base.AddState("A")
        .AddBehaviour<Noting>("A")
        .AddTransition("B")
        .When(AnimatorConditionMode::If, "Toggle")
        .Duration(0.1f);
    base.AddState("B")
        .AddBehaviour<Noting>("B")
        .AddTransition("A")
        .When(AnimatorConditionMode::If, "Toggle")
        .Duration(0.f);
    auto& a = rig.body->AddComponent<Animator>(ctrl);

    world.Step(2);
    a.SetTrigger("Toggle");
    world.Step(1);
    // The destination is entered when the cross-fade starts; the source exits when it ends.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Enter", "B.Enter"}));
    // Enough frames to finish the fade, so that A has exited before the trigger is set again.
    world.Step(10);
    a.SetTrigger("Toggle");
    world.Step(2);
    a.SetTrigger("Toggle");
    world.Step(10);

    // With a fade the new state enters before the old one exits (B.Enter, A.Exit). Without one the
    // order turns round (B.Exit, A.Enter).
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Enter", "B.Enter", "A.Exit", "B.Exit", "A.Enter",
                                                   "B.Enter", "A.Exit"}));
    EXPECT_GT(a.GetBehaviour<Noting>()->updates, 0);
}

TEST(UpdateModeTest, PhysicsModeAdvancesByPhysicsStepsAndNormalModeByFrames) {
    TestWorld world;
    Rig frameRig(world, "FrameBody");
    Rig physicsRig(world, "PhysicsBody");
    // The states last 10 s, so 0.2 s of play reads as 0.02, well inside the first pass.
    auto& inFrame = frameRig.body->AddComponent<Animator>(OneState(10.f, true));
    auto& inPhysics = physicsRig.body->AddComponent<Animator>(OneState(10.f, true));
    inPhysics.SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);

    // Frames of 0.05 s run 2 or 3 physics steps of 0.02 s: after 4 frames 0.2 s of each.
    world.Step(4, 0.05f);
    EXPECT_NEAR(inFrame.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.02f, 1e-5f);
    EXPECT_NEAR(inPhysics.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.02f, 1e-5f);

    // At time scale 0 no physics step runs, so only the frame animator may move; it reads 0 too.
    Time::SetTimeScale(0.f);
    world.Step(3, 0.05f);
    // The time scale is global, so it is put back before anything else steps; the tests after this
    // one would otherwise stand still.
    Time::SetTimeScale(1.f);
    EXPECT_NEAR(inPhysics.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.02f, 1e-5f);

    // A frame shorter than the step runs no physics step: only the frame animator advances.
    world.Step(1, 0.01f);
    // 0.2 s plus 0.01 s over 10 s is 0.021, which also shows that the three frames at time scale 0
    // added nothing.
    EXPECT_NEAR(inFrame.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.021f, 1e-5f);
    EXPECT_NEAR(inPhysics.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.02f, 1e-5f);
}

TEST(UpdateModeTest, ADisabledAnimatorOrAnInactiveObjectHoldsStill) {
    TestWorld world;
    Rig rig(world);
    auto& a = rig.body->AddComponent<Animator>(OneState(1.f, true));
    world.Step(5, 0.1f);
    a.SetEnabled(false);
    world.Step(5, 0.1f);
    rig.body->SetActive(false);
    // Enabled again while the object is inactive, so in the next five frames only the inactive
    // object holds the animator back.
    a.SetEnabled(true);
    world.Step(5, 0.1f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    rig.body->SetActive(true);
    world.Step(5, 0.1f);
    // Ten active frames of 0.1 s make one pass: time goes on from 0.5 instead of starting over.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f, 1e-4f);
}

TEST(RebindTest, RebindRestoresTheBoundPoseAndRestartsStatesAndParameters) {
    TestWorld world;
    Rig rig(world);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Moving", AnimatorParameterType::Bool);
    AnimatorLayer& base = ctrl->AddLayer("Base");
    // Idle has no clip and so no spine key; after Rebind only the restored bind pose can bring the
    // spine back to 0.
    base.AddState("Idle").AddTransition("Walk").When(AnimatorConditionMode::If, "Moving").Duration(0.f);
    base.AddState("Walk", anim_test::Hold("walk", "spine", 40.f));
    auto& a = rig.body->AddComponent<Animator>(ctrl);
    a.SetBool("Moving", true);
    world.Step(3);
    // The checks after Rebind mean nothing unless Walk was really reached and had turned the
    // spine.
    ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    ASSERT_NEAR(anim_test::Yaw(rig.spine->localRotation()), 40.f, 0.01f);

    a.Rebind();

    // Read with no step in between: the state, its time, the parameters and the bones must all be
    // reset by the call itself.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    EXPECT_FALSE(a.GetBool("Moving"));
    EXPECT_NEAR(anim_test::Yaw(rig.spine->localRotation()), 0.f, 0.01f);
}

TEST(RebindTest, SwappingTheControllerStartsItFromItsDefaults) {
    TestWorld world;
    Rig rig(world);
    auto first = OneState(1.f, true);
    auto second = std::make_shared<AnimatorController>();
    // Same parameter name as in the first controller but another default, so a value carried over
    // would read 1 instead of 3.
    second->AddParameter("Mult", AnimatorParameterType::Float, 3.f);
    second->AddLayer("Base").AddState("Swim");
    auto& a = rig.body->AddComponent<Animator>(first);
    world.Step(5, 0.1f);

    a.SetController(second);
    world.Step(1, 0.1f);

    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Swim"));
    // One 0.1 s frame into the new state, not the 0.5 the old one had reached. Swim names no speed
    // parameter, so "Mult" at 3 doesn't speed it up.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(a.GetFloat("Mult"), 3.f);
}

}  // namespace
