#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A UTF-8 label drawn in the rectangle.
class Text : public Graphic {
  public:
    /// UTF-8.
    std::string text;
    /// Pixels in canvas units; default 14.
    int fontSize = 14;
};

}  // namespace engine
