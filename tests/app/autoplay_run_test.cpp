// The scripted player of headless runs: the same seed plays the same game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Printed {
    int exitCode = -1;
    std::string output;  // stdout only: the log on stderr carries wall-clock times
};

Printed RunAutoplay(const std::string& args) {
    testing_support::TempDir dir;  // each run starts from a fresh profile of its own
    const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "streetfall";
    const std::string command =
        exe.string() + " --headless --autoplay --data-dir " + dir.Path() + " " + args + " 2>/dev/null";
    Printed run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A whole match takes minutes of game time: both runs stop early, inside the match, where the
// state line (participants, the hero's health, live bots, the zone) shows whether they played
// the same game.
TEST(AutoplayRun, TheSameSeedPrintsTheSameMatch) {
    const std::string args = "--seed 7 --frames 4000";
    const Printed first = RunAutoplay(args);
    const Printed second = RunAutoplay(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(first.output.find("streetfall: scene "), std::string::npos) << first.output;
    EXPECT_EQ(first.output, second.output);
}

// The scripted player arms himself, turns the camera onto the nearest bot and fires at him
// through the on-screen controls, as a player does: a whole match scores kills.
class AutoplayKills : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayKills, AWholeMatchScoresKills) {
    const Printed run = RunAutoplay("--seed " + std::to_string(GetParam()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("streetfall: match ");
    ASSERT_NE(at, std::string::npos) << run.output;
    int rank = 0, kills = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "streetfall: match %*s rank %d, %d kills", &rank, &kills),
              2)
        << run.output;
    EXPECT_GE(kills, 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayKills, ::testing::Values(1, 6),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
