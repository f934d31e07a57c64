#pragma once
#include <string>
#include <unordered_map>

#include "engine/storage/BufferedPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The preference store on SQLite: the file "prefs.db" in a folder, one table of key -> value,
/// WAL journal, one transaction per Flush. The journal syncs at checkpoints only (synchronous
/// NORMAL): a killed process loses nothing it flushed, and a power cut can lose the last flushes
/// but never leaves a half-written profile.
/// Bad storage never crashes it or loses the profile:
/// - a corrupted database (not a SQLite file, or failing PRAGMA quick_check) is logged, kept beside
///   as "prefs.db.corrupt-<unix ms>", and a fresh store starts;
/// - a database that cannot be opened or written (permissions, a directory in its place, a schema
///   that is not ours) is logged, left untouched, and the store runs in memory only;
/// - a SQLite error on Flush is logged, Flush returns false and the changes stay buffered.
class SqlitePreferenceStore : public BufferedPreferenceStore {
  public:
    struct Options {
        /// How long a Flush waits for another connection's write lock, in milliseconds.
        int busyTimeoutMs = 1000;
    };

    static constexpr const char* FileName = "prefs.db";

    /// Opens or creates folder + "/prefs.db"; the folder must exist.
    explicit SqlitePreferenceStore(const std::string& folder);
    SqlitePreferenceStore(const std::string& folder, Options options);
    /// Flushes what is still buffered.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::string& Path() const { return path_; }
    /// False when the store runs in memory only, because the database could not be opened.
    bool IsPersistent() const { return db_ != nullptr; }
    /// Where a corrupted database found at start was moved; empty when there was none.
    const std::string& CorruptCopyPath() const { return corruptCopy_; }

  protected:
    bool Commit(const PreferenceBatch& batch) override;

  private:
    enum class OpenResult { Ok, Corrupt, Unavailable };

    void Open();
    OpenResult TryOpen(std::unordered_map<std::string, PreferenceValue>& values);
    OpenResult Check(int rc);
    OpenResult QuickCheck();
    OpenResult Load(std::unordered_map<std::string, PreferenceValue>& values);
    bool SetAside();
    bool Exec(const char* sql);
    bool Write(const std::string& key, const PreferenceValue* value);
    bool WriteBatch(const PreferenceBatch& batch);
    void Close();

    std::string path_;
    Options options_;
    std::string corruptCopy_;
    std::string error_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
