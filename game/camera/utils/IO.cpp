/*
 * File and path helpers built on std::filesystem and the engine's file functions. Most calls use
 * the error_code overloads, so a failure shows up in the return value, or is ignored in the void
 * functions, instead of being thrown. FileExists() accepts regular files only, and reading,
 * deleting and copying single files rely on it to turn directories away. The name helpers convert
 * separators first, so a path with backslashes splits the same way on each platform.
 */
#include "camera/utils/IO.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/storage/Files.h"

namespace Game::Character::Utils {

namespace fs = std::filesystem;

std::optional<std::string> IO::ReadTextFile(const std::string& absolutPath) {
    if (!FileExists(absolutPath)) return std::nullopt;
    return engine::Files::ReadAllText(absolutPath);
}

bool IO::WriteTextFile(const std::string& absolutPath, const std::string& content) {
    std::error_code ec;
    fs::path parent = fs::path(absolutPath).parent_path();
    // A bare file name has no parent to create. The error is not checked here because the write
    // below fails if the folder is still missing.
    if (!parent.empty()) fs::create_directories(parent, ec);
    return engine::Files::WriteAllText(absolutPath, content);
}

bool IO::WriteBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Opening truncates an existing file. Folders are not created here, so a missing one makes the
    // open fail and returns false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

bool IO::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IO::DeleteFile(const std::string& absolutPath) {
    // Needed because fs::remove would also delete an empty directory.
    if (!FileExists(absolutPath)) return false;
    std::error_code ec;
    return fs::remove(absolutPath, ec);
}

void IO::DeleteDir(const std::string& absolutPath) {
    std::error_code ec;
    if (!fs::is_directory(absolutPath, ec)) {
        DeleteFile(absolutPath);
        return;
    }
    // Entries are collected before anything is deleted, so the directory does not change while it
    // is being iterated.
    std::vector<fs::path> files, dirs;
    for (const fs::directory_entry& entry : fs::directory_iterator(absolutPath, ec))
        (entry.is_directory(ec) ? dirs : files).push_back(entry.path());
    for (const fs::path& file : files) fs::remove(file, ec);
    for (const fs::path& dir : dirs) DeleteDir(dir.string());
    // fs::remove deletes a directory only when it is empty, so this has to come last. If an entry
    // could not be deleted, the directory stays.
    fs::remove(absolutPath, ec);
}

bool IO::CopyFile(const std::string& src, const std::string& dst, bool overwrite) {
    if (!FileExists(src) || (!overwrite && fs::exists(dst))) return false;
    std::error_code ec;
    // The overwrite flag was already settled above, so replacing is allowed at this point.
    fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

void IO::CopyDirs(const std::string& sourceDirectory, const std::string& targetDirectory) {
    std::error_code ec;
    fs::create_directories(targetDirectory, ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(sourceDirectory, ec)) {
        std::string target = targetDirectory + "/" + entry.path().filename().string();
        if (entry.is_directory(ec))
            CopyDirs(entry.path().string(), target);
        else
            CopyFile(entry.path().string(), target, true);
    }
}

bool IO::RenameFile(const std::string& absolutPath, const std::string& newName) {
    std::error_code ec;
    fs::path from(absolutPath);
    // The new name is joined to the old folder: "a/b.txt" with "c.txt" becomes "a/c.txt".
    fs::rename(from, from.parent_path() / newName, ec);
    return !ec;
}

std::string IO::GetFileName(const std::string& path) {
    return fs::path(ConvertFileSeparators(path)).filename().string();
}

std::string IO::GetFileNameWithoutExtension(const std::string& path) {
    // Only the last extension is removed: "a/b.tar.gz" gives "b.tar".
    return fs::path(ConvertFileSeparators(path)).stem().string();
}

std::string IO::GetExtension(const std::string& path) {
    std::string extension = fs::path(ConvertFileSeparators(path)).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

std::string IO::ConvertFileSeparators(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

}  // namespace Game::Character::Utils
