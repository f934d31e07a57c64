#pragma once
#include <string>

namespace engine {

/// Where the game keeps its files.
class DataFolders {
  public:
    /// The user data folder: the override (from --data-dir) when set, else $XDG_DATA_HOME/streetfall
    /// (an absolute $XDG_DATA_HOME only), else ~/.local/share/streetfall. Created on demand; a
    /// folder that cannot be created is logged and returned anyway.
    static std::string UserDataFolder();
    /// The persistent data folder (screenshots, the profile): the user data folder.
    static std::string PersistentDataFolder() { return UserDataFolder(); }
    /// The text resources: the override when set, else the folder "resources" beside the
    /// executable (the build copies it there). Never the working directory.
    static std::string ResourceFolder();
    /// The folder of the running executable (from /proc/self/exe).
    static std::string ExecutableFolder();

    /// Sets the user data folder; empty goes back to the default.
    static void SetUserDataOverride(const std::string& folder);
    /// Sets the resource folder (tests); empty goes back to the default.
    static void SetResourceOverride(const std::string& folder);
};

}  // namespace engine
