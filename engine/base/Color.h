#pragma once

namespace engine {

/// A colour with alpha, each channel in 0..1.
struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    bool operator==(const Color&) const = default;
};

}  // namespace engine
