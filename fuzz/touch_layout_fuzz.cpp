// Reads arbitrary text as a touch layout. A layout either reads whole or is refused with a
// reason; one that reads must write a text that reads back to the very same layout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "input/TouchLayout.h"

using Game::Character::ControlLayout;
using Game::Character::TouchLayout;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ControlLayout> layout;
    std::string error;
    if (!TouchLayout::ReadText(text, layout, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    std::string first = TouchLayout::WriteText(layout);
    std::vector<ControlLayout> again;
    if (!TouchLayout::ReadText(first, again, error)) std::abort();  // our own text
    if (TouchLayout::WriteText(again) != first) std::abort();
    return 0;
}
