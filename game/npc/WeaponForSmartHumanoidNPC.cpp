/*
 * Lends a set of weapons to an NPC and readies it for the next one. Init hangs the two
 * placeholders on the NPC's hands and adds the weapons to the controller's list; DeInit empties
 * that list and takes the placeholders back. The set's own list is built on first use and kept, so
 * weapons added to the set later are not picked up.
 */
#include "npc/WeaponForSmartHumanoidNPC.h"

#include "character/HitEntity.h"
#include "engine/base/Log.h"
#include "npc/BaseNPC.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "weapons/RangedWeapon.h"
#include "weapons/Weapon.h"

namespace Game::Enemy {

namespace {

engine::Transform* HandOf(const BaseNPC& npc, bool right) {
    const SpecificNPCLinks* links = npc.SpecificNpcLinks.Get();
    if (!links) return nullptr;
    engine::GameObject* hand = right ? links->RightHand.Get() : links->LeftHand.Get();
    return hand ? &hand->transform() : nullptr;
}

}  // namespace

void WeaponForSmartHumanoidNPC::Init(BaseNPC& npc, SmartHumanoidWeaponController& controller) {
    // Must run before the placeholders move: the first call collects the weapons among this
    // object's children and would miss those already hanging on the hands.
    WeaponsInitialize();
    struct Hand {
        engine::Ref<engine::GameObject>& placeholder;
        bool right;
    };
    for (Hand hand : {Hand{RightHandWeaponPlaceholder, true}, Hand{LeftHandWeaponPlaceholder, false}}) {
        engine::GameObject* placeholder = hand.placeholder.Get();
        if (!placeholder) continue;
        if (engine::Transform* to = HandOf(npc, hand.right))
            MovePlaceholder(*placeholder, *to);
        else
            engine::Log::Error(npc.gameObject().name() + " has no " + (hand.right ? "right" : "left") +
                               " hand for its weapons; they stay in the weapon set");
    }
    currentWeaponController = controller;
    // Entries whose weapon is gone are skipped, so the controller's list can be shorter than the
    // set's.
    for (const engine::Ref<Weapons::Weapon>& weapon : weaponsInCase)
        if (weapon) controller.Weapons.push_back(weapon);
}

void WeaponForSmartHumanoidNPC::DeInit() {
    if (SmartHumanoidWeaponController* controller = currentWeaponController.Get())
        controller->Weapons.clear();
    currentWeaponController = nullptr;
    for (engine::Ref<engine::GameObject>* placeholder :
         {&RightHandWeaponPlaceholder, &LeftHandWeaponPlaceholder})
        if (engine::GameObject* object = placeholder->Get()) MovePlaceholder(*object, transform());
}

void WeaponForSmartHumanoidNPC::WeaponsInitialize() {
    if (!initialized) {
        initialized = true;
        weaponsInCase.clear();
        weaponsStartAmmo.clear();
        for (Weapons::Weapon* weapon : gameObject().GetComponentsInChildren<Weapons::Weapon>()) {
            weaponsInCase.emplace_back(*weapon);
            const auto* ranged = dynamic_cast<const Weapons::RangedWeapon*>(weapon);
            // Melee weapons get a 0 to keep both lists on the same indexes. A knife and a gun with
            // 30 in reserve give 0 and 30, and on reuse the loop below puts 30 back into the gun.
            weaponsStartAmmo.push_back(ranged ? ranged->AmmoOutOfCartridgeCount : 0);
        }
        for (const engine::Ref<Weapons::Weapon>& weapon : weaponsInCase)
            weapon->gameObject().SetActive(false);
        return;
    }
    // A reused set gets its reserve back; what is left in the cartridge stays as it was.
    for (std::size_t i = 0; i < weaponsInCase.size(); ++i)
        if (auto* ranged = dynamic_cast<Weapons::RangedWeapon*>(weaponsInCase[i].Get()))
            ranged->AmmoOutOfCartridgeCount = weaponsStartAmmo[i];
}

void WeaponForSmartHumanoidNPC::MovePlaceholder(engine::GameObject& placeholder,
                                                engine::Transform& toTransform) {
    placeholder.transform().SetParent(&toTransform, false);
}

}  // namespace Game::Enemy
