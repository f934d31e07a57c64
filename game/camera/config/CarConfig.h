#pragma once
#include "camera/config/Config.h"

namespace Game::Character::Config {

/// The vehicle mode's table: "Default", "Bike", "Tank", "Helicopter" (equal values; a driving controller
/// picks one by name).
class CarConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/CarConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "CarConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
};

}  // namespace Game::Character::Config
