// The consent gate and the menu's privacy panel: what counts as accepted, what closing does on
// each Android version, and when the panel shows, mutes the music and goes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/BaseProfile.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "hud/PrivacyPolicyManager.h"
#include "hud/PrivacyViewController.h"
#include "support/FakePlatform.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

namespace {

using Varnok::Top::Common::PrivacyPolicy::PrivacyPolicyManager;
using Varnok::Top::Common::PrivacyPolicy::PrivacyViewController;

// Both fixtures hand this to the code under test and expect it back unchanged in the platform's
// list of opened addresses.
constexpr const char* kLink = "https://streetfall.example/privacy";

/// A system whose browser cannot be started, while it lives; give the fixture's fake back after.
class BrowserMissing : public testing_support::FakePlatform {
  public:
    // The address is recorded before failure is reported, so a test can tell a refused attempt
    // from one never made.
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return false;
    }
};

// Builds the gate inside a registered scene, so that it starts through a scene load. The world is
// declared after the profile and the platform and is therefore destroyed before them, so both
// still exist while its objects go.
class ConsentGate : public ::testing::Test {
  protected:
    void SetUp() override {
        world.sceneRegistry().Add("Menu", [](engine::World&, engine::Scene&) {});
        // Runs on each load of the scene, so the pointer refers to the latest gate. The link is
        // set here, before the steps that follow the load.
        world.sceneRegistry().Add("Gate", [this](engine::World& w, engine::Scene&) {
            gate = &w.CreateObject("PrivacyPolicyManager").AddComponent<PrivacyPolicyManager>();
            gate->policyLink = kLink;
        });
    }
    // Returns where the player ends up: two steps leave room for the gate to start and for a scene
    // change it asks for to happen. "Menu" therefore means the gate passed without a click.
    std::string Open() {
        world.LoadSceneNow("Gate");
        world.Step(2);
        return world.activeScene()->name();
    }

    testing_support::Profile profile;
    testing_support::FakePlatform platform;
    testing_support::TestWorld world;
    PrivacyPolicyManager* gate = nullptr;
};

struct StoredCase {
    const char* name;
    // False leaves the key unwritten and the value unused, which sets a missing entry apart from a
    // stored zero.
    bool stored;
    int value;
    const char* scene;
};

// ConsentGate already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConsentGateStored : public ConsentGate, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(ConsentGateStored, OnlyAStoredOnePassesStraightToTheMenu) {
    // Written before Open(), because the gate decides as it starts. The row with 2 shows that
    // being nonzero is not enough.
    if (GetParam().stored) engine::PlayerPrefs::SetInt("PrivacyPolicyAcceptedKey", GetParam().value);
    EXPECT_EQ(Open(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ConsentGateStored,
    ::testing::Values(StoredCase{"Nothing", false, 0, "Gate"}, StoredCase{"One", true, 1, "Menu"},
                      StoredCase{"Two", true, 2, "Gate"}, StoredCase{"Zero", true, 0, "Gate"}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

TEST_F(ConsentGate, AcceptingStoresOneAndGoesToTheMenuAndTheNextStartPassesAtOnce) {
    ASSERT_EQ(Open(), "Gate");
    gate->AcceptButtonClicked();
    // The scene change asked for by the click is given a step to take effect.
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "Menu");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrivacyPolicyAcceptedKey"), 1);
    EXPECT_TRUE(PrivacyPolicyManager::PrivacyPolicyPrefs::GetBool("PrivacyPolicyAcceptedKey"));
    // Loads the gate again over the same stored values, which stands for the next start of the
    // game.
    EXPECT_EQ(Open(), "Menu");
}

TEST_F(ConsentGate, ReadingThePolicyOpensItsAddressOnly) {
    Open();
    gate->ShowPrivatePolicyClicked();
    // Comparing the whole list also catches a second opening.
    EXPECT_EQ(platform.opened, std::vector<std::string>{kLink});
    EXPECT_EQ(world.activeScene()->name(), "Gate");
}

TEST_F(ConsentGate, APolicyThatCannotBeShownLogsOneErrorAndTheGateStillAccepts) {
    Open();
    {
        // Takes over as the platform's backend for this block, in place of the fixture's fake.
        BrowserMissing browser;
        testing_support::LogCapture log;
        gate->ShowPrivatePolicyClicked();
        EXPECT_EQ(browser.opened, std::vector<std::string>{kLink});
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("privacy policy could not be shown"));
    }
    // The browser object is gone by now, so the fixture's fake has to be the backend again before
    // the world steps on.
    engine::Platform::SetBackend(&platform);
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "Gate");
    gate->AcceptButtonClicked();
    world.Step();
    EXPECT_EQ(world.activeScene()->name(), "Menu");
}

// Expected call counts for one click on close; in each row one of the two is 1 and the other 0.
struct CloseCase {
    int apiLevel;
    int quits;
    int movesToBack;
};

class ConsentGateClose : public ConsentGate, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ConsentGateClose, QuitsBeforeAndroid8AndOnlyGoesToTheBackFromThen) {
    Open();
    // Set after the gate has started, so the level must be read at the click.
    platform.apiLevel = GetParam().apiLevel;
    gate->CloseButtonClicked();
    EXPECT_EQ(platform.quits, GetParam().quits);
    EXPECT_EQ(platform.movesToBack, GetParam().movesToBack);
}

// API 26 is Android 8.0, so 25 and 26 stand on either side of the switch.
INSTANTIATE_TEST_SUITE_P(Android, ConsentGateClose,
                         ::testing::Values(CloseCase{24, 1, 0}, CloseCase{25, 1, 0}, CloseCase{26, 0, 1},
                                           CloseCase{33, 0, 1}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return "Api" + testing_support::NamePart(info.param.apiLevel);
                         });

TEST_F(ConsentGate, AnUnreadableApiLevelIsRaisedAndNothingElseHappens) {
    Open();
    platform.apiLevelFails = true;
    EXPECT_THROW(gate->CloseButtonClicked(), std::runtime_error);
    // Both are counts of calls, so a zero sum rules out either action.
    EXPECT_EQ(platform.quits + platform.movesToBack, 0);
}

// Stored flags drive this panel, so a test writes them first and then calls Start(), which loads
// the scene and runs one step. The group and panel pointers are null until then.
class PrivacyPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        world.sceneRegistry().Add("Menu", [this](engine::World& w, engine::Scene&) {
            engine::GameObject& go = w.CreateObject("PrivacyPanel");
            group = &go.AddComponent<engine::CanvasGroup>();
            panel = &go.AddComponent<PrivacyViewController>();
            panel->m_CanvasGroup = group;
            panel->m_Link = kLink;
            // Five samples at 10 per second make a silent clip of 0.5 s, the length the confirm
            // test times against.
            panel->m_AcceptSound = engine::AudioClip::FromFloats("Accept", std::vector<float>(5, 0.f), 10);
        });
        world.sceneRegistry().Add("Other", [](engine::World&, engine::Scene&) {});
    }
    void Start() {
        world.LoadSceneNow("Menu");
        world.Step();
    }
    // Both must hold, so a false result does not say which is missing; a test that cares checks
    // alpha itself.
    bool Shown() const { return group->alpha == 1.f && group->interactable; }
    bool Muted() { return SoundManager::instance().MusicMuted(); }

    testing_support::Profile profile;
    testing_support::FakePlatform platform;
    testing_support::TestWorld world;
    engine::CanvasGroup* group = nullptr;
    PrivacyViewController* panel = nullptr;
};

TEST_F(PrivacyPanel, BeforeTheBenchmarkRanNothingShowsAndTheMusicPlays) {
    Start();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(group->alpha, 0.f);
    // Hidden but still active, unlike the confirmed panel, whose object is switched off.
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FALSE(Muted());
}

TEST_F(PrivacyPanel, AfterTheBenchmarkItShowsWithTheMusicMutedAndTheVolumeKept) {
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    SoundManager::instance().SetMusicValue(0.7f);
    Start();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Muted());
    // Muting is kept apart from the volume, so the level set before the panel showed is still
    // there.
    EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), 0.7f);
    panel->OpenLink();
    EXPECT_EQ(platform.opened, std::vector<std::string>{kLink});
}

TEST_F(PrivacyPanel, ALinkThatCannotBeShownLogsOneErrorAndThePanelStaysUp) {
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    Start();
    {
        BrowserMissing browser;
        testing_support::LogCapture log;
        panel->OpenLink();
        EXPECT_EQ(browser.opened, std::vector<std::string>{kLink});
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("privacy policy could not be shown"));
    }
    engine::Platform::SetBackend(&platform);
    world.Step();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Muted());
    EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST_F(PrivacyPanel, ConfirmingStoresItHidesThePanelAndEndsItAfterTheSoundInRealTime) {
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    Start();
    panel->Confirm();
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PPConfirmed", false));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Muted()) << "the music waits for the accept sound";
    // The game is paused: the half-second sound is waited for in real time.
    engine::Time::SetTimeScale(0.f);
    // 0.4 s falls short of the 0.5 s clip, and the next 0.2 s brings the total to 0.6 s, past its
    // end. Scaled time stands still throughout, so a wait based on it would not finish.
    world.RunFor(0.4f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    world.RunFor(0.2f);
    // The time scale is global, so it is put back before the test ends and cannot slow a later
    // one.
    engine::Time::SetTimeScale(1.f);
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(PrivacyPanel, OnceConfirmedThePanelIsGoneAtEveryStart) {
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    // With both flags stored the confirmation wins: one step after the load the object is already
    // off and the music was left alone.
    BaseProfile::StoreValue<bool>(true, "PPConfirmed");
    Start();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(Muted());
}

TEST_F(PrivacyPanel, LeavingTheSceneWhileItShowsGivesTheMusicBack) {
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    Start();
    // Asserted, since without a mute to undo the last check would prove nothing.
    ASSERT_TRUE(Muted());
    world.LoadSceneNow("Other");
    // No step follows the load, so the mute must be lifted during the change of scene itself. It
    // is held by the sound manager, not by the scene.
    EXPECT_FALSE(Muted());
}

}  // namespace
