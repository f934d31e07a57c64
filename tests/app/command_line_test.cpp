// The command line of the streetfall executable, and how it ends on a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The test binary and the game must sit in the same directory. /proc/self/exe is the Linux link to
// the running test binary, so the path found does not depend on the working directory.
fs::path Executable() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "streetfall";
}

// exitCode stays -1 when the pipe could not be opened or the shell did not exit normally, so
// neither can pass for a clean exit of 0.
struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

GameRun RunGame(const std::string& args) {
    std::string command = Executable().string() + " " + args + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    // Reads to the end before pclose, so the game cannot stall on a full pipe. The buffer has no
    // terminating zero, hence the append with an explicit length.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    // WEXITSTATUS means something only for a process that exited by itself, so WIFEXITED is asked
    // first.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct NumberCase {
    const char* name;
    const char* args;
    /// For a value taken: the frames the run reports. For a refused one: the range named.
    const char* expected;
    bool taken;
};

// The cases sit on the edges: 2147483647 is taken as the top of --frames and 2147483648 is
// refused; 18446744073709551615 is 2^64 - 1, the top of --seed. "010" must give 10 frames, where
// an octal reading would give 8.
const NumberCase kNumbers[] = {
    {"LeadingZerosAreDecimal", "--frames 010", "10 frames", true},
    {"Zero", "--frames 0", "0 frames", true},
    {"HexIsNoNumber", "--frames 0x10", "--frames expects a whole number from 0 to 2147483647", false},
    {"FramesPastTheRange", "--frames 99999999999999999999", "from 0 to 2147483647", false},
    {"FramesJustPastTheRange", "--frames 2147483648", "from 0 to 2147483647", false},
    {"NegativeFrames", "--frames -1", "--frames expects a whole number from 0 to 2147483647", false},
    {"NegativeFramesWithEquals", "--frames=-1", "from 0 to 2147483647", false},
    {"FramesThatAreText", "--frames abc", "--frames expects a whole number from 0 to 2147483647", false},
    {"NegativeSeed", "--frames 3 --seed -5", "--seed expects a whole number from 0 to 18446744073709551615",
     false},
    {"SeedPastTheRange", "--frames 3 --seed 18446744073709551616", "from 0 to 18446744073709551615", false},
    {"LargestSeed", "--seed 18446744073709551615 --frames 2", "2 frames", true},
};

// GoogleTest finds this by argument-dependent lookup and prints the arguments in a failure instead
// of the raw bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.args;
}

class CommandLineNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CommandLineNumbers, AreDecimalAndWithinTheirRangeOrRefusedWithAShortMessage) {
    const NumberCase& c = GetParam();
    testing_support::TempDir dir;
    GameRun run = RunGame(std::string("--headless --scene Menu --data-dir ") + dir.Path() + " " + c.args);
    if (c.taken) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // The leading ", " pins the start of the number: "0 frames" alone would also be found in
        // "10 frames".
        EXPECT_NE(run.output.find(std::string(", ") + c.expected), std::string::npos) << run.output;
    } else {
        EXPECT_NE(run.exitCode, 0) << run.output;
        std::string message = run.output;
        // Colons are dropped from the output before the search, so "--frames: expects" and
        // "--frames expects" both match the table.
        message.erase(std::remove(message.begin(), message.end(), ':'), message.end());
        EXPECT_NE(message.find(c.expected), std::string::npos) << run.output;
        EXPECT_LT(run.output.size(), 200u) << run.output;
        EXPECT_EQ(run.output.find("streetfall: scene"), std::string::npos) << "the game ran anyway";
    }
}

// The name becomes part of the test's name, so GoogleTest wants it unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Options, CommandLineNumbers, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

// The game running headless until a signal ends it; its first log line shows it is up.
class RunningGame {
  public:
    explicit RunningGame(const std::string& dataDir) : stdoutPath_(dataDir + "/stdout.txt") {
        int fds[2];
        if (pipe(fds) != 0) return;
        // If pipe or fork fails, pid_ stays or becomes -1, and WaitUntilUp then returns false
        // because its read fails or meets the end of the pipe.
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::string exe = Executable().string();
            // The child leaves with _exit on failure, which skips the exit handlers and the
            // buffered output it inherited from the test process.
            if (!freopen(stdoutPath_.c_str(), "w", stdout)) _exit(126);
            execl(exe.c_str(), exe.c_str(), "--headless", "--scene", "Menu", "--frames", "2000000000",
                  "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent must give up its copy of the write end; otherwise its reads would never see
        // the end of the pipe after the game is gone.
        close(fds[1]);
        stderr_ = fds[0];
    }
    ~RunningGame() {
        if (stderr_ >= 0) close(stderr_);
        // Ends a game that a failed assertion left running. Once EndWith has reaped the child, its
        // pid may belong to another process, so waited_ blocks the kill.
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    /// Reads the game's log until its first line; false when it ended before writing one.
    bool WaitUntilUp() {
        char c = 0;
        while (read(stderr_, &c, 1) == 1) {
            log_ += c;
            if (c == '\n') return true;
        }
        return false;
    }
    /// Sends the signal and waits for the game to end; the raw wait status.
    int EndWith(int signal) {
        // Call this only after WaitUntilUp returned true: with pid_ at -1, kill would address
        // every process the user may signal.
        kill(pid_, signal);
        char buffer[256];
        // Drains the log until the game closes its end, and only then waits; a game blocked on a
        // full pipe would never reach its exit.
        for (ssize_t n; (n = read(stderr_, buffer, sizeof buffer)) > 0;) log_.append(buffer, size_t(n));
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return status;
    }
    // Complete only after EndWith, since the game may hold buffered output until it exits.
    std::string Stdout() const {
        std::ifstream file(stdoutPath_);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    const std::string& Log() const { return log_; }

  private:
    std::string stdoutPath_;
    pid_t pid_ = -1;
    int stderr_ = -1;
    bool waited_ = false;
    std::string log_;
};

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitSignals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(QuitSignals, EndTheGameThroughItsQuitAndLastSave) {
    // Declared before the game, so it is destroyed after it: the child is dead before its data
    // folder goes away.
    testing_support::TempDir dir;
    RunningGame game(dir.Path());
    ASSERT_TRUE(game.WaitUntilUp()) << game.Log();
    int status = game.EndWith(GetParam().signal);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << game.Log();
    // A fresh install's menu hands over to the first-run benchmark at once, so the run ends in
    // either scene.
    const std::string out = game.Stdout();
    EXPECT_TRUE(out.find("streetfall: scene Menu,") != std::string::npos ||
                out.find("streetfall: scene PerformanceDetecting,") != std::string::npos)
        << out;
    // The folder was fresh, so the file can only come from this run.
    EXPECT_TRUE(fs::exists(dir.Path() + "/prefs.db"));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignals,
                         ::testing::Values(SignalCase{"Interrupt", SIGINT}, SignalCase{"Terminate", SIGTERM},
                                           SignalCase{"HangUp", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
