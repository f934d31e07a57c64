/*
 * Turns a relative resource path into text by trying three file names in order, after refusing
 * paths that could leave the resource folder.
 */
#include "engine/storage/TextResources.h"

#include <filesystem>

#include "engine/storage/DataFolders.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

bool StaysInside(const std::string& path) {
    std::filesystem::path p(path);
    if (p.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::optional<std::string> TextResources::Load(const std::string& path) {
    if (!StaysInside(path)) return std::nullopt;
    std::string base = DataFolders::ResourceFolder() + "/" + path;
    for (const char* extension : {".json", "", ".txt"}) {
        if (auto text = Files::ReadAllText(base + extension)) return text;
    }
    return std::nullopt;
}

}  // namespace engine
