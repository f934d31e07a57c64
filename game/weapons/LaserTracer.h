#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace Game::Weapons {

class RangedWeapon;
class Weapon;

/// A laser gun's beam: a jagged line from the muzzle along the last shot ray, shown for
/// LifeTime after each shot.
class LaserTracer : public engine::Component {
  public:
    /// Line-renderer template.
    engine::Ref<engine::GameObject> LaserTemplate;
    float SegmentLength = 5.f;
    float LaserScatter = 0.2f;
    float LifeTime = 0.5f;
    engine::Ref<RangedWeapon> currentRangedWeapon;
    engine::Ref<engine::LineRenderer> currentLaser;
    float lastLaserTime = 0.f;

    /// After every pellet: ShootLaser and the time.
    void AttackEvent(Weapon* weapon);
    virtual void ShootLaser();

    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
};

/// The twin beams of the eye lasers.
class FireEyesTracer : public LaserTracer {
  public:
    engine::Ref<engine::LineRenderer> secondLaser;

    void ShootLaser() override;
    void OnDisable() override;
    void OnFrame() override;
};

}  // namespace Game::Weapons
