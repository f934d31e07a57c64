#pragma once
#include <optional>
#include <string>

namespace engine {

/// The packaged text resources under DataFolders::ResourceFolder().
class TextResources {
  public:
    /// The text of a resource by path without extension ("Config/ThirdPersonConfig"): the file
    /// path + ".json", else path as given, else path + ".txt". None when none exists, and for
    /// absolute paths or paths that climb out of the folder with "..".
    static std::optional<std::string> Load(const std::string& path);
};

}  // namespace engine
