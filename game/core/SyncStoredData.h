#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// Converts the progress of an older game version once, when a new version key ships: weapons
/// owned under the old one-flag-per-weapon scheme are paid back with money, money and experience
/// are converted by exchange rates, the soft reset runs and the version is recorded under the raw
/// key "VersionKey". Runs by itself when its scene starts; the panel is hidden 5 s later.
///
/// A fresh install is never taken for old data: the component is built before the progress
/// manager, and when it is created on a profile that holds no old progress (and no version key)
/// it records the version at once, so progress earned before the check cannot be converted.
/// A check that finds no old data records the version too. The conversion, the reset and the
/// version key reach storage in one flush, so a crash either repeats the whole migration from
/// the old data or finds it done.
class SyncStoredData : public engine::Component {
  public:
    /// What the migration reads and converts; owned by the subsystems above the core and supplied
    /// by the scene.
    class SavedProgress {
      public:
        virtual ~SavedProgress() = default;
        virtual int Money() const = 0;
        virtual int Experience() const = 0;
        virtual int UpgradePoints() const = 0;
        /// Sets the three values and stores every progress value.
        virtual void Convert(int money, int experience, int upgradePoints) = 0;
        /// The legacy flag of a weapon; a missing flag is written as false.
        virtual bool GetOldWeapon(const std::string& weaponName) = 0;
        /// The names of the legacy weapon flags.
        virtual std::vector<std::string> LegacyWeaponNames() const = 0;
        /// Whether the stored profile holds progress an older version could have left (money or
        /// experience above 0, a weapon flag set); reads storage only and writes nothing.
        virtual bool HoldsStoredProgress() const = 0;
    };

    /// The raw preference key of the last migration's version text (no prefix, no JSON).
    static constexpr const char* VersionKeyHesh = "VersionKey";
    /// Money paid back for each weapon owned under the old scheme.
    static constexpr int OldWeaponCompensation = 3000;
    /// Seconds from the start to hiding the panel.
    static constexpr float PanelSeconds = 5.f;

    /// The migration runs only when on (scene data).
    bool work = false;
    /// The version text of this build (scene data).
    std::string VersionKey;
    /// Old money (with the compensation) × rate = new money; old experience × rate = new
    /// experience; both in single precision, cut toward zero (scene data).
    float MoneyExchangeRate = 1.f;
    float ExpExchangeRate = 1.f;
    /// Shows the migration's message (scene data; may be none).
    engine::Ref<engine::Text> debug;
    /// The migration panel (scene data; may be none).
    engine::Ref<engine::GameObject> Panel;
    /// How the progress values and legacy flags are reached (scene data).
    std::unique_ptr<SavedProgress> Progress;

    int currentMoney = 0, currentExp = 0, currentSP = 0;
    int newMoney = 0, newExp = 0;
    /// The legacy weapon flag names, filled when the object is created.
    std::vector<std::string> WeaponsNames;

    /// Soft reset, conversion and the version record, committed together; shows the message.
    void UpdateData();
    /// The soft reset.
    void ClearAllPrefs();
    void DisablePanel();

    /// The message shown when the recorded version is this build's.
    static constexpr const char* ActualKeyText = "User already have version actual key";

    void OnCreate() override;
    void OnStart() override;

  private:
    bool HasActualVersion() const;
    /// Reads the old values; true when there is anything to convert.
    bool ReadOldData();
    /// Records this build's version and flushes it at once.
    void RecordVersion();
    void Show(const std::string& text);
};
