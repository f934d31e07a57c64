#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A sprite, or a plain colour without one, stretched over the rectangle.
class Image : public Graphic {
  public:
    /// Name of the sprite; empty draws the colour alone.
    std::string sprite;

    /// The drawn part, 0..1 (a radial or bar fill of indicators); default 1.
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1.f;
};

}  // namespace engine
