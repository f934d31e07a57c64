/*
 * Picks each folder from a process-wide override first, then from the environment or the running
 * executable. Nothing but the overrides is remembered, so a changed override counts from the next
 * call.
 */
#include "engine/storage/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct Overrides {
    std::string userData;
    std::string resources;
};

Overrides& State() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static Overrides overrides;
    return overrides;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the user's password entry comes next and /tmp last.
    if (home && *home) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "/tmp";
}

std::string DefaultUserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/streetfall";
    return HomeFolder() + "/.local/share/streetfall";
}

}  // namespace

std::string DataFolders::UserDataFolder() {
    std::string folder = State().userData.empty() ? DefaultUserDataFolder() : State().userData;
    std::error_code ec;
    // With an error code the call does not throw, and a folder that already exists is no error.
    fs::create_directories(folder, ec);
    if (ec) Log::Error("DataFolders: cannot create " + folder + ": " + ec.message());
    return folder;
}

std::string DataFolders::ResourceFolder() {
    if (!State().resources.empty()) return State().resources;
    return ExecutableFolder() + "/resources";
}

std::string DataFolders::ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

void DataFolders::SetUserDataOverride(const std::string& folder) {
    State().userData = folder;
}
void DataFolders::SetResourceOverride(const std::string& folder) {
    State().resources = folder;
}

}  // namespace engine
