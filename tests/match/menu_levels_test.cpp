// The level list and the participant slider: what a profile unlocks, the choice that loads the
// game once, and the count the slider may store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "core/BaseProfile.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/GameplayFlowManager.h"
#include "match/LevelButtonController.h"
#include "match/LevelSelectManager.h"
#include "match/LevelsProfile.h"
#include "match/MApplication.h"
#include "match/MenuPanelManager.h"
#include "match/StartQuantityEnemiesSlider.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using Game::UI::LevelButtonController;
using Game::UI::LevelInfo;
using Game::UI::LevelSelectManager;
using Game::UI::LevelsProfile;

/// A level button as small as it gets: the controller, a button, a label and two stars.
void ButtonRecipe(GameObject& root) {
    auto& c = root.AddComponent<LevelButtonController>();
    c.Button = &root.AddComponent<engine::Button>();
    c.LevelText = &root.CreateChild("Label").AddComponent<engine::Text>();
    for (const char* name : {"Star1", "Star2"}) {
        GameObject& star = root.CreateChild(name);
        // The stars start hidden, so a star that StarsShown counts later was switched on by the
        // controller and not left over from the recipe.
        star.SetActive(false);
        c.Stars.emplace_back(star);
    }
}

// Builds the level list against a fresh profile and records each scene load by name. Tests store
// their level infos before calling Build, because the list reads the profile while the menu scene
// comes up.
class LevelList : public ::testing::Test {
  protected:
    void SetUp() override {
        // The game scene is registered with an empty recipe: a load of it succeeds and shows up in
        // loads without building a match.
        world.sceneRegistry().Add("Game", [](engine::World&, engine::Scene&) {});
        world.sceneLoaded.Add([this](engine::Scene& s, engine::LoadSceneMode) { loads.push_back(s.name()); });
    }
    // The current level is static and outlives the world, so it is put back to 1 for the tests
    // that run afterwards in the same program.
    void TearDown() override { Game::MApplication::SetCurrentLevel(1); }
    /// The list in a scene of its own, built as the menu scene builds it.
    void Build(int count, bool withTemplate = true) {
        // The recipe runs inside LoadSceneNow below, so loading and panels are set by the time
        // Build returns. It is kept in the registry, which is why count and withTemplate are
        // captured by value.
        world.sceneRegistry().Add("Menu", [this, count, withTemplate](engine::World& w, engine::Scene&) {
            loading = &w.CreateObject("Loading");
            loading->SetActive(false);
            panels = &w.CreateObject("Panels").AddComponent<Game::UI::MenuPanelManager>();
            auto& list = w.CreateObject("Levels").AddComponent<LevelSelectManager>();
            list.MenuPanelManager = panels;
            list.LoadingPanel = loading;
            // The template, the panel references and the count are all assigned within the recipe,
            // before the first frame of the scene.
            if (withTemplate) list.LevelButtonTemplate = w.CreateTemplate("LevelButton", ButtonRecipe);
            list.LevelsCount = count;
        });
        world.LoadSceneNow("Menu");
        // Drops the entry of the menu scene itself, so loads holds just what the test causes.
        loads.clear();
    }
    LevelButtonController& Button(int level) {
        // The buttons are children of the list object and are named from 1 upward, so level 2 is
        // found at "Levels/Level2".
        GameObject* go = world.Find("Levels/Level" + std::to_string(level));
        EXPECT_NE(go, nullptr) << level;
        return *go->GetComponent<LevelButtonController>();
    }
    static int StarsShown(LevelButtonController& b) {
        int n = 0;
        for (auto& star : b.Stars) n += star->activeSelf() ? 1 : 0;
        return n;
    }

    testing_support::Profile profile;
    testing_support::TestWorld world;
    GameObject* loading = nullptr;
    Game::UI::MenuPanelManager* panels = nullptr;
    std::vector<std::string> loads;
};

TEST_F(LevelList, AFreshProfileOpensLevelOneWithoutStarsAndLocksTheRest) {
    Build(6);
    // Read from the profile and not from the button: building the list has to write the opening of
    // level one, or another reader of the profile would still find it locked.
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).isAvailable) << "stored, not only shown";
    for (int level = 1; level <= 6; ++level) {
        LevelButtonController& b = Button(level);
        EXPECT_EQ(b.Button->interactable, level == 1) << level;
        EXPECT_EQ(b.LevelText->text, std::to_string(level));
        EXPECT_EQ(StarsShown(b), 0) << level;
    }
    // The count is exact: six levels leave no seventh button behind.
    EXPECT_EQ(world.Find("Levels/Level7"), nullptr);
}

TEST_F(LevelList, AnOpenLevelShowsItsStarsAndALockedOneShowsNoneWhateverItStored) {
    LevelsProfile::SetLevelInfo(2, LevelInfo{true, 1});
    // The button has two stars, so a stored 5 has to stop at 2 instead of running past the end of
    // Stars.
    LevelsProfile::SetLevelInfo(3, LevelInfo{true, 5});  // more stars than the button has
    // Two stars are stored, yet the lock wins and none is shown.
    LevelsProfile::SetLevelInfo(4, LevelInfo{false, 2});
    Build(4);
    EXPECT_EQ(StarsShown(Button(2)), 1);
    EXPECT_EQ(StarsShown(Button(3)), 2);
    EXPECT_EQ(StarsShown(Button(4)), 0);
    EXPECT_FALSE(Button(4).Button->interactable);
}

TEST_F(LevelList, TheLevelsAreStoredUnderTheirOwnKeys) {
    LevelsProfile::SetLevelInfo(3, LevelInfo{true, 2});
    // A key is "LevelInfo_", the level, an underscore and the field name. The spelling
    // "isAvaiable" is part of the stored key: correcting it would cut existing profiles off from
    // their unlocked levels.
    EXPECT_EQ(LevelsProfile::GetLevelId(3, "LevelInfo.isAvaiable"), "LevelInfo_3_LevelInfo.isAvaiable");
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("LevelInfo_3_LevelInfo.isAvaiable", false));
    EXPECT_EQ(BaseProfile::ResolveValue<int>("LevelInfo_3_LevelInfo.StarsCount", 0), 2);
    // Level 4 was never stored and reads as locked, so the entry of level 3 does not leak into its
    // neighbour.
    EXPECT_FALSE(LevelsProfile::GetLevelInfo(4).isAvailable);
}

TEST_F(LevelList, WithoutATemplateTheListStaysEmptyButLevelOneIsStillOpened) {
    // Opening level one must not depend on having buttons to create.
    Build(6, false);
    EXPECT_EQ(world.Find("Levels/Level1"), nullptr);
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).isAvailable);
}

TEST_F(LevelList, ChoosingALevelShowsTheLoadingPanelAndLoadsTheGameHalfASecondLater) {
    LevelsProfile::SetLevelInfo(2, LevelInfo{true, 0});
    Build(3);
    world.Step();
    Button(2).SelectLevel();
    EXPECT_EQ(Game::MApplication::CurrentLevel(), 2);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(panels->GetCurrentPanel(), loading);
    // The two runs bracket the half second: nothing has loaded at 0.46 s, and at 0.52 s the game
    // has.
    world.RunFor(0.46f);
    EXPECT_TRUE(loads.empty());
    world.RunFor(0.06f);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
}

TEST_F(LevelList, TheGameLoadsEvenThoughTheListIsHiddenBehindTheLoadingPanel) {
    Build(3);
    world.Step();
    GameObject* list = world.Find("Levels");
    Button(1).SelectLevel();
    // Hiding the list after the choice must not cancel the pending load, so the delay cannot
    // depend on the list's object staying active.
    list->SetActive(false);
    world.RunFor(0.52f);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
}

TEST_F(LevelList, ASecondTapWhileTheGameLoadsNeitherLoadsAgainNorChangesTheLevel) {
    LevelsProfile::SetLevelInfo(2, LevelInfo{true, 0});
    Build(3);
    world.Step();
    Button(1).SelectLevel();
    world.RunFor(0.3f);
    // This tap comes at 0.3 s, while the first load is still waiting. The run after it lasts a
    // full second, so a second load counted from this tap would be due at 0.8 s and would show up
    // in loads.
    Button(2).SelectLevel();
    world.RunFor(1.f);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
    EXPECT_EQ(Game::MApplication::CurrentLevel(), 1);
}

TEST(CurrentLevel, TheFirstReadInAFreshGameIsLevelOne) {
    // Other tests of this program set the level; the child starts this program anew, so its read
    // is the first one of a game.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In the "threadsafe" style the child runs the test program again from its start instead of
    // continuing a fork, so a level set by an earlier test is not carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child hands its answer back as an exit code: 0 when the first read gave 1, otherwise 1.
    EXPECT_EXIT(std::exit(Game::MApplication::CurrentLevel() == 1 ? 0 : 1), ::testing::ExitedWithCode(0), "");
    // The style is a global flag, so the saved value is restored for later tests.
    GTEST_FLAG_SET(death_test_style, style);
}

// One move of the slider: moved is the raw float handed to the component, stored the whole count
// expected both in the setting and on the slider.
struct QuantityCase {
    const char* name;
    float moved;
    int stored;
};

// The profile is declared before the world, so it is there when the world is built and is still
// there while the world is torn down.
class ParticipantSlider : public ::testing::TestWithParam<QuantityCase> {
  protected:
    testing_support::Profile profile;
    testing_support::TestWorld world;
};

TEST_P(ParticipantSlider, StoresTheWholeCountWithin50To150AndShowsIt) {
    GameObject& go = world.CreateObject("Slider");
    auto& slider = go.AddComponent<engine::Slider>();
    slider.minValue = 0.f;
    slider.maxValue = 1000.f;  // wider than the count, so the component's own bounds are seen
    auto& quantity = go.AddComponent<Game::UI::StartQuantityEnemiesSlider>();
    world.Step();
    EXPECT_EQ(slider.value(), 100.f) << "the stored default shows at start";
    // Called directly instead of through the slider, so the raw value arrives without the slider's
    // own bounds applied. 149.7 loses its fraction and becomes 149, 12 is raised to 50 and 151 is
    // lowered to 150.
    quantity.ChangeQuantity(GetParam().moved);
    EXPECT_EQ(Game::GlobalComponent::GameplayFlowManager::StartQuantityPlayers(), GetParam().stored);
    EXPECT_EQ(slider.value(), float(GetParam().stored));
}

// The last three cases guard the conversion: turning a float outside the int range, or a NaN, into
// an int is undefined in C++, so the bounds have to be applied while the value is still a float. A
// NaN ends at the lower bound, 50. The names become parts of the test names and have to be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Moves, ParticipantSlider,
    ::testing::Values(QuantityCase{"Fraction", 149.7f, 149}, QuantityCase{"Lowest", 50.f, 50},
                      QuantityCase{"BelowRange", 12.f, 50}, QuantityCase{"AboveRange", 151.f, 150},
                      QuantityCase{"PastTheIntRange", 3.0e10f, 150},
                      QuantityCase{"NegativePastTheIntRange", -3.0e10f, 50},
                      QuantityCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 50}),
    [](const ::testing::TestParamInfo<QuantityCase>& info) { return std::string(info.param.name); });

TEST(ParticipantSliderWiring, MovingTheSliderStoresTheCountAndAGoneSliderIsNotTouched) {
    testing_support::Profile profile;
    {
        testing_support::TestWorld world;
        GameObject& go = world.CreateObject("Slider");
        auto& slider = go.AddComponent<engine::Slider>();
        slider.minValue = 50.f;
        slider.maxValue = 150.f;
        go.AddComponent<Game::UI::StartQuantityEnemiesSlider>();
        world.Step();
        // This goes through the slider's own change notice: 120.4 is stored as 120, and the whole
        // count is then written back to the slider. That write must not set off an endless round
        // of changes.
        slider.SetValue(120.4f);
        EXPECT_EQ(Game::GlobalComponent::GameplayFlowManager::StartQuantityPlayers(), 120);
        EXPECT_EQ(slider.value(), 120.f);
        // UpdateValue is static and can be called after its component is gone, so destroying the
        // object must leave no stale slider behind for it to write to.
        world.Destroy(go);
        world.Step();
        Game::UI::StartQuantityEnemiesSlider::UpdateValue();  // no slider left: nothing happens
    }
}

TEST(ParticipantSliderWiring, ACountStoredFromElsewhereShowsOnTheSlider) {
    testing_support::Profile profile;
    testing_support::TestWorld world;
    GameObject& go = world.CreateObject("Slider");
    auto& slider = go.AddComponent<engine::Slider>();
    slider.minValue = 0.f;
    slider.maxValue = 1000.f;
    go.AddComponent<Game::UI::StartQuantityEnemiesSlider>();
    world.Step();
    // No frame runs between storing and checking, so the setter itself has to refresh the slider.
    Game::GlobalComponent::GameplayFlowManager::SetStartQuantityPlayers(70);
    EXPECT_EQ(slider.value(), 70.f);
    // The slider reaches to 1000 here and would accept 400, so the 150 comes from the bound on the
    // stored count.
    Game::GlobalComponent::GameplayFlowManager::SetStartQuantityPlayers(400);
    EXPECT_EQ(slider.value(), 150.f) << "the slider shows the stored count, not the asked one";
}

}  // namespace
