#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

/// An RGBA picture, 8 bits a channel, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes.
    std::vector<std::uint8_t> pixels;

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h) * 4u, 0) {}

    /// The pixel at column x, row y counted from the top.
    Color At(int x, int y) const;
    void Set(int x, int y, const Color& c);
    /// Turns the rows upside down (GL reads from the bottom).
    void FlipRows();
    /// Writes a PNG; false (logged) when the file cannot be written.
    bool WritePng(const std::string& path) const;
    /// Reads a PNG as RGBA; none (logged) when the file is missing or not a PNG.
    static std::optional<PixelImage> ReadPng(const std::string& path);
};

}  // namespace engine
