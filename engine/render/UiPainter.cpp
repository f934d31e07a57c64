/*
 * Walks the object tree under each screen canvas depth first and appends one paint per visible
 * graphic. A parent lands before its children and siblings keep their order, so drawing the list
 * from first to last gives the right overlap.
 */
#include "engine/render/UiPainter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

std::vector<UiPaint> UiPainter::Paint(const World& world) {
    std::vector<UiPaint> out;
    Paint(world, out);
    return out;
}

void UiPainter::Paint(const World& world, std::vector<UiPaint>& out) {
    out.clear();
    if (const CanvasList* list = CanvasList::Find(world))
        for (const Canvas* c : list->BackToFront()) PaintTree(c->transform(), c->scaleFactor(), out);
}

void UiPainter::PaintTree(const Transform& node, float scale, std::vector<UiPaint>& out) {
    const GameObject& go = node.gameObject();
    // An inactive object drops its whole subtree, while a disabled graphic below skips only itself
    // and its children are still visited.
    if (!go.activeInHierarchy()) return;
    for (const Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled() || !g->rectTransform()) continue;
        UiPaint paint;
        paint.rect = g->rectTransform()->screenRect();
        paint.color = g->color;
        paint.color.a *= CanvasGroup::EffectiveAlpha(go);
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            // Only the width shrinks: 200 pixels at a fill of 0.25 leave 50.
            paint.rect.size.x *= image->fillAmount();
            if (paint.rect.size.x > 0.f && paint.color.a > 0.f) out.push_back(paint);
        } else if (const auto* text = dynamic_cast<const Text*>(g)) {
            if (text->text.empty()) continue;
            paint.kind = UiPaint::Kind::Text;
            paint.text = text->text;
            // The rectangle is already in screen pixels but the font size is not: 14 at a canvas
            // scale of 1.5 gives 21.
            paint.pixelSize = float(text->fontSize) * scale;
            out.push_back(paint);
        }
    }
    for (const Transform* child : node.children()) PaintTree(*child, scale, out);
}

}  // namespace engine
