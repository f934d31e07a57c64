#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

/// Hears when a watched transform's world pose may have changed (a local setter on it or on a
/// parent, or a new parent). Physics keeps Bullet's copies of static colliders up to date this way
/// instead of comparing every collider every step.
class TransformWatcher {
  public:
    /// Called inside the setter, once per change until the transform's world pose is read again
    /// (a transform whose pose is already stale does not call again). Keep it cheap: note the
    /// transform and read the pose later.
    virtual void OnTransformMoved(Transform& transform) = 0;

  protected:
    ~TransformWatcher() = default;
};

/// Position, rotation and scale of a GameObject relative to its parent, and the ordered
/// children. Every GameObject has exactly one, as its first component.
///
/// The world pose is cached: a local change marks the transform and its subtree stale, and a world
/// read recomputes only the stale part of the parent chain, so reading deep bones costs one step
/// per bone, not one per ancestor.
class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    // World space.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    /// Euler degrees of rotation().
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    /// Scale relative to the world (product of the local scales; rotation-free approximation).
    Vector3 lossyScale() const { return Cached().lossyScale; }
    /// Local space to world space, scale included (cached).
    const glm::mat4& localToWorldMatrix() const { return Cached().localToWorld; }
    /// World space to local space (cached; a zero local scale maps that axis to zero).
    const glm::mat4& worldToLocalMatrix() const;

    // Parent space.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkStale();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        MarkStale();
    }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkStale();
    }

    Vector3 forward() const { return rotation() * Vec3::Forward; }
    Vector3 right() const { return rotation() * Vec3::Right; }
    Vector3 up() const { return rotation() * Vec3::Up; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
    /// Moves by `delta` in world space.
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    /// Rotates by Euler degrees about the local axes.
    void Rotate(const Vector3& degrees) { SetLocalRotation(localRotation_ * Euler(degrees)); }
    void LookAt(const Vector3& target, const Vector3& up = Vec3::Up);

    Transform* parent() const { return parent_; }
    /// Moves under `parent` (null: the scene root). With worldPositionStays the world pose is
    /// kept; otherwise the local pose is. A parent inside this subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Child by name or slash path ("Arm/Hand"); null when none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    /// True for the layout rectangles of the interface, which re-parent without keeping the
    /// world position.
    virtual bool IsRectTransform() const { return false; }

    /// `watcher` hears every later change of this transform's world pose until removed. The
    /// watcher must remove itself before it dies; a transform that dies first just forgets it.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);
    /// Calls this transform's watchers now, stale or not, for a change they cannot see in the
    /// pose (the object's layer).
    void NotifyWatchers();

  protected:
    /// Runs at the end of SetParent, after the new parent took this transform (a layout rectangle
    /// re-anchors itself to the new parent's rectangle here).
    virtual void OnTransformParentChanged(bool /*worldPositionStays*/) {}

  private:
    friend class World;
    friend class GameObject;
    void DetachFromParent();

    /// The cached world pose, valid while `stale_` is clear.
    struct WorldPose {
        glm::mat4 localToWorld{1.f};
        glm::mat4 worldToLocal{1.f};
        Quaternion rotation = Identity();
        Vector3 lossyScale{1.f};
    };
    enum : std::uint8_t { kPoseStale = 1, kInverseStale = 2 };
    const WorldPose& Cached() const {
        if (stale_ & kPoseStale) Recompute();
        return world_;
    }
    void Recompute() const;
    /// Marks this transform and its subtree stale and tells their watchers.
    void MarkStale() {
        if (!(stale_ & kPoseStale)) MarkSubtreeStale();
    }
    void MarkSubtreeStale();

    Vector3 localPosition_{0.f};
    Quaternion localRotation_ = Identity();
    Vector3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformWatcher*> watchers_;
    // A clean transform has clean ancestors, so a stale one has a stale subtree and marking can
    // stop at the first stale transform it meets.
    mutable std::uint8_t stale_ = kPoseStale | kInverseStale;
    mutable WorldPose world_;
};

}  // namespace engine
