/*
 * Connects the migration of stored progress to the player's values. AddSaveMigration creates the
 * scene object that runs it and hands it an adapter, through which the migration reads money,
 * experience and upgrade points and writes converted amounts back. The adapter keeps no state:
 * current amounts go through PlayerInfoManager, while the test for an existing profile looks at
 * the stored keys themselves.
 */
#include "content/core/SaveMigration.h"

#include <memory>

#include "character/PlayerInfoManager.h"
#include "core/BaseProfile.h"
#include "core/SyncStoredData.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "shop/PlayerStoreProfile.h"
#include "weapons/WeaponNameList.h"

namespace content {
namespace {

using Game::Character::PlayerInfoManager;
using Game::Character::PlayerInfoType;

/// The version this build records, and its exchange rates: this version keeps the old amounts.
constexpr const char* kVersionKey = "1.3.0";
constexpr float kMoneyExchangeRate = 1.f;
constexpr float kExpExchangeRate = 1.f;

class PlayerInfoProgress : public SyncStoredData::SavedProgress {
  public:
    int Money() const override { return PlayerInfoManager::Money(); }
    int Experience() const override { return PlayerInfoManager::Experience(); }
    int UpgradePoints() const override { return PlayerInfoManager::UpgradePoints(); }

    void Convert(int money, int experience, int upgradePoints) override {
        PlayerInfoManager::SetMoney(money);
        PlayerInfoManager::SetExperience(experience);
        PlayerInfoManager::SetUpgradePoints(upgradePoints);
        // A lowered value is not stored by the step-wise store; the converted ones must be.
        PlayerInfoManager::Instance().SaveAllInfoValues();
    }

    bool GetOldWeapon(const std::string& weaponName) override {
        return Game::Shop::PlayerStoreProfile::GetOldWeapon(weaponName);
    }

    // The enum's member names double as storage keys in HoldsStoredProgress, so renaming a weapon
    // changes which flag is looked up.
    std::vector<std::string> LegacyWeaponNames() const override {
        std::vector<std::string> names;
        for (const auto& member : engine::EnumNames<WeaponNameList>::Members())
            names.emplace_back(member.name);
        return names;
    }

    // A key that is absent or holds zero is not progress, and upgrade points are not consulted.
    // With money 0, experience 0 and one weapon flag stored as true, the answer is true.
    bool HoldsStoredProgress() const override {
        if (StoredInt(PlayerInfoManager::KeyOf(PlayerInfoType::Money)) > 0) return true;
        if (StoredInt(PlayerInfoManager::KeyOf(PlayerInfoType::Experience)) > 0) return true;
        for (const std::string& name : LegacyWeaponNames())
            if (Stored(name) && BaseProfile::ResolveValueWitoutDefault<bool>(name)) return true;
        return false;
    }

  private:
    // PlayerPrefs is asked directly here, so the key needs the profile's prefix;
    // ResolveValueWitoutDefault is given the bare key.
    static bool Stored(const std::string& key) {
        return engine::PlayerPrefs::HasKey(BaseProfile::SerializationPrefix + key);
    }
    // A missing key counts as 0, so the value is resolved only when the key exists.
    static int StoredInt(const std::string& key) {
        return Stored(key) ? BaseProfile::ResolveValueWitoutDefault<int>(key) : 0;
    }
};

}  // namespace

std::unique_ptr<SyncStoredData::SavedProgress> MakeSavedProgress() {
    return std::make_unique<PlayerInfoProgress>();
}

void AddSaveMigration(engine::World& world) {
    auto& migration = world.CreateObject("SyncStoredData").AddComponent<SyncStoredData>();
    migration.work = true;
    migration.VersionKey = kVersionKey;
    migration.MoneyExchangeRate = kMoneyExchangeRate;
    migration.ExpExchangeRate = kExpExchangeRate;
    migration.Progress = MakeSavedProgress();
}

}  // namespace content
