#pragma once
#include "camera/config/Config.h"

namespace Game::Character::Config {

/// The camera collision's table: "Default".
class CollisionConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/CollisionConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "CollisionConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
};

}  // namespace Game::Character::Config
