#pragma once
#include "engine/scene/Component.h"

namespace Game::Weapons {

/// Holder of the scene's combo effect objects: moves itself under the combo manager's object
/// when it starts, so the effects live and go with the manager.
class CombosPlaceholder : public engine::Component {
  public:
    void OnStart() override;
};

}  // namespace Game::Weapons
