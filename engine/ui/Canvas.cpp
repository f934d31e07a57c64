/*
 * Fits a root canvas to the screen by scaling its transform and sizing its rectangle in canvas
 * units. The scaling setters store their value and call Refresh with the last screen size, so a
 * change shows at once. CanvasList membership follows enabling and disabling, with listed_
 * recording whether this canvas really joined.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasList.h"

namespace engine {

void Canvas::SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight) {
    referenceResolution_ = resolution;
    match_ = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    Refresh(screenSize_);
}

void Canvas::SetScreenMatchMode(ScreenMatchMode mode) {
    mode_ = mode;
    Refresh(screenSize_);
}

void Canvas::SetScaleFactor(float scale) {
    constantScale_ = scale > 0.f ? scale : 1.f;
    Refresh(screenSize_);
}

float Canvas::scaleFactor() const {
    if (referenceResolution_.x <= 0.f || referenceResolution_.y <= 0.f) return constantScale_;
    float byWidth = std::log2(screenSize_.x / referenceResolution_.x);
    float byHeight = std::log2(screenSize_.y / referenceResolution_.y);
    if (mode_ == ScreenMatchMode::Expand) return std::exp2(std::min(byWidth, byHeight));
    // With reference 1920x1080 and screen 3840x1080 the logs are 1 and 0: match 0.5 gives 2^0.5,
    // about 1.41, while Expand gives 1.
    return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

void Canvas::Refresh(Vector2 screenSize) {
    // An empty screen would make the logarithms and the division by the scale meaningless, so the
    // last good size stays.
    if (screenSize.x <= 0.f || screenSize.y <= 0.f) return;
    screenSize_ = screenSize;
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    const float s = scaleFactor();
    rt->SetLocalScale({s, s, 1.f});
    rt->anchorMin_ = rt->anchorMax_ = Vector2(0.f);
    rt->pivot_ = Vector2(0.5f);
    // Screen 1920x1080 at scale 2 gives 960x540 units, which the scale stretches back over the
    // whole screen.
    rt->sizeDelta_ = screenSize / s;
    rt->ApplyLayout(screenSize * 0.5f);
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (listed_) CanvasList::Of(world()).Reorder();
}

void Canvas::OnEnable() {
    if (!rectTransform()) {
        Log::Error("Canvas on '" + gameObject().name() +
                   "' needs an object made with RectTransform::CreateObject");
        // listed_ stays false, so OnDisable has nothing to remove.
        return;
    }
    CanvasList::Of(world()).Add(*this);
    listed_ = true;
    Input* input = Input::TryCurrent();
    Refresh(input ? input->screenSize() : screenSize_);
}

void Canvas::OnDisable() {
    if (!listed_) return;
    CanvasList::Of(world()).Remove(*this);
    listed_ = false;
}

}  // namespace engine
