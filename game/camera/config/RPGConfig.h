#pragma once
#include "camera/config/Config.h"
#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

/// The RPG mode's table: "Default", "Interior".
class RPGConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/RPGConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "RPGConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
    /// The keys that open the "Default" set of this table and of the RTS table: "FOV" to
    /// "EnableZoom", in order.
    static ParamSetBuilder ZoomParams();
};

}  // namespace Game::Character::Config
