#include "engine/base/Platform.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {
namespace {

std::atomic<bool> quitRequested{false};
std::atomic<int> freezeCount{0};
int apiLevel = 0;
bool realFreezes = false;
bool screenKeptOn = false;

/// Longer than any address the game links to; a longer one is a fault, not a page.
constexpr std::size_t kMaxAddressLength = 2048;
/// How much of a refused address the log shows.
constexpr std::size_t kLoggedAddressLength = 80;

bool HasWebScheme(std::string_view url) {
    for (std::string_view scheme : {"https://", "http://"})
        if (url.starts_with(scheme)) return url.size() > scheme.size();
    return false;
}

/// Printable ASCII only: a space, a control character or a byte above it would reach the opener.
bool IsPlain(std::string_view url) {
    return std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

/// Starts the desktop's opener with the address as a single argument. The child keeps only the
/// standard streams: the game's files and sockets stay the game's. It is reaped at once by a
/// detached wait so no zombie is left behind.
bool SpawnOpener(const std::string& url) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        Log::Error("Cannot prepare to start xdg-open");
        return false;
    }
    const bool prepared = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0;
    pid_t pid = 0;
    const bool started =
        prepared && posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) {
        Log::Error("Cannot start xdg-open to show " + url);
        return false;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

class DesktopPlatform : public PlatformBackend {
  public:
    bool OpenURL(const std::string& url) override {
        // Only plain web addresses: anything else handed to the opener could start a local
        // program, and the address is shown escaped so it cannot forge lines of the log.
        if (!Platform::IsWebAddress(url)) {
            Log::Error("Not a plain web address, not opened: " + Platform::EscapeForLog(url));
            return false;
        }
        return SpawnOpener(url);
    }
    void Quit() override { quitRequested = true; }
    void MoveTaskToBack() override { Log::Info("Platform: moved to the back"); }
    int ApiLevel() override { return apiLevel; }
    void Freeze(int milliseconds) override {
        if (realFreezes) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

DesktopPlatform desktop;
PlatformBackend* current = &desktop;

}  // namespace

bool Platform::IsWebAddress(std::string_view url) {
    return url.size() <= kMaxAddressLength && HasWebScheme(url) && IsPlain(url);
}

std::string Platform::EscapeForLog(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text.substr(0, kLoggedAddressLength)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    if (text.size() > kLoggedAddressLength) out += "...";
    return out;
}

void Platform::SetBackend(PlatformBackend* backend) {
    current = backend ? backend : &desktop;
}

PlatformBackend& Platform::Backend() {
    return *current;
}

void Platform::Freeze(int milliseconds) {
    ++freezeCount;
    Backend().Freeze(milliseconds);
}

int Platform::FreezeCount() {
    return freezeCount;
}

void Platform::ResetFreezeCount() {
    freezeCount = 0;
}

bool Platform::QuitRequested() {
    return quitRequested;
}

void Platform::ClearQuitRequest() {
    quitRequested = false;
}

void Platform::SetApiLevel(int level) {
    apiLevel = level;
}

void Platform::SetRealFreezes(bool real) {
    realFreezes = real;
}

void Platform::KeepScreenOn() {
    screenKeptOn = true;
}

bool Platform::ScreenKeptOn() {
    return screenKeptOn;
}

}  // namespace engine
