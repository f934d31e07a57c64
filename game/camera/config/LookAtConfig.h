#pragma once
#include "camera/config/Config.h"

namespace Game::Character::Config {

/// The look-at mode's table: "Default".
class LookAtConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/LookAtConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "LookAtConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
};

}  // namespace Game::Character::Config
