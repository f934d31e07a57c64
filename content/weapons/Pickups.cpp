/*
 * Fills a PickUpManager with one template per kind of pick-up, each made by the same helper from a
 * name, a material and a size. The manager's object is created first, then three loops store the
 * templates in its tables under the enum value they stand for. Templates of one kind share a
 * single material.
 */
#include "content/weapons/Pickups.h"

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/EnumNames.h"
#include "weapons/PickUpManager.h"

namespace content {
namespace {

using engine::GameObject;
using Game::PickUps::PickUpManager;
using Game::Weapons::AmmoTypes;
using MaterialRef = std::shared_ptr<engine::Material>;

/// A pick-up of `size` metres: a trigger at knee height and the box drawn on "RotateCenter".
GameObject& PickupTemplate(engine::World& world, const std::string& name, const MaterialRef& material,
                           float size) {
    // The builder captures the material and size by value, so it holds its own share of the
    // material.
    return world.CreateTemplate("Pickup" + name, [material, size](GameObject& root) {
        // The trigger layer, so that shots and the camera pass through it.
        root.SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
        auto& trigger = root.AddComponent<engine::BoxCollider>();
        trigger.SetTrigger(true);
        // The root is not scaled, so the trigger needs the size itself. It is half as wide again
        // as the drawn box: a 0.3 m box gets a 0.45 m trigger, reaching from 0.275 to 0.725 m
        // above the root.
        trigger.SetSize(engine::Vector3(size * 1.5f));
        trigger.SetCenter({0.f, 0.5f, 0.f});
        // Scaling only this child leaves the trigger's dimensions alone, and its offset matches
        // the trigger's centre, so turning it spins the box in place.
        GameObject& spin = root.CreateChild("RotateCenter");
        spin.transform().SetLocalPosition({0.f, 0.5f, 0.f});
        spin.transform().SetLocalScale(engine::Vector3(size));
        spin.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube).SetSharedMaterial(material);
    });
}

}  // namespace

PickUpManager& BuildPickups(engine::World& world) {
    auto& manager = world.CreateObject("PickUpManager").AddComponent<PickUpManager>();
    const MaterialRef health = engine::Material::Create("HealthPickup", {0.9f, 0.15f, 0.15f, 1.f});
    const MaterialRef bullets = engine::Material::Create("BulletsPickup", {0.85f, 0.7f, 0.15f, 1.f});
    const MaterialRef weapon = engine::Material::Create("WeaponPickup", {0.2f, 0.45f, 0.85f, 1.f});
    using HealthPackType = PickUpManager::HealthPackType;
    const std::pair<HealthPackType, float> packs[] = {
        {HealthPackType::Small, 0.3f}, {HealthPackType::Medium, 0.4f}, {HealthPackType::Large, 0.5f}};
    for (const auto& [type, size] : packs)
        manager.healthPackTemplates[type] =
            PickupTemplate(world, "HealthPack" + std::to_string(int(type)), health, size);
    // The loop follows the enum's name table, so an ammunition type listed there gets its template
    // without a change here; None is skipped.
    for (const auto& member : engine::EnumNames<AmmoTypes>::Members())
        if (member.value != AmmoTypes::None)
            manager.bulletsPickupTemplates[member.value] =
                PickupTemplate(world, "Bullets" + std::string(member.name), bullets, 0.3f);
    // The comparison is numeric: it leaves out Fists and any value numbered below it, so the order
    // of the enum matters here.
    for (const auto& member : engine::EnumNames<WeaponNameList>::Members())
        if (int(member.value) > int(WeaponNameList::Fists))
            manager.weaponPackTemplates[member.value] =
                PickupTemplate(world, "Weapon" + std::string(member.name), weapon, 0.45f);
    return manager;
}

}  // namespace content
