#include "engine/base/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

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

/// Starts the desktop's opener with the address as a single argument; the child is reaped at once
/// by a detached wait so no zombie is left behind.
bool SpawnOpener(const std::string& url) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Error("Cannot start xdg-open to show " + url);
        return false;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

class DesktopPlatform : public PlatformBackend {
  public:
    bool OpenURL(const std::string& url) override {
        // Only web addresses: anything else handed to the opener could start a local program.
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
            Log::Error("Not a web address, not opened: " + url);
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
