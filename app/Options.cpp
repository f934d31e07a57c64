#include "Options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Streetfall: a super-powered hero in a large city, last one standing wins."};
    cli.add_flag("--headless", out.headless, "Run without a window, as fast as the fixed step allows");
    cli.add_option("--scene", out.scene, "Start in this scene (PrivacyPolicy, Menu, Game, ...)");
    cli.add_option("--frames", out.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", out.seed, "Seed of the random number generator");
    cli.add_option("--data-dir", out.dataDir, "Folder of the saved profile and screenshots");
    cli.add_option("--screenshot", out.screenshot, "Write a PNG screenshot after the last frame");
    cli.add_option("--log-level", out.logLevel, "debug, info, warning, error or none")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "none"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

}  // namespace app
