#pragma once
#include <vector>

#include "character/DamageType.h"
#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::GlobalComponent {

/// The scene's handling of the player's death: which ragdoll a body falls as for the damage
/// that killed it, where the player may come back, and the police forgetting the player.
/// Instance() throws std::logic_error("PlayerDieManager is not initialized") when the scene has
/// none; TryInstance() answers null instead.
class PlayerDieManager : public engine::Component, public Game::Core::SceneSingleton<PlayerDieManager> {
  public:
    static constexpr const char* ClassName = "PlayerDieManager";

    /// A ragdoll template used for deaths by one kind of damage.
    struct RagdolChanger {
        Character::DamageType LastHitDamageType = Character::DamageType::Instant;
        engine::Ref<engine::GameObject> Ragdoll;
    };

    /// Death ragdolls by damage type; the first matching entry is used.
    std::vector<RagdolChanger> RagdolChangers;
    /// Places the player may come back at.
    std::vector<engine::Ref<engine::Transform>> RessurectPoints;
    /// Raised when the player comes back to life.
    engine::Event<void()> PlayerResurrectEvent;
    /// Raised once per death of the player, with the game time of the death.
    engine::Event<void(float)> PlayerDiedEvent;
    /// The player died in a vehicle.
    bool dieInCar = false;
    /// From the player's death until he lives again.
    bool deadEventTriggered = false;

    /// The ragdoll template of the first entry for `damageType`; null when none matches.
    engine::GameObject* GetSpecificRagdoll(Character::DamageType damageType) const;
    /// At the player's death, once until he lives again: PlayerDiedEvent, then the police and
    /// every faction friendly with them become neutral.
    void OnPlayerDie();
    /// The player lives again: his next death is handled anew.
    void OnPlayerResurrected() { deadEventTriggered = false; }

    void OnCreate() override;
    void OnDestroy() override;

  private:
    /// Clears deadEventTriggered when the current player comes back.
    void WatchResurrection();
};

}  // namespace Game::GlobalComponent
