// The game's first screens as a player meets them: the consent gate, the benchmark on a fresh
// profile, the privacy panel, the main menu, the level list and the way into a level, tapped
// with a scripted finger. Set STREETFALL_PICTURES_DIR to keep the level list's picture there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PictureWindow.h"
#include "content/Scenes.h"
#include "content/core/Consent.h"
#include "core/BaseProfile.h"
#include "core/QualityManager.h"
#include "core/SoundManager.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "match/GameplayFlowManager.h"
#include "match/MApplication.h"
#include "support/FakePlatform.h"
#include "support/InputRig.h"
#include "support/Profile.h"
#include "support/Taps.h"
#include "support/TempDir.h"
#include "support/TestNames.h"

namespace {

using testing_support::TapPath;

// Drives the menu scenes through a scripted finger: a test prepares the profile, starts a scene,
// taps objects by path and checks what is shown, stored or asked of the platform. Whatever a scene
// reads while it starts, such as stored flags, volumes or the screen size, must be set before
// Start.
class MenuScene : public ::testing::Test {
  protected:
    MenuScene() { content::RegisterScenes(rig.world.sceneRegistry()); }
    // The current level is static and outlives the world, so it is put back to 1 for the tests
    // that follow in the same process.
    ~MenuScene() override { Game::MApplication::SetCurrentLevel(1); }

    /// The device counts as measured and the privacy panel as confirmed, unless a test is about
    /// them.
    static void Measured(bool confirmed = true) {
        // Without the first flag the game goes to the benchmark before the menu; without the
        // second the privacy panel covers the menu and its buttons.
        BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
        BaseProfile::StoreValue<bool>(confirmed, "PPConfirmed");
    }
    // The two frames let the new scene's objects start, and let a scene that moves on at once do
    // so, before the test looks at it.
    void Start(const std::string& scene) {
        rig.world.LoadSceneNow(scene);
        rig.world.Step(2);
    }
    std::string Scene() const { return rig.world.activeScene()->name(); }
    // A path that leads to nothing counts as not shown, so a negative check also passes when the
    // object does not exist.
    bool Shown(const std::string& path) const {
        engine::GameObject* go = rig.world.Find(path);
        return go && go->activeInHierarchy();
    }
    // The assertion leaves only this helper: a failed tap is reported with its path, but the
    // calling test runs on.
    void Tap(const std::string& path) { ASSERT_TRUE(TapPath(rig.world, rig.script, path)) << path; }
    engine::Button& ButtonAt(const std::string& path) {
        return *rig.world.Find(path)->GetComponent<engine::Button>();
    }

    // The declaration order matters: the profile and the platform are built before the rig's world
    // and destroyed after it, and the event system comes last because it is built from the rig's
    // world and input.
    testing_support::Profile profile;
    testing_support::FakePlatform platform;
    testing_support::InputRig rig;
    engine::EventSystem events{rig.world, rig.input};
};

TEST_F(MenuScene, AFreshProfileMeetsTheGateAndAcceptingItGoesThroughTheBenchmarkToTheMenu) {
    Start(content::kPrivacyPolicyScene);
    ASSERT_EQ(Scene(), content::kPrivacyPolicyScene);
    EXPECT_TRUE(Shown("UI/Canvas/Consent/AcceptButton"));
    Tap("UI/Canvas/Consent/PolicyButton");
    // The policy opens outside the game, so exactly one request reaches the platform and the gate
    // stays the active scene.
    EXPECT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(Scene(), content::kPrivacyPolicyScene);
    Tap("UI/Canvas/Consent/AcceptButton");
    rig.world.Step(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrivacyPolicyAcceptedKey"), 1);
    EXPECT_EQ(Scene(), "PerformanceDetecting") << "a device not yet measured is measured first";
    // Long enough for the benchmark to finish and load the menu by itself; nothing is tapped
    // meanwhile.
    rig.world.RunFor(6.f);
    ASSERT_EQ(Scene(), "Menu");
    // Back from the benchmark, the privacy panel covers the menu with the music muted.
    rig.world.Step(2);
    EXPECT_TRUE(SoundManager::instance().MusicMuted());
    Tap("UI/Canvas/PrivacyPanel/ConfirmButton");
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PPConfirmed", false));
    // The panel is given a second to go away before it is checked; the stored confirmation is
    // checked right after the tap.
    rig.world.RunFor(1.f);
    EXPECT_FALSE(Shown("UI/Canvas/PrivacyPanel"));
    EXPECT_FALSE(SoundManager::instance().MusicMuted());
    EXPECT_TRUE(Shown("UI/Canvas/MainMenu/PlayButton"));
}

TEST_F(MenuScene, AnAcceptedGateIsPassedAtOnce) {
    engine::PlayerPrefs::SetInt("PrivacyPolicyAcceptedKey", 1);
    Measured();
    Start(content::kPrivacyPolicyScene);
    // The two frames of Start are enough to get past the gate. The device is marked as measured,
    // otherwise the benchmark would come first.
    EXPECT_EQ(Scene(), "Menu");
}

TEST_F(MenuScene, ClosingTheGateOnARecentAndroidOnlySendsTheGameToTheBack) {
    Start(content::kPrivacyPolicyScene);
    platform.apiLevel = 29;
    Tap("UI/Canvas/Consent/CloseButton");
    EXPECT_EQ(platform.movesToBack, 1);
    EXPECT_EQ(platform.quits, 0);
}

// One screen that offers the policy link. With gate set the test starts in the consent scene,
// otherwise in the menu with its privacy panel still unconfirmed; name only labels the case.
struct PolicyScreen {
    const char* name;
    bool gate;
    const char* screen;
    const char* button;
};

class PolicyWithoutBrowser : public MenuScene, public testing::WithParamInterface<PolicyScreen> {};

TEST_P(PolicyWithoutBrowser, ThePolicyButtonSaysOnScreenWhyNothingOpenedAndWhereThePolicyIs) {
    // The menu case needs the device measured, so that no benchmark interferes, but the panel
    // unconfirmed, so that it shows.
    if (!GetParam().gate) Measured(false);
    Start(GetParam().gate ? content::kPrivacyPolicyScene : "Menu");
    const std::string screen = GetParam().screen;
    ASSERT_TRUE(Shown(screen));
    EXPECT_FALSE(Shown(screen + "/NoBrowserNotice")) << "nothing to say before a failure";
    // Switched off only after the notice was seen hidden, so its appearance can come only from the
    // failed tap.
    platform.browserOpens = false;
    Tap(screen + "/" + GetParam().button);
    ASSERT_TRUE(Shown(screen + "/NoBrowserNotice"));
    const std::string said = rig.world.Find(screen + "/NoBrowserNotice")->GetComponent<engine::Text>()->text;
    EXPECT_NE(said.find("No web browser"), std::string::npos) << said;
    // With no browser the player needs the address itself, so the notice has to contain the link
    // and not just the reason.
    EXPECT_NE(said.find(content::kPrivacyPolicyLink), std::string::npos) << said;
    EXPECT_TRUE(Shown(screen)) << "the screen stays, to be accepted";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PolicyWithoutBrowser,
    testing::Values(PolicyScreen{"ConsentGate", true, "UI/Canvas/Consent", "PolicyButton"},
                    PolicyScreen{"PrivacyPanel", false, "UI/Canvas/PrivacyPanel", "LinkButton"}),
    testing_support::ByName{});

TEST_F(MenuScene, TheLevelListShowsLevelOneOpenAndTheRestLocked) {
    Measured();
    Start("Menu");
    EXPECT_FALSE(Shown("UI/Canvas/PrivacyPanel"));
    Tap("UI/Canvas/MainMenu/PlayButton");
    ASSERT_TRUE(Shown("UI/Canvas/LevelsPanel/Levels/Level1/Button"));
    EXPECT_FALSE(Shown("UI/Canvas/MainMenu"));
    EXPECT_TRUE(ButtonAt("UI/Canvas/LevelsPanel/Levels/Level1/Button").interactable);
    // The fresh profile of each test holds no unlocked levels, so everything after the first must
    // refuse input.
    for (int level = 2; level <= 6; ++level)
        EXPECT_FALSE(
            ButtonAt("UI/Canvas/LevelsPanel/Levels/Level" + std::to_string(level) + "/Button").interactable)
            << level;
    // A tap on a locked level does nothing.
    Tap("UI/Canvas/LevelsPanel/Levels/Level2/Button");
    EXPECT_FALSE(Shown("UI/Canvas/LoadingPanel"));
    Tap("UI/Canvas/LevelsPanel/BackButton");
    EXPECT_TRUE(Shown("UI/Canvas/MainMenu/PlayButton"));
    EXPECT_FALSE(Shown("UI/Canvas/LevelsPanel"));
}

TEST_F(MenuScene, ATapOnLevelOneShowsTheLoadingPanelAndLoadsTheGameHalfASecondLater) {
    Measured();
    Start("Menu");
    // A level other than 1 is set first; otherwise the check after the tap would pass even if the
    // tap chose nothing.
    Game::MApplication::SetCurrentLevel(4);
    Tap("UI/Canvas/MainMenu/PlayButton");
    // A player's double tap on the level.
    Tap("UI/Canvas/LevelsPanel/Levels/Level1/Button");
    EXPECT_TRUE(Shown("UI/Canvas/LoadingPanel"));
    EXPECT_EQ(Game::MApplication::CurrentLevel(), 1);
    int loads = 0;
    // Added once the menu is up, so the count covers only what the tap causes.
    rig.world.sceneLoaded.Add([&loads](engine::Scene&, engine::LoadSceneMode) { ++loads; });
    rig.world.RunFor(0.3f);
    EXPECT_EQ(Scene(), "Menu");
    // The two runs bracket the half second: at 0.3 s the menu is still active, at 0.54 s the game
    // has replaced it. The 0.04 s on top leaves room for the frames the load needs.
    rig.world.RunFor(0.24f);
    ASSERT_EQ(Scene(), "Game") << rig.world.Find("UI/Canvas/LoadingPanel");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Game::MApplication::CurrentLevel(), 1);
}

TEST_F(MenuScene, TheSettingsSliderStepsTheParticipantsWithinTheirRange) {
    Measured();
    Start("Menu");
    Tap("UI/Canvas/MainMenu/SettingsButton");
    ASSERT_TRUE(Shown("UI/Canvas/SettingsPanel/QuantitySlider"));
    auto* slider = rig.world.Find("UI/Canvas/SettingsPanel/QuantitySlider")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->value(), 100.f);
    Tap("UI/Canvas/SettingsPanel/QuantitySlider/MoreButton");
    EXPECT_EQ(Game::GlobalComponent::GameplayFlowManager::StartQuantityPlayers(), 110);
    // Each tap takes 10 off, so 110 reaches the lower limit of 50 after six taps; the other six
    // must change nothing.
    for (int i = 0; i < 12; ++i) Tap("UI/Canvas/SettingsPanel/QuantitySlider/LessButton");
    EXPECT_EQ(Game::GlobalComponent::GameplayFlowManager::StartQuantityPlayers(), 50);
    EXPECT_FALSE(Shown("UI/Canvas/MainMenu/SettingsButton")) << "the menu is hidden behind the settings";
    Tap("UI/Canvas/SettingsPanel/BackButton");
    EXPECT_TRUE(Shown("UI/Canvas/MainMenu/SettingsButton"));
}

TEST_F(MenuScene, ExitQuitsTheGame) {
    Measured();
    Start("Menu");
    Tap("UI/Canvas/MainMenu/ExitButton");
    EXPECT_EQ(platform.quits, 1);
}

// How the menu is entered: with afterMatch it is asked to open on the level list, otherwise it
// opens on its main page.
struct MenuStart {
    const char* name;
    bool afterMatch;
};

class MenuWayBack : public MenuScene, public testing::WithParamInterface<MenuStart> {};

TEST_P(MenuWayBack, EveryPanelLeadsBackToTheMainMenuSoSettingsAndExitStayWithinReach) {
    Measured();
    // A match's end asks for the level list, as its result sequence does.
    if (GetParam().afterMatch) Game::MApplication::SetMenuState(Game::Constants::MenuState::Levels);
    Start("Menu");
    if (GetParam().afterMatch) {
        // The level list was opened here by the menu state and not by the play button, so its way
        // back is tried separately before the ordinary round trips.
        ASSERT_TRUE(Shown("UI/Canvas/LevelsPanel")) << "the menu opens on the level list";
        Tap("UI/Canvas/LevelsPanel/BackButton");
        ASSERT_TRUE(Shown("UI/Canvas/MainMenu")) << "Back from the level list";
        EXPECT_FALSE(Shown("UI/Canvas/LevelsPanel"));
    }
    // The loop variable is a string, not a character pointer, so that the comparison below
    // compares text and the paths can be joined with plus.
    for (const std::string panel : {"LevelsPanel", "SettingsPanel"}) {
        SCOPED_TRACE(panel);
        Tap(panel == "LevelsPanel" ? "UI/Canvas/MainMenu/PlayButton" : "UI/Canvas/MainMenu/SettingsButton");
        ASSERT_TRUE(Shown("UI/Canvas/" + panel));
        Tap("UI/Canvas/" + panel + "/BackButton");
        EXPECT_TRUE(Shown("UI/Canvas/MainMenu/SettingsButton"));
        EXPECT_FALSE(Shown("UI/Canvas/" + panel));
    }
    // A last tap shows that the exit button still works after all the panels; the count of one
    // also rules out an earlier quit.
    Tap("UI/Canvas/MainMenu/ExitButton");
    EXPECT_EQ(platform.quits, 1);
}

INSTANTIATE_TEST_SUITE_P(Starts, MenuWayBack,
                         testing::Values(MenuStart{"FreshStart", false}, MenuStart{"AfterAMatch", true}),
                         testing_support::ByName{});

// One volume setting. The slider field is the name of the scene object, and caption is the text
// that stands before the percentage in its label.
struct VolumeCase {
    const char* name;
    const char* slider;
    SoundManager::SoundType type;
    const char* caption;
};

class SettingsVolume : public MenuScene, public testing::WithParamInterface<VolumeCase> {
  protected:
    std::string Path(const std::string& part) const {
        // The part is appended as it stands: "/LessButton" names a child of the slider, "Text" the
        // label beside it, such as SoundSliderText, and an empty part the slider itself.
        return std::string("UI/Canvas/SettingsPanel/") + GetParam().slider + part;
    }
    float Volume() const { return SoundManager::instance().GetValueByType(GetParam().type); }
};

TEST_P(SettingsVolume, TheLessAndMoreButtonsStepTheStoredVolumeDownToSilenceAndBack) {
    Measured();
    // Stored before the menu loads, so the slider has to pick the value up from the settings
    // rather than keep its own default.
    SoundManager::instance().SetValueByType(0.8f, GetParam().type);
    Start("Menu");
    Tap("UI/Canvas/MainMenu/SettingsButton");
    auto* slider = rig.world.Find(Path(""))->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.8f) << "the slider shows the stored volume";
    Tap(Path("/LessButton"));
    EXPECT_FLOAT_EQ(Volume(), 0.7f);
    EXPECT_EQ(rig.world.Find(Path("Text"))->GetComponent<engine::Text>()->text,
              std::string(GetParam().caption) + ": 70%");
    // With the first tap this makes ten steps of 0.1 from 0.8, two more than needed. Repeated
    // float subtraction can miss zero by a little, so the check below is exact and the surplus
    // taps must stop at the limit.
    for (int i = 0; i < 9; ++i) Tap(Path("/LessButton"));
    EXPECT_EQ(Volume(), 0.f) << "ten steps down from 0.8 end at silence, not a remainder";
    Tap(Path("/MoreButton"));
    EXPECT_FLOAT_EQ(Volume(), 0.1f);
    // From 0.1 nine steps reach the top; the three more must leave the volume at exactly 1.
    for (int i = 0; i < 12; ++i) Tap(Path("/MoreButton"));
    EXPECT_EQ(Volume(), 1.f);
    EXPECT_EQ(rig.world.Find(Path("Text"))->GetComponent<engine::Text>()->text,
              std::string(GetParam().caption) + ": 100%");
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, SettingsVolume,
    testing::Values(VolumeCase{"Sounds", "SoundSlider", SoundManager::SoundType::Sound, "Sounds"},
                    VolumeCase{"Music", "MusicSlider", SoundManager::SoundType::Music, "Music"}),
    testing_support::ByName{});

TEST_F(MenuScene, TheGraphicsButtonsStoreTheirStepAndShowWhichIsChosen) {
    using Game::GlobalComponent::Quality::QualityManager;
    Measured();
    Start("Menu");
    Tap("UI/Canvas/MainMenu/SettingsButton");
    const std::string row = "UI/Canvas/SettingsPanel/Quality/";
    EXPECT_TRUE(Shown(row + "LowButton/Selected")) << "a fresh profile plays on Low";
    EXPECT_FALSE(Shown(row + "HighButton/Selected"));
    auto* distance = rig.world.Find("UI/Canvas/SettingsPanel/FarClipSlider")->GetComponent<engine::Slider>();
    Tap(row + "HighButton");
    // One tap changes two stored settings, the quality level and the view distance, and the
    // distance slider further down on the same panel must follow.
    EXPECT_EQ(QualityManager::QualityLevel(), 8);
    EXPECT_EQ(QualityManager::FarClipPlane(), 450);
    EXPECT_TRUE(Shown(row + "HighButton/Selected"));
    EXPECT_FALSE(Shown(row + "LowButton/Selected"));
    EXPECT_EQ(distance->value(), 450.f) << "the view distance follows the step";
    // One step is 50 m, so 450 becomes 400. The dependence runs one way: the graphics step sets
    // the distance, but changing the distance keeps the step.
    Tap("UI/Canvas/SettingsPanel/FarClipSlider/LessButton");
    EXPECT_EQ(QualityManager::FarClipPlane(), 400);
    EXPECT_EQ(rig.world.Find("UI/Canvas/SettingsPanel/FarClipSliderText")->GetComponent<engine::Text>()->text,
              "View distance: 400 m");
    EXPECT_EQ(QualityManager::QualityLevel(), 8) << "the distance alone leaves the step";
}

// A screen size to try, used by both the layout test and the picture test of the settings.
struct ScreenCase {
    const char* name;
    engine::Vector2 size;
};

class SettingsOnScreen : public MenuScene, public testing::WithParamInterface<ScreenCase> {};

// The cast is unchecked, so this may be given only buttons that sit on a canvas, whose transform
// is a RectTransform.
engine::Rect ScreenRect(const engine::Button& button) {
    return static_cast<engine::RectTransform&>(button.gameObject().transform()).screenRect();
}
// Touching the border still counts as inside: a button ending at x = 800 fits a screen 800 wide.
bool Inside(const engine::Rect& r, engine::Vector2 screen) {
    return r.min.x >= 0.f && r.min.y >= 0.f && r.max().x <= screen.x && r.max().y <= screen.y;
}
// The comparisons are strict, so neighbours that share only an edge do not overlap: with one
// ending at x = 10 and the next starting there, 10 < 10 is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST_P(SettingsOnScreen, EveryControlLiesOnTheScreenAndNoneCoversAnother) {
    Measured();
    // Set before the menu loads, so the layout is worked out for this size.
    rig.input.SetScreenSize(GetParam().size);
    Start("Menu");
    Tap("UI/Canvas/MainMenu/SettingsButton");
    rig.world.Step(1);
    auto buttons = rig.world.Find("UI/Canvas/SettingsPanel")->GetComponentsInChildren<engine::Button>();
    // Guards the loops below, which would pass without checking anything if the list came back
    // empty.
    ASSERT_GE(buttons.size(), 13u);
    const engine::Vector2 screen = GetParam().size;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::string name = buttons[i]->gameObject().name();
        EXPECT_TRUE(Inside(ScreenRect(*buttons[i]), screen)) << name;
        // Starting at i + 1 compares each pair once and no button with itself.
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(Overlap(ScreenRect(*buttons[i]), ScreenRect(*buttons[j])))
                << name << " and " << buttons[j]->gameObject().name();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsOnScreen,
                         testing::Values(ScreenCase{"Small800x600", {800.f, 600.f}},
                                         ScreenCase{"Default1280x720", {1280.f, 720.f}}),
                         testing_support::ByName{});

using MenuPicture = content_test::InAWindow<MenuScene>;

// Strong yellow with little blue. The level list's stars match it, and so does the bar that marks
// the chosen graphics step, which the settings picture counts with the same test.
bool IsStar(const engine::Color& c) {
    return c.r > 0.85f && c.g > 0.65f && c.b < 0.35f;
}
// A dark tone with a bluish tint. Blue has to exceed red, so pure black, as an undrawn picture
// would show, does not count.
bool IsPanel(const engine::Color& c) {
    return c.r < 0.15f && c.g < 0.17f && c.b < 0.22f && c.b > c.r;
}

TEST_F(MenuPicture, TheLevelListIsDrawnOverItsPanel) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    Measured();
    // Level 1's record is written before the menu loads, so that the list has three earned stars
    // to draw.
    BaseProfile::StoreValue<bool>(true, "LevelInfo_1_LevelInfo.isAvaiable");
    BaseProfile::StoreValue<int>(3, "LevelInfo_1_LevelInfo.StarsCount");
    Start("Menu");
    Tap("UI/Canvas/MainMenu/PlayButton");
    rig.world.Step(3);
    // The picture goes to the test's temporary folder unless the environment variable names one to
    // keep it in.
    std::string path = folder.File("menu.png");
    if (const char* keep = std::getenv("STREETFALL_PICTURES_DIR"))
        path = (std::filesystem::path(keep) / "menu.png").string();
    ASSERT_TRUE(engine::RenderSystem::Of(rig.world).Screenshot(path, 1)) << path;
    // The checks read the saved file back, so they cover the whole way from drawing to the written
    // image.
    auto picture = engine::PixelImage::ReadPng(path);
    ASSERT_TRUE(picture);
    int stars = 0, panel = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            engine::Color c = picture->At(x, y);
            stars += IsStar(c) ? 1 : 0;
            panel += IsPanel(c) ? 1 : 0;
        }
    // A third of the pixels is enough, since texts, buttons and stars lie over the backdrop. At
    // 1280 x 720 that means more than 307200 pixels.
    EXPECT_GT(panel, picture->width * picture->height / 3) << "the panel's backdrop fills the screen";
    // The sum is checked, not each star: 1200 pixels in all, an average of 400 for each.
    EXPECT_GT(stars, 3 * 400) << "level 1's three stars";
}

class SettingsPicture : public MenuPicture, public testing::WithParamInterface<ScreenCase> {};

TEST_P(SettingsPicture, TheSettingsAreDrawnWithTheChosenGraphicsStepMarked) {
    const engine::Vector2 size = GetParam().size;
    // The window and the input's screen size are both set to the case's size, so that the layout
    // and the drawn picture agree; the width check below confirms it for the image.
    if (!OpenWindow(int(size.x), int(size.y))) GTEST_SKIP() << "no display";
    Measured();
    rig.input.SetScreenSize(size);
    Start("Menu");
    Tap("UI/Canvas/MainMenu/SettingsButton");
    rig.world.Step(3);
    const std::string name = std::string("settings_") + GetParam().name + ".png";
    std::string path = folder.File(name);
    if (const char* keep = std::getenv("STREETFALL_PICTURES_DIR"))
        path = (std::filesystem::path(keep) / name).string();
    ASSERT_TRUE(engine::RenderSystem::Of(rig.world).Screenshot(path, 1)) << path;
    auto picture = engine::PixelImage::ReadPng(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, int(size.x));
    int marked = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) marked += IsStar(picture->At(x, y)) ? 1 : 0;
    // The bar is 82 x 10 canvas units, drawn at the window's scale: 0.625 at 800 x 600.
    EXPECT_GT(marked, 250) << "the bar under the chosen step";
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsPicture,
                         testing::Values(ScreenCase{"Small800x600", {800.f, 600.f}},
                                         ScreenCase{"Default1280x720", {1280.f, 720.f}}),
                         testing_support::ByName{});

}  // namespace
