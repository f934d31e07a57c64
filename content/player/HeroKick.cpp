#include "character/AnimationController.h"
#include "content/player/HeroAbilities.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "player/CharacterSensor.h"
#include "player/Player.h"
#include "player/PlayerAbilityManager.h"
#include "player/SuperKick.h"
#include "shop/GameItemFly.h"
#include "shop/GameItemRope.h"
#include "shop/GameItemSuperKick.h"
#include "shop/GameItemSuperLanding.h"
#include "shop/GameItemWallClimb.h"
#include "shop/ItemsManager.h"
#include "shop/PlayerStoreProfile.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::PlayerAbilityManager;
using namespace Game::Items;

// The hero's triggers sit on the layer queries skip, so his own rays and the camera's never
// stop on them.
constexpr int kSensorLayer = 2;
constexpr const char* kOnFootPanel = "UI/Canvas/Game/Controls/Character/OnFoot/";

// The ability items' identifiers, stored in the player's loadout.
constexpr int kRopeId = 401, kFlyId = 402, kSuperKickId = 403, kWallClimbId = 404, kSuperLandingId = 405;

/// The kick reaches what stands a stride in front of him, chest high.
void AddKickTrigger(GameObject& hero) {
    GameObject& go = hero.CreateChild("SuperKick");
    go.SetLayer(kSensorLayer);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({1.4f, 1.6f, 1.6f});
    box.SetCenter({0.f, 1.f, 1.1f});
    auto& kick = go.AddComponent<Game::Character::SuperKick>();
    kick.TargetLayerMask = engine::LayerMask::GetMask("Default", "Character", "SmallDynamic", "BigDynamic");
    kick.multipliers.human = 1.f;
    kick.multipliers.ragdoll = 1.f;
    kick.multipliers.PDO = 1.5f;
}

void AddCharacterSensor(GameObject& hero) {
    GameObject& go = hero.CreateChild("CharacterSensor");
    go.SetLayer(kSensorLayer);
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(2.5f);
    sphere.SetCenter({0.f, 1.f, 0.f});
    go.AddComponent<Game::Character::CharacterSensor>();
    if (auto* player = hero.GetComponent<Game::Character::Player>()) player->CharacterSensor = &go;
}

template <class Item>
Item& AddItem(GameObject& holder, const char* name, int id, bool active) {
    Item& item = holder.CreateChild(name).AddComponent<Item>();
    item.ID = id;
    item.IsActive = active;
    item.ShopVariables.Name = name;
    return item;
}

/// Equips the saved abilities once the player registry has its player; a profile that never
/// saved an ability loadout gets the hero's four abilities.
class HeroAbilityLoadout : public engine::Component {
  public:
    void OnCreate() override {
        auto* registry = GetComponent<ItemsManager>();
        if (!registry) return engine::Log::Error("The ability loadout has no item registry beside it.");
        registry->Init();
        Game::Shop::PlayerStoreProfile::LoadLoadout();
        PlayerAbilityManager::LoadAbilities();
        if (NothingEquipped())
            EquipDefaults(*registry);
        else
            PlayerAbilityManager::EnableEbilities();
    }

  private:
    static bool NothingEquipped() {
        for (const auto& slot : PlayerAbilityManager::ActiveAbilities)
            if (slot) return false;
        for (const auto& slot : PlayerAbilityManager::PasiveAbilities)
            if (slot) return false;
        return true;
    }
    static void EquipDefaults(ItemsManager& registry) {
        const std::pair<int, int> defaults[] = {
            {kRopeId, 0}, {kFlyId, 1}, {kSuperKickId, 2}, {kWallClimbId, 0}};
        for (const auto& [id, slot] : defaults)
            if (auto* ability = dynamic_cast<GameItemAbility*>(registry.GetItem(id)))
                PlayerAbilityManager::AddAbility(*ability, slot);
    }
};

/// The scene's items holder with one item of each ability kind, wired to the panel's buttons.
void BuildAbilityItems(engine::World& world) {
    GameObject& holder = world.CreateObject("Items");
    holder.AddComponent<ItemsManager>();
    AddItem<GameItemRope>(holder, "Rope", kRopeId, true).ShotRopeButton =
        world.Find(std::string(kOnFootPanel) + "ShootRopeButton");
    AddItem<GameItemFly>(holder, "Fly", kFlyId, true).FlyButton =
        world.Find(std::string(kOnFootPanel) + "FlyButton");
    AddItem<GameItemSuperKick>(holder, "SuperKick", kSuperKickId, true).KickButton =
        world.Find(std::string(kOnFootPanel) + "SuperKickButton");
    AddItem<GameItemWallClimb>(holder, "WallClimb", kWallClimbId, false);
    AddItem<GameItemSuperLanding>(holder, "SuperLanding", kSuperLandingId, false);
    // Last: its creation equips the abilities, after every item and the player registry exist.
    holder.AddComponent<HeroAbilityLoadout>();
}

}  // namespace

void AddHeroKick(GameObject& hero, HeroDriver& /*driver*/) {
    AddKickTrigger(hero);
    AddCharacterSensor(hero);
}

void WireKickButton(engine::World& world, GameObject& hero) {
    GameObject* button = world.Find(std::string(kOnFootPanel) + "SuperKickButton");
    if (auto* kick = hero.GetComponentInChildren<Game::Character::SuperKick>(true))
        kick->SuperKickButton = button;
    // Shown by the kick itself whenever a kick is possible.
    if (button) button->SetActive(false);
    BuildAbilityItems(world);
}

}  // namespace content
