#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/PlayerInfoManager.h"
#include "content/core/SaveMigration.h"
#include "core/BaseProfile.h"
#include "core/SyncStoredData.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "shop/PlayerStoreProfile.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using Game::Character::PlayerInfoManager;
using Game::Character::PlayerInfoType;

namespace {

/// Earns money in the same scene, before the migration's check runs (a bonus paid at start).
class EarlyEarnings : public engine::Component {
  public:
    static inline int Amount = 0;
    void OnCreate() override {
        if (Amount) PlayerInfoManager::SetMoney(Amount);
    }
};

/// Storage that dies as the version key reaches it: every flush from then on is refused, as a
/// process killed at that moment leaves it.
class DyingStore : public engine::MemoryPreferenceStore {
  public:
    bool dieAtVersionKey = false;
    /// The next process finds storage working again.
    void Revive() { dieAtVersionKey = dead = false; }

  protected:
    bool Commit(const engine::PreferenceBatch& batch) override {
        if (dieAtVersionKey && batch.changes.count(SyncStoredData::VersionKeyHesh)) dead = true;
        return !dead && MemoryPreferenceStore::Commit(batch);
    }

  private:
    bool dead = false;
};

/// What an older version left in the profile.
struct OldSave {
    int money = 0, experience = 0, upgradePoints = 0;
    std::vector<std::string> ownedWeapons;
};

/// Each start is a new world on the same profile, as a new process would be: the scene holds
/// the migration (built first, as the entry scenes build it), the progress manager and whatever
/// earns money at start.
class SaveMigrationTest : public ::testing::Test {
  protected:
    static constexpr const char* kVersion = "2.0";
    DyingStore store;
    std::unique_ptr<testing_support::TestWorld> world;
    float moneyRate = 0.5f, expRate = 0.5f;

    void SetUp() override { engine::PlayerPrefs::SetStore(&store); }
    void TearDown() override {
        world.reset();
        EarlyEarnings::Amount = 0;
        engine::PlayerPrefs::SetStore(nullptr);
    }

    void WriteOldSave(const OldSave& old) {
        Store(PlayerInfoType::Money, old.money);
        Store(PlayerInfoType::Experience, old.experience);
        Store(PlayerInfoType::UpgradePoints, old.upgradePoints);
        for (const std::string& weapon : old.ownedWeapons) BaseProfile::StoreValue<bool>(true, weapon);
        BaseProfile::StoreValue<std::string>("old loadout", Game::Shop::PlayerStoreProfile::LoadoutKey);
    }

    /// Starts the game once: a new world loads the scene and runs a frame.
    SyncStoredData& Start() {
        world.reset();
        world = std::make_unique<testing_support::TestWorld>();
        world->sceneRegistry().Add("Start", [this](engine::World& w, engine::Scene&) {
            auto& migration = w.CreateObject("SyncStoredData").AddComponent<SyncStoredData>();
            migration.work = true;
            migration.VersionKey = kVersion;
            migration.MoneyExchangeRate = moneyRate;
            migration.ExpExchangeRate = expRate;
            migration.Progress = content::MakeSavedProgress();
            migration.debug = &w.CreateObject("Debug").AddComponent<engine::Text>();
            migration.Panel = &w.CreateObject("Panel");
            w.CreateObject("PlayerInfoManager").AddComponent<PlayerInfoManager>();
            w.CreateObject("Earnings").AddComponent<EarlyEarnings>();
        });
        world->LoadSceneNow("Start");
        world->Step();
        return *world->FindObjectOfType<SyncStoredData>();
    }
    /// The process dies: what was not flushed is gone.
    void Crash() {
        world.reset();
        store.SimulateRestart();
        store.Revive();
    }

    static void Store(PlayerInfoType type, int value) {
        BaseProfile::StoreValue<int>(value, PlayerInfoManager::KeyOf(type));
    }
    static int Stored(PlayerInfoType type) {
        return BaseProfile::GetValue<int>(PlayerInfoManager::KeyOf(type));
    }
    static std::string Message(const SyncStoredData& migration) { return migration.debug->text; }
    bool LoadoutStored() const { return store.IsStored("v1_3_Loadout"); }
};

TEST_F(SaveMigrationTest, AnOlderProfileIsConvertedOnceAndASecondStartDoesNothing) {
    WriteOldSave({1000, 300, 4, {"Glock", "Ak74"}});
    SyncStoredData& first = Start();
    EXPECT_EQ(first.currentMoney, 7000);  // 1000 + 2 weapons × 3000
    EXPECT_EQ(PlayerInfoManager::Money(), 3500);
    EXPECT_EQ(PlayerInfoManager::Experience(), 150);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 4);
    EXPECT_EQ(Message(first), "old money 7000, new money 3500 \n old exp 300, new exp 150");
    EXPECT_FALSE(LoadoutStored());
    EXPECT_FALSE(store.IsStored("v1_3_Glock"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(SyncStoredData::VersionKeyHesh), kVersion);

    world.reset();
    SyncStoredData& second = Start();
    EXPECT_EQ(Message(second), SyncStoredData::ActualKeyText);
    EXPECT_EQ(PlayerInfoManager::Money(), 3500);
    EXPECT_EQ(PlayerInfoManager::Experience(), 150);
}

struct ConversionCase {
    std::string name;
    OldSave old;
    float moneyRate, expRate;
    int newMoney, newExp;
};

class SaveConversionTest : public SaveMigrationTest, public ::testing::WithParamInterface<ConversionCase> {};

// The converted values must be in storage even where the progress manager's save steps would
// hold them back (a value that went down, or grew by less than a step).
TEST_P(SaveConversionTest, TheConvertedValuesAreStoredWithTheVersion) {
    const ConversionCase& c = GetParam();
    moneyRate = c.moneyRate;
    expRate = c.expRate;
    WriteOldSave(c.old);
    Start();
    Crash();
    EXPECT_EQ(Stored(PlayerInfoType::Money), c.newMoney);
    EXPECT_EQ(Stored(PlayerInfoType::Experience), c.newExp);
    EXPECT_EQ(Stored(PlayerInfoType::UpgradePoints), c.old.upgradePoints);
    EXPECT_EQ(engine::PlayerPrefs::GetString(SyncStoredData::VersionKeyHesh), kVersion);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SaveConversionTest,
    ::testing::Values(
        ConversionCase{"TwoOldWeaponsAtHalfRate", {1000, 0, 0, {"Glock", "Ak74"}}, 0.5f, 0.5f, 3500, 0},
        ConversionCase{"MoneyHalvedBelowASaveStep", {900, 0, 2, {}}, 0.5f, 1.f, 450, 0},
        ConversionCase{"ExperienceCutTowardZero", {0, 999, 0, {}}, 1.f, 0.3f, 0, 299},
        ConversionCase{"OnlyAnOldWeapon", {0, 0, 0, {"RPG"}}, 2.f, 1.f, 6000, 0},
        ConversionCase{"ExperienceRaisedByLessThanAStep", {100, 500, 0, {}}, 1.f, 1.5f, 100, 750}),
    testing_support::ByName{});

TEST_F(SaveMigrationTest, ACrashRightAfterTheMigrationDoesNotRepeatIt) {
    WriteOldSave({1000, 0, 0, {"Glock", "Ak74"}});
    Start();
    Crash();
    SyncStoredData& again = Start();
    EXPECT_EQ(Message(again), SyncStoredData::ActualKeyText);
    EXPECT_EQ(PlayerInfoManager::Money(), 3500);
}

TEST_F(SaveMigrationTest, AMigrationCutShortIsRepeatedWholeFromTheOldData) {
    WriteOldSave({1000, 0, 0, {"Glock", "Ak74"}});
    testing_support::LogCapture log;
    store.dieAtVersionKey = true;
    Start();
    EXPECT_TRUE(log.Contains("SyncStoredData: the migrated save could not be stored yet"));
    Crash();
    // Nothing of the cut pass reached storage: the old save is still whole.
    EXPECT_EQ(Stored(PlayerInfoType::Money), 1000);
    EXPECT_TRUE(BaseProfile::GetValue<bool>("Glock"));
    EXPECT_TRUE(LoadoutStored());
    Start();
    EXPECT_EQ(PlayerInfoManager::Money(), 3500);
    Crash();
    SyncStoredData& third = Start();
    EXPECT_EQ(Message(third), SyncStoredData::ActualKeyText);
    EXPECT_EQ(PlayerInfoManager::Money(), 3500);
}

TEST_F(SaveMigrationTest, AFreshInstallIsNeverTakenForOldData) {
    // The first start already earns money before the check runs...
    EarlyEarnings::Amount = 5000;
    BaseProfile::StoreValue<std::string>("new loadout", Game::Shop::PlayerStoreProfile::LoadoutKey);
    SyncStoredData& first = Start();
    EXPECT_EQ(first.newMoney, 0);
    EXPECT_EQ(PlayerInfoManager::Money(), 5000);
    EXPECT_TRUE(LoadoutStored());
    EXPECT_EQ(engine::PlayerPrefs::GetString(SyncStoredData::VersionKeyHesh), kVersion);
    // ...and what it earns later is never converted either.
    PlayerInfoManager::SetMoney(8000);
    PlayerInfoManager::Instance().SaveAllInfoValues();
    EarlyEarnings::Amount = 0;
    Crash();
    Start();
    EXPECT_EQ(PlayerInfoManager::Money(), 8000);
    EXPECT_TRUE(LoadoutStored());
}

TEST_F(SaveMigrationTest, AProfileWithNothingOldRecordsTheVersionSoLaterProgressStaysAsItIs) {
    // An earlier run of this version left default values behind, but no version key.
    WriteOldSave({0, 0, 0, {}});
    Start();
    EXPECT_TRUE(store.IsStored(SyncStoredData::VersionKeyHesh));
    PlayerInfoManager::SetMoney(4000);
    PlayerInfoManager::Instance().SaveAllInfoValues();
    Crash();
    Start();
    EXPECT_EQ(PlayerInfoManager::Money(), 4000);
    EXPECT_TRUE(LoadoutStored());
}

TEST_F(SaveMigrationTest, TheRecordedVersionOfThisBuildSkipsTheConversion) {
    WriteOldSave({1000, 200, 0, {"Glock"}});
    engine::PlayerPrefs::SetString(SyncStoredData::VersionKeyHesh, kVersion);
    SyncStoredData& migration = Start();
    EXPECT_EQ(Message(migration), SyncStoredData::ActualKeyText);
    EXPECT_EQ(PlayerInfoManager::Money(), 1000);
    EXPECT_TRUE(BaseProfile::GetValue<bool>("Glock"));
}

TEST_F(SaveMigrationTest, AnOlderRecordedVersionIsMigratedAndThePanelHidesFiveSecondsLater) {
    WriteOldSave({1000, 0, 0, {}});
    engine::PlayerPrefs::SetString(SyncStoredData::VersionKeyHesh, "1.0");
    SyncStoredData& migration = Start();
    EXPECT_EQ(PlayerInfoManager::Money(), 500);
    engine::GameObject* panel = migration.Panel.Get();
    world->RunFor(4.8f);
    EXPECT_TRUE(panel->activeSelf());
    world->RunFor(0.4f);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
