#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}
namespace Game::Weapons {
class ShootinIKHandler;
}

namespace IKanimations {

/// The point on a gun where the left hand goes: while the gun is shown it switches its
/// character's hand IK on and keeps the hand target on itself.
class IKPointOnGun : public engine::Component {
  public:
    engine::Ref<Game::Weapons::ShootinIKHandler> IKHandler;
    engine::Ref<engine::Transform> LeftHandTargetOnPlayer, LeftHandHintOnWeapon, LeftHandHintOnPlayer;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
};

}  // namespace IKanimations
