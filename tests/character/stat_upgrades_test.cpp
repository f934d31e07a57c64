/*
 * Runs the upgrade screen against an in-memory profile to show when a stat level can be bought,
 * what a purchase changes and how odd stored values are read. A test writes levels and points into
 * the profile, then calls Start, which builds a scene and a StatsManager that pick them up, and
 * last presses the button or asks for values. The profile is the state shared by the scene, the
 * static getters and a second Start. A few tests skip Start and use static calls or a bare table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/PlayerInfoManager.h"
#include "character/StatsManager.h"
#include "character/UpgradeElement.h"
#include "character/UpgradeManager.h"
#include "core/BaseProfile.h"
#include "core/GameManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "hud/UIGame.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using namespace Game::Character;
using testing_support::TestWorld;

namespace {

/// Stamina 100 at level 0, 20 more per level.
StatsMas StaminaTable() {
    // The index is the stat level, so six values give levels 0 to 5 and 5 is the top: level 2
    // reads 140.
    return {"Stamina", StatsList::Stamina, {100.f, 120.f, 140.f, 160.f, 180.f, 200.f}};
}

/// The upgrade screen with levels locked at [1, 3, 5, 7, 9] and one button for stamina, and the
/// player's stats manager, over an in-memory profile that outlives the world (so a test can
/// restart the game).
struct UpgradeTest : ::testing::Test {
    testing_support::Profile profile;
    std::unique_ptr<TestWorld> world;
    std::unique_ptr<StatsManager> stats;
    // The world owns the objects behind these pointers. They dangle once it is reset and are
    // filled again by the scene recipe in Start.
    UpgradeManager* upgrades = nullptr;
    UpgradeElement* button = nullptr;
    engine::Slider* bar = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::AudioSource* click = nullptr;

    void TearDown() override {
        stats.reset();
        world.reset();
    }
    // Can be called again in one test: it drops the old manager and world but leaves the profile
    // alone, which is how a restart is played. Store levels and points first, since the scene and
    // Init take them from the profile.
    void Start(StatsList stat = StatsList::Stamina) {
        stats.reset();
        world.reset();
        world = std::make_unique<TestWorld>();
        // The recipe runs inside LoadSceneNow below, so the pointers it fills are not valid before
        // that call.
        world->sceneRegistry().Add("Game", [this, stat](engine::World& w, engine::Scene&) {
            w.CreateObject("UI").AddComponent<UIGame>();
            w.CreateObject("PlayerInfoManager").AddComponent<PlayerInfoManager>();
            upgrades = &w.CreateObject("UpgradeManager").AddComponent<UpgradeManager>();
            upgrades->LevelPerStatLevel = {1, 3, 5, 7, 9};
            engine::GameObject& element = w.CreateObject("StaminaButton");
            bar = &element.AddComponent<engine::Slider>();
            bar->maxValue = 5.f;
            buttonImage = &element.AddComponent<engine::Image>();
            click = &element.AddComponent<engine::AudioSource>();
            // 2205 samples at 22050 per second make a clip of 0.1 s, so it is still playing when a
            // test looks right after the press.
            click->clip = engine::AudioClip::FromFloats("click", std::vector<float>(2205, 0.25f), 22050);
            button = &element.AddComponent<UpgradeElement>();
            button->stat = stat;
            button->progressBar = bar;
            button->ButtonImage = buttonImage;
            button->clickSound = click;
        });
        world->LoadSceneNow("Game", engine::LoadSceneMode::Single);
        stats = std::make_unique<StatsManager>();
        stats->upgradeValues = {StaminaTable()};
        stats->Init();
        world->Step();
    }
    static void StoreLevel(StatsList stat, int level) {
        BaseProfile::StoreValue<int>(level, StatsManager::KeyOf(stat));
    }
    static void StoreInfo(PlayerInfoType type, int value) {
        BaseProfile::StoreValue<int>(value, PlayerInfoManager::KeyOf(type));
    }
};

// ---------------------------------------------------------------- locks

struct LockCase {
    const char* name;
    int playerLevel;
    int storedStatLevel;
    bool buyable;
};

class Locks : public UpgradeTest, public ::testing::WithParamInterface<LockCase> {};

// The lock at index n is the player level needed to go from stat level n to n + 1. A stat at level
// 2 needs locks[2] = 5, so player level 4 is refused; at level 1 it needs 3 and passes. A stored
// 99 is read as 5, which has no next level, and -3 as 0, which needs player level 1.
TEST_P(Locks, TheNextStatLevelNeedsItsPlayerLevel) {
    const LockCase& c = GetParam();
    StoreInfo(PlayerInfoType::LvL, c.playerLevel);
    StoreLevel(StatsList::Stamina, c.storedStatLevel);
    testing_support::LogCapture log;
    Start();
    EXPECT_EQ(upgrades->EnoughLevelForStatUping(*button), c.buyable);
    // The top is tested first because a finished stat is not buyable either, yet its button is
    // hidden (0) rather than faded (0.3).
    EXPECT_EQ(buttonImage->color.a, c.storedStatLevel >= 5 ? 0.f : c.buyable ? 1.f : 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Locks,
                         ::testing::Values(LockCase{"FirstLevelAtLevel1", 1, 0, true},
                                           LockCase{"Level1NeedsPlayerLevel3", 4, 1, true},
                                           LockCase{"Level2NeedsPlayerLevel5", 4, 2, false},
                                           LockCase{"Level4NeedsPlayerLevel9", 8, 4, false},
                                           LockCase{"FromPlayerLevel9EveryLevelIsOpen", 9, 4, true},
                                           // bad stored data: read as the nearest level, never past the table
                                           LockCase{"AStoredLevelPastTheTopReadsAsTheTop", 4, 99, false},
                                           LockCase{"ANegativeStoredLevelReadsAs0", 1, -3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeTest, AStoredStatLevelOutOfRangeIsLoggedAndClamped) {
    testing_support::LogCapture log;
    StoreLevel(StatsList::Stamina, 42);
    // Neither a scene nor a manager exists here, so the cap of 5 holds without any value table.
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 5);
    EXPECT_TRUE(log.Contains("stored level 42 of Stamina"));
    StoreLevel(StatsList::Stamina, -1);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 0);
    log.Clear();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 0);  // never bought: level 0, no error
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

struct LookCase {
    const char* name;
    std::vector<int> locks;
    int storedStatLevel;
    float alpha;
};

class ButtonLooks : public UpgradeTest, public ::testing::WithParamInterface<LookCase> {};

// Level 3 with locks {1, 3} has no entry at index 3 and counts as open, while level 2 with the
// full table needs 5, meets player level 4 and fades. Level 5 is hidden even with no locks at all.
TEST_P(ButtonLooks, FollowTheLockAndHideAtTheTop) {
    const LookCase& c = GetParam();
    StoreInfo(PlayerInfoType::LvL, 4);
    StoreLevel(StatsList::Stamina, c.storedStatLevel);
    Start();
    // The locks change after the scene is up, so the button must work out its look again.
    upgrades->LevelPerStatLevel = c.locks;
    button->UpdateButtonImage();
    EXPECT_EQ(buttonImage->color.a, c.alpha);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonLooks,
                         ::testing::Values(LookCase{"WithoutLocksAFreshStatIsShown", {}, 0, 1.f},
                                           LookCase{"WithoutLocksTheTopLevelIsHidden", {}, 5, 0.f},
                                           LookCase{"PastAShortTableAnOpenStatIsShown", {1, 3}, 3, 1.f},
                                           LookCase{"ALockedStatIsFaded", {1, 3, 5, 7, 9}, 2, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- buying

TEST_F(UpgradeTest, BuyingALevelSpendsAPointStoresAndAppliesIt) {
    StoreInfo(PlayerInfoType::LvL, 4);
    StoreInfo(PlayerInfoType::UpgradePoints, 1);
    StoreLevel(StatsList::Stamina, 1);
    Start();
    EXPECT_EQ(bar->value(), 1.f);
    EXPECT_EQ(stats->stamina.Max, 120.f);
    stats->stamina.Set(10.f);

    button->Upgrade();

    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 2);
    EXPECT_EQ(bar->value(), 2.f);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_EQ(stats->stamina.Max, 140.f);
    EXPECT_EQ(stats->stamina.Current, 140.f);  // refilled to the new maximum
    // Regeneration follows the new maximum: an empty bar fills in 60 s, here at about 2.33 per
    // second.
    EXPECT_FLOAT_EQ(stats->stamina.RegenPerSecond, 140.f / 60.f);
    EXPECT_EQ(buttonImage->color.a, 0.3f);  // level 3 of the stat needs player level 5
}

// Compared with the logged text as it stands, spelling included. Missing points and a too low
// player level share this one line.
constexpr const char* kLocked = "Not enught upgrade points or not Enough Level For Stat Uping";

struct RefusalCase {
    const char* name;
    int playerLevel;
    int points;
    int storedStatLevel;
    const char* debugLine;
};

class Refusals : public UpgradeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, ChangeNothing) {
    const RefusalCase& c = GetParam();
    StoreInfo(PlayerInfoType::LvL, c.playerLevel);
    StoreInfo(PlayerInfoType::UpgradePoints, c.points);
    StoreLevel(StatsList::Stamina, c.storedStatLevel);
    Start();
    // Opened after Start so that only lines from the press can match.
    testing_support::LogCapture log;
    // The flag is static and outlives the test, so it is switched back after the press.
    GameManager::ShowDebugs = true;
    button->Upgrade();
    GameManager::ShowDebugs = false;
    EXPECT_TRUE(log.Contains(c.debugLine));
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), c.points);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), c.storedStatLevel);
    EXPECT_EQ(bar->value(), float(c.storedStatLevel));
    EXPECT_FALSE(click->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusals,
                         ::testing::Values(RefusalCase{"WithoutPoints", 9, 0, 0, kLocked},
                                           RefusalCase{"BelowTheNeededPlayerLevel", 4, 3, 2, kLocked},
                                           RefusalCase{"AtTheTopLevel", 9, 3, 5, "max lvl for this stat"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeTest, BuyingAnyStatRefillsTheStamina) {
    StoreInfo(PlayerInfoType::LvL, 9);
    StoreInfo(PlayerInfoType::UpgradePoints, 1);
    // Health has no value table here, yet its level is stored. Stamina itself stays at level 0, so
    // its refill stops at 100.
    Start(StatsList::Health);
    stats->stamina.Set(5.f);
    button->Upgrade();
    EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 1);
    EXPECT_EQ(stats->stamina.Max, 100.f);
    EXPECT_EQ(stats->stamina.Current, 100.f);
}

TEST_F(UpgradeTest, BoughtLevelsAndSpentPointsSurviveARestartWithoutAQuit) {
    StoreInfo(PlayerInfoType::LvL, 9);
    StoreInfo(PlayerInfoType::UpgradePoints, 3);
    Start();
    button->Upgrade();
    button->Upgrade();
    // A new world and manager over the same profile. Of 3 points 2 were spent, and level 2 gives
    // 140.
    Start();
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 1);
    EXPECT_EQ(bar->value(), 2.f);
    EXPECT_EQ(stats->GetPlayerStat(StatsList::Stamina), 140.f);
    EXPECT_EQ(stats->stamina.Max, 140.f);
}

// ---------------------------------------------------------------- values

TEST_F(UpgradeTest, TheLastTableOfAStatCountsAndAStatWithoutOneIsZero) {
    StoreLevel(StatsList::Stamina, 1);
    Start();
    StatsMas later = StaminaTable();
    later.values = {1.f, 2.f, 3.f, 4.f, 5.f, 6.f};
    stats->upgradeValues.push_back(later);
    // The table was added after Init, so its level has to be brought in here. At level 1 the later
    // table yields 2 where the first would yield 120.
    stats->UpdateSpentPoints();
    EXPECT_EQ(stats->GetPlayerStat(StatsList::Stamina), 2.f);
    EXPECT_EQ(stats->GetPlayerStat(StatsList::Health), 0.f);
}

TEST(StatsMasTest, AShortTableNeverReadsPastItsEnd) {
    StatsMas table{"Short", StatsList::Health, {10.f, 20.f}};
    // Level 4 is past the two values, so the last one is used; an empty table has no last one and
    // gives 0.
    table.SpentPoints = 4;
    EXPECT_EQ(table.ActualValue(), 20.f);
    table.values.clear();
    EXPECT_EQ(table.ActualValue(), 0.f);
}

TEST(StatsManagerTest, AGoneManagerIsNoLongerTheInstance) {
    testing_support::Profile profile;
    {
        StatsManager first;
        first.Init();
        EXPECT_EQ(StatsManager::Instance(), &first);
    }
    EXPECT_EQ(StatsManager::Instance(), nullptr);
    StatsManager::SaveStat(StatsList::Health, 1);  // with no player there is nothing to re-apply
}

// ---------------------------------------------------------------- tabs

TEST_F(UpgradeTest, SwitchingATabShowsItsOnStateAndTheOthersOffStates) {
    Start();
    auto panel = [&](PanelsList type) {
        // The returned copy holds the same object pointers as the stored panel, and unlike a
        // reference into Panels it survives the next push_back.
        UpgradePanel p{"tab", type, &world->CreateObject("On"), &world->CreateObject("Off")};
        upgrades->Panels.push_back(p);
        return p;
    };
    UpgradePanel fly = panel(PanelsList::Fly);
    UpgradePanel car = panel(PanelsList::Car);
    button->panel = PanelsList::Car;
    button->SwitchButton();
    EXPECT_TRUE(car.OnState->activeSelf());
    EXPECT_FALSE(car.OffState->activeSelf());
    EXPECT_FALSE(fly.OnState->activeSelf());
    EXPECT_TRUE(fly.OffState->activeSelf());
}

}  // namespace
