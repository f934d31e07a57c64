/*
 * Manages the ammo containers below this object, at most one being created per ammo type. Init
 * collects the existing containers once, and the lookups call it themselves, so callers needn't
 * care about order. Additions raise a container's count by one stack, and the counts reach the
 * store through the containers' own save calls. SaveAll runs on pause, quit and destruction to
 * write what has changed by then.
 */
#include "weapons/AmmoManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "player/PlayerManager.h"
#include "shop/GameItemAmmo.h"
#include "shop/ShopManager.h"
#include "weapons/JointAmmoContainer.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace Game::Weapons {

AmmoManager* AmmoManager::Instance() {
    if (AmmoManager* cached = instance.Get()) return cached;
    engine::World* world = engine::World::TryCurrent();
    AmmoManager* found = world ? world->FindObjectOfType<AmmoManager>() : nullptr;
    instance = found;
    return found;
}

void AmmoManager::Init() {
    if (inited) return;
    // Set before the loop, so a call that leads back here from a container's UpdateAmmo returns at
    // once instead of collecting twice.
    inited = true;
    for (JointAmmoContainer* container : gameObject().GetComponentsInChildren<JointAmmoContainer>(true)) {
        ammoContainers.emplace_back(container);
        container->UpdateAmmo();
    }
}

JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes type) {
    Init();
    for (const engine::Ref<JointAmmoContainer>& ref : ammoContainers) {
        JointAmmoContainer* container = ref.Get();
        // A container that is gone or has no item bound is skipped, as it has no type to compare.
        Items::GameItemAmmo* item = container ? container->GameItemAmmo.Get() : nullptr;
        if (item && item->AmmoType == type) return container;
    }
    return nullptr;
}

JointAmmoContainer* AmmoManager::CreateContainer(Items::GameItemAmmo& item) {
    if (JointAmmoContainer* existing = GetContainer(item.AmmoType)) return existing;
    engine::GameObject& holder =
        engine::World::Current().CreateObject(std::string(engine::EnumName(item.AmmoType)), &transform());
    auto& container = holder.AddComponent<JointAmmoContainer>();
    container.GameItemAmmo = item;
    // An owned stock is the count to start from: starting at one stack would overwrite it with
    // the first write-back.
    if (Shop::ShopManager::BoughtAlredy(&item)) {
        container.UpdateAmmo();
    } else {
        container.SetAmmoCount(item.ShopVariables.PerStackAmount);
        container.MarkInStore(item.ShopVariables.PerStackAmount);
    }
    // Init won't scan again, so a new container must be added by hand for GetContainer and SaveAll
    // to reach it.
    ammoContainers.emplace_back(container);
    return &container;
}

void AmmoManager::AddContainer(Items::GameItemAmmo& item) {
    Init();
    for (const engine::Ref<JointAmmoContainer>& ref : ammoContainers) {
        JointAmmoContainer* container = ref.Get();
        Items::GameItemAmmo* bound = container ? container->GameItemAmmo.Get() : nullptr;
        // Matched by item ID here, while GetContainer matches by ammo type. With 90 rounds and a
        // stack of 30, the count is set to 120.
        if (bound && bound->ID == item.ID) {
            container->SetAmmoCount(container->ammoCount + item.ShopVariables.PerStackAmount);
            return;
        }
    }
    CreateContainer(item);
}

void AmmoManager::AddAmmo(AmmoTypes type) {
    Init();
    if (type == AmmoTypes::None) return;
    if (JointAmmoContainer* container = GetContainer(type)) {
        container->SetAmmoCount(container->ammoCount + container->GameItemAmmo->ShopVariables.PerStackAmount);
        // Written at once: a pick-up is the player's to keep in the next scene.
        container->SaveAmmo();
    }
    RefreshAmmoText(type);
}

void AmmoManager::RefreshAmmoText(AmmoTypes type) {
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    WeaponController* controller = players ? players->WeaponController.Get() : nullptr;
    auto* ranged = controller ? dynamic_cast<RangedWeapon*>(controller->CurrentWeapon()) : nullptr;
    // The text shows the weapon in hand, so it is refreshed only when that weapon is ranged and
    // fires this type.
    if (ranged && ranged->AmmoType == type) controller->UpdateAmmoText(ranged);
}

void AmmoManager::UpdateAmmo(AmmoTypes type) {
    if (JointAmmoContainer* container = GetContainer(type)) container->UpdateAmmo();
}

void AmmoManager::SaveAll() {
    // Doesn't call Init: before the containers are collected there is nothing to write. Containers
    // already destroyed are skipped.
    for (const engine::Ref<JointAmmoContainer>& ref : ammoContainers)
        if (JointAmmoContainer* container = ref.Get()) container->SaveAmmoIfChanged();
}

void AmmoManager::OnApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void AmmoManager::OnApplicationQuit() {
    SaveAll();
}

void AmmoManager::OnDestroy() {
    // Saves first, while the containers that are still alive can be reached; the shared instance
    // is then released only if it is this one.
    SaveAll();
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Game::Weapons
