#pragma once
#include "engine/scene/Component.h"

namespace Game::Weapons {

/// Base of pooled effects.
class Effect : public engine::Component {
  public:
    virtual void Init() {}
    virtual void DeInit() {}
};

}  // namespace Game::Weapons
