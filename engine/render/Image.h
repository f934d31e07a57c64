#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

/// An RGBA picture, 8 bits a channel, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes.
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h) * 4u, 0) {}

    /// The pixel at column x, row y counted from the top.
    Color At(int x, int y) const;
    void Set(int x, int y, const Color& c);
    /// Turns the rows upside down (GL reads from the bottom).
    void FlipRows();
    /// Writes a PNG; false (logged) when the file cannot be written.
    bool WritePng(const std::string& path) const;
};

}  // namespace engine
