#pragma once
#include <string>

#include "camera/modes/CameraMode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Character::Modes {

/// The shop's camera: eases toward a viewpoint beside the item on display. The viewpoint is an
/// object "Position Finder" beside the target, in the space of the target's parent; each new
/// target moves it. The shop has no parameter table, and requests from other code to switch
/// parameter sets are ignored while it is active.
class ShopCameraMode : public CameraMode {
  public:
    /// The viewpoint's sideways coordinate in the space of the target's parent; default -2.
    float Indent = -2.f;
    /// The fraction of the remaining way the camera moves per frame (not per second); default 0.01.
    float CameraSpeed = 0.01f;
    /// The viewpoint object, made on first use and kept while the mode is inactive.
    engine::Ref<engine::GameObject> positionFinder;
    /// The pose the mode eases, taken from the camera at activation. The ease runs on this
    /// pose, not on the camera's: the manager's switch blend (and any camera effect) writes
    /// over the camera after the mode, and easing from that pose again every frame would let
    /// the blend throttle the ease (to about 6 % instead of 45 % in the first second).
    engine::Vector3 easedPosition{0.f};
    engine::Quaternion easedRotation = engine::Identity();

    Modes::Type Type() const override { return Modes::Type::Shop; }
    /// Base set-up, the eased pose from the camera, then the viewpoint beside the target.
    void Init() override;
    /// Target := target, and the viewpoint moves beside it.
    void SetCameraTarget(engine::Transform* target) override;
    /// Ignored: the shop keeps its view whatever parameter set others ask for.
    bool SetCameraConfigMode(const std::string&) override { return false; }
    /// Moves and turns the camera CameraSpeed of the way toward the viewpoint.
    void GameUpdate() override;

    /// Makes the viewpoint when there is none, then puts it beside the target, in the target's
    /// parent: local position (Indent, the target's local y, its local z), looking at the
    /// target. A target without a parent puts it at the scene root in world coordinates.
    void PositionFinderInit();
};

}  // namespace Game::Character::Modes
