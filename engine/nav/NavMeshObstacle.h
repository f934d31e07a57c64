#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class dtTileCache;

namespace engine {

/// The shape an obstacle cuts out of the nav mesh.
enum class NavMeshObstacleShape {
    /// A box of `size` around `center`, turned with the object about the vertical axis only.
    Box,
    /// An upright cylinder of `radius` and `height` around `center` (a capsule's footprint).
    Capsule,
};

/// Cuts its shape out of the nav mesh while enabled and its object active (with carving on): the
/// tiles it touches are rebuilt in the next Navigation phase, and agents whose paths crossed them
/// plan again. Moving it farther than carvingMoveThreshold cuts it again at its new place.
class NavMeshObstacle : public Component {
  public:
    ~NavMeshObstacle() override;

    NavMeshObstacleShape shape() const { return shape_; }
    void SetShape(NavMeshObstacleShape shape);
    /// Centre in the object's local space, metres; default zero.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    /// Box edge lengths in local space, metres; default (1, 1, 1).
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);
    /// Capsule radius and full height in local space, metres; default 0.5 and 2.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    /// Whether it cuts the mesh; default true.
    bool carving() const { return carving_; }
    void SetCarving(bool carving);
    /// How far (metres) or how much (degrees of turn) it moves before it is cut again; default 0.1
    /// and 5.
    float carvingMoveThreshold = 0.1f;
    float carvingTurnThreshold = 5.f;

    void OnEnable() override;
    void OnDisable() override;

    // ---- Used by the nav mesh ----
    /// Brings the cut up to date with the object; true when it asked the cache for a change.
    bool SyncCarve(dtTileCache& cache);
    /// Takes the cut out of the cache; true when there was one.
    bool ReleaseCarve(dtTileCache& cache);
    /// The cache is gone (a new bake): the cut is made again on the next sync.
    void ForgetCarve();
    /// True while the cut is in the cache.
    bool isCarved() const { return ref_ != 0; }

  private:
    bool AddCarve(dtTileCache& cache);
    bool MovedSinceCarve() const;
    void ShapeChanged() { dirty_ = true; }

    NavMeshObstacleShape shape_ = NavMeshObstacleShape::Box;
    Vector3 center_{0.f};
    Vector3 size_{1.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    bool carving_ = true;
    unsigned int ref_ = 0;
    bool dirty_ = true;
    bool registered_ = false;
    Vector3 carvedPosition_{0.f};
    Quaternion carvedRotation_ = Identity();
};

}  // namespace engine
