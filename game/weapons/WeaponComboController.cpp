/*
 * Turns combo counts into bonus effects. OnStart subscribes to one of the combo manager's two
 * events, to player deaths and to the current player's vehicle event. From then on OnCombo updates
 * the meter and starts the effects of the triggers whose multiplier is reached. A finisher effect
 * ends the others and closes the comboAllowed gate, which OnFrame reopens through AutoAllowCombo
 * once the cool-down is over. Death, a vehicle event or disabling stops the effects, and OnDestroy
 * removes the subscriptions.
 */
#include "weapons/WeaponComboController.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerManager.h"
#include "weapons/Weapon.h"

namespace Game::Weapons {

namespace {

using GlobalComponent::PlayerDieManager;

}  // namespace

void SpecialWeaponComboController::OnStart() {
    manager = ComboManager::Instance();
    if (WeaponDependent && !LinkedWeapon.Get()) LinkedWeapon = gameObject().GetComponent<Weapon>();
    // With no weapon to compare against, the gate stays closed: stopCDTime is 0, so AutoAllowCombo
    // returns early and does not lift this block.
    if (WeaponDependent && !LinkedWeapon.Get()) {
        comboAllowed = false;
        if (DebugLog) engine::Log::Error("Не выставленно комбо-оружие! Комбо заблокированно!");
    }
    if (ComboManager* combos = manager.Get()) {
        auto& event = WeaponDependent ? combos->WeaponComboEvent : combos->OverallComboEvent;
        event.Add(this, &SpecialWeaponComboController::OnCombo);
    } else {
        engine::Log::Warning("SpecialWeaponComboController on " + gameObject().name() +
                             ": the scene has no combo manager, no combo will reach it");
    }
    if (auto* deaths = PlayerDieManager::TryInstance()) {
        deaths->PlayerDiedEvent.Add(this, &SpecialWeaponComboController::OnPlayerDie);
        listensToDeaths = true;
    }
    WatchPlayer();
}

// Compares the current player with the one last subscribed, so repeated calls add no second
// handler. When the player changes, the handler moves from the old one to the new one.
void SpecialWeaponComboController::WatchPlayer() {
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    Character::Player* player = players ? players->Player.Get() : nullptr;
    if (player == subscribedPlayer.Get()) return;
    if (Character::Player* old = subscribedPlayer.Get())
        old->PlayerGetInOutVehicleEvent.Remove(this, &SpecialWeaponComboController::OnPlayerEnterVehicle);
    // Added beside the player's other vehicle listeners, never in their place.
    if (player)
        player->PlayerGetInOutVehicleEvent.Add(this, &SpecialWeaponComboController::OnPlayerEnterVehicle);
    subscribedPlayer = player;
}

void SpecialWeaponComboController::OnDisable() {
    StopAllEffects();
}

void SpecialWeaponComboController::OnDestroy() {
    Unsubscribe();
}

// Leaves both combo events, whichever OnStart chose, because WeaponDependent is a public field and
// may have changed since.
void SpecialWeaponComboController::Unsubscribe() {
    if (ComboManager* combos = manager.Get()) {
        combos->WeaponComboEvent.Remove(this, &SpecialWeaponComboController::OnCombo);
        combos->OverallComboEvent.Remove(this, &SpecialWeaponComboController::OnCombo);
    }
    if (auto* deaths = PlayerDieManager::TryInstance(); deaths && listensToDeaths)
        deaths->PlayerDiedEvent.Remove(this, &SpecialWeaponComboController::OnPlayerDie);
    if (Character::Player* player = subscribedPlayer.Get())
        player->PlayerGetInOutVehicleEvent.Remove(this, &SpecialWeaponComboController::OnPlayerEnterVehicle);
}

// Prefers the linked weapon's display name, then the enum name of its list entry. The combo's own
// weapon is named when the controller follows the overall combo.
std::string SpecialWeaponComboController::MeterWeaponName(const ComboManager::ComboInfo& info) const {
    if (WeaponDependent) {
        const Weapon* weapon = LinkedWeapon.Get();
        if (weapon && !weapon->Name.empty()) return weapon->Name;
        return std::string(engine::EnumName(weapon ? weapon->WeaponNameInList : info.WeaponNameInList));
    }
    return std::string(engine::EnumName(info.WeaponNameInList));
}

void SpecialWeaponComboController::HideMeter() const {
    if (ComboManager* combos = manager.Get()) combos->UpdateComboMeter(0, "", true);
}

void SpecialWeaponComboController::OnCombo(const ComboManager::ComboInfo& info) {
    const Weapon* linked = LinkedWeapon.Get();
    const bool otherWeapon =
        WeaponDependent && (!linked || info.WeaponNameInList != linked->WeaponNameInList);
    // A combo made with another weapon also clears the meter, so the count of the linked weapon
    // does not linger.
    if (!comboAllowed || otherWeapon) {
        HideMeter();
        return;
    }
    const std::string weaponName = MeterWeaponName(info);
    if (DebugLog) engine::Log::Debug(ComboManager::ComboText(info.ComboMultiplier, weaponName) + "!");
    if (ComboManager* combos = manager.Get())
        combos->UpdateComboMeter(info.ComboMultiplier, weaponName, false);
    // The player may have changed model since: his vehicle entry must still end the effects.
    WatchPlayer();
    // Triggers are cumulative: with triggers at 3, 5 and 10, a multiplier of 5 starts the effects
    // of 3 and 5, and each further combo event starts them again.
    for (const ComboEffectTrigger& trigger : comboEffectTriggers) {
        if (trigger.ComboTriggerMultiplier > info.ComboMultiplier) continue;
        for (const auto& ref : trigger.ComboEffects) {
            ComboManager::BaseComboEffect* effect = ref.Get();
            if (!effect) continue;
            // The finisher must start after StopAllEffects, which covers it too. HideMeter wipes
            // the count shown a moment ago, as the combo ends here.
            if (effect->IsFinisher) {
                StopAllEffects();
                DisallowCombo(effect->EffectDuration);
                HideMeter();
            }
            effect->StartEffect(info);
        }
    }
}

void SpecialWeaponComboController::OnPlayerDie(float) {
    StopAllEffects();
}

// The flag is ignored, so getting in and getting out both end the effects.
void SpecialWeaponComboController::OnPlayerEnterVehicle(bool) {
    StopAllEffects();
}

// Reaches effects that were not started as well, so StopEffect has to tolerate that.
void SpecialWeaponComboController::StopAllEffects() {
    for (const ComboEffectTrigger& trigger : comboEffectTriggers)
        for (const auto& ref : trigger.ComboEffects)
            if (ComboManager::BaseComboEffect* effect = ref.Get()) effect->StopEffect();
}

// Stores the end as an absolute game time: a cool-down of 5 set at 12 ends at 17.
void SpecialWeaponComboController::DisallowCombo(float cooldown) {
    comboAllowed = false;
    stopCDTime = engine::Time::GameTime() + cooldown;
}

void SpecialWeaponComboController::AutoAllowCombo() {
    // Zero means that no cool-down is running, so most frames end here.
    if (stopCDTime == 0.f || engine::Time::GameTime() < stopCDTime) return;
    stopCDTime = 0.f;
    comboAllowed = true;
    if (ComboManager* combos = manager.Get()) {
        combos->ResetWeaponCombo();
        combos->UpdateComboMeter(0, "", true);
    }
}

void SpecialWeaponComboController::OnFrame() {
    AutoAllowCombo();
}

}  // namespace Game::Weapons
