#pragma once
#include "camera/config/Config.h"
#include "camera/config/ParamSetBuilder.h"

namespace Game::Character::Config {

/// The third-person mode's table: "Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim", "WallClimb",
/// "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls".
class ThirdPersonConfig : public Config {
  public:
    /// Builds the sets in code, applies the table text "Config/ThirdPersonConfig", makes "Default" current.
    void LoadDefault() override;
    std::string ClassName() const override { return "ThirdPersonConfig"; }
    /// The sets this class builds in code, before any table text.
    static ParamSets DefaultSets();
    /// The keys that open the "Default" set of this table and of the vehicle and fly tables:
    /// "FOV" to "DeadZone", in order.
    static ParamSetBuilder FollowParams();
};

}  // namespace Game::Character::Config
