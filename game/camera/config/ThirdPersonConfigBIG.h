#pragma once
#include "camera/config/Config.h"

namespace Game::Character::Config {

/// The big third-person mode's table: the sets of ThirdPersonConfig under its own class name, so it reads its
/// own table text.
class ThirdPersonConfigBIG : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/ThirdPersonConfigBIG", makes "Default"
    /// current.
    void LoadDefault() override;
    std::string ClassName() const override { return "ThirdPersonConfigBIG"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
};

}  // namespace Game::Character::Config
