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
/// The world pose is cached and checked lazily: a local change marks only the transform itself
/// and stamps its hierarchy's root, so posing a skeleton bone by bone never walks the bones below.
/// A world read confirms the parent chain once per change of the hierarchy and recomputes only
/// what moved, so reading every bone of a skeleton costs one step per bone, not one per ancestor.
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
        MarkChanged();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        MarkChanged();
    }
    /// Both local channels in one change (what an animator writes for each bone).
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
        MarkChanged();
    }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkChanged();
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

    /// The cached world pose, valid while `checkedAt_` matches the root's stamp or once Refresh
    /// confirmed it.
    struct WorldPose {
        glm::mat4 localToWorld{1.f};
        glm::mat4 worldToLocal{1.f};
        Quaternion rotation = Identity();
        Vector3 lossyScale{1.f};
    };
    const WorldPose& Cached() const {
        if (checkedAt_ != root_->treeStamp_) Refresh();
        return world_;
    }
    /// Brings the parent chain up to date, recomputing only the transforms whose own pose or whose
    /// parent's pose changed since they were computed.
    void Refresh() const;
    void Recompute() const;
    /// Notes a change of this transform's local pose or parent and tells the watchers below.
    void MarkChanged();
    /// Tells every watcher in this subtree that has not heard of a change since its last read.
    void TellWatchers();
    /// Clears `quiet_` here and up the chain, since a watcher here may hear again. It stops at the
    /// first transform that is not quiet: none above a watched one that is not quiet is.
    void Unquiet() const;
    /// Adds `delta` watched transforms to this transform's count and its ancestors'.
    void CountWatched(int delta);
    /// Makes `root` the hierarchy root of this subtree.
    void SetRootOfSubtree(Transform& root);

    // The fields every write and every read touch come first, together, ahead of the cached pose.
    Vector3 localPosition_{0.f};
    Quaternion localRotation_ = Identity();
    Vector3 localScale_{1.f};
    Transform* parent_ = nullptr;
    Transform* root_ = this;
    // On a root: the stamp of the latest change anywhere in its hierarchy. Stamps come from one
    // counter for all hierarchies, so a subtree moved under another root never matches by chance.
    std::uint64_t treeStamp_ = 0;
    // The root's stamp when this pose was last confirmed up to date.
    mutable std::uint64_t checkedAt_ = ~std::uint64_t(0);
    // The stamp this transform's latest change gave its root: while the root still carries it and
    // the change is unread, another change here needs no new stamp.
    std::uint64_t markedAt_ = 0;
    // Bumped on every recompute; a child recomputes when its parent's differs from what it used.
    mutable std::uint32_t poseVersion_ = 0;
    mutable std::uint32_t parentVersion_ = 0;
    // Transforms with watchers in this subtree, itself included: changes walk only towards them.
    int watchedBelow_ = 0;
    mutable bool localChanged_ = true;
    mutable bool inverseStale_ = true;
    mutable bool rotationStale_ = true;
    // The watchers heard of a change that no read has seen yet.
    mutable bool heard_ = false;
    // Every watcher in this subtree heard of a change no read has seen yet, so a change here need
    // not walk down again. A quiet transform's watched descendants are quiet too.
    mutable bool quiet_ = false;
    mutable WorldPose world_;
    std::vector<Transform*> children_;
    std::vector<TransformWatcher*> watchers_;
};

}  // namespace engine
