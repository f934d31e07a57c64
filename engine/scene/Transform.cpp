#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Local space to parent space: translate, rotate, scale.
glm::mat4 LocalMatrix(const Vector3& p, const Quaternion& q, const Vector3& s) {
    glm::mat3 r = glm::mat3_cast(q);
    glm::mat4 m(1.f);
    for (int c = 0; c < 3; ++c) m[c] = glm::vec4(r[c] * s[c], 0.f);
    m[3] = glm::vec4(p, 1.f);
    return m;
}

// Parent space to local space; an axis of zero scale maps to zero rather than to infinity.
glm::mat4 InverseLocalMatrix(const Vector3& p, const Quaternion& q, const Vector3& s) {
    auto safe = [](float v) { return std::abs(v) < 1e-12f ? 0.f : 1.f / v; };
    glm::mat3 rt = glm::transpose(glm::mat3_cast(q));
    Vector3 inv(safe(s.x), safe(s.y), safe(s.z));
    glm::mat3 m3;
    for (int c = 0; c < 3; ++c) m3[c] = rt[c] * inv;  // scale the rows of R^T
    glm::mat4 m(m3);
    m[3] = glm::vec4(-(m3 * p), 1.f);
    return m;
}

// a * b for two affine matrices (last row 0 0 0 1), summed in the order a full product sums, so
// the result is the same without the terms that are known to be zero.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 m;
    for (int c = 0; c < 3; ++c) m[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2];
    m[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return m;
}

// One counter for every hierarchy; see treeStamp_.
std::uint64_t lastStamp = 0;

}  // namespace

Transform::~Transform() = default;

void Transform::Refresh() const {
    const std::uint64_t stamp = root_->treeStamp_;
    if (checkedAt_ == stamp) return;
    if (parent_) parent_->Refresh();
    if (localChanged_ || (parent_ && parent_->poseVersion_ != parentVersion_)) Recompute();
    checkedAt_ = stamp;
    if (heard_) {
        heard_ = false;
        Unquiet();
    }
}

void Transform::Unquiet() const {
    for (const Transform* t = this; t && t->quiet_; t = t->parent_) t->quiet_ = false;
}

void Transform::Recompute() const {
    glm::mat4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
    if (parent_) {
        const WorldPose& up = parent_->world_;
        world_.localToWorld = AffineProduct(up.localToWorld, local);
        world_.lossyScale = up.lossyScale * localScale_;
        parentVersion_ = parent_->poseVersion_;
    } else {
        world_.localToWorld = local;
        world_.lossyScale = localScale_;
    }
    ++poseVersion_;
    localChanged_ = false;
    inverseStale_ = true;
    rotationStale_ = true;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    Cached();
    if (inverseStale_) {
        glm::mat4 inv = InverseLocalMatrix(localPosition_, localRotation_, localScale_);
        world_.worldToLocal = parent_ ? inv * parent_->worldToLocalMatrix() : inv;
        inverseStale_ = false;
    }
    return world_.worldToLocal;
}

void Transform::MarkChanged() {
    // A second change before anything read the first (and with nothing changed in the hierarchy
    // since) leaves every cached pose exactly as stale as the first one did.
    if (!localChanged_ || root_->treeStamp_ != markedAt_) {
        localChanged_ = true;
        markedAt_ = root_->treeStamp_ = ++lastStamp;
    }
    if (watchedBelow_ > 0) TellWatchers();
}

void Transform::TellWatchers() {
    if (quiet_) return;
    if (!watchers_.empty() && !heard_) {
        heard_ = true;
        for (TransformWatcher* w : watchers_) w->OnTransformMoved(*this);
    }
    for (Transform* child : children_)
        if (child->watchedBelow_ > 0) child->TellWatchers();
    quiet_ = true;
}

void Transform::CountWatched(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += delta;
}

void Transform::SetRootOfSubtree(Transform& root) {
    root_ = &root;
    for (Transform* child : children_) child->SetRootOfSubtree(root);
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    if (std::find(watchers_.begin(), watchers_.end(), &watcher) != watchers_.end()) return;
    watchers_.push_back(&watcher);
    if (watchers_.size() == 1) CountWatched(1);
    // A watcher hears only the changes after a read, so it starts from a read pose.
    Cached();
    heard_ = false;
    // The chain above may not have counted watchers before: clear all of it, not up to the first
    // transform that is not quiet.
    for (Transform* t = this; t; t = t->parent_) t->quiet_ = false;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    auto it = std::find(watchers_.begin(), watchers_.end(), &watcher);
    if (it == watchers_.end()) return;
    watchers_.erase(it);
    if (watchers_.empty()) CountWatched(-1);
}

void Transform::NotifyWatchers() {
    for (TransformWatcher* w : watchers_) w->OnTransformMoved(*this);
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vector3(Cached().localToWorld[3]);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Cached();
    // Worked out on the first read after a recompute: most bones are read for their position
    // only. The parent's pose is up to date here, so its rotation is too once asked for.
    if (rotationStale_) {
        world_.rotation = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        rotationStale_ = false;
    }
    return world_.rotation;
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion n = glm::normalize(q);
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(Cached().localToWorld * glm::vec4(local, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(world, 1.f));
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 dir = target - position();
    if (glm::length(dir) > 1e-6f) SetRotation(LookRotation(dir, up));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    if (watchedBelow_ > 0) parent_->CountWatched(-watchedBelow_);
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    SetRootOfSubtree(*this);
    MarkChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Transform.SetParent: '" + gameObject().name() +
                   "' cannot become a child of its own subtree");
        return;
    }
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent_->children_.push_back(this);
        if (watchedBelow_ > 0) {
            parent_->CountWatched(watchedBelow_);
            // The new chain may not have counted watchers before, as in AddWatcher.
            for (Transform* t = parent_; t; t = t->parent_) t->quiet_ = false;
        }
        SetRootOfSubtree(*parent_->root_);
        MarkChanged();
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    OnTransformParentChanged(worldPositionStays);
    world().OnParentChanged(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject().world().RootIndexOf(gameObject());
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

}  // namespace engine
