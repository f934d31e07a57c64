#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// The command line of `streetfall`.
struct Options {
    bool headless = false;
    /// A scripted player plays from the consent gate through one match back to the menu.
    bool autoplay = false;
    std::string scene;  ///< start here instead of the consent gate
    /// Frames to run, 0 to 2147483647; unset: until the game ends (headless: a fixed run).
    std::optional<long> frames;
    std::optional<std::uint64_t> seed;
    std::string dataDir;     ///< overrides the user data folder
    std::string screenshot;  ///< PNG written after the last frame
    std::string logLevel = "info";
};

/// Parses argv. Returns the exit code to stop with (0 after --help), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
