#include "weapons/PickUpManager.h"

#include <stdexcept>
#include <string>

#include "core/PoolManager.h"
#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "engine/storage/EnumNames.h"

namespace Game::PickUps {

namespace {

const char* HealthPackName(PickUpManager::HealthPackType type) {
    switch (type) {
        case PickUpManager::HealthPackType::Random:
            return "Random";
        case PickUpManager::HealthPackType::Small:
            return "Small";
        case PickUpManager::HealthPackType::Medium:
            return "Medium";
        case PickUpManager::HealthPackType::Large:
            return "Large";
    }
    return "Unknown";
}

template <class Key>
const engine::GameObject* Registered(const std::map<Key, engine::Ref<engine::GameObject>>& registry,
                                     Key key) {
    auto found = registry.find(key);
    return found == registry.end() ? nullptr : found->second.Get();
}

}  // namespace

PickUpManager& PickUpManager::MakeInstance() {
    return engine::World::Current().CreateObject("PickUpManager").AddComponent<PickUpManager>();
}

void PickUpManager::OnCreate() {
    RegisterInstance(*this);
}

void PickUpManager::OnDestroy() {
    UnregisterInstance(*this);
}

engine::GameObject& PickUpManager::PlacePickupTemplate(const engine::GameObject& pickupTemplate,
                                                       const engine::Vector3& point) {
    return PoolManager::Instance().GetFromPool(pickupTemplate, point, engine::Identity());
}

engine::GameObject& PickUpManager::GenerateHealthPackOnPoint(const engine::Vector3& point,
                                                             HealthPackType type) {
    HealthPackType size = type == HealthPackType::Random ? HealthPackType(engine::Random::Range(0, 3)) : type;
    const engine::GameObject* found = Registered(healthPackTemplates, size);
    if (!found)
        throw std::logic_error(std::string("Pickup for Helathpack type of ") + HealthPackName(type) +
                               " not assigned!");
    return PlacePickupTemplate(*found, point);
}

engine::GameObject& PickUpManager::GenerateBulletsOnPoint(const engine::Vector3& point,
                                                          Weapons::AmmoTypes type) {
    const engine::GameObject* found = Registered(bulletsPickupTemplates, type);
    if (!found)
        throw std::logic_error("Pickup bullets for weapon " + std::string(engine::EnumName(type)) +
                               " not assigned!");
    return PlacePickupTemplate(*found, point);
}

engine::GameObject& PickUpManager::GenerateWeaponOnPoint(const engine::Vector3& point,
                                                         WeaponNameList weapon) {
    const engine::GameObject* found = Registered(weaponPackTemplates, weapon);
    if (!found)
        throw std::logic_error("Pickup for weapon " + std::string(engine::EnumName(weapon)) +
                               " not assigned!");
    return PlacePickupTemplate(*found, point);
}

}  // namespace Game::PickUps
