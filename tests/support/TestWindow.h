#pragma once
#include <memory>

#include "engine/render/SdlWindow.h"

namespace testing_support {

/// A hidden 160 x 120 window without vsync, or null when there is no display (the caller skips;
/// CI runs the tests under a virtual X server, where Mesa draws in software).
inline std::unique_ptr<engine::SdlWindow> OpenTestWindow() {
    if (!engine::SdlWindow::DisplayAvailable()) return nullptr;
    engine::SdlWindow::Options options;
    options.width = 160;
    options.height = 120;
    options.hidden = true;
    options.vSync = 0;
    return std::make_unique<engine::SdlWindow>(options);
}

}  // namespace testing_support
