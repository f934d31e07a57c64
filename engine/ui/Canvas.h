#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// The root of a screen-space interface: its RectTransform covers the whole screen, centred,
/// scaled by the scale factor, so the positions of its descendants are screen pixels (origin
/// bottom-left) and their sizes are reference units. Canvases with a higher sorting order lie in
/// front. Put it on a root object made with RectTransform::CreateObject; a canvas below another
/// canvas is laid out and hit as part of that one.
class Canvas : public Component {
  public:
    /// Higher in front; default 0.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    /// How a reference resolution turns into the scale factor.
    enum class ScreenMatchMode {
        /// The width ratio at match 0, the height ratio at match 1, blended in log space between.
        MatchWidthOrHeight,
        /// The smaller of the two ratios: the canvas covers at least the reference resolution on
        /// both sides, so a layout that fits the reference fits every screen shape.
        Expand,
    };

    /// With a reference resolution (pixels, both sides positive) the scale factor follows the
    /// screen as the match mode says (default MatchWidthOrHeight). A zero resolution (the
    /// default) uses the constant scale factor.
    void SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight = 0.f);
    Vector2 referenceResolution() const { return referenceResolution_; }
    float matchWidthOrHeight() const { return match_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    ScreenMatchMode screenMatchMode() const { return mode_; }
    /// The constant scale factor (default 1), used without a reference resolution.
    void SetScaleFactor(float scale);
    /// The scale factor in effect: screen pixels per canvas unit.
    float scaleFactor() const;

    /// Lays the canvas over a screen of `screenSize` pixels (the event system calls it every
    /// frame with the Input's screen size; OnEnable with the last known one).
    void Refresh(Vector2 screenSize);
    Vector2 screenSize() const { return screenSize_; }
    /// Null when the object was not made as an interface object.
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }
    /// No canvas above it.
    bool isRootCanvas() const;

    /// Joins the world's canvas list (its draw and hit order) while enabled.
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool listed_ = false;
    int sortingOrder_ = 0;
    Vector2 referenceResolution_{0.f};
    float match_ = 0.f;
    ScreenMatchMode mode_ = ScreenMatchMode::MatchWidthOrHeight;
    float constantScale_ = 1.f;
    Vector2 screenSize_{1280.f, 720.f};
};

}  // namespace engine
