#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace Game::Weapons {

class RangedWeapon;
class Weapon;

/// A laser gun's beam: a jagged line from the muzzle along the last shot ray, shown for
/// LifeTime after each shot. The line is a pooled copy of LaserTemplate, held while the tracer
/// is enabled and given back when it is disabled.
class LaserTracer : public engine::Component {
  public:
    /// Length of a beam with no hit, metres.
    static constexpr float MissLength = 100.f;
    /// Most jagged points one beam gets, so a tiny segment length cannot flood the line.
    static constexpr int MaxInnerPoints = 512;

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

    /// The beam from `muzzle` along `direction` to `hitPosition` (MissLength long when that is
    /// zero): the muzzle, a point every `segmentLength` metres moved up to `scatter` along the
    /// muzzle's right and up, and the end point.
    static std::vector<engine::Vector3> BeamPoints(const engine::Transform& muzzle,
                                                   const engine::Vector3& direction,
                                                   const engine::Vector3& hitPosition, float segmentLength,
                                                   float scatter);

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;

  protected:
    /// Draws the last shot's beam from `muzzle` into `line`, taking a pooled line when it holds
    /// none.
    void DrawBeam(engine::Ref<engine::LineRenderer>& line, const engine::Transform& muzzle);
    /// Empties the line once LifeTime has passed since the last shot.
    void ExpireBeam(const engine::Ref<engine::LineRenderer>& line) const;
    /// Empties the line, gives it back to the pool and forgets it.
    static void ReleaseBeam(engine::Ref<engine::LineRenderer>& line);

  private:
    /// Listens to the weapon on the same object once it is there.
    void BindWeapon(bool lastChance);
    engine::LineRenderer* TakeLine();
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
