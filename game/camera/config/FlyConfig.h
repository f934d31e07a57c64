#pragma once
#include "camera/config/Config.h"

namespace Game::Character::Config {

/// The fly mode's table: "Default", "Glide"; the keys of CarConfig without "DefaultYRotation".
class FlyConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/FlyConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "FlyConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
};

}  // namespace Game::Character::Config
