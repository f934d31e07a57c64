/*
 * Passes the putting on and taking off of armour to the scene's armour manager, which is given the
 * item itself.
 */
#include "shop/GameItemArmor.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "weapons/ArmorManager.h"

namespace Game::Items {

namespace {

Weapons::ArmorManager* Armor(const GameItemArmor& item) {
    Weapons::ArmorManager* armor = Weapons::ArmorManager::Instance();
    // The null still goes back to the caller, which then skips its step, so the log is the only
    // effect.
    if (!armor)
        engine::Log::Error("GameItemArmor: no ArmorManager in the scene for " + item.gameObject().name());
    return armor;
}

}  // namespace

void GameItemArmor::OnEquip() {
    if (Weapons::ArmorManager* armor = Armor(*this)) armor->ArmorEquiped(this);
}

void GameItemArmor::OnUnequip() {
    if (Weapons::ArmorManager* armor = Armor(*this)) armor->ArmorUnequiped(this);
}

}  // namespace Game::Items
