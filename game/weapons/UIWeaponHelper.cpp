/*
 * Drives one weapon button of the HUD from one slot of the player's loadout. The slot is looked up
 * through the player manager at each use, so the button follows the current controller and keeps
 * no slot pointer. UpdateImage draws the slot's state, while OnClick acts on it: a locked slot
 * leads to OfferSlot, another is chosen and the weapon panel closed.
 */
#include "weapons/UIWeaponHelper.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerManager.h"
#include "shop/GameItem.h"
#include "shop/ShopIcons.h"
#include "shop/ShopManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

namespace Game::Weapons {

void UIWeaponHelper::OnCreate() {
    // References already set are kept; the object's own components only fill the gaps.
    if (!ButtonIcon) ButtonIcon = GetComponent<engine::Image>();
    if (!Button) Button = GetComponent<engine::Button>();
    if (engine::Button* button = Button.Get()) button->onClick.Add(this, &UIWeaponHelper::OnClick);
}

WeaponController* UIWeaponHelper::RelatedController() const {
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    return players ? players->WeaponController.Get() : nullptr;
}

WeaponSlot* UIWeaponHelper::RelatedSlot() const {
    WeaponController* controller = RelatedController();
    // Null when the manager, the controller or the slot is missing, so callers must check.
    return controller ? controller->WeaponSet.Slot(RelatedSlotIndex) : nullptr;
}

bool UIWeaponHelper::SlotIsLocked() const {
    const WeaponSlot* slot = RelatedSlot();
    // Locked means that the slot has an item to buy and is not yet available. A missing slot
    // counts as not locked.
    return slot && slot->BuyToUnlock && !slot->Available();
}

void UIWeaponHelper::UpdateImage() {
    const WeaponSlot* slot = RelatedSlot();
    const Weapon* weapon = slot ? slot->WeaponTemplate.Get() : nullptr;
    // A slot with a weapon template is drawn as usable before the lock is looked at; the lock
    // matters just for slots without one.
    if (weapon) {
        SetUsable(true);
        ShowIcon(weapon->image);
        ShowName(weapon->Name);
        ShowWaterMark(false);
        return;
    }
    // An empty slot can only be bought; an open one has nothing to take in hand.
    const bool locked = SlotIsLocked();
    // A locked slot stays clickable so that the click can reach the offer, while an open empty
    // slot or a missing one is greyed out from input.
    SetUsable(locked);
    ShowIcon(locked ? Shop::ShopIcons::Current().LockedSlotSprite : EmptySlotIcon);
    ShowName({});
    ShowWaterMark(true);
}

void UIWeaponHelper::OnClick() {
    WeaponSlot* slot = RelatedSlot();
    if (!slot) return engine::Log::Warning("The weapon button's slot is not in the player's loadout.");
    // Checked before ChooseSlot, so a locked slot is not selected and the panel stays open.
    if (SlotIsLocked()) return OfferSlot(*slot);
    if (WeaponController* controller = RelatedController()) controller->ChooseSlot(RelatedSlotIndex);
    if (WeaponManager* manager = WeaponManager::TryInstance()) manager->CloseWeaponPanel();
}

void UIWeaponHelper::OfferSlot(const WeaponSlot& slot) const {
    const Items::GameItem* item = slot.BuyToUnlock.Get();
    if (!item) return;
    // The yes/no panel that sells the slot is not in the game yet: the offer is only logged and
    // the slot stays locked.
    engine::Log::Info("买武器格子? 你真的想买吗 " + item->ShopVariables.Name + " 对于 " +
                      std::to_string(item->ShopVariables.price) + " 钻石?");
    engine::Log::Warning("The weapon slot cannot be bought: there is no offer panel yet.");
}

void UIWeaponHelper::SetUsable(bool usable) const {
    if (engine::Button* button = Button.Get()) button->interactable = usable;
}

void UIWeaponHelper::ShowWaterMark(bool shown) const {
    if (engine::GameObject* mark = WaterMark.Get()) mark->SetActive(shown);
}

void UIWeaponHelper::ShowIcon(const std::string& sprite) const {
    if (engine::Image* icon = WeaponIcon.Get()) icon->sprite = sprite;
}

void UIWeaponHelper::ShowName(const std::string& name) const {
    if (engine::Text* label = WeaponName.Get()) label->text = name;
}

}  // namespace Game::Weapons
