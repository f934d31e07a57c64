#pragma once
// Pictures of the hero written by the tests, kept in STREETFALL_PICTURES_DIR when it is set.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"

namespace content_test {

/// Writes the world's picture as `name` (into `folder` unless STREETFALL_PICTURES_DIR says where)
/// and reads it back.
inline std::optional<engine::PixelImage> ShootPicture(engine::World& world, testing_support::TempDir& folder,
                                                      const std::string& name) {
    std::string path = folder.File(name);
    if (const char* keep = std::getenv("STREETFALL_PICTURES_DIR"))
        path = (std::filesystem::path(keep) / name).string();
    EXPECT_TRUE(engine::RenderSystem::Of(world).Screenshot(path, 1)) << path;
    return engine::PixelImage::ReadPng(path);
}

/// Writes the world's picture as `name` and counts the pixels of the hero's orange jacket in it.
inline int ShootCountingJacket(engine::World& world, testing_support::TempDir& folder,
                               const std::string& name) {
    auto image = ShootPicture(world, folder, name);
    if (!image) return 0;
    int jacket = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            engine::Color c = image->At(x, y);
            jacket += c.r > 0.5f && c.r > c.g * 1.5f && c.g > c.b * 1.5f;
        }
    return jacket;
}

/// Pixels of `after` that show `look` where `before` did not: what changed in the view.
inline int NewPixels(const engine::PixelImage& before, const engine::PixelImage& after,
                     const std::function<bool(const engine::Color&)>& look) {
    if (before.width != after.width || before.height != after.height) return 0;
    int count = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) count += look(after.At(x, y)) && !look(before.At(x, y));
    return count;
}

}  // namespace content_test
