/*
 * Turns the player's kills into two running counts, one over all weapons and one for repeats of
 * the same weapon. ComboCount takes each kill, updates both infos and then raises the events,
 * while OnFrame watches the clock, ends a chain whose window has passed and drives the meter. They
 * share previousKillTime, which dates the window, and previousWeapon, where None lets the next
 * kill count whatever the time. OnStart has to run first, as it subscribes to the kills and
 * computes the window.
 */
#include "weapons/ComboManager.h"

#include <algorithm>
#include <string>

#include "core/QualityManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "npc/EntityManager.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "vehicles/VehicleStatus.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponController.h"

namespace Game::Weapons {

namespace {

using Character::Extras::EntityManager;
using GlobalComponent::PlayerDieManager;

std::string WeaponName(WeaponNameList weapon) {
    return std::string(engine::EnumName(weapon));
}

}  // namespace

// With MaxStacks 5, a multiplier of 3 sets currStacks to 2 and one of 8 sets it to 4. The inner
// max keeps the upper bound at 1 or more, since std::clamp is undefined when its bounds cross.
void ComboManager::BaseComboEffect::StartEffect(const ComboInfo& info) {
    // The multiplier becomes the stack count, within the limit; the start below adds the last
    // stack, so the bonus always matches the count.
    if (MultAsStackCount) currStacks = std::clamp(info.ComboMultiplier, 1, std::max(MaxStacks, 1)) - 1;
    StartEffect();
}

void ComboManager::BaseComboEffect::StopEffect(const ComboInfo&) {
    StopEffect();
}

ComboManager* ComboManager::Instance() {
    return instance.Get();
}

// The division is between integers, so the fraction is lost: 40 pedestrians give 2, not 2.25, and
// with a multiplier of 1.5 the window is 3 seconds. More than 90 pedestrians give a window of 0.
float ComboManager::ComboWindow(bool autoCalculate, float autoCalculateMult, int pedestrians,
                                float fixedWindow) {
    if (!autoCalculate) return fixedWindow;
    const int perPedestrian = pedestrians > 0 ? 90 / pedestrians : 0;
    return autoCalculateMult * float(perPedestrian);
}

void ComboManager::OnCreate() {
    instance = this;
}

void ComboManager::OnDestroy() {
    // Without OnStart nothing was subscribed, and the flag then keeps the entity registry from
    // being touched at all.
    if (listensToKills) EntityManager::Instance().PlayerKillEvent.Remove(this, &ComboManager::ComboCount);
    if (auto* deaths = PlayerDieManager::TryInstance())
        deaths->PlayerDiedEvent.Remove(this, &ComboManager::OnPlayerDie);
    // A manager that took over the reference in the meantime stays registered.
    if (instance.Get() == this) instance.Reset();
}

void ComboManager::OnStart() {
    if (DebugLog) engine::Log::Debug("Combo manager started");
    EntityManager::Instance().PlayerKillEvent.Add(this, &ComboManager::ComboCount);
    listensToKills = true;
    if (auto* deaths = PlayerDieManager::TryInstance())
        deaths->PlayerDiedEvent.Add(this, &ComboManager::OnPlayerDie);
    BindPlayer();
    maxTimeBetweenKills =
        ComboWindow(AutoСalculateMaxTime, AutoCalculateMult,
                    GlobalComponent::Quality::QualityManager::CountPedestrians(), MaxTimeBetweenKills);
    if (AutoСalculateMaxTime) MaxTimeBetweenKills = maxTimeBetweenKills;
    if (MeterComplete())
        ShowMeter(false);
    else
        engine::Log::Warning(
            "Some components of ComboManager was NOT be seted. It's may cause some problems.");
}

// Runs at start and again for kills credited to the weapon in hand, so a replaced player or
// controller is picked up. The registry's controller comes first and the player's own is the
// fallback; without a registry the earlier references stay.
void ComboManager::BindPlayer() {
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    if (!players) return;
    player = players->Player.Get();
    weaponController = players->WeaponController.Get();
    if (!weaponController.Get())
        if (Character::Player* current = player.Get()) weaponController = current->WeaponController();
}

WeaponNameList ComboManager::KillWeapon(const Character::HitEntity& victim) {
    if (victim.KilledByAbillity != WeaponNameList::None) return victim.KilledByAbillity;
    BindPlayer();
    const WeaponController* controller = weaponController.Get();
    const Weapon* inHand = controller ? controller->CurrentWeapon() : nullptr;
    return inHand ? inHand->WeaponNameInList : WeaponNameList::None;
}

bool ComboManager::PlayerInVehicle() const {
    const auto* interactions = GlobalComponent::PlayerInteractionsManager::TryInstance();
    return interactions && interactions->inVehicle;
}

void ComboManager::ComboCount(Character::HitEntity* victim) {
    if (!victim) {
        engine::Log::Warning("ComboManager: a kill without a victim is not counted");
        return;
    }
    // Leaves before the clock is touched, so a destroyed vehicle neither extends nor ends a chain.
    if (dynamic_cast<const Vehicle::VehicleStatus*>(victim)) return;
    const float now = engine::Time::GameTime();
    WeaponNameList weapon = WeaponNameList::None;
    // A kill exactly at the window's end still counts. Once OnFrame has reset the chain,
    // previousWeapon is None and a late kill starts again at 1; the else branch is for one that
    // arrives past the window but before that reset.
    const bool counted =
        now - previousKillTime <= maxTimeBetweenKills || previousWeapon == WeaponNameList::None;
    if (counted) {
        weapon = KillWeapon(*victim);
        overallComboInfo.ComboMultiplier = ++overallComboMultiplier;
        overallComboInfo.WeaponNameInList = weapon;
        overallComboInfo.LastVictim = victim;
        // Kills with weapons A, A, B give 1, 2, 1 here and 1, 2, 3 overall.
        weaponComboInfo.ComboMultiplier = weapon == previousWeapon ? weaponComboInfo.ComboMultiplier + 1 : 1;
        weaponComboInfo.WeaponNameInList = weapon;
        weaponComboInfo.LastVictim = victim;
    } else {
        // A kill after the window only restarts the timer: the old chain is over, and raising
        // its info again would fire the old combo's effects once more.
        ResetAllCombos();
    }
    // Stored before the events are raised, so a handler that resets the combos is not overwritten
    // afterwards.
    previousKillTime = now;
    previousWeapon = weapon;
    if (!counted) return;
    OverallComboEvent(overallComboInfo);
    // In a vehicle the weapon count has still grown; only its event is held back.
    if (!PlayerInVehicle()) WeaponComboEvent(weaponComboInfo);
    if (DebugLog) LogKill(*victim, weapon);
}

void ComboManager::LogKill(const Character::HitEntity& victim, WeaponNameList weapon) const {
    const std::string& name = victim.gameObject().name();
    engine::Log::Debug(name + " killed. X" + std::to_string(overallComboInfo.ComboMultiplier) +
                       " overallCOMBO by " + WeaponName(weapon));
    engine::Log::Debug(name + " killed. X" + std::to_string(weaponComboInfo.ComboMultiplier) +
                       " weaponCOMBO by " + WeaponName(weapon));
}

void ComboManager::OnPlayerDie(float) {
    ResetAllCombos();
}

void ComboManager::ResetAllCombos() {
    UpdateComboMeter(0, "", true);
    ResetWeaponCombo();
    ResetOverallCombo();
}

// Clearing previousWeapon also lets the next kill count regardless of the window, while the
// overall count goes on from its value.
void ComboManager::ResetWeaponCombo() {
    previousWeapon = WeaponNameList::None;
    weaponComboInfo.WeaponNameInList = WeaponNameList::None;
    weaponComboInfo.ComboMultiplier = 0;
}

void ComboManager::ResetOverallCombo() {
    previousWeapon = WeaponNameList::None;
    overallComboInfo.WeaponNameInList = WeaponNameList::None;
    overallComboInfo.ComboMultiplier = 0;
    overallComboMultiplier = 0;
}

bool ComboManager::MeterComplete() const {
    return ComboPanel.Get() && ComboMeterText.Get() && ComboMeterSlider.Get();
}

// The references are used unchecked, so callers test MeterComplete first.
void ComboManager::ShowMeter(bool show) {
    ComboPanel->SetActive(show);
    ComboMeterText->gameObject().SetActive(show);
    ComboMeterSlider->gameObject().SetActive(show);
}

void ComboManager::UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff) {
    if (!MeterComplete()) return;
    if (DebugLog) engine::Log::Debug("Обновляю стату на экране.");
    const float now = engine::Time::GameTime();
    // Hiding ignores the cool-down and drops a waiting count, which would otherwise bring the
    // meter back on a later frame.
    if (turnOff) {
        meterPending = false;
        ShowMeter(false);
        ComboMeterText->text.clear();
        previousComboMeterUpdateTime = now;
    } else if (now - previousComboMeterUpdateTime >= ComboMeterUpdateCooldown) {
        ShowCount(comboMult, weaponName);
    } else {
        meterPending = true;
        pendingMult = comboMult;
        pendingWeaponName = weaponName;
    }
}

std::string ComboManager::ComboText(int comboMult, const std::string& weaponName) {
    // Appended piece by piece: the optimiser of the compiler we ship with mistakes
    // "X" + std::to_string(...) for an overlapping copy and fails the build.
    std::string text = "X";
    text += std::to_string(comboMult);
    text += " COMBO with ";
    text += weaponName;
    return text;
}

void ComboManager::ShowCount(int comboMult, const std::string& weaponName) {
    meterPending = false;
    ShowMeter(true);
    ComboMeterText->text = ComboText(comboMult, weaponName);
    previousComboMeterUpdateTime = engine::Time::GameTime();
}

void ComboManager::FlushPendingMeter() {
    if (!meterPending || !MeterComplete()) return;
    if (engine::Time::GameTime() - previousComboMeterUpdateTime >= ComboMeterUpdateCooldown)
        ShowCount(pendingMult, pendingWeaponName);
}

// A kill at 10 s with a window of 4 s leaves 1.5 s at 12.5 s.
float ComboManager::TimeLeft() const {
    return std::max(0.f, previousKillTime + maxTimeBetweenKills - engine::Time::GameTime());
}

float ComboManager::KillingDellay() const {
    return engine::Time::GameTime() - previousKillTime;
}

void ComboManager::OnFrame() {
    const bool chainRunning = previousWeapon != WeaponNameList::None || overallComboMultiplier != 0 ||
                              weaponComboInfo.ComboMultiplier != 0;
    // Once reset there is nothing left to reset: the idle manager does no work per frame.
    if (chainRunning && KillingDellay() > maxTimeBetweenKills) ResetAllCombos();
    // Also covers the timer restarted by a late kill, when no chain is running. Setting the time
    // to 0 makes this happen once per timer, not on every frame.
    if (TimeLeft() <= 0.001f && previousKillTime != 0.f) {
        UpdateComboMeter(0, "", true);
        previousKillTime = 0.f;
    }
    FlushPendingMeter();
    engine::Slider* slider = ComboMeterSlider.Get();
    // The positive window guards the division; 1.5 s left of 4 s sets the slider to 0.375.
    if (slider && slider->gameObject().activeInHierarchy() && maxTimeBetweenKills > 0.f)
        slider->SetValue(TimeLeft() / maxTimeBetweenKills);
}

}  // namespace Game::Weapons
