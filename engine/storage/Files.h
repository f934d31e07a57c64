#pragma once
#include <optional>
#include <string>

namespace engine {

/// Whole-file text reading and writing.
class Files {
  public:
    /// The whole file, or none when it cannot be read (missing, a directory, no permission).
    static std::optional<std::string> ReadAllText(const std::string& path);
    /// Replaces the file with text: written to a temporary file beside it, synced, then renamed
    /// over it, so a crash leaves the old file or the new one, never half of one. False (and
    /// logged) on failure; the old file then stays as it was.
    static bool WriteAllText(const std::string& path, const std::string& text);
};

}  // namespace engine
