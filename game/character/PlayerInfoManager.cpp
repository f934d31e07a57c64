/*
 * Loads the player's progress numbers from the profile, keeps them within their ranges in memory
 * and writes them back. Changes come in through SetInfoValue or ChangeInfoValue, which update the
 * item and then hand over to AfterChange for the stepwise store and the callbacks. Scene unloads,
 * application pause, quit and the pause panel write the whole set instead. Gems also feed a
 * running total through a callback that is registered anew on scene load. OnCreate has to fill the
 * dictionary before values are read, because lookups throw on a missing kind.
 */
#include "character/PlayerInfoManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/BaseProfile.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "hud/UIGame.h"

namespace Game::Character {
namespace {

// The load, save and clear loops walk this list. A kind left out would get no item, and reading it
// would throw.
constexpr PlayerInfoType kAllTypes[] = {PlayerInfoType::Money,          PlayerInfoType::Gems,
                                        PlayerInfoType::Experience,     PlayerInfoType::LvL,
                                        PlayerInfoType::VipLvL,         PlayerInfoType::UpgradePoints,
                                        PlayerInfoType::AllReceivedGems};

// Current and last-saved values begin equal, so growth toward the save step counts from the start
// value.
PlayerInfoManager::InfoItem Template(int start, int min, int max, float vip, int step) {
    PlayerInfoManager::InfoItem item;
    item.currentValue = start;
    item.lastSavedValue = start;
    item.minValue = min;
    item.maxValue = max;
    item.vipMultipler = vip;
    item.changeToSave = step;
    return item;
}

// A double holds every 32-bit int exactly, so neither the bounds nor the difference of two ints is
// rounded before the clamp.
int ClampToInt(double value) {
    return int(
        std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

bool IsMenuOrGame(const std::string& scene) {
    return scene == "Game" || scene == "Menu";
}

}  // namespace

const std::vector<PlayerInfoType> PlayerInfoManager::NotClearedInfo = {PlayerInfoType::AllReceivedGems};

const char* ToString(PlayerInfoType type) {
    switch (type) {
        case PlayerInfoType::Money:
            return "Money";
        case PlayerInfoType::Gems:
            return "Gems";
        case PlayerInfoType::Experience:
            return "Experience";
        case PlayerInfoType::LvL:
            return "LvL";
        case PlayerInfoType::VipLvL:
            return "VipLvL";
        case PlayerInfoType::UpgradePoints:
            return "UpgradePoints";
        case PlayerInfoType::AllReceivedGems:
            return "AllReceivedGems";
    }
    // Reached only by a value outside the enum, as each kind returns above.
    return "";
}

// ---------------------------------------------------------------- InfoItem

void PlayerInfoManager::InfoItem::ChangeCurrentValue(int amount, bool useVipMultipler) {
    if (useVipMultipler) {
        // Without a live manager the level counts as 0 and the amount stays as it is. With money's
        // multiplier of 10 at VIP level 3, an amount of 100 becomes 100 + 100 * 30 / 100 = 130.
        float vipLevel = float(TryInstance() ? TryInstance()->GetInfoValue(PlayerInfoType::VipLvL) : 0);
        float raised = float(amount) + float(amount) * (vipMultipler * vipLevel) / 100.f;
        // Cut toward zero like an int cast, but saturate where a cast would be undefined.
        amount = ClampToInt(double(raised));
    }
    lastValueChange = amount;
    ApplyDifference(amount);
}

void PlayerInfoManager::InfoItem::ApplyDifference(std::int64_t amount) {
    std::int64_t sum = std::int64_t(currentValue) + amount;
    currentValue = int(std::clamp<std::int64_t>(sum, minValue, maxValue));
}

// A multiplier of 1 is not neutral: it still adds 1 percent per VIP level when a caller asks for
// the bonus. The level is the one kind that starts at 1 and cannot fall below it.
PlayerInfoManager::InfoItem PlayerInfoManager::DefaultItem(PlayerInfoType infoType) {
    switch (infoType) {
        case PlayerInfoType::Money:
            return Template(0, 0, MoneyMaxValue, MoneyVipMultipler, 1000);
        case PlayerInfoType::Gems:
            return Template(0, 0, UniversalMaxValue, 1.f, 1);
        case PlayerInfoType::Experience:
            return Template(0, 0, UniversalMaxValue, ExpVipMultipler, 1000);
        case PlayerInfoType::LvL:
            return Template(1, 1, LevelMaxValue, 1.f, 1);
        case PlayerInfoType::VipLvL:
            return Template(0, 0, VipLvLmaxValue, 1.f, 1);
        // Upgrade points and the total of received gems land here.
        default:
            return Template(0, 0, UniversalMaxValue, 1.f, 1);
    }
}

std::string PlayerInfoManager::KeyOf(PlayerInfoType infoType) {
    return ToString(infoType) + SavedInfoSubstring;
}

// ---------------------------------------------------------------- values

int PlayerInfoManager::GetInfoValue(PlayerInfoType infoType) const {
    // Throws std::out_of_range while InitInfoDictionary has not yet filled the map.
    return InfoItems.at(infoType).currentValue;
}
int PlayerInfoManager::GetMaxValue(PlayerInfoType infoType) const {
    return InfoItems.at(infoType).maxValue;
}

float PlayerInfoManager::GetVipMult(PlayerInfoType infoType) const {
    return float(GetInfoValue(PlayerInfoType::VipLvL)) * InfoItems.at(infoType).vipMultipler;
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType infoType, int value) {
    InfoItem& item = InfoItems.at(infoType);
    // Recorded before ApplyDifference, which overwrites the old value the difference is taken
    // from. Setting gems from 10 to 15 records 5, the number SaveRecievedGems reads afterwards.
    item.lastValueChange = ClampToInt(double(value) - double(item.currentValue));
    item.ApplyDifference(std::int64_t(value) - item.currentValue);
    AfterChange(infoType);
}

void PlayerInfoManager::ChangeInfoValue(PlayerInfoType infoType, int amount, bool useVipMultipler) {
    InfoItems.at(infoType).ChangeCurrentValue(amount, useVipMultipler);
    AfterChange(infoType);
}

void PlayerInfoManager::AfterChange(PlayerInfoType infoType) {
    InfoItem& item = InfoItems.at(infoType);
    // Only growth triggers a store here: money last saved at 0 is not written at 999 but is at
    // 1000. A drop gives a negative difference and waits for SaveAllInfoValues.
    if (std::int64_t(item.currentValue) - item.lastSavedValue >= item.changeToSave) {
        BaseProfile::StoreValue<int>(item.currentValue, KeyOf(infoType));
        item.lastSavedValue = item.currentValue;
    }
    auto it = infoEvents.find(infoType);
    if (it == infoEvents.end()) return;
    // A copy: a callback may register callbacks of its own.
    std::vector<OnInfoValueChanged> callbacks = it->second;
    // Read once, so the callbacks of this round get the same number even if one of them changes
    // the kind again.
    int value = item.currentValue;
    for (auto& callback : callbacks) callback(value);
}

void PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType infoType, OnInfoValueChanged onValueChanged) {
    infoEvents[infoType].push_back(std::move(onValueChanged));
}

void PlayerInfoManager::SaveAllInfoValues() {
    // A rejected duplicate has an empty dictionary, so the lookups below would throw.
    if (!IsInstance(*this)) return;
    Game::Core::DeferredFlush together;
    for (PlayerInfoType type : kAllTypes)
        BaseProfile::StoreValue<int>(InfoItems.at(type).currentValue, KeyOf(type));
    together.Commit();
}

// The stored number goes in as a difference from the template's start, so the range applies to it
// too: a stored level of 80 loads as 50, and a missing one stays at 1. Registered callbacks are
// kept but not called.
void PlayerInfoManager::InitInfoDictionary() {
    InfoItems.clear();
    for (PlayerInfoType type : kAllTypes) {
        InfoItem item = DefaultItem(type);
        int stored = BaseProfile::ResolveValue<int>(KeyOf(type), item.currentValue);
        std::int64_t difference = std::int64_t(stored) - item.currentValue;
        item.lastValueChange = ClampToInt(double(difference));
        item.ApplyDifference(difference);
        InfoItems[type] = item;
    }
}

void PlayerInfoManager::SaveRecievedGems(int) {
    // The parameter is ignored, since the new balance does not tell how much was gained. The
    // recorded change does: +5 on a total of 20 gives 25, while spending gives a negative change
    // and leaves the total alone.
    int change = InfoItems.at(PlayerInfoType::Gems).lastValueChange;
    if (change >= 1) SetAllRecievedGems(ClampToInt(double(AllRecievedGems()) + change));
}

// Works on the stored values, so it needs no live manager. With a gems total of 120, the player
// restarts with 120 gems, no money and level 1.
void PlayerInfoManager::ClearPlayerInfo() {
    Game::Core::DeferredFlush together;
    for (PlayerInfoType type : kAllTypes)
        if (std::find(NotClearedInfo.begin(), NotClearedInfo.end(), type) == NotClearedInfo.end())
            BaseProfile::ClearValue(KeyOf(type));
    int total = BaseProfile::ResolveValue<int>(KeyOf(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue<int>(total, KeyOf(PlayerInfoType::Gems));
    // Comes after the clear and the gems store because it rereads the profile; otherwise the live
    // values would outlast the reset and be written back by the next save.
    if (PlayerInfoManager* live = TryInstance()) live->InitInfoDictionary();
    together.Commit();
}

// ---------------------------------------------------------------- lifecycle

void PlayerInfoManager::OnCreate() {
    // A second copy leaves before it subscribes to anything, which is why OnDestroy can skip the
    // removals for it.
    if (!RegisterInstance(*this)) {
        world().Destroy(gameObject());
        return;
    }
    loadedToken = world().sceneLoaded.Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    unloadedToken = world().sceneUnloaded.Add([this](engine::Scene& scene) { OnSceneUnloaded(scene); });
    InitInfoDictionary();
    world().DontDestroyOnLoad(gameObject());
}

void PlayerInfoManager::OnDestroy() {
    if (!IsInstance(*this)) return;
    world().sceneLoaded.Remove(loadedToken);
    world().sceneUnloaded.Remove(unloadedToken);
    if (UIGame* ui = UIGame::TryInstance())
        ui->OnPausePanelOpen.Remove(this, &PlayerInfoManager::OnPausePanelOpen);
    UnregisterInstance(*this);
}

void PlayerInfoManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    if (!IsMenuOrGame(scene.name())) return;
    // Registered on each such load because OnSceneUnloaded empties the callback lists.
    AddOnValueChangedEvent(PlayerInfoType::Gems, [this](int value) { SaveRecievedGems(value); });
    if (scene.name() != "Game") return;
    if (UIGame* ui = UIGame::TryInstance()) {
        ui->OnPausePanelOpen.Add(this, &PlayerInfoManager::OnPausePanelOpen);
    } else {
        engine::Log::Error(
            "PlayerInfoManager: the \"Game\" scene has no UIGame; the pause panel will not save progress");
    }
}

void PlayerInfoManager::OnSceneUnloaded(engine::Scene& scene) {
    if (!IsMenuOrGame(scene.name())) return;
    // The manager outlives the scene, so callbacks left here could reach into objects that went
    // with it.
    infoEvents.clear();
    SaveAllInfoValues();
}

void PlayerInfoManager::OnApplicationPause(bool paused) {
    if (paused) SaveAllInfoValues();
}

void PlayerInfoManager::OnApplicationQuit() {
    SaveAllInfoValues();
}
void PlayerInfoManager::OnPausePanelOpen() {
    SaveAllInfoValues();
}

}  // namespace Game::Character
