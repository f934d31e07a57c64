/*
 * Builds small animator controllers in code, runs them on a test rig and checks which state the
 * animator reports after a known number of steps. A test first fills the controller with
 * parameters, layers, states and transitions, then adds the Animator to the rig's body, and after
 * that sets parameters and steps the world. Setting a parameter does not move the state machine by
 * itself: transitions are taken while the world steps, so the checks depend on the step count and
 * step length. ConditionTest runs one two-state controller over a table of conditions, while the
 * TransitionTest cases share the Machine helper and each follow one timing or consumption rule.
 */
#include <gtest/gtest.h>

#include "AnimRig.h"
#include "support/LogCapture.h"

using namespace engine;
using anim_test::Rig;
using testing_support::TestWorld;

namespace {

// One row of the condition table. Threshold and value are floats whatever the parameter type, so a
// single table can cover all four types; SetParameter turns the value into the right kind.
struct ConditionCase {
    const char* name;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    // Passed to When in every row; the Bool and Trigger rows carry 0 here.
    float threshold;
    float value;  // what the test sets the parameter to
    bool taken;
};

// Picks the setter from the declared type, because a setter of another type is refused with a
// warning and leaves the value alone (see UnknownParameterIsLoggedOnceAndIgnored). For example,
// 3.f reaches an Int parameter as 3, and 1.f reaches a Bool as true.
void SetParameter(Animator& a, AnimatorParameterType type, float value) {
    switch (type) {
        case AnimatorParameterType::Float:
            a.SetFloat("P", value);
            break;
        case AnimatorParameterType::Int:
            a.SetInteger("P", int(value));
            break;
        case AnimatorParameterType::Bool:
            a.SetBool("P", value != 0.f);
            break;
        case AnimatorParameterType::Trigger:
            // A trigger has no "set to false" call, so a value of 0 means it is left untouched.
            // TriggerNotSet relies on this.
            if (value != 0.f) a.SetTrigger("P");
            break;
    }
}

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing row by name
// instead of as raw bytes. It has to stay in the same namespace as ConditionCase.
void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.name;
}

class ConditionTest : public testing::TestWithParam<ConditionCase> {};

// Each condition kind on both sides of its threshold: the transition is taken only when it holds.
TEST_P(ConditionTest, TransitionFollowsTheCondition) {
    const ConditionCase& c = GetParam();
    TestWorld world;
    Rig rig(world);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("P", c.type);
    AnimatorLayer& base = ctrl->AddLayer("Base");
    // B is named before the next line adds it, so a transition may point to a state that comes
    // later. The zero duration matters: during a fade A would still be reported as the current
    // state, and the checks below would see A although the transition was taken.
    base.AddState("A").AddTransition("B").When(c.mode, "P", c.threshold).Duration(0.f);
    base.AddState("B");
    auto& animator = rig.body->AddComponent<Animator>(ctrl);

    SetParameter(animator, c.type, c.value);
    world.Step(2);

    // Both names are checked, so an animator that reports neither state fails as well.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).IsName("B"), c.taken);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).IsName("A"), !c.taken);
}

using T = AnimatorParameterType;
using M = AnimatorConditionMode;
// The rows at the threshold fix the strictness: 0.5 against Greater 0.5 stays in A. Row names
// become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConditionTest,
    testing::Values(ConditionCase{"FloatGreaterAbove", T::Float, M::Greater, 0.5f, 0.6f, true},
                    ConditionCase{"FloatGreaterAtThreshold", T::Float, M::Greater, 0.5f, 0.5f, false},
                    ConditionCase{"FloatLessBelow", T::Float, M::Less, 0.5f, 0.4f, true},
                    ConditionCase{"FloatLessAbove", T::Float, M::Less, 0.5f, 0.9f, false},
                    ConditionCase{"IntGreater", T::Int, M::Greater, 2.f, 3.f, true},
                    ConditionCase{"IntEqualsMatch", T::Int, M::Equals, 3.f, 3.f, true},
                    ConditionCase{"IntEqualsOther", T::Int, M::Equals, 3.f, 4.f, false},
                    ConditionCase{"IntNotEqualOther", T::Int, M::NotEqual, 3.f, 4.f, true},
                    ConditionCase{"IntNotEqualMatch", T::Int, M::NotEqual, 3.f, 3.f, false},
                    ConditionCase{"BoolIfSet", T::Bool, M::If, 0.f, 1.f, true},
                    ConditionCase{"BoolIfClear", T::Bool, M::If, 0.f, 0.f, false},
                    ConditionCase{"BoolIfNotClear", T::Bool, M::IfNot, 0.f, 0.f, true},
                    ConditionCase{"BoolIfNotSet", T::Bool, M::IfNot, 0.f, 1.f, false},
                    ConditionCase{"TriggerSet", T::Trigger, M::If, 0.f, 1.f, true},
                    ConditionCase{"TriggerNotSet", T::Trigger, M::If, 0.f, 0.f, false}),
    [](const testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

// Rig and empty controller for one test. The world is passed in and must outlive the Machine; the
// test adds to ctrl first and calls Start last.
struct Machine {
    explicit Machine(TestWorld& world) : rig(world) {}
    // Adds the Animator to the rig's body with the controller as filled so far. The returned
    // reference belongs to the component, which lives in the world.
    Animator& Start() { return rig.body->AddComponent<Animator>(ctrl); }
    Rig rig;
    ControllerPtr ctrl = std::make_shared<AnimatorController>();
};

TEST(TransitionTest, ExitTimeWaitsForItsPointOfThePassAndForTheConditions) {
    TestWorld world;
    Machine m(world);
    m.ctrl->AddParameter("Go", AnimatorParameterType::Bool);
    AnimatorLayer& base = m.ctrl->AddLayer("Base");
    // Exit time is a fraction of a pass and comes round again in a looping state, so the chances
    // to leave lie at 0.5, 1.5 and so on. The condition has to hold when such a point is reached.
    base.AddState("Loop").AddTransition("Next").ExitTime(0.5f).Duration(0.f).When(AnimatorConditionMode::If,
                                                                                  "Go");
    base.AddState("Next");
    Animator& a = m.Start();

    world.Step(10, 0.1f);  // one whole pass with the condition false: the 0.5 point goes by
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Loop"));
    // At 1.0 the condition becomes true, but the point at 0.5 has passed and does not count
    // afterwards.
    a.SetBool("Go", true);
    world.Step(4, 0.1f);  // 1.4: the next pass's 0.5 point is not reached yet
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Loop"));
    // This step goes from 1.4 to 1.5 and reaches the second pass's point with the condition true.
    world.Step(1, 0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Next"));
}

// With a length of 0.5 s, four steps of 0.1 s bring the state to 0.8 of its pass and the fifth to
// 1.0, the exit time. No condition is needed because the exit time alone decides.
TEST(TransitionTest, ExitTimeAloneLeavesAOneShotStateAtItsEnd) {
    TestWorld world;
    Machine m(world);
    AnimatorLayer& base = m.ctrl->AddLayer("Base");
    AnimatorState& once = base.AddState("Once");
    once.loop = false;
    once.length = 0.5f;
    once.AddTransition("Idle").ExitTime(1.f).Duration(0.f);
    base.AddState("Idle");
    Animator& a = m.Start();

    world.Step(4, 0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Once"));
    world.Step(1, 0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// A trigger is consumed by the transition that takes it: the way back, which wants the same
// trigger, stays shut until the trigger is set again.
TEST(TransitionTest, ATriggerIsConsumedOnce) {
    TestWorld world;
    Machine m(world);
    m.ctrl->AddParameter("Jump", AnimatorParameterType::Trigger);
    AnimatorLayer& base = m.ctrl->AddLayer("Base");
    base.AddState("Ground").AddTransition("Air").When(AnimatorConditionMode::If, "Jump").Duration(0.f);
    base.AddState("Air").AddTransition("Ground").When(AnimatorConditionMode::If, "Jump").Duration(0.f);
    Animator& a = m.Start();

    a.SetTrigger("Jump");
    // GetBool reads a trigger too: true while it is pending, false once a transition has used it.
    EXPECT_TRUE(a.GetBool("Jump"));
    world.Step(5);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Air"));
    EXPECT_FALSE(a.GetBool("Jump"));

    a.SetTrigger("Jump");
    // Resetting before any step withdraws the trigger, so the way back to Ground stays shut during
    // the next five steps.
    a.ResetTrigger("Jump");
    world.Step(5);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Air"));

    a.SetTrigger("Jump");
    world.Step(1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Ground"));
}

TEST(TransitionTest, AnyStateReachesItsTargetFromEveryStateButDoesNotRestartIt) {
    TestWorld world;
    Machine m(world);
    m.ctrl->AddParameter("Die", AnimatorParameterType::Bool);
    m.ctrl->AddParameter("Run", AnimatorParameterType::Bool);
    AnimatorLayer& base = m.ctrl->AddLayer("Base");
    base.AddState("Idle").AddTransition("Run").When(AnimatorConditionMode::If, "Run").Duration(0.f);
    base.AddState("Run");
    // Tagged so that the test can recognise the state by IsTag, independently of its name.
    base.AddState("Death").tag = "Dead";
    // Belongs to the layer and not to one state: Run has no transition of its own, yet Death can
    // be reached from it.
    base.AddAnyStateTransition("Death").When(AnimatorConditionMode::If, "Die").Duration(0.f);
    Animator& a = m.Start();

    a.SetBool("Run", true);
    world.Step(1);
    ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    a.SetBool("Die", true);
    world.Step(1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("Dead"));
    world.Step(10, 0.1f);  // the condition still holds: the death keeps playing, not restarting
    // Ten steps of 0.1 s make one whole pass, and normalizedTime reads 1 instead of wrapping to 0.
    // A restart on each step would keep it near 0. The step that entered Death adds no time of its
    // own, as its 0.02 would exceed the tolerance.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f, 1e-3f);
}

TEST(TransitionTest, ACrossFadeReportsBothStatesUntilItsDurationIsOver) {
    TestWorld world;
    Machine m(world);
    m.ctrl->AddParameter("Go", AnimatorParameterType::Trigger);
    AnimatorLayer& base = m.ctrl->AddLayer("Base");
    // With steps of 0.1 s the 0.2 s fade spans three updates: the first starts it, the second
    // brings it to 0.1 and the third to 0.2, where it ends. Until then A stays current and B is
    // reported as next.
    base.AddState("A").AddTransition("B").When(AnimatorConditionMode::If, "Go").Duration(0.2f);
    base.AddState("B");
    Animator& a = m.Start();
    world.Step(1, 0.1f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_FALSE(a.GetNextAnimatorStateInfo(0).IsName("B"));

    a.SetTrigger("Go");
    world.Step(1, 0.1f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("B"));
    world.Step(1, 0.1f);
    EXPECT_TRUE(a.IsInTransition(0));
    world.Step(1, 0.1f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("B"));
    // A state answers to its plain name and to its name qualified by the layer.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Base.B"));
}

TEST(TransitionTest, UnknownParameterIsLoggedOnceAndIgnored) {
    // Declared first so that it already captures while the world and the animator are built.
    testing_support::LogCapture log;
    TestWorld world;
    Machine m(world);
    m.ctrl->AddParameter("Speed", AnimatorParameterType::Float);
    m.ctrl->AddLayer("Base").AddState("Idle");
    Animator& a = m.Start();

    for (int i = 0; i < 3; ++i) a.SetFloat("Sped", 1.f);
    a.SetBool("Speed", true);  // a float, not a bool
    world.Step(1);

    // Three calls with the same unknown name give one warning, and the bool setter on a float
    // parameter gives the other. The getters below come after this count, so they cannot change
    // it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("'Sped'"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.f);
    EXPECT_FLOAT_EQ(a.GetFloat("Sped"), 0.f);
}

}  // namespace
