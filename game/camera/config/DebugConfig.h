#pragma once
#include "camera/config/Config.h"

namespace Game::Character::Config {

/// The debug mode's table: "Default".
class DebugConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/DebugConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "DebugConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
};

}  // namespace Game::Character::Config
