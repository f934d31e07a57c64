/*
 * Lays out interface rectangles by turning anchors, pivot and anchored position into the
 * Transform's local position. Only that position and reference_, the anchor point it was laid out
 * against, are stored; the anchored position is their difference. Changes to anchors, pivot or
 * size therefore run down through RelayoutChildren, so that descendants follow.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

GameObject& RectTransform::CreateObject(World& world, std::string name, Transform* parent) {
    GameObject& go = world.CreateObject(std::move(name), std::make_unique<RectTransform>(), parent);
    static_cast<RectTransform&>(go.transform()).ApplyLayout(Vector2(0.f));
    return go;
}

GameObject& RectTransform::CreateChild(GameObject& parent, std::string name) {
    return CreateObject(parent.world(), std::move(name), &parent.transform());
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Vector2 kept = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout(kept);
}

void RectTransform::SetPivot(Vector2 v) {
    Vector2 kept = anchoredPosition();
    pivot_ = v;
    ApplyLayout(kept);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    // The own size does not enter the own anchor reference, so only the children need to move.
    RelayoutChildren();
}

Rect RectTransform::rect() const {
    // In an 800x600 parent, anchors (0,0) to (1,1) with sizeDelta (-20,-20) give 780x580.
    Vector2 size = ParentRect().size * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_ * size, size};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    Vector2 lo = r.min, hi = r.max();
    return {TransformPoint({lo.x, lo.y, 0.f}), TransformPoint({lo.x, hi.y, 0.f}),
            TransformPoint({hi.x, hi.y, 0.f}), TransformPoint({hi.x, lo.y, 0.f})};
}

Rect RectTransform::screenRect() const {
    auto corners = GetWorldCorners();
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& c : corners) {
        lo = glm::min(lo, Vector2(c));
        hi = glm::max(hi, Vector2(c));
    }
    return Rect{lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    return rect().Contains(Vector2(InverseTransformPoint({point.x, point.y, 0.f})));
}

void RectTransform::OnTransformParentChanged(bool worldPositionStays) {
    if (worldPositionStays) {
        // Replacing only the reference leaves the object in place and changes its anchored
        // position instead.
        reference_ = AnchorReference();  // the world pose was kept: derive the anchored position
        RelayoutChildren();
    } else {
        ApplyLayout(anchoredPosition());
    }
}

Rect RectTransform::ParentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    // Under a parent that is no RectTransform the anchors add nothing: the size is sizeDelta and
    // the reference is (0,0).
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    Rect parentRect = ParentRect();
    return parentRect.min + parentRect.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::ApplyLayout(Vector2 anchoredPosition) {
    reference_ = AnchorReference();
    SetLocalPosition(Vector3(reference_ + anchoredPosition, localPosition().z));
    RelayoutChildren();
}

void RectTransform::RelayoutChildren() {
    // The anchored position is read against the child's old reference before ApplyLayout replaces
    // it, then the child does the same for its own children.
    for (Transform* child : children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) r->ApplyLayout(r->anchoredPosition());
}

}  // namespace engine
