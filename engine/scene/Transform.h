#pragma once
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Position, rotation and scale of a GameObject relative to its parent, and the ordered
/// children. Every GameObject has exactly one, as its first component.
class Transform : public Component {
public:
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
    Vector3 lossyScale() const;

    // Parent space.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = Euler(degrees); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }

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
    void Rotate(const Vector3& degrees) { localRotation_ = glm::normalize(localRotation_ * Euler(degrees)); }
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

protected:
    /// Runs at the end of SetParent, after the new parent took this transform (a layout rectangle
    /// re-anchors itself to the new parent's rectangle here).
    virtual void OnTransformParentChanged(bool /*worldPositionStays*/) {}

private:
    friend class World;
    friend class GameObject;
    void DetachFromParent();

    Vector3 localPosition_{0.f};
    Quaternion localRotation_ = Identity();
    Vector3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
