#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
namespace Game::Weapons {
struct WeaponSlot;
}

namespace Game::Shop {

class DialogSlotHelper;

/// A shop dialog that offers its slots for the chosen item; the slot buttons report to it.
class ShopDialogPanel : public engine::Component {
  public:
    /// The slot was pressed and may be used.
    virtual void ProceedSlot(DialogSlotHelper&) {}
    /// The slot was pressed and must be bought first.
    virtual void BuySlot(DialogSlotHelper&) {}
};

/// One slot button of a shop dialog.
class DialogSlotHelper : public engine::Component {
  public:
    engine::Ref<ShopDialogPanel> DialogPanel;
    /// The slot must be bought before use: a press offers the purchase.
    bool BuyFirst = false;
    int SlotIndex = 0;
    /// The Button on this object when unset.
    engine::Ref<engine::Button> Button;
    /// The Image on this object when unset; tinted by the slot's state.
    engine::Ref<engine::Image> ButtonIcon;
    /// Shows the item in the slot; hidden when there is none.
    engine::Ref<engine::Image> ItemIcon;
    std::string EmptySlotIcon;
    engine::Color AvailavleColor{1.f, 1.f, 1.f, 1.f};
    engine::Color NotAvailavleColor{0.5f, 0.5f, 0.5f, 1.f};
    engine::Color HighlightedColor{1.f, 0.85f, 0.3f, 1.f};

    /// Usable when available; the icon tinted by availability, then by the highlight; the item
    /// icon shows `sprite`, hidden when it is empty.
    virtual void UpdateSlot(bool IsAvailable, const std::string& sprite, bool highlighted);
    /// The press: the purchase when BuyFirst, else the slot's use.
    void Pressed();

    void OnStart() override;
};

/// A weapon slot of the default player's loadout in the weapon dialog.
class DialogWeaponSlotHelper : public DialogSlotHelper {
  public:
    /// Slot SlotIndex of the default player's weapon controller; none without one.
    Weapons::WeaponSlot* RelatedSlot() const;
};

/// An ability slot of the abilities dialog.
class DialogSuperpowerSlotHelper : public DialogSlotHelper {
  public:
    /// An active-ability slot (else a passive one).
    bool Active = false;

    void CheckItem() {}
};

/// A gems pack button of the gems dialog.
class DialogBuyGemsSlotHelper : public DialogSlotHelper {
  public:
    bool ForFree = false;
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Text> PriceText;
};

}  // namespace Game::Shop
