// Runs the streetfall executable the way a player or CI would and checks the picture it writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/PixelImage.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

fs::path Executable() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "streetfall";
}

int RunGame(const std::string& args) {
    std::string command = Executable().string() + " " + args + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

struct PictureStats {
    double lumaVariance = 0.0;
    int skyPixels = 0;   // close to the city's sky colour
    int warmPixels = 0;  // the orange player stand-in
};

PictureStats Measure(const engine::PixelImage& image) {
    PictureStats s;
    double sum = 0.0, sumSq = 0.0;
    const double n = double(image.width) * image.height;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            engine::Color c = image.At(x, y);
            double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            sum += luma;
            sumSq += luma * luma;
            if (std::abs(c.r - 0.62f) < 0.06f && std::abs(c.g - 0.74f) < 0.06f &&
                std::abs(c.b - 0.88f) < 0.06f)
                ++s.skyPixels;
            if (c.r > 0.8f && c.g > 0.3f && c.g < 0.6f && c.b < 0.2f) ++s.warmPixels;
        }
    double mean = sum / n;
    s.lumaVariance = sumSq / n - mean * mean;
    return s;
}

/// `fixedStep`: the run stepped at the fixed rate, so its last frame is the same on every machine.
void ExpectCityPicture(const fs::path& png, bool fixedStep) {
    auto image = engine::PixelImage::ReadPng(png.string());
    ASSERT_TRUE(image) << png;
    if (fixedStep) {
        EXPECT_EQ(image->width, 1280);
        EXPECT_EQ(image->height, 720);
    } else {
        // The window opens at a 16:9 size that fits the display, never above 1280 x 720.
        EXPECT_EQ(image->width * 9, image->height * 16) << image->width << " x " << image->height;
        EXPECT_LE(image->width, 1280);
    }
    PictureStats s = Measure(*image);
    EXPECT_GT(s.lumaVariance, 0.005) << "a blank picture";
    // A window run is paced by real time, so where the camera hangs at its last frame, and how far
    // below it the hero has fallen, varies with the machine's load; the fixed-step run shows the
    // sky round the falling hero, close up, every time.
    if (fixedStep) {
        EXPECT_GT(s.skyPixels, 1000) << "no sky above the streets";
    }
    EXPECT_GT(s.warmPixels, fixedStep ? 1000 : 200) << "no player in front of the camera";
}

struct Mode {
    const char* name;
    const char* flags;
    bool needsDisplay;
};

void PrintTo(const Mode& mode, std::ostream* os) {
    *os << mode.name;
}

class ScreenshotRun : public ::testing::TestWithParam<Mode> {};

TEST_P(ScreenshotRun, TheGameSceneShowsTheCityFromTheGameCamera) {
    const Mode& mode = GetParam();
    if (mode.needsDisplay && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    testing_support::TempDir dir;
    fs::path png = fs::path(dir.Path()) / "city.png";
    // The scripted player jumps from the drop ship early in the flight; a few seconds later the
    // camera follows him down under his parachute, the roofs below and the sky around him. A fixed
    // seed gives the flight the same course on every run.
    std::string args = std::string(mode.flags) +
                       " --autoplay --seed 7 --scene Game --frames 450 --data-dir " + dir.Path() +
                       " --screenshot " + png.string();
    ASSERT_EQ(RunGame(args), 0) << args;
    ExpectCityPicture(png, !mode.needsDisplay);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, ScreenshotRun,
                         ::testing::Values(Mode{"Window", "", true}, Mode{"Headless", "--headless", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StreetfallRun, AnUnknownSceneIsRefusedWithItsOwnExitCode) {
    testing_support::TempDir dir;
    EXPECT_EQ(WEXITSTATUS(RunGame("--headless --scene Nowhere --frames 1 --data-dir " + dir.Path())), 2);
}

}  // namespace
