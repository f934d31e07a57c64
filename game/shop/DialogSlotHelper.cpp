/*
 * Drives the slot buttons of a shop dialog: a click travels through Pressed to the dialog panel,
 * as a purchase or as a use, while UpdateSlot sets how the slot looks and whether it reacts. Each
 * reference is checked where it is used, so a missing icon or button skips only its own part.
 */
#include "shop/DialogSlotHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/PlayerManager.h"
#include "weapons/WeaponController.h"

namespace Game::Shop {

void DialogSlotHelper::OnStart() {
    if (!Button) Button = GetComponent<engine::Button>();
    if (!ButtonIcon) ButtonIcon = GetComponent<engine::Image>();
    // Comes after the lookups, so a button just found on this object is hooked up too.
    if (engine::Button* button = Button.Get()) button->onClick.Add(this, &DialogSlotHelper::Pressed);
}

void DialogSlotHelper::Pressed() {
    ShopDialogPanel* panel = DialogPanel.Get();
    if (!panel) return;
    if (BuyFirst)
        panel->BuySlot(*this);
    else
        panel->ProceedSlot(*this);
}

void DialogSlotHelper::UpdateSlot(bool IsAvailable, const std::string& sprite, bool highlighted) {
    if (engine::Button* button = Button.Get()) button->interactable = IsAvailable;
    if (engine::Image* icon = ButtonIcon.Get()) {
        icon->color = IsAvailable ? AvailavleColor : NotAvailavleColor;
        // Replaces the tint chosen above, so an unavailable slot that is highlighted still shows
        // the highlight colour.
        if (highlighted) icon->color = HighlightedColor;
    }
    if (engine::Image* item = ItemIcon.Get()) {
        item->sprite = sprite;
        item->gameObject().SetActive(!sprite.empty());
    }
}

Weapons::WeaponSlot* DialogWeaponSlotHelper::RelatedSlot() const {
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    Weapons::WeaponController* controller = players ? players->DefaultWeaponController.Get() : nullptr;
    // Callers must expect null, since both the registry and its default weapon controller may be
    // absent.
    return controller ? controller->WeaponSet.Slot(SlotIndex) : nullptr;
}

}  // namespace Game::Shop
