#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "weapons/BaseBuff.h"
#include "weapons/WeaponNameList.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine
namespace Game::Character {
class HitEntity;
class Player;
}  // namespace Game::Character

namespace Game::Weapons {

class WeaponController;

/// Counts the player's quick kills into an overall combo (any weapon) and a weapon combo (the
/// same weapon kill after kill) within a time window, shows the combo meter and raises the two
/// combo events.
class ComboManager : public engine::Component {
  public:
    struct ComboInfo {
        WeaponNameList WeaponNameInList = WeaponNameList::None;
        int ComboMultiplier = 0;
        engine::Ref<Character::HitEntity> LastVictim;
    };
    using ComboDelegate = void(const ComboInfo& info);

    /// A combo buff: started by a combo controller with the combo's info.
    class BaseComboEffect : public BaseBuff {
      public:
        /// The combo multiplier is taken as the stack count.
        bool MultAsStackCount = false;
        /// Stops all other effects and locks combos for its duration.
        bool IsFinisher = false;

        using BaseBuff::StartEffect;
        using BaseBuff::StopEffect;
        virtual void StartEffect(const ComboInfo& info);
        virtual void StopEffect(const ComboInfo& info);
    };

    bool DebugLog = false;
    /// The window in seconds when not computed.
    float MaxTimeBetweenKills = 3.f;
    /// Compute the window from the pedestrian setting. The fifth letter is the Cyrillic capital
    /// Es (U+0421): stored scene data refer to the field by this name.
    bool AutoСalculateMaxTime = true;
    float AutoCalculateMult = 1.f;
    engine::Ref<engine::GameObject> ComboPanel;
    engine::Ref<engine::Text> ComboMeterText;
    engine::Ref<engine::Slider> ComboMeterSlider;
    float ComboMeterUpdateCooldown = 0.01f;
    engine::Event<ComboDelegate> OverallComboEvent, WeaponComboEvent;
    engine::Ref<Character::Player> player;
    engine::Ref<WeaponController> weaponController;
    WeaponNameList previousWeapon = WeaponNameList::None;
    WeaponNameList neededWeapon = WeaponNameList::None;
    float maxTimeBetweenKills = 0.f;
    /// 0 = meter idle.
    float previousKillTime = 0.f;
    float previousComboMeterUpdateTime = 0.f;
    int overallComboMultiplier = 0;
    ComboInfo weaponComboInfo, overallComboInfo;

    const ComboInfo& WeaponComboInfo() const { return weaponComboInfo; }
    const ComboInfo& OverallComboInfo() const { return overallComboInfo; }
    /// Found in the scene on first use and cached; none when the scene has none.
    static ComboManager* Instance();
    /// Counts a kill credited to the player (the registry's PlayerKillEvent): vehicles are not
    /// counted; within the window (or with no chain running) both combos grow and the two events
    /// are raised (the weapon one not while the player drives); a kill after the window only
    /// ends the chain and restarts the timer. A missing victim is logged and ignored.
    void ComboCount(Character::HitEntity* victim);
    void OnPlayerDie(float time);
    void ResetAllCombos();
    void ResetWeaponCombo();
    void ResetOverallCombo();
    /// Shows "X" + comboMult + " COMBO with " + weaponName, or hides the meter. A refresh within
    /// ComboMeterUpdateCooldown of the last one waits for the cool-down (the latest wins), so
    /// kills in quick succession never leave a stale count shown.
    void UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff);
    /// "X" + multiplier + " COMBO with " + weapon name.
    static std::string ComboText(int comboMult, const std::string& weaponName);
    /// Seconds left in the window since the last kill; never below 0.
    float TimeLeft() const;
    /// Seconds since the last kill.
    float KillingDellay() const;
    /// The window in seconds: AutoCalculateMult x (90 div the pedestrian setting), 0 for a
    /// setting of 0; `fixedWindow` when the calculation is off.
    static float ComboWindow(bool autoCalculate, float autoCalculateMult, int pedestrians, float fixedWindow);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

  private:
    /// The current player and his weapon controller from the player registry.
    void BindPlayer();
    /// The weapon the kill is credited to: the victim's ability marker, else the weapon in hand.
    WeaponNameList KillWeapon(const Character::HitEntity& victim);
    bool PlayerInVehicle() const;
    bool MeterComplete() const;
    void ShowMeter(bool show);
    void LogKill(const Character::HitEntity& victim, WeaponNameList weapon) const;
    void ShowCount(int comboMult, const std::string& weaponName);
    /// Shows a refresh that waited for the cool-down.
    void FlushPendingMeter();

    static inline engine::Ref<ComboManager> instance;
    bool listensToKills = false;
    bool meterPending = false;
    int pendingMult = 0;
    std::string pendingWeaponName;
};

}  // namespace Game::Weapons
