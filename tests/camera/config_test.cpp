/*
 * Drives parameter tables frame by frame and checks what readers see while one named set gives way
 * to another. Setters write into a named set; choosing a set starts a transition, and blend steps
 * then move the current values from where they stood toward that set. Float readers given only a
 * key see the current values, so a change shows after the next step, while those given a set name
 * see the stored set at once. Further cases cover fallbacks and exceptions, adding and deleting
 * sets, and the live window.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ConfigWorld.h"
#include "camera/config/BoolParam.h"
#include "camera/config/CollisionConfig.h"
#include "camera/config/RangeParam.h"
#include "camera/config/SelectionParam.h"
#include "camera/config/StringParam.h"
#include "camera/config/ThirdPersonConfig.h"
#include "camera/utils/Interpolation.h"

namespace {

using camera_test::ConfigWorld;
using camera_test::ExampleConfig;
using engine::Vector2;
using engine::Vector3;
using Game::Character::Config::BoolParam;
using Game::Character::Config::CollisionConfig;
using Game::Character::Config::Config;
using Game::Character::Config::ParamCast;
using Game::Character::Config::ParamKindError;
using Game::Character::Config::RangeParam;
using Game::Character::Config::SelectionParam;
using Game::Character::Config::StringParam;
using Game::Character::Config::ThirdPersonConfig;
using Game::Character::Utils::Interpolation;

/// A camera mode's frame step: it runs the blend step of its table before reading it, as the
/// table's own frame step does too.
class ModeFrameStep : public engine::Component {
  public:
    // Not owned, and used without a null check, so it must be set before the first frame runs.
    Config* table = nullptr;
    void OnFrame() override { table->Update(); }
};

// The key must exist, since the result of Find is dereferenced unchecked. The returned reference
// points into the table's current values and is not a copy.
const RangeParam& CurrentRange(const Config& table, const std::string& key) {
    return ParamCast<RangeParam>(**table.CurrentParams().Find(key));
}

using ConfigBlendTest = ConfigWorld;

TEST_F(ConfigBlendTest, NamedSetBlendsAlongItsEasingOverItsTransitionTime) {
    ThirdPersonConfig& table = Make<ThirdPersonConfig>();
    ASSERT_TRUE(table.SetCameraMode("Aim"));
    EXPECT_EQ(table.GetCurrentMode(), "Aim");
    EXPECT_EQ(table.GetFloat("FOV"), 60.f);  // nothing moves before the next blend step

    // Steps of 1/16 s over 0.25 s are quarters that a float holds exactly, so four of them reach
    // exactly 1 and the last checks can ask for equality.
    Frame(0.0625f);
    EXPECT_FLOAT_EQ(table.GetTransitionTime("Aim"), 0.25f);
    EXPECT_FLOAT_EQ(table.GetFloat("FOV"), Interpolation::LerpS2(60.f, 40.f, 0.25f));
    Frame(0.0625f);
    EXPECT_FLOAT_EQ(table.GetTransitionTime("Aim"), 0.5f);
    EXPECT_FLOAT_EQ(table.GetFloat("FOV"), 47.5f);  // 62.5 % of the way at half time
    EXPECT_FLOAT_EQ(table.GetFloat("FollowCoef"), 1.f - 0.625f);
    Frame(0.0625f);
    Frame(0.0625f);
    EXPECT_EQ(table.GetTransitionTime("Aim"), 1.f);
    EXPECT_EQ(table.GetFloat("FOV"), 40.f);  // exactly the target at factor 1
    EXPECT_EQ(table.GetFloat("FollowCoef"), 0.f);
}

// The table is stepped by itself, by the mode component and by hand within one frame. If each call
// advanced the blend, the factor would be 0.75 after the first frame instead of 0.25.
TEST_F(ConfigBlendTest, ASecondBlendStepInTheSameFrameDoesNotSpeedTheTransitionUp) {
    ThirdPersonConfig& table = Make<ThirdPersonConfig>();
    table.gameObject().AddComponent<ModeFrameStep>().table = &table;
    table.SetCameraMode("Aim");
    Frame(0.0625f);
    table.Update();  // a third caller in the same frame
    EXPECT_FLOAT_EQ(table.GetTransitionTime("Aim"), 0.25f);
    Frame(0.0625f);
    EXPECT_FLOAT_EQ(table.GetFloat("FOV"), 47.5f);
    // Half the transition time in one frame takes the factor from 0.5 to 1.
    Frame(0.125f);
    EXPECT_EQ(table.GetFloat("FOV"), 40.f);
}

TEST_F(ConfigBlendTest, SwitchingMidBlendContinuesFromTheReachedValues) {
    ThirdPersonConfig& table = Make<ThirdPersonConfig>();
    table.SetCameraMode("Aim");
    Frame(0.0625f);
    Frame(0.0625f);
    ASSERT_FLOAT_EQ(table.GetFloat("FOV"), 47.5f);

    // A refused switch returns false and leaves the running blend alone: the factor stays at 0.5
    // for the current set as well as for an unknown one.
    EXPECT_FALSE(table.SetCameraMode("Aim"));  // the current set: no restart
    EXPECT_FALSE(table.SetCameraMode("NoSuchSet"));
    EXPECT_EQ(table.GetCurrentMode(), "Aim");
    EXPECT_FLOAT_EQ(table.GetTransitionTime("Aim"), 0.5f);

    // The new blend starts from the reached 47.5, not from the 40 that was never reached, so the
    // view does not jump. Its factor starts over: 0.025 / 0.25 = 0.1.
    ASSERT_TRUE(table.SetCameraMode("Default"));
    EXPECT_FLOAT_EQ(table.GetFloat("FOV"), 47.5f);
    Frame(0.025f);
    EXPECT_FLOAT_EQ(table.GetFloat("FOV"), Interpolation::LerpS2(47.5f, 60.f, 0.1f));
    // Together the two steps exceed the transition time. The factor is held at 1, so the value
    // lands on 60 and does not overshoot.
    Frame(0.25f);
    EXPECT_EQ(table.GetFloat("FOV"), 60.f);
}

TEST_F(ConfigBlendTest, RangeBoundsBlendWhileTruthTextAndSelectionSwitchAtTheFirstStep) {
    CollisionConfig& table = Make<CollisionConfig>();
    table.AddMode("Other");
    table.SetString("Other", "IgnoreCollisionTag", "Hero");
    table.SetSelection("Other", "CollisionAlgorithm", "Volumetric");
    // Set through the stored parameter because the bounds have to differ too; SetFloat changes the
    // value and keeps the bounds.
    table.Params->Find("Other")->Find("MinDistance")->get()->Set(RangeParam(2.f, 1.f, 4.f));
    ASSERT_TRUE(table.SetCameraMode("Other"));

    // Half the transition time, where the easing has covered 62.5 %: the upper bound is 10 - 6 *
    // 0.625 = 6.25. The tag and the index have no values in between and already show the new set.
    Frame(0.125f);
    const auto& current = table.CurrentParams();
    EXPECT_EQ(ParamCast<StringParam>(**current.Find("IgnoreCollisionTag")).value, "Hero");
    EXPECT_EQ(ParamCast<SelectionParam>(**current.Find("CollisionAlgorithm")).index, 2);
    const RangeParam& minDistance = CurrentRange(table, "MinDistance");
    EXPECT_FLOAT_EQ(minDistance.value, Interpolation::LerpS2(0.5f, 2.f, 0.5f));
    EXPECT_FLOAT_EQ(minDistance.min, Interpolation::LerpS2(0.f, 1.f, 0.5f));
    EXPECT_FLOAT_EQ(minDistance.max, Interpolation::LerpS2(10.f, 4.f, 0.5f));
    Frame(0.125f);
    EXPECT_EQ(CurrentRange(table, "MinDistance").max, 4.f);
    EXPECT_EQ(table.GetSelection("CollisionAlgorithm"), "Volumetric");
    // The options stay with the current values; only the index follows.
    EXPECT_EQ(ParamCast<SelectionParam>(**current.Find("CollisionAlgorithm")).value.size(), 3u);
}

TEST_F(ConfigBlendTest, TransitionTimeZeroSettlesAtOnceAndTheCallbacksSeeOnlyTheBlend) {
    ExampleConfig& table = Make<ExampleConfig>();
    std::vector<std::pair<std::string, std::string>> starts;
    std::vector<std::pair<std::string, float>> factors;
    table.TransitionStartCallback.Add(
        [&](const std::string& from, const std::string& to) { starts.emplace_back(from, to); });
    table.TransitCallback.Add([&](const std::string& mode, float t) { factors.emplace_back(mode, t); });

    // A time of zero must complete in the first step, whatever its length, without passing through
    // a partial factor.
    table.Transitions->Set("Aim", 0.f);
    table.SetCameraMode("Aim");
    Frame(0.02f);
    EXPECT_EQ(table.GetFloat("FOV"), 40.f);
    EXPECT_TRUE(factors.empty());  // completed within one step: never called

    table.SetCameraMode("Default");
    // Six quarter steps run past the end on purpose: the fourth reaches 1 and two more follow, yet
    // only the three factors below 1 may be reported.
    for (int i = 0; i < 6; ++i) Frame(0.0625f);
    EXPECT_EQ(starts,
              (std::vector<std::pair<std::string, std::string>>{{"Default", "Aim"}, {"Aim", "Default"}}));
    // The steps at 1 and after are not reported.
    EXPECT_EQ(factors, (std::vector<std::pair<std::string, float>>{
                           {"Default", 0.25f}, {"Default", 0.5f}, {"Default", 0.75f}}));
    EXPECT_EQ(table.GetFloat("FOV"), 60.f);
}

TEST_F(ConfigBlendTest, SetterOnTheCurrentSetShowsAtTheNextStepAndTouchesNoOtherSet) {
    ThirdPersonConfig& table = Make<ThirdPersonConfig>();
    int blendSteps = 0;
    table.TransitCallback.Add([&](const std::string&, float) { ++blendSteps; });
    EXPECT_EQ(table.GetTransitionTime("Default"), 1.f);  // a new table is settled
    table.SetFloat("Default", "FOV", 70.f);
    // A setter writes to the stored set, and the current value is refreshed by the next blend
    // step. As the table is settled, that step takes over the 70 in full, with no easing and no
    // callback.
    EXPECT_EQ(table.GetFloat("FOV"), 60.f);
    Frame(0.02f);
    EXPECT_EQ(table.GetFloat("FOV"), 70.f);
    EXPECT_EQ(blendSteps, 0);
    EXPECT_EQ(CurrentRange(table, "FOV").min, 20.f);
    EXPECT_EQ(table.GetFloatMax("FOV"), 100.f);

    table.SetFloat("Crouch", "Distance", 4.f);
    EXPECT_EQ(table.GetFloat("Crouch", "Distance"), 4.f);
    // Walks through every set to show that the sets share no parameter objects: only Crouch may
    // read 4.
    for (const auto& set : *table.Params)
        EXPECT_EQ(table.GetFloat(set.key, "Distance"), set.key == "Crouch" ? 4.f : 2.f) << set.key;
}

TEST_F(ConfigBlendTest, LoadDefaultAgainMakesDefaultCurrentAndDropsChanges) {
    ThirdPersonConfig& table = Make<ThirdPersonConfig>();
    table.SetFloat("Aim", "FOV", 30.f);
    table.SetCameraMode("Aim");
    Frame(0.5f);
    ASSERT_EQ(table.GetFloat("FOV"), 30.f);
    // The current values are reset by the call itself, so they are right before any frame has run.
    table.LoadDefault();
    EXPECT_EQ(table.GetCurrentMode(), "Default");
    EXPECT_EQ(table.GetFloat("FOV"), 60.f);
    EXPECT_EQ(table.GetFloat("Aim", "FOV"), 40.f);
    // One more step proves that no remainder of the switch to Aim pulls the value away again.
    Frame(0.02f);
    EXPECT_EQ(table.GetFloat("FOV"), 60.f);
}

using ConfigAccessTest = ConfigWorld;

TEST_F(ConfigAccessTest, ReadersOfAnySetGiveTheirFallbacks) {
    ThirdPersonConfig& table = Make<ThirdPersonConfig>();
    // A missing key in a known set and a wholly unknown set have to give the same fallbacks. The
    // -1 for floats can thus not be told apart from a stored -1.
    for (const std::string mode : {"Default", "NoSuchSet"}) {
        EXPECT_EQ(table.GetFloat(mode, "Missing"), -1.f);
        EXPECT_EQ(table.GetFloatMin(mode, "Missing"), -1.f);
        EXPECT_EQ(table.GetFloatMax(mode, "Missing"), -1.f);
        EXPECT_FALSE(table.GetBool(mode, "Missing"));
        EXPECT_EQ(table.GetVector3(mode, "Missing"), Vector3(0.f));
        EXPECT_EQ(table.GetVector2(mode, "Missing"), Vector2(0.f));
        EXPECT_EQ(table.GetString(mode, "Missing"), std::nullopt);
        EXPECT_EQ(table.GetSelection(mode, "Missing"), std::nullopt);
    }
    // Setters ignore a missing set or key.
    table.SetFloat("NoSuchSet", "FOV", 1.f);
    table.SetBool("Default", "Missing", true);
    // The write to a missing key above must not have created it.
    EXPECT_FALSE(table.IsBool("Missing"));
    EXPECT_TRUE(table.IsBool("Orthographic"));
    EXPECT_TRUE(table.IsFloat("FOV"));
    EXPECT_TRUE(table.IsVector3("FOV"));  // presence only, not the kind
}

// Reading the current values is stricter than reading a named set: a missing key raises here but
// gives a fallback there. A wrong kind raises in both, and in setters too.
TEST_F(ConfigAccessTest, WrongKindsAndMissingCurrentKeysRaise) {
    ThirdPersonConfig& table = Make<ThirdPersonConfig>();
    EXPECT_THROW(table.GetFloat("Orthographic"), ParamKindError);
    EXPECT_THROW(table.GetVector3("FOV"), ParamKindError);
    EXPECT_THROW(table.GetBool("Default", "FOV"), ParamKindError);
    EXPECT_THROW(table.SetFloat("Aim", "Orthographic", 1.f), ParamKindError);
    EXPECT_THROW(table.GetFloat("NoSuchKey"), std::out_of_range);
    EXPECT_THROW(table.GetVector3Direct("NoSuchKey"), std::out_of_range);
    EXPECT_EQ(table.GetVector3Direct("TargetOffset"), Vector3(0.f));
}

TEST_F(ConfigAccessTest, SelectionsAreSetByIndexOrKnownOptionAndReadAsText) {
    CollisionConfig& table = Make<CollisionConfig>();
    EXPECT_EQ(table.GetSelection("CollisionAlgorithm"), "Simple");
    table.SetSelection("Default", "CollisionAlgorithm", "Spherical");
    EXPECT_EQ(table.GetSelection("Default", "CollisionAlgorithm"), "Spherical");
    // Text that matches no option is dropped and the earlier choice stays, here Spherical.
    table.SetSelection("Default", "CollisionAlgorithm", "spherical");  // exact match only
    table.SetSelection("Default", "CollisionAlgorithm", "Cone");
    EXPECT_EQ(table.GetSelection("CollisionAlgorithm"), "Spherical");
    table.SetSelection("Default", "CollisionAlgorithm", 2);
    EXPECT_EQ(table.GetSelection("CollisionAlgorithm"), "Volumetric");
    // An index, unlike text, is stored without a check against the options, so this replaces the
    // earlier choice instead of being dropped.
    table.SetSelection("Default", "CollisionAlgorithm", 7);  // outside the options: reads as none
    EXPECT_EQ(table.GetSelection("CollisionAlgorithm"), std::nullopt);
}

TEST_F(ConfigAccessTest, EditingToolAddsCopiesOfDefaultAndDeletesSets) {
    ExampleConfig& table = Make<ExampleConfig>();
    table.SetFloat("Default", "FOV", 55.f);
    // The copy is taken from Default as it stands now, with 55 and not the built-in 60, and the
    // new set gets a transition time of its own.
    table.AddMode("Zoom");
    EXPECT_EQ(table.GetFloat("Zoom", "FOV"), 55.f);
    EXPECT_EQ(*table.Transitions->Find("Zoom"), 0.25f);
    table.SetFloat("Zoom", "FOV", 30.f);
    EXPECT_EQ(table.GetFloat("Default", "FOV"), 55.f);  // a copy, not shared
    // A name already in use raises, so an existing set cannot be overwritten by adding it again.
    EXPECT_THROW(table.AddMode("Aim"), std::invalid_argument);

    // Set to a nonzero value first, so that the return to 0 after deleting can be seen. Deleting
    // an unknown name is accepted without an error.
    table.ModeIndex = 2;
    table.DeleteMode("Zoom");
    table.DeleteMode("NeverThere");
    EXPECT_EQ(table.ModeIndex, 0);
    EXPECT_FALSE(table.Params->Contains("Zoom"));
    EXPECT_FALSE(table.Transitions->Contains("Zoom"));
}

TEST_F(ConfigAccessTest, LiveGuiWindowKeepsToTheScreenAndDrawsNothingHeadless) {
    ExampleConfig& table = Make<ExampleConfig>();
    // The window is at most 400 by 800 and keeps 10 from the right edge: 1280 - 400 - 10 = 870.
    EXPECT_EQ(table.LiveGuiRect(1280.f, 720.f), engine::Vector4(870.f, 10.f, 400.f, 720.f));
    // On a narrow screen the width shrinks to 300 and the margin then moves x to 300 - 300 - 10 =
    // -10; the height stops at 800.
    EXPECT_EQ(table.LiveGuiRect(300.f, 900.f), engine::Vector4(-10.f, 10.f, 300.f, 800.f));
    // Comparing the whole serialized table catches a change in any row without naming the rows.
    std::string before = table.SerializeToText();
    table.EnableLiveGUI(true);
    EXPECT_TRUE(table.IsLiveGUIEnabled());
    Frame(0.02f);  // the GUI pass walks every row; none reports a change without a GUI
    EXPECT_EQ(table.SerializeToText(), before);
}

}  // namespace
