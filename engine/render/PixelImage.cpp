/*
 * Gives access to the pixels of an RGBA byte image, flips its rows, and reads and writes it
 * through the stb libraries. Colours are floats from 0 to 1 at the interface and bytes in storage,
 * four to a pixel, row after row without padding. A failed load or write is logged and reported in
 * the return value.
 */
#include "engine/render/PixelImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
    // Clamping comes first so that 1.2 becomes 255 instead of wrapping. Rounding lets a byte
    // survive At followed by Set.
    return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
}  // namespace

// The index is not checked: x must be in 0..width - 1 and y in 0..height - 1, as in Set.
Color PixelImage::At(int x, int y) const {
    const std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4u];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void PixelImage::Set(int x, int y, const Color& c) {
    std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4u];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void PixelImage::FlipRows() {
    const std::size_t row = std::size_t(width) * 4u;
    // Stopping at half the height keeps rows from being swapped back. With 5 rows, 0 swaps with 4,
    // 1 with 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + std::ptrdiff_t(row * std::size_t(y)),
                         pixels.begin() + std::ptrdiff_t(row * std::size_t(y + 1)),
                         pixels.begin() + std::ptrdiff_t(row * std::size_t(height - 1 - y)));
}

bool PixelImage::WritePng(const std::string& path) const {
    if (width <= 0 || height <= 0 ||
        !stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("Cannot write the PNG " + path);
        return false;
    }
    return true;
}

std::optional<PixelImage> PixelImage::ReadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The 4 makes stb return RGBA whatever channels the file has, which the copy below relies on.
    // The pointer's deleter frees the data on every way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                   stbi_image_free);
    if (!data) {
        Log::Error("Cannot read the PNG " + path);
        return std::nullopt;
    }
    PixelImage image(w, h);
    std::copy_n(data.get(), image.pixels.size(), image.pixels.begin());
    return image;
}

}  // namespace engine
