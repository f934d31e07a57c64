/*
 * Reads whole files and replaces them through a temporary one. WriteAllText renames only after
 * WriteTemporary has written, synced and closed without error.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool WriteFully(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part: if 4 of 10 bytes go out, the next call sends 6 from offset
        // 4.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal interrupted the call before any byte was written, so it is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

bool WriteTemporary(const std::string& temp, const std::string& text) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteFully(fd, text) && ::fsync(fd) == 0;
    // Closes first, so the descriptor is released even after a failed write.
    return ::close(fd) == 0 && ok;
}

}  // namespace

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes: inserting no characters sets failbit on text, not on in.
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool Files::WriteAllText(const std::string& path, const std::string& text) {
    // Being beside the target keeps the rename within one folder; the process id keeps processes
    // apart.
    std::string temp = path + ".tmp-" + std::to_string(::getpid());
    if (WriteTemporary(temp, text) && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    Log::Error("Files: cannot write " + path + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
}

}  // namespace engine
