/*
 * Fills Options from argv with CLI11 and tells the caller whether to go on or which exit code to
 * stop with. The two numeric options are first taken as text, checked by a validator during the
 * parse and converted afterwards by the same decimal parser, so both steps accept exactly the same
 * input.
 */
#include "Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <limits>

namespace app {
namespace {

// Fits a long even where long has 32 bits.
constexpr std::uint64_t kMaxFrames = std::numeric_limits<std::int32_t>::max();
constexpr std::uint64_t kMaxSeed = std::numeric_limits<std::uint64_t>::max();

// Numbers on the command line are decimal only: "010" is ten, never eight, and "0x10", "-5" or a
// value past the option's range is refused rather than read as something else.
std::optional<std::uint64_t> ParseDecimal(const std::string& text, std::uint64_t max) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // For an unsigned type from_chars takes no sign, blank or prefix: "0x10" stops at the x with 0
    // read, so stop differs from end, and "-5" is an error at once. Overflow also comes back as an
    // error, so value never wraps.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value > max) return std::nullopt;
    return value;
}

CLI::Validator DecimalUpTo(std::uint64_t max) {
    std::string range = "a whole number from 0 to " + std::to_string(max);
    // The lambda copies max and range because the validator outlives this call. To CLI11 an empty
    // result means accepted; other text is the error message.
    return CLI::Validator(
        [max, range](std::string& text) {
            return ParseDecimal(text, max) ? std::string() : "expects " + range + ", not '" + text + "'";
        },
        "0.." + std::to_string(max));
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Streetfall: a super-powered hero in a large city, last one standing wins."};
    // The parser writes into these strings by reference, so they must live until the parse is
    // done.
    std::string frames, seed;
    cli.add_flag("--headless", out.headless, "Run without a window, as fast as the fixed step allows");
    cli.add_flag("--autoplay", out.autoplay,
                 "A scripted player plays one match from the consent gate back to the menu; headless, "
                 "the run then ends and prints the result");
    cli.add_option("--scene", out.scene, "Start in this scene (PrivacyPolicy, Menu, Game, ...)");
    cli.add_option("--frames", frames, "Run this many frames, then quit")
        ->type_name("N")
        ->check(DecimalUpTo(kMaxFrames));
    cli.add_option("--seed", seed, "Seed of the random number generator")
        ->type_name("N")
        ->check(DecimalUpTo(kMaxSeed));
    cli.add_option("--data-dir", out.dataDir, "Folder of the saved profile and screenshots");
    cli.add_option("--screenshot", out.screenshot, "Write a PNG screenshot after the last frame");
    cli.add_option("--log-level", out.logLevel, "debug, info, warning, error or none")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "none"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here as an exception; exit prints the fitting text and
        // returns its code, 0 for help.
        return cli.exit(e);
    }
    // Empty text means the option was not given and the field stays unset, which differs from
    // "--frames 0", a run of no frames.
    if (!frames.empty()) out.frames = long(*ParseDecimal(frames, kMaxFrames));
    if (!seed.empty()) out.seed = *ParseDecimal(seed, kMaxSeed);
    return std::nullopt;
}

}  // namespace app
