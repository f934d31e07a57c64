/*
 * Limits an image's fill to 0..1, so 1.5 is stored as 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

}  // namespace engine
