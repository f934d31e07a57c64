#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Character {

/// Shows an effect at every level-up, except while the player drives. The effect hides itself.
/// Needs the scene's LevelManager to be created before it.
class OnLevelUpEffectEnabler : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Effect;

    void OnCreate() override;
    void OnDestroy() override;
    void Activate();

  private:
    int token = 0;
};

}  // namespace Game::Character
