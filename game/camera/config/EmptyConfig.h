#pragma once
#include "camera/config/Config.h"

namespace Game::Character::Config {

/// The empty mode's table: "Default" with "Orthographic" only.
class EmptyConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/EmptyConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "EmptyConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
};

}  // namespace Game::Character::Config
