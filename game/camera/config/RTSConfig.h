#pragma once
#include "camera/config/Config.h"

namespace Game::Character::Config {

/// The RTS mode's table: "Default".
class RTSConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/RTSConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "RTSConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
};

}  // namespace Game::Character::Config
