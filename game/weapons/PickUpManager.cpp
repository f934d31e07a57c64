/*
 * Places pooled copies of pick-up templates and limits how many lie in the world. The three
 * Generate methods look a template up by kind, throw when it is missing, and otherwise pass it to
 * PlacePickupTemplate. That method first trims dropedPickup through ControllPickupsCount, then
 * takes a copy from the pool and appends it. The list is kept oldest first, and the trimming
 * depends on that order.
 */
#include "weapons/PickUpManager.h"

#include <algorithm>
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

// An unknown key and a registered but empty reference both come back as null, so callers need a
// single check before they dereference.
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
    // Trimming comes before the new copy is taken: it leaves at most 19 entries, so the append
    // below ends at 20 or fewer, and a copy just given back is free for the pool to hand out.
    ControllPickupsCount();
    engine::GameObject& placed =
        PoolManager::Instance().GetFromPool(pickupTemplate, point, engine::Identity());
    // A copy its pool took back and handed out again is placed once, as the newest.
    std::erase_if(dropedPickup,
                  [&](const engine::Ref<engine::GameObject>& copy) { return copy.Get() == &placed; });
    dropedPickup.emplace_back(placed);
    return placed;
}

void PickUpManager::ControllPickupsCount() {
    PoolManager& pools = PoolManager::Instance();
    // A copy taken back by its pool (or destroyed) is no longer placed, and its pool may hand it
    // out again as a new one.
    std::erase_if(dropedPickup, [&](const engine::Ref<engine::GameObject>& copy) {
        const engine::GameObject* go = copy.Get();
        return !go || !go->activeSelf() || !pools.PrefabOf(go);
    });
    while (int(dropedPickup.size()) >= MaxPlacedPickups) {
        engine::GameObject* oldest = dropedPickup.front().Get();
        // The entry leaves the list before the pool gets the copy, so nothing run by ReturnToPool
        // finds it still listed as placed.
        dropedPickup.erase(dropedPickup.begin());
        if (oldest) pools.ReturnToPool(oldest);
    }
}

engine::GameObject& PickUpManager::GenerateHealthPackOnPoint(const engine::Vector3& point,
                                                             HealthPackType type) {
    // Random is resolved before the lookup, because -1 is no size to register a template under. A
    // draw of 1 becomes Medium, and a missing template is then reported under the drawn size.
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
