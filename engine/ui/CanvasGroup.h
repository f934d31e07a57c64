#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// Fades and switches a whole subtree of the interface: its alpha multiplies the subtree's
/// colours, `interactable` false makes its buttons ignore clicks, and `blocksRaycasts` false
/// lets pointers pass through every graphic of the subtree. Only enabled groups count.
class CanvasGroup : public Component {
  public:
    /// 0..1; default 1.
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// Product of the alphas of the enabled groups on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    /// No enabled group on `object` or its ancestors forbids interaction.
    static bool AllowsInteraction(const GameObject& object);
    /// No enabled group on `object` or its ancestors lets pointers pass.
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace engine
