#pragma once
#include <vector>

#include "camera/modes/Modes.h"
#include "engine/scene/Component.h"

namespace Game::Character {

/// Marks its object's colliders as passed through by the camera, in the listed camera modes or
/// in every mode. Vehicles add it to their colliders while the player drives them.
class IgnoreCollision : public engine::Component {
  public:
    /// The camera modes it works in; empty (the default, and for a marker added at run time)
    /// means every mode.
    std::vector<Modes::Type> NeededCameraMods;

    /// True when NeededCameraMods is empty or holds the type of the camera manager's current
    /// mode; false while no mode is active.
    bool IsWorkingForCurrentCamera() const;
};

}  // namespace Game::Character
