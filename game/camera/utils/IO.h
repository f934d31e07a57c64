#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game::Character::Utils {

/// File operations of the camera package (the parameter tables read and write their text here).
class IO {
  public:
    /// The whole text; none when the file does not exist or cannot be read.
    static std::optional<std::string> ReadTextFile(const std::string& absolutPath);
    /// Creates or replaces the file with content; missing folders are created. False (logged)
    /// when it cannot be written.
    static bool WriteTextFile(const std::string& absolutPath, const std::string& content);
    /// Creates or replaces the file with the bytes; false when it cannot be written.
    static bool WriteBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
    /// Whether a regular file exists at path.
    static bool FileExists(const std::string& path);
    /// Deletes an existing file; whether it existed.
    static bool DeleteFile(const std::string& absolutPath);
    /// A file is deleted as by DeleteFile; a directory loses its files, then its
    /// subdirectories recursively, then itself.
    static void DeleteDir(const std::string& absolutPath);
    /// False when src is missing, or dst exists and overwrite is false; else copies, true.
    static bool CopyFile(const std::string& src, const std::string& dst, bool overwrite);
    /// Copies recursively: the target is created when missing, files replaced, subfolders copied.
    static void CopyDirs(const std::string& sourceDirectory, const std::string& targetDirectory);
    /// Moves the file to its directory + "/" + newName; false when it cannot.
    static bool RenameFile(const std::string& absolutPath, const std::string& newName);
    /// "a/b.Json" -> "b.Json".
    static std::string GetFileName(const std::string& path);
    /// "a/b.Json" -> "b".
    static std::string GetFileNameWithoutExtension(const std::string& path);
    /// "a/b.Json" -> ".json": with the dot, in lower case; empty without an extension.
    static std::string GetExtension(const std::string& path);
    /// Every "\" replaced with "/".
    static std::string ConvertFileSeparators(const std::string& path);
};

}  // namespace Game::Character::Utils
