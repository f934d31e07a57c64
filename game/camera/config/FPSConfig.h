#pragma once
#include "camera/config/Config.h"

namespace Game::Character::Config {

/// The first-person mode's table: "Default", "Crouch".
class FPSConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/FPSConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "FPSConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
};

}  // namespace Game::Character::Config
