#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace Game::Character {

/// The kinds of progress value; the member names are part of the stored keys.
enum class PlayerInfoType {
    Money = 0,
    Gems = 1,
    Experience = 2,
    LvL = 3,
    VipLvL = 4,
    UpgradePoints = 5,
    AllReceivedGems = 6
};

/// Member name of a kind ("Money", "LvL", ...).
const char* ToString(PlayerInfoType type);

/// Owns the player's integer progress values (money, gems, experience, level, VIP level,
/// upgrade points, gems ever received): keeps each in its range, adds the VIP bonus on request,
/// stores values in steps rather than on every change and calls back the registered code.
/// A persistent singleton that survives scene loads.
class PlayerInfoManager
    : public engine::Component,
      public Game::Core::SceneSingleton<PlayerInfoManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    using OnInfoValueChanged = std::function<void(int newValue)>;

    /// One progress value with its range, VIP bonus and save step.
    class InfoItem {
      public:
        int minValue = 0;
        int maxValue = 0;
        float vipMultipler = 1.f;  ///< VIP bonus per VIP level, in percent
        int changeToSave = 1;      ///< stored once it has grown by this much since the last store
        int currentValue = 0;
        int lastSavedValue = 0;
        int lastValueChange = 0;  ///< after the VIP bonus, before clamping

        /// Adds amount (raised by the VIP bonus when asked) and clamps to the range.
        void ChangeCurrentValue(int amount, bool useVipMultipler);
        /// Adds a difference without bonus; wide so a stored extreme cannot overflow.
        void ApplyDifference(std::int64_t amount);
    };

    static constexpr int UniversalMaxValue = 1000000;
    static constexpr int MoneyMaxValue = 2147000000;
    static constexpr int LevelMaxValue = 50;
    static constexpr int VipLvLmaxValue = 10;
    static constexpr float MoneyVipMultipler = 10.f;
    static constexpr float ExpVipMultipler = 20.f;
    static inline const std::string SavedInfoSubstring = "PlayerInfo";
    /// The kinds the clear keeps.
    static const std::vector<PlayerInfoType> NotClearedInfo;

    static constexpr const char* ClassName = "PlayerInfoManager";

    static int Money() { return Instance().GetInfoValue(PlayerInfoType::Money); }
    static void SetMoney(int v) { Instance().SetInfoValue(PlayerInfoType::Money, v); }
    static int Gems() { return Instance().GetInfoValue(PlayerInfoType::Gems); }
    static void SetGems(int v) { Instance().SetInfoValue(PlayerInfoType::Gems, v); }
    static int Experience() { return Instance().GetInfoValue(PlayerInfoType::Experience); }
    static void SetExperience(int v) { Instance().SetInfoValue(PlayerInfoType::Experience, v); }
    static int Level() { return Instance().GetInfoValue(PlayerInfoType::LvL); }
    static void SetLevel(int v) { Instance().SetInfoValue(PlayerInfoType::LvL, v); }
    static int VipLevel() { return Instance().GetInfoValue(PlayerInfoType::VipLvL); }
    static void SetVipLevel(int v) { Instance().SetInfoValue(PlayerInfoType::VipLvL, v); }
    static int UpgradePoints() { return Instance().GetInfoValue(PlayerInfoType::UpgradePoints); }
    static void SetUpgradePoints(int v) { Instance().SetInfoValue(PlayerInfoType::UpgradePoints, v); }
    static int AllRecievedGems() { return Instance().GetInfoValue(PlayerInfoType::AllReceivedGems); }
    static void SetAllRecievedGems(int v) { Instance().SetInfoValue(PlayerInfoType::AllReceivedGems, v); }

    int GetInfoValue(PlayerInfoType infoType) const;
    int GetMaxValue(PlayerInfoType infoType) const;
    /// VipLevel × the kind's multiplier: the percentage the bonus would add.
    float GetVipMult(PlayerInfoType infoType) const;
    /// Changes by (value − current) without VIP bonus, then stores and calls back.
    void SetInfoValue(PlayerInfoType infoType, int value);
    /// Adds amount (with the VIP bonus when asked), then stores and calls back.
    void ChangeInfoValue(PlayerInfoType infoType, int amount, bool useVipMultipler);
    /// Appends a callback for the kind; there is no removal (scene unloads drop them all).
    void AddOnValueChangedEvent(PlayerInfoType infoType, OnInfoValueChanged onValueChanged);
    /// Stores every kind at once (only the live instance does).
    void SaveAllInfoValues();
    /// The hard reset's clear: every stored value but the gems total goes, gems become that total.
    static void ClearPlayerInfo();

    /// Stored key of a kind: member name + "PlayerInfo".
    static std::string KeyOf(PlayerInfoType infoType);
    /// The range, bonus and step template of a kind.
    static InfoItem DefaultItem(PlayerInfoType infoType);

    std::map<PlayerInfoType, InfoItem> InfoItems;

    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnPausePanelOpen();

  private:
    void InitInfoDictionary();
    void AfterChange(PlayerInfoType infoType);
    void SaveRecievedGems(int newValue);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(engine::Scene& scene);

    std::map<PlayerInfoType, std::vector<OnInfoValueChanged>> infoEvents;
    int loadedToken = 0;
    int unloadedToken = 0;
};

}  // namespace Game::Character
