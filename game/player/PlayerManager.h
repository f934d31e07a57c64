#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::GlobalComponent {

/// The registry of the current player. So far it knows the player's damageable body; the
/// player's weapon and locomotion components join it with the player controller.
class PlayerManager : public engine::Component {
  public:
    /// The registered manager, else the first found in the scene (then remembered); throws
    /// std::logic_error("PlayerManager is not initialized") when the scene has none.
    static PlayerManager& Instance();
    /// As Instance, but null when the scene has none.
    static PlayerManager* TryInstance();

    /// The current player's body; none before the player is set up.
    engine::Ref<Character::HitEntity> Player;

    void OnCreate() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<PlayerManager> instance;
};

}  // namespace Game::GlobalComponent
