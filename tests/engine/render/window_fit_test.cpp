// How large the game's window opens on a display, and the rate its frames are held to where the
// swap does not wait for the display.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/FramePacer.h"
#include "engine/render/SdlWindow.h"
#include "support/TestNames.h"

namespace {

using Size = engine::SdlWindow::Size;

// The usable size is what the display leaves for windows; 0 x 0 stands for a size that is not
// known. The name becomes part of the test's name.
struct DisplayCase {
    const char* name;
    int usableWidth, usableHeight;
    Size window;
};

class WindowFit : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(WindowFit, TheWindowIsTheLargest16To9WithinNinetyPercentOfTheDisplayAndAtMost1280x720) {
    const DisplayCase& c = GetParam();
    const Size window = engine::SdlWindow::FitToDisplay(c.usableWidth, c.usableHeight);
    EXPECT_EQ(window, c.window) << window.width << " x " << window.height;
    // An exact ratio in whole pixels means the size is a multiple of 16 x 9. For 1366 x 728 the
    // limit is 1229 x 655; 72 units of 9 fit into 655, which gives 1152 x 648.
    EXPECT_EQ(window.width * 9, window.height * 16) << "16:9";
    // Without a known size there is no ninety percent limit, and the full 1280 x 720 is expected.
    if (c.usableWidth > 0 && c.usableHeight > 0) {
        EXPECT_LE(window.width, c.usableWidth * 9 / 10);
        EXPECT_LE(window.height, c.usableHeight * 9 / 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowFit,
                         ::testing::Values(DisplayCase{"Small800x600", 800, 600, {720, 405}},
                                           DisplayCase{"Small800x600UnderAPanel", 800, 572, {720, 405}},
                                           DisplayCase{"Laptop1366x728", 1366, 728, {1152, 648}},
                                           DisplayCase{"FullHd1920x1050", 1920, 1050, {1280, 720}},
                                           DisplayCase{"Large2560x1440", 2560, 1440, {1280, 720}},
                                           DisplayCase{"Exactly1280x720", 1280, 720, {1152, 648}},
                                           DisplayCase{"Portrait1080x1920", 1080, 1920, {960, 540}},
                                           DisplayCase{"Unknown", 0, 0, {1280, 720}}),
                         testing_support::ByName{});

// The rate a display reports and the rate the pacer must use for it.
struct PaceCase {
    const char* name;
    int reportedRate;
    int heldTo;
};

class FramePacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacing, AFrameThatCameAtOnceWaitsOutOneRefreshOfTheDisplay) {
    const engine::FramePacer pacer(GetParam().reportedRate);
    EXPECT_EQ(pacer.rate(), GetParam().heldTo);
    const double refresh = 1.0 / double(GetParam().heldTo);
    // A swap that returned at once (a virtual display) leaves the whole refresh to wait.
    EXPECT_DOUBLE_EQ(pacer.WaitBefore(0.0005), refresh - 0.0005);
    // A swap that waited for the display leaves nothing.
    EXPECT_EQ(pacer.WaitBefore(refresh), 0.0);
    // A late frame would give a negative wait; it is held at zero, and the lost time is not made
    // up.
    EXPECT_EQ(pacer.WaitBefore(2.0 * refresh), 0.0);
}

// Believable rates are kept as reported. 0, 1 and 10000 fall back to 60, so the pacer neither
// divides by zero nor holds a frame for a whole second.
INSTANTIATE_TEST_SUITE_P(Rates, FramePacing,
                         ::testing::Values(PaceCase{"Display60", 60, 60}, PaceCase{"Display144", 144, 144},
                                           PaceCase{"Display75", 75, 75}, PaceCase{"UnknownRate", 0, 60},
                                           PaceCase{"Placeholder1Hz", 1, 60},
                                           PaceCase{"Absurd10000Hz", 10000, 60}),
                         testing_support::ByName{});

}  // namespace
