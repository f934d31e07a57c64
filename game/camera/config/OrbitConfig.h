#pragma once
#include "camera/config/Config.h"

namespace Game::Character::Config {

/// The orbit mode's table: "Default".
class OrbitConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/OrbitConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "OrbitConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
};

}  // namespace Game::Character::Config
