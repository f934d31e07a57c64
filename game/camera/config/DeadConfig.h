#pragma once
#include "camera/config/Config.h"

namespace Game::Character::Config {

/// The dead mode's table: "Default".
class DeadConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/DeadConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "DeadConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
};

}  // namespace Game::Character::Config
