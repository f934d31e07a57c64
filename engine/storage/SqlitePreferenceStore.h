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
///   that is not ours) is logged, left untouched, and the store runs in memory only; a read-only one
///   keeps the values it holds;
/// - a Flush that meets another program's write lock, or another passing SQLite error, never waits:
///   it is logged once, returns false and the changes stay buffered for the next Flush;
/// - at quit the buffered changes get a last attempt that may wait for the lock, and what still
///   cannot be written is reported as lost, once;
/// - a stored number that does not fit the kind it is read as (an int beyond the int range, a float
///   beyond the float range) is logged and reads as missing, never wrapped.
class SqlitePreferenceStore : public BufferedPreferenceStore {
  public:
    struct Options {
        /// How long opening the database waits for another connection's lock, in milliseconds.
        int openWaitMs = 1000;
        /// How long the last flush at quit waits for another connection's write lock.
        int quitWaitMs = 3000;
    };

    static constexpr const char* FileName = "prefs.db";

    /// Opens or creates folder + "/prefs.db"; the folder must exist.
    explicit SqlitePreferenceStore(const std::string& folder);
    SqlitePreferenceStore(const std::string& folder, Options options);
    /// Flushes what is still buffered, as FlushAtQuit does.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::string& Path() const { return path_; }
    /// False when the store runs in memory only, because the database could not be opened.
    bool IsPersistent() const { return db_ != nullptr; }
    /// Where a corrupted database found at start was moved; empty when there was none.
    const std::string& CorruptCopyPath() const { return corruptCopy_; }

    /// The last flush before the game closes: it may wait up to Options::quitWaitMs for another
    /// program's write lock. False, with a logged error naming what is lost, when the changes still
    /// could not be written; those changes are then dropped, so closing the store does not wait
    /// and report them a second time.
    bool FlushAtQuit();

  protected:
    bool Commit(const PreferenceBatch& batch) override;

  private:
    enum class OpenResult { Ok, ReadOnly, Corrupt, Unavailable };

    void Open();
    OpenResult TryOpen(std::unordered_map<std::string, PreferenceValue>& values);
    OpenResult Check(int rc);
    OpenResult QuickCheck();
    OpenResult Load(std::unordered_map<std::string, PreferenceValue>& values);
    void DropDamaged(const std::string& key, const std::string& reason);
    bool SetAside();
    bool Exec(const char* sql);
    bool Write(const std::string& key, const PreferenceValue* value);
    bool WriteBatch(const PreferenceBatch& batch);
    void ReportFailure();
    void Close();

    std::string path_;
    Options options_;
    std::string corruptCopy_;
    std::string error_;
    int errorCode_ = 0;
    /// A failed Flush was logged and no Flush has succeeded since.
    bool failing_ = false;
    bool atQuit_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
