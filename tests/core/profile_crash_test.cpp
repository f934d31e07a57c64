// The profile on disk after a writer killed at each of its database writes: every state a
// restart can find is a whole one, the state before the save or the state after it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GameRegistration.h"
#include "character/LevelManager.h"
#include "character/PlayerInfoManager.h"
#include "core/BaseProfile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "hud/UIGame.h"
#include "match/LevelsProfile.h"
#include "shop/ShopManager.h"
#include "support/KilledWriter.h"
#include "support/TempDir.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

namespace {

using Game::Character::LevelManager;
using Game::Character::PlayerInfoManager;
using Game::Character::PlayerInfoType;
using Game::Shop::ShopManager;
using testing_support::RunKilledAtWrite;
using testing_support::TempDir;
using testing_support::WriterEnd;

// More writes than any of these saves makes, with or without one transaction.
constexpr int kWriteCap = 400;

// The profile database in a folder, current for the game's profile code while it lives; closing
// it makes the last save.
struct OpenProfile {
    // Every profile call between construction and destruction goes to this store through the
    // global PlayerPrefs pointer, so two OpenProfile objects must not overlap.
    engine::SqlitePreferenceStore store;
    explicit OpenProfile(const std::string& folder) : store(folder) { engine::PlayerPrefs::SetStore(&store); }
    // The destructor body runs before the member is destroyed, so the global pointer is already
    // cleared when the database closes.
    ~OpenProfile() { engine::PlayerPrefs::SetStore(nullptr); }
};

// Runs the save in a child killed at its n-th write, for n = 1, 2, ... until a child finishes,
// each time over a fresh copy of the old state; check sees the profile a restart then reads.
void KillAtEveryWrite(const std::function<void()>& storeOld, const std::function<void()>& save,
                      const std::function<void(int n)>& check) {
    // A save of five writes is killed for n = 1 to 5 and finishes for n = 6, so check runs six
    // times: after each kill and once after the complete save.
    for (int n = 1; n <= kWriteCap; ++n) {
        TempDir dir;
        {
            // The inner scope closes the old profile before the child starts. Closing makes the
            // last save, so the child opens a complete old state that this process no longer holds
            // open.
            OpenProfile old(dir.Path());
            storeOld();
        }
        WriterEnd end = RunKilledAtWrite(dir.Path(), n, save);
        // A fatal failure returns from this function only; the calling test still goes on to its
        // own last expectation.
        ASSERT_NE(end, WriterEnd::Failed) << "the writer failed before write " << n;
        // Declared after dir, so it is destroyed first: the database is closed before its folder
        // goes away at the end of the round.
        OpenProfile restarted(dir.Path());
        check(n);
        // Tested only after check, so the finished run is judged too. That round is the one in
        // which the new state has to be on disk.
        if (end == WriterEnd::Finished) return;
    }
    // Reached only when no child finished within the cap, which keeps a save that never stops
    // writing from looping here forever.
    FAIL() << "the save made more than " << kWriteCap << " writes";
}

// ---------------------------------------------------------------- the owned items

using Owned = std::map<int, int>;

// One row of the table: the amounts by item id before the change, the change itself, and the
// complete maps expected after it, including the entries the change leaves alone.
struct ShopCase {
    std::string name;
    Owned coins, gems;
    std::function<void()> change;
    Owned newCoins, newGems;
};

class OwnedItemsCrash : public ::testing::TestWithParam<ShopCase> {
  protected:
    void SetUp() override { Game::Register(); }
};

TEST_P(OwnedItemsCrash, ARestartFindsTheOldOrTheNewItemsWhole) {
    const ShopCase& c = GetParam();
    auto storeOld = [&] {
        // The shop is used through static calls and this process runs all the rounds, so each
        // round loads from its fresh folder before it sets the old items.
        ShopManager::LoadBI();
        for (const auto& [id, amount] : c.coins) ShopManager::SetBIValue(id, amount, false);
        for (const auto& [id, amount] : c.gems) ShopManager::SetBIValue(id, amount, true);
    };
    // Runs in the child: it loads the stored items first, as a started game would, and then makes
    // the one change under test.
    auto save = [&] {
        ShopManager::LoadBI();
        c.change();
    };
    // Without this flag a change that never reached the disk would pass, because every round would
    // simply find the old items.
    bool sawNew = false;
    KillAtEveryWrite(storeOld, save, [&](int n) {
        ShopManager::LoadBI();
        // The tuple holds references and compares the maps by value, both currencies together. In
        // the first case, coins {1:1, 2:7} without item 3 match neither side and fail.
        auto found = std::tie(ShopManager::BoughtItemsCoins(), ShopManager::BoughtItemsGems());
        bool isOld = found == std::tie(c.coins, c.gems);
        bool isNew = found == std::tie(c.newCoins, c.newGems);
        EXPECT_TRUE(isOld || isNew) << "killed at write " << n << ": neither the old nor the new items";
        sawNew = sawNew || isNew;
    });
    EXPECT_TRUE(sawNew);
}

// The changed ids sit before or between the kept ones: 2 between 1 and 3, 8 between 7 and 9, 1
// ahead of 3 and 4. A save that stored items by position would have to move the later ones, and a
// half-done move would show. The last case empties the coin items while the gem items must stay.
INSTANTIATE_TEST_SUITE_P(
    Saves, OwnedItemsCrash,
    ::testing::Values(ShopCase{"AnItemAddedBetweenTwo",
                               {{1, 1}, {3, 3}},
                               {{7, 2}},
                               [] { ShopManager::SetBIValue(2, 7, false); },
                               {{1, 1}, {2, 7}, {3, 3}},
                               {{7, 2}}},
                      ShopCase{"TheFirstItemDeleted",
                               {{1, 1}, {3, 3}, {4, 5}},
                               {{7, 2}},
                               [] { ShopManager::DeleteFromBI(1, false); },
                               {{3, 3}, {4, 5}},
                               {{7, 2}}},
                      ShopCase{"AGemItemBought",
                               {{1, 1}},
                               {{7, 2}, {9, 1}},
                               [] { ShopManager::SetBIValue(8, 4, true); },
                               {{1, 1}},
                               {{7, 2}, {8, 4}, {9, 1}}},
                      ShopCase{"TheCoinItemsClearedAtAMatchEnd",
                               {{1, 1}, {3, 3}},
                               {{7, 2}},
                               [] { BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP(); },
                               {},
                               {{7, 2}}}),
    testing_support::ByName());

// ---------------------------------------------------------------- a level's record

TEST(LevelRecordCrash, ARestartFindsTheLevelLockedWithoutStarsOrOpenWithThem) {
    using Game::UI::LevelInfo;
    using Game::UI::LevelsProfile;
    // Reads both fields back through the profile, so the check sees what a restart would get.
    auto found = [] {
        LevelInfo info = LevelsProfile::GetLevelInfo(2);
        return std::pair(info.isAvailable, info.starsCount);
    };
    bool sawNew = false;
    KillAtEveryWrite(
        [] {
            LevelsProfile::SetLevelInfo(2, LevelInfo{false, 0});
        },
        [] {
            LevelsProfile::SetLevelInfo(2, LevelInfo{true, 3});
        },
        [&](int n) {
            auto [open, stars] = found();
            // Both fields change in this save, so a torn record would show as open with 0 stars or
            // locked with 3, and either one fails the expectation below.
            bool isNew = open && stars == 3;
            EXPECT_TRUE(isNew || (!open && stars == 0))
                << "killed at write " << n << ": open " << open << " with " << stars << " stars";
            sawNew = sawNew || isNew;
        });
    EXPECT_TRUE(sawNew);
}

// ---------------------------------------------------------------- a level-up

struct Progress {
    // The defaulted comparison covers all three numbers, so a mix of old and new values equals
    // neither side.
    int level, points, experience;
    bool operator==(const Progress&) const = default;
};

// A missing key reads as -1, a value that neither expected side contains, so a lost entry fails
// the test instead of passing as a zero.
Progress StoredProgress() {
    auto read = [](PlayerInfoType type) {
        return BaseProfile::ResolveValue<int>(PlayerInfoManager::KeyOf(type), -1);
    };
    return {read(PlayerInfoType::LvL), read(PlayerInfoType::UpgradePoints), read(PlayerInfoType::Experience)};
}

// The grant brings the experience to 1700 + 1100 = 2800, and 2800 - 1728 = 1072 remains after the
// level is paid for. Level and points each rise by one, so all three stored values differ between
// the sides and any mixture can be told apart.
TEST(LevelUpCrash, ARestartFindsTheLevelThePointAndTheExperienceOfOneSide) {
    // Level 3 needs 1728; 1700 stored, a grant of 1100 leaves 1072 into level 4.
    const Progress before{3, 2, 1700}, after{4, 3, 1072};
    auto storeOld = [&] {
        BaseProfile::StoreValue<int>(before.level, PlayerInfoManager::KeyOf(PlayerInfoType::LvL));
        BaseProfile::StoreValue<int>(before.points, PlayerInfoManager::KeyOf(PlayerInfoType::UpgradePoints));
        BaseProfile::StoreValue<int>(before.experience, PlayerInfoManager::KeyOf(PlayerInfoType::Experience));
        for (PlayerInfoType other : {PlayerInfoType::Money, PlayerInfoType::Gems, PlayerInfoType::VipLvL,
                                     PlayerInfoType::AllReceivedGems})
            BaseProfile::StoreValue<int>(0, PlayerInfoManager::KeyOf(other));
    };
    auto levelUp = [] {
        // Never destroyed: the process is killed or ends without its quit hooks.
        auto* world = new testing_support::TestWorld();
        // Filled by the scene builder below, so it is null until the scene has been loaded.
        LevelManager* levels = nullptr;
        world->sceneRegistry().Add("Game", [&levels](engine::World& w, engine::Scene&) {
            w.CreateObject("UI").AddComponent<UIGame>();
            w.CreateObject("PlayerInfoManager").AddComponent<PlayerInfoManager>();
            levels = &w.CreateObject("LevelManager").AddComponent<LevelManager>();
        });
        // Loading runs the builder, which sets levels; the step then gives the new components a
        // frame before the experience is granted.
        world->LoadSceneNow("Game", engine::LoadSceneMode::Single);
        world->Step();
        levels->AddExperience(1100, false);
    };
    bool sawAfter = false;
    KillAtEveryWrite(storeOld, levelUp, [&](int n) {
        Progress found = StoredProgress();
        EXPECT_TRUE(found == before || found == after)
            << "killed at write " << n << ": level " << found.level << ", points " << found.points
            << ", experience " << found.experience;
        // As in the other tests, at least one round must find the new side, or a level-up that is
        // never stored would go unnoticed.
        sawAfter = sawAfter || found == after;
    });
    EXPECT_TRUE(sawAfter);
}

}  // namespace
