#pragma once
#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::GlobalComponent {

/// The registry of the current player. So far it knows the player's damageable body; the
/// player's weapon and locomotion components join it with the player controller.
/// Instance() is the first manager created and still alive; it throws
/// std::logic_error("PlayerManager is not initialized") when the scene has none.
class PlayerManager
    : public engine::Component,
      public Game::Core::SceneSingleton<PlayerManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "PlayerManager";

    /// The current player's body; none before the player is set up.
    engine::Ref<Character::HitEntity> Player;
    /// The current player's own ragdoll, made from the player's ragdoll template on first use;
    /// none when the player has no template.
    engine::GameObject* PlayerRagdoll();

    void OnCreate() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::GameObject> playerRagdollInstance;
};

}  // namespace Game::GlobalComponent
