#include "support/KilledWriter.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"

namespace testing_support {
namespace {

// SQLite's default file layer with every write counted; the child dies at the chosen one. The
// database and its journal open with different file methods, so each gets its counting copy.
struct CountingFiles {
    static constexpr int kKinds = 4;
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs;
    static inline const sqlite3_io_methods* realMethods[kKinds] = {};
    static inline sqlite3_io_methods counting[kKinds];
    static inline int writesLeft = 0;

    static void Install(int killAt) {
        writesLeft = killAt;
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "streetfall-killed-writer";
        vfs.xOpen = &Open;
        sqlite3_vfs_register(&vfs, 1);
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        int rc = real->xOpen(real, name, file, flags, outFlags);
        if (rc != SQLITE_OK || !file->pMethods) return rc;
        for (int i = 0; i < kKinds; ++i) {
            if (!realMethods[i]) {
                realMethods[i] = file->pMethods;
                counting[i] = *file->pMethods;
                counting[i].xWrite = &Write;
            }
            if (realMethods[i] == file->pMethods) {
                file->pMethods = &counting[i];
                return rc;
            }
        }
        return SQLITE_CANTOPEN;  // a kind of file this layer does not know: the writer fails
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (--writesLeft == 0) raise(SIGKILL);
        const int kind = int(file->pMethods - counting);
        return realMethods[kind]->xWrite(file, data, amount, offset);
    }
};

[[noreturn]] void RunChild(const std::string& folder, int n, const std::function<void()>& writes) {
    int code = 0;
    try {
        CountingFiles::Install(n);
        // Never destroyed: a killed process gets no last save.
        auto* store = new engine::SqlitePreferenceStore(folder);
        engine::PlayerPrefs::SetStore(store);
        writes();
    } catch (...) {
        code = 2;
    }
    _exit(code);
}

}  // namespace

WriterEnd RunKilledAtWrite(const std::string& folder, int n, const std::function<void()>& writes) {
    pid_t child = fork();
    if (child < 0) return WriterEnd::Failed;
    if (child == 0) RunChild(folder, n, writes);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return WriterEnd::Failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return WriterEnd::Killed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return WriterEnd::Finished;
    return WriterEnd::Failed;
}

}  // namespace testing_support
