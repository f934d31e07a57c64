#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Game::Weapons {

class WeaponController;
struct WeaponSlot;

/// One button of the weapon-choice panel, standing for one slot of the current player's
/// loadout: it shows the slot's weapon, an empty or a locked slot, and takes the slot's weapon
/// in hand when clicked.
class UIWeaponHelper : public engine::Component {
  public:
    /// The slot of the current player's weapon controller this button stands for.
    int RelatedSlotIndex = 0;
    engine::Ref<engine::Button> Button;
    /// The button's own picture; the Image on this object when unset.
    engine::Ref<engine::Image> ButtonIcon;
    /// Shows the slot's weapon, or the empty or locked sprite.
    engine::Ref<engine::Image> WeaponIcon;
    /// Sprite of an open slot with nothing in it.
    std::string EmptySlotIcon = "EmptySlotIcon";
    /// Shown over an empty slot.
    engine::Ref<engine::GameObject> WaterMark;
    /// The slot weapon's name, so the slot reads without its icon; empty for an empty slot.
    engine::Ref<engine::Text> WeaponName;

    /// The current player's slot; none without a player or for an index outside his set.
    WeaponSlot* RelatedSlot() const;
    /// The slot must be bought first: it has an unlocking item that is not owned.
    bool SlotIsLocked() const;
    /// Shows the slot's state: its weapon, or the empty or locked sprite with the water mark.
    void UpdateImage();
    /// A locked slot offers its purchase; an open one is taken in hand and the panel closes.
    void OnClick();

    void OnCreate() override;
    void OnEnable() override { UpdateImage(); }

  private:
    WeaponController* RelatedController() const;
    /// The purchase offer of a locked slot.
    void OfferSlot(const WeaponSlot& slot) const;
    void SetUsable(bool usable) const;
    void ShowWaterMark(bool shown) const;
    void ShowIcon(const std::string& sprite) const;
    void ShowName(const std::string& name) const;
};

}  // namespace Game::Weapons
