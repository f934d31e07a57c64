// The game's first screens as a player meets them: the consent gate, the benchmark on a fresh
// profile, the privacy panel, the main menu, the level list and the way into a level, tapped
// with a scripted finger. Set STREETFALL_PICTURES_DIR to keep the level list's picture there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "core/BaseProfile.h"
#include "core/SoundManager.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "match/GameplayFlowManager.h"
#include "match/MApplication.h"
#include "picture_window.h"
#include "support/FakePlatform.h"
#include "support/InputRig.h"
#include "support/Taps.h"
#include "support/TempDir.h"

namespace {

using testing_support::TapPath;

struct Profile {
    engine::MemoryPreferenceStore store;
    Profile() { engine::PlayerPrefs::SetStore(&store); }
    ~Profile() { engine::PlayerPrefs::SetStore(nullptr); }
};

class MenuScene : public ::testing::Test {
  protected:
    MenuScene() { content::RegisterScenes(rig.world.sceneRegistry()); }
    ~MenuScene() override { Game::MApplication::SetCurrentLevel(1); }

    /// The device counts as measured and the privacy panel as confirmed, unless a test is about
    /// them.
    static void Measured(bool confirmed = true) {
        BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
        BaseProfile::StoreValue<bool>(confirmed, "PPConfirmed");
    }
    void Start(const std::string& scene) {
        rig.world.LoadSceneNow(scene);
        rig.world.Step(2);
    }
    std::string Scene() const { return rig.world.activeScene()->name(); }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = rig.world.Find(path);
        return go && go->activeInHierarchy();
    }
    void Tap(const std::string& path) { ASSERT_TRUE(TapPath(rig.world, rig.script, path)) << path; }
    engine::Button& ButtonAt(const std::string& path) {
        return *rig.world.Find(path)->GetComponent<engine::Button>();
    }

    Profile profile;
    testing_support::FakePlatform platform;
    testing_support::InputRig rig;
    engine::EventSystem events{rig.world, rig.input};
};

TEST_F(MenuScene, AFreshProfileMeetsTheGateAndAcceptingItGoesThroughTheBenchmarkToTheMenu) {
    Start(content::kPrivacyPolicyScene);
    ASSERT_EQ(Scene(), content::kPrivacyPolicyScene);
    EXPECT_TRUE(Shown("UI/Canvas/Consent/AcceptButton"));
    Tap("UI/Canvas/Consent/PolicyButton");
    EXPECT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(Scene(), content::kPrivacyPolicyScene);
    Tap("UI/Canvas/Consent/AcceptButton");
    rig.world.Step(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrivacyPolicyAcceptedKey"), 1);
    EXPECT_EQ(Scene(), "PerformanceDetecting") << "a device not yet measured is measured first";
    rig.world.RunFor(6.f);
    ASSERT_EQ(Scene(), "Menu");
    // Back from the benchmark, the privacy panel covers the menu with the music muted.
    rig.world.Step(2);
    EXPECT_TRUE(SoundManager::instance().MusicMuted());
    Tap("UI/Canvas/PrivacyPanel/ConfirmButton");
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PPConfirmed", false));
    rig.world.RunFor(1.f);
    EXPECT_FALSE(Shown("UI/Canvas/PrivacyPanel"));
    EXPECT_FALSE(SoundManager::instance().MusicMuted());
    EXPECT_TRUE(Shown("UI/Canvas/MainMenu/PlayButton"));
}

TEST_F(MenuScene, AnAcceptedGateIsPassedAtOnce) {
    engine::PlayerPrefs::SetInt("PrivacyPolicyAcceptedKey", 1);
    Measured();
    Start(content::kPrivacyPolicyScene);
    EXPECT_EQ(Scene(), "Menu");
}

TEST_F(MenuScene, ClosingTheGateOnARecentAndroidOnlySendsTheGameToTheBack) {
    Start(content::kPrivacyPolicyScene);
    platform.apiLevel = 29;
    Tap("UI/Canvas/Consent/CloseButton");
    EXPECT_EQ(platform.movesToBack, 1);
    EXPECT_EQ(platform.quits, 0);
}

TEST_F(MenuScene, TheLevelListShowsLevelOneOpenAndTheRestLocked) {
    Measured();
    Start("Menu");
    EXPECT_FALSE(Shown("UI/Canvas/PrivacyPanel"));
    Tap("UI/Canvas/MainMenu/PlayButton");
    ASSERT_TRUE(Shown("UI/Canvas/LevelsPanel/Levels/Level1/Button"));
    EXPECT_FALSE(Shown("UI/Canvas/MainMenu"));
    EXPECT_TRUE(ButtonAt("UI/Canvas/LevelsPanel/Levels/Level1/Button").interactable);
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
    Game::MApplication::SetCurrentLevel(4);
    Tap("UI/Canvas/MainMenu/PlayButton");
    // A player's double tap on the level.
    Tap("UI/Canvas/LevelsPanel/Levels/Level1/Button");
    EXPECT_TRUE(Shown("UI/Canvas/LoadingPanel"));
    EXPECT_EQ(Game::MApplication::CurrentLevel(), 1);
    int loads = 0;
    rig.world.sceneLoaded.Add([&loads](engine::Scene&, engine::LoadSceneMode) { ++loads; });
    rig.world.RunFor(0.3f);
    EXPECT_EQ(Scene(), "Menu");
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

using MenuPicture = content_test::InAWindow<MenuScene>;

bool IsStar(const engine::Color& c) {
    return c.r > 0.85f && c.g > 0.65f && c.b < 0.35f;
}
bool IsPanel(const engine::Color& c) {
    return c.r < 0.15f && c.g < 0.17f && c.b < 0.22f && c.b > c.r;
}

TEST_F(MenuPicture, TheLevelListIsDrawnOverItsPanel) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    Measured();
    BaseProfile::StoreValue<bool>(true, "LevelInfo_1_LevelInfo.isAvaiable");
    BaseProfile::StoreValue<int>(3, "LevelInfo_1_LevelInfo.StarsCount");
    Start("Menu");
    Tap("UI/Canvas/MainMenu/PlayButton");
    rig.world.Step(3);
    std::string path = folder.File("menu.png");
    if (const char* keep = std::getenv("STREETFALL_PICTURES_DIR"))
        path = (std::filesystem::path(keep) / "menu.png").string();
    ASSERT_TRUE(engine::RenderSystem::Of(rig.world).Screenshot(path, 1)) << path;
    auto picture = engine::PixelImage::ReadPng(path);
    ASSERT_TRUE(picture);
    int stars = 0, panel = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            engine::Color c = picture->At(x, y);
            stars += IsStar(c) ? 1 : 0;
            panel += IsPanel(c) ? 1 : 0;
        }
    EXPECT_GT(panel, picture->width * picture->height / 3) << "the panel's backdrop fills the screen";
    EXPECT_GT(stars, 3 * 400) << "level 1's three stars";
}

}  // namespace
