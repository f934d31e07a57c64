#pragma once
#include <array>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Rect.h"

namespace engine {

/// The layout rectangle of an interface object. Anchors are fractions of the parent's rectangle
/// (0,0 its lower-left corner, 1,1 its upper-right); the rectangle's size is the anchors' span
/// plus sizeDelta, and anchoredPosition places the pivot (a fraction of the own rectangle)
/// relative to the point of the anchors' span at the pivot's fraction. Units are the canvas's
/// units: pixels divided by the canvas scale factor. The Transform's local position is kept in
/// step: when a parent's rectangle changes, the children keep their anchored positions.
/// Defaults: anchors and pivot (0.5, 0.5), sizeDelta (100, 100), anchoredPosition (0, 0).
class RectTransform : public Transform {
  public:
    /// A new interface object whose transform is a RectTransform, at anchoredPosition (0, 0).
    static GameObject& CreateObject(World& world, std::string name, Transform* parent = nullptr);
    /// A new interface object as the last child of `parent`.
    static GameObject& CreateChild(GameObject& parent, std::string name);

    bool IsRectTransform() const override { return true; }

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    /// Sets both anchors.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const { return Vector2(localPosition()) - reference_; }
    void SetAnchoredPosition(Vector2 v) { ApplyLayout(v); }

    /// The rectangle in local units, relative to the pivot.
    Rect rect() const;
    /// The rectangle's corners in world space (screen pixels under a screen canvas): lower-left,
    /// upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The screen-pixel box around the world corners.
    Rect screenRect() const;
    /// The screen point (pixels, origin bottom-left) lies in the rectangle (a rotated one too).
    bool ContainsScreenPoint(Vector2 point) const;

  protected:
    void OnTransformParentChanged(bool worldPositionStays) override;

  private:
    friend class Canvas;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void ApplyLayout(Vector2 anchoredPosition);
    void RelayoutChildren();

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
    // The anchor reference the local position was last laid out against.
    Vector2 reference_{0.f};
};

}  // namespace engine
