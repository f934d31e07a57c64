/*
 * Converts the money and experience of an older save, using a version string in PlayerPrefs to
 * tell whether that is still due. Creation records the version at once when neither a version key
 * nor progress is stored. Start then shows that the save is current, converts what it read, or
 * records the version when there is nothing to convert. The old amounts travel from ReadOldData to
 * UpdateData in member fields.
 */
#include "core/SyncStoredData.h"

#include "core/BaseProfile.h"
#include "core/DeferredFlush.h"
#include "core/QualityManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace {

int Convert(int value, float rate) {
    return Game::GlobalComponent::Quality::QualityManager::TruncateToInt(float(value) * rate);
}

}  // namespace

void SyncStoredData::OnCreate() {
    ExposeMethod("DisablePanel", [this] { DisablePanel(); });
    ExposeMethod("UpdateData", [this] { UpdateData(); });
    ExposeMethod("ClearAllPrefs", [this] { ClearAllPrefs(); });
    if (Progress) WeaponsNames = Progress->LegacyWeaponNames();
    if (!work) return;
    // Created before anything of this run could write progress: a profile without old progress
    // is a fresh install, and recording the version now keeps its new progress from ever being
    // converted as old data.
    if (Progress && !engine::PlayerPrefs::HasKey(VersionKeyHesh) && !Progress->HoldsStoredProgress())
        RecordVersion();
}

void SyncStoredData::OnStart() {
    if (!work) return;
    if (HasActualVersion()) {
        Show(ActualKeyText);
    } else if (!Progress) {
        engine::Log::Error("SyncStoredData: no access to the progress values; the save is not migrated");
    } else if (ReadOldData()) {
        UpdateData();
    } else {
        // Nothing old to convert: what is stored from now on belongs to this version.
        RecordVersion();
    }
    // Scheduled whichever branch ran, under the name exposed in OnCreate; with `work` off this
    // line is not reached.
    Invoke("DisablePanel", PanelSeconds);
}

bool SyncStoredData::HasActualVersion() const {
    // A key holding a different string also counts as not current, whereas OnCreate tests only
    // that the key exists.
    return engine::PlayerPrefs::HasKey(VersionKeyHesh) &&
           engine::PlayerPrefs::GetString(VersionKeyHesh) == VersionKey;
}

bool SyncStoredData::ReadOldData() {
    currentMoney = Progress->Money();
    currentExp = Progress->Experience();
    currentSP = Progress->UpgradePoints();
    for (const std::string& name : WeaponsNames)
        if (Progress->GetOldWeapon(name)) currentMoney += OldWeaponCompensation;
    // Upgrade points alone do not start a conversion.
    return currentMoney != 0 || currentExp != 0;
}

void SyncStoredData::UpdateData() {
    if (!Progress) {
        engine::Log::Error("SyncStoredData: no access to the progress values; the save is not migrated");
        return;
    }
    Game::Core::DeferredFlush transaction;
    // Clearing comes first so that it cannot wipe the converted values or the version key written
    // below. The old amounts must already be in the member fields.
    ClearAllPrefs();
    newMoney = Convert(currentMoney, MoneyExchangeRate);
    newExp = Convert(currentExp, ExpExchangeRate);
    Progress->Convert(newMoney, newExp, currentSP);
    engine::PlayerPrefs::SetString(VersionKeyHesh, VersionKey);
    // A failed commit is only logged; the result text is still shown.
    if (!transaction.Commit())
        engine::Log::Error(
            "SyncStoredData: the migrated save could not be stored yet; it goes with the next save");
    Show(engine::Format("old money {0}, new money {1} \n old exp {2}, new exp {3}",
                        {std::to_string(currentMoney), std::to_string(newMoney), std::to_string(currentExp),
                         std::to_string(newExp)}));
}

void SyncStoredData::ClearAllPrefs() {
    BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP();
}

void SyncStoredData::DisablePanel() {
    if (engine::GameObject* panel = Panel.Get()) panel->SetActive(false);
}

void SyncStoredData::RecordVersion() {
    engine::PlayerPrefs::SetString(VersionKeyHesh, VersionKey);
    if (!engine::PlayerPrefs::Flush())
        engine::Log::Error(
            "SyncStoredData: the version key could not be stored yet; it goes with the next save");
}

void SyncStoredData::Show(const std::string& text) {
    if (engine::Text* widget = debug.Get()) widget->text = text;
}
