// The menu's panel switcher: one panel open at a time, the "Open" bool on the panels whose
// animator is ready, the home rule of the menu buttons, the click, and the menu's opening on the
// level list after a request.
#include <gtest/gtest.h>

#include <memory>

#include "content/core/SoundClips.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "match/MApplication.h"
#include "match/MenuPanelManager.h"
#include "match/MenuPreSetter.h"
#include "support/FakePlatform.h"
#include "support/Profile.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using Game::MApplication;
using Game::Constants::MenuState;
using Game::UI::MenuPanelManager;

// The smallest controller that makes an animator ready for the switcher: the bool "Open" it
// writes, and one layer with a single state to be in.
engine::ControllerPtr OpenController() {
    auto ctrl = std::make_shared<engine::AnimatorController>("Panel");
    ctrl->AddParameter("Open", engine::AnimatorParameterType::Bool);
    ctrl->AddLayer("Base").AddState("Idle");
    return ctrl;
}

// Holds one switcher with two animated panels and one without an animator. SetUp runs no frame, so
// a test can still add panels before the first Step, which opens FirstOpen.
class MenuPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject& host = world.CreateObject("Menu");
        click = &host.AddComponent<engine::AudioSource>();
        click->clip = content::SoundClip("Click");
        panels = &host.AddComponent<MenuPanelManager>();
        home = &Panel("Home", true);
        levels = &Panel("Levels", true);
        plain = &Panel("Plain", false);
        panels->FirstOpen = home;
    }
    // Panels start hidden, so a visible one was opened by the switcher.
    GameObject& Panel(const char* name, bool animated) {
        GameObject& go = world.CreateObject(name);
        if (animated) go.AddComponent<engine::Animator>(OpenController());
        go.SetActive(false);
        return go;
    }
    // Reads the animator without a null check, so it may be asked about animated panels but not
    // about plain.
    static bool Open(GameObject& panel) { return panel.GetComponent<engine::Animator>()->GetBool("Open"); }

    testing_support::Profile profile;
    testing_support::TestWorld world;
    engine::AudioSource* click = nullptr;
    MenuPanelManager* panels = nullptr;
    GameObject *home = nullptr, *levels = nullptr, *plain = nullptr;
};

TEST_F(MenuPanels, TheFirstPanelOpensAtStartAndOpeningAnotherClosesIt) {
    world.Step();
    EXPECT_EQ(panels->GetCurrentPanel(), home);
    EXPECT_TRUE(home->activeSelf());
    EXPECT_TRUE(Open(*home));
    // OpenPanel handles both sides within the call: the old panel loses "Open" and is hidden, the
    // new one is shown and gets "Open" true. No frame is needed in between.
    panels->OpenPanel(*levels);
    EXPECT_FALSE(home->activeSelf());
    EXPECT_FALSE(Open(*home));
    EXPECT_TRUE(levels->activeSelf());
    EXPECT_TRUE(Open(*levels));
    EXPECT_EQ(panels->GetCurrentPanel(), levels);
}

TEST_F(MenuPanels, APanelWithoutAReadyAnimatorIsOnlyShownAndHidden) {
    GameObject& unready = world.CreateObject("Unready");
    // An animator without a controller has no "Open" to set. This differs from plain, which has no
    // animator at all; the switcher has to cope with both.
    unready.AddComponent<engine::Animator>();
    unready.SetActive(false);
    world.Step();
    panels->OpenPanel(*plain);
    EXPECT_TRUE(plain->activeSelf());
    panels->OpenPanel(unready);
    EXPECT_TRUE(unready.activeSelf());
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_EQ(panels->GetCurrentPanel(), &unready);
}

TEST_F(MenuPanels, OpeningTheOpenPanelAgainChangesNothingAndDoesNotClick) {
    world.Step();
    panels->OpenPanel(*levels);
    // Silences the click of the first opening, so a playing source below could only come from the
    // repeated call.
    click->Stop();
    panels->OpenPanel(*levels);
    EXPECT_TRUE(levels->activeSelf());
    EXPECT_FALSE(click->isPlaying());
}

TEST_F(MenuPanels, ThePanelsButtonPressedAgainReturnsHome) {
    world.Step();
    // SwitchPanel is the button's path: it opens the given panel, or goes to FirstOpen if that
    // panel is already the current one.
    panels->SwitchPanel(*levels);
    EXPECT_EQ(panels->GetCurrentPanel(), levels);
    EXPECT_TRUE(levels->activeSelf());
    EXPECT_FALSE(home->activeSelf());
    // Switched to, a panel gets "Open" false: its animator takes it open from there.
    EXPECT_FALSE(Open(*levels));
    click->Stop();
    // levels is current now, so the same call leads home, and that counts as a switch with its
    // click.
    panels->SwitchPanel(*levels);
    EXPECT_EQ(panels->GetCurrentPanel(), home);
    EXPECT_TRUE(home->activeSelf());
    EXPECT_FALSE(levels->activeSelf());
    EXPECT_TRUE(click->isPlaying());
}

TEST_F(MenuPanels, EverySwitchClicksWhileTheSourceIsEnabledAndNoneWhenItIsOff) {
    world.Step();
    click->Stop();
    panels->OpenPanel(*levels);
    EXPECT_TRUE(click->isPlaying());
    click->Stop();
    // A disabled source has to stay silent while the panel change itself goes on.
    click->SetEnabled(false);
    panels->OpenPanel(*home);
    EXPECT_FALSE(click->isPlaying());
}

TEST_F(MenuPanels, ExitQuitsTheApplication) {
    // The fake counts the quit request, so the test program keeps running.
    testing_support::FakePlatform platform;
    panels->ExitApplication();
    EXPECT_EQ(platform.quits, 1);
}

/// A menu scene built the way the content builds it: the switcher, its panels, the presetter.
class MenuStart : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only registers the recipe; every call of Opened builds the menu from it again, like a
        // new visit to the menu.
        world.sceneRegistry().Add("Menu", [](engine::World& w, engine::Scene&) {
            auto& panels = w.CreateObject("Panels").AddComponent<MenuPanelManager>();
            GameObject& home = w.CreateObject("Home");
            GameObject& levels = w.CreateObject("LevelsPanel");
            home.SetActive(false);
            levels.SetActive(false);
            panels.FirstOpen = home;
            auto& preSetter = w.CreateObject("PreSetter").AddComponent<Game::UI::MenuPreSetter>();
            preSetter.MenuPanelManager = panels;
            preSetter.LevelsPanel = levels;
        });
    }
    // The menu state and the time scale are static and outlive the world, so a request or a pause
    // left by one test would change the next one.
    void TearDown() override {
        MApplication::SetMenuState(MenuState::None);
        engine::Time::SetTimeScale(1.f);
    }
    // Loads the menu and runs one frame, in which the first panel opens, then gives that panel's
    // name, or an empty string if none is open.
    std::string Opened() {
        world.LoadSceneNow("Menu");
        world.Step();
        GameObject* open = world.FindObjectOfType<MenuPanelManager>()->GetCurrentPanel();
        return open ? open->name() : "";
    }
    testing_support::Profile profile;
    testing_support::TestWorld world;
};

TEST_F(MenuStart, ALevelsRequestOpensTheLevelListOnceAndTheNextStartOpensHomeAgain) {
    MApplication::SetMenuState(MenuState::Levels);
    // The presetter has to replace the home panel before the switcher opens it, and it uses the
    // request up: the state is None afterwards, so the second visit opens Home.
    EXPECT_EQ(Opened(), "LevelsPanel");
    EXPECT_EQ(MApplication::MenuState(), MenuState::None);
    // Find passes over inactive objects, so a null result means that the panel exists but is
    // hidden.
    EXPECT_FALSE(world.Find("Home")) << "the home panel stays hidden";
    EXPECT_EQ(Opened(), "Home");
}

TEST_F(MenuStart, TheMenuRunsTimeAgainAfterAPausedGame) {
    // A scene load does not by itself bring the time scale back; the menu has to do that as it
    // starts.
    engine::Time::SetTimeScale(0.f);
    Opened();
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

}  // namespace
