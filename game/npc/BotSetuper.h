#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Enemy {

class SpecificNPCLinks;

/// The look of a bot body: its skins and the equipment it could wear. Only the skin choice does
/// anything; nothing in the game calls these yet.
class BotSetuper : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Helmet, Backpack, FlackJacket, Ammo;
    engine::Ref<engine::Renderer> SkinRenderer;
    std::vector<std::shared_ptr<engine::Material>> Skins;
    engine::Ref<SpecificNPCLinks> NpcLinks;

    /// Gives the skin renderer a random one of Skins (uniform); nothing without either.
    void SetBotEquipment(float level);
    void SetHelmet(float) {}
    void SetBackpack(float) {}
    void SetFlackJacketAndAmmo(float) {}
    void SetWeapons(float) {}
};

}  // namespace Game::Enemy
