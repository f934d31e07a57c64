/*
 * Reads every usable row of the prefs table into memory at construction, then writes back only
 * batches of changes, each in one transaction. Open turns the result of TryOpen into an outcome:
 * normal use, a retry on a fresh file after corruption, or memory only, with the values of a
 * read-only database kept. A null db_ is what marks memory-only running, so Close is also the
 * switch into that mode and Commit refuses from then on. error_ and errorCode_ carry the latest
 * failure from the SQLite call to the log lines.
 */
#include "engine/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

bool IsCorruption(int rc) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xFF is 11, SQLITE_CORRUPT.
    int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Errors that the next Flush would meet again: the file cannot take writes at all.
bool IsPermanentWriteError(int rc) {
    int primary = rc & 0xFF;
    // Codes outside this list, such as SQLITE_BUSY or SQLITE_FULL, count as passing, so the
    // database stays open for a retry.
    return primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_AUTH;
}

std::string Describe(const PreferenceBatch& batch) {
    std::string text = std::to_string(batch.changes.size()) + " changed keys";
    if (batch.deleteAll) text += " and the reset of the whole profile";
    return text;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& folder)
    : SqlitePreferenceStore(folder, Options()) {}

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& folder, Options options)
    : path_(folder + "/" + FileName), options_(options) {
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // The flush needs the open connection and its statements, so it comes before Close. It also
    // has to run here, because a base destructor could no longer reach this class's Commit.
    FlushAtQuit();
    Close();
}

void SqlitePreferenceStore::Open() {
    std::error_code ec;
    // A missing path counts as not existing and goes on to SQLite, which creates the file.
    fs::file_status status = fs::status(path_, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        Log::Error("Preferences: " + path_ +
                   " is not a file; it is left untouched and the profile is kept in memory only");
        return;
    }
    std::unordered_map<std::string, PreferenceValue> values;
    OpenResult result = TryOpen(values);
    if (result == OpenResult::Corrupt) {
        // Copied because the second TryOpen may overwrite error_.
        std::string reason = error_;
        // The connection must be closed before the rename: it would stay attached to the moved
        // file, and Windows can refuse to rename an open one.
        Close();
        if (SetAside()) {
            Log::Error("Preferences: the database " + path_ + " is corrupted (" + reason +
                       "); it was kept as " + corruptCopy_ + " and a fresh profile was started");
            // A second Corrupt is not retried; it ends in the memory-only branch below.
            result = TryOpen(values);
        } else {
            result = OpenResult::Unavailable;
        }
    }
    if (result == OpenResult::ReadOnly) {
        Close();
        Log::Error("Preferences: " + path_ +
                   " is read-only; the profile read from it is kept, and changes are kept in memory only");
        Reset(std::move(values));
        return;
    }
    if (result != OpenResult::Ok) {
        Close();
        Log::Error("Preferences: cannot use " + path_ + " (" + error_ +
                   "); it is left untouched and the profile is kept in memory only");
        // Load may have failed halfway, and a partial set of values must not pass for the profile.
        values.clear();
    }
    Reset(std::move(values));
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Check(int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return OpenResult::Ok;
    // The message belongs to the connection and later calls can replace it, so Check runs before
    // the failed statement is finalized. Success leaves error_ as it was.
    error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(
    std::unordered_map<std::string, PreferenceValue>& values) {
    // SQLite usually hands back a handle even when opening fails, so Open calls Close after a
    // failure too.
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (OpenResult r = Check(rc); r != OpenResult::Ok) return r;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options_.openWaitMs);
    // Opening reads little of the file, so damage first shows here, before the setup below writes
    // anything.
    if (OpenResult r = QuickCheck(); r != OpenResult::Ok) return r;
    // SQLite falls back to read-only access when the file is write-protected. The setup would fail
    // there, so the values are loaded and the write statements are never prepared.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        OpenResult r = Load(values);
        return r == OpenResult::Ok ? OpenResult::ReadOnly : r;
    }
    // The value column has no declared type, so SQLite keeps each value's kind: a float 2.0 comes
    // back as SQLITE_FLOAT, not as an integer, and Load relies on that. An existing prefs table
    // with other columns is left alone and makes a later statement fail, which gives Unavailable.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    if (OpenResult r = Check(sqlite3_exec(db_, setup, nullptr, nullptr, nullptr)); r != OpenResult::Ok)
        return r;
    if (OpenResult r = Load(values); r != OpenResult::Ok) return r;
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &upsert_,
                            nullptr);
    if (OpenResult r = Check(rc); r != OpenResult::Ok) return r;
    rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
    // A Flush runs inside a frame: meeting another program's lock it gives up at once and the
    // changes wait for the next one.
    sqlite3_busy_timeout(db_, 0);
    return Check(rc);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::QuickCheck() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string verdict;
    // A sound database gives the single row "ok"; otherwise the first row describes a problem. The
    // text is copied because finalizing the statement frees it.
    if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    OpenResult result = Check(rc);
    sqlite3_finalize(stmt);
    if (result == OpenResult::Ok && verdict != "ok") {
        error_ = "quick_check: " + verdict;
        return OpenResult::Corrupt;
    }
    return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Load(
    std::unordered_map<std::string, PreferenceValue>& values) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
    // A failed prepare skips the loop with its error still in rc. Otherwise the loop ends on
    // SQLITE_DONE, which Check accepts, or on a read error, which it reports.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) break;
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                        sqlite3_column_bytes(stmt, 0));
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: {
                // This store writes ints only; a wider number is damage, and wrapping it could
                // turn it into a meaningful value (4294967297 into 1).
                const sqlite3_int64 wide = sqlite3_column_int64(stmt, 1);
                if (std::in_range<int>(wide))
                    values[key] = int(wide);
                else
                    DropDamaged(key, std::to_string(wide) + " is beyond the int range");
                break;
            }
            case SQLITE_FLOAT: {
                const double wide = sqlite3_column_double(stmt, 1);
                // Floats written by this store fit exactly in a double and convert back unchanged.
                // A stored infinity is dropped here; a NaN never arrives, since SQLite stores it
                // as NULL.
                if (std::isfinite(float(wide)))
                    values[key] = float(wide);
                else
                    DropDamaged(key, std::to_string(wide) + " is beyond the float range");
                break;
            }
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                values[key] = std::string(text, sqlite3_column_bytes(stmt, 1));
                break;
            }
            default:
                break;  // nothing this store writes
        }
    }
    OpenResult result = Check(rc);
    sqlite3_finalize(stmt);
    return result;
}

// Only logs: the caller leaves the key out of the values, and the row stays in the table until
// that key is written or deleted.
void SqlitePreferenceStore::DropDamaged(const std::string& key, const std::string& reason) {
    Log::Error("Preferences: the value under " + key + " in " + path_ + " is damaged (" + reason +
               "); it reads as missing");
}

bool SqlitePreferenceStore::SetAside() {
    std::string copy = path_ + ".corrupt-" + std::to_string(Clock::NowUnixMs());
    std::error_code ec;
    // The main file moves first, so a failure here leaves everything in place and the caller can
    // fall back to memory only.
    fs::rename(path_, copy, ec);
    if (ec) {
        error_ = "corrupted, and it could not be moved aside: " + ec.message();
        return false;
    }
    // The journal belongs to the bad file; a fresh database must not pick it up.
    for (const char* suffix : {"-wal", "-shm"}) {
        // SQLite finds these files by the database's name, so they take the copy's name and stay
        // usable with it.
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, copy + suffix, ec);
    }
    corruptCopy_ = copy;
    return true;
}

bool SqlitePreferenceStore::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error_ = sqlite3_errmsg(db_);
    errorCode_ = sqlite3_extended_errcode(db_);
    return false;
}

// A null value deletes the key; otherwise exactly one of the three kinds is bound to the second
// parameter.
bool SqlitePreferenceStore::Write(const std::string& key, const PreferenceValue* value) {
    sqlite3_stmt* stmt = value ? upsert_ : erase_;
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (const int* i = value ? std::get_if<int>(value) : nullptr) sqlite3_bind_int(stmt, 2, *i);
    if (const float* f = value ? std::get_if<float>(value) : nullptr) sqlite3_bind_double(stmt, 2, *f);
    if (const std::string* s = value ? std::get_if<std::string>(value) : nullptr)
        sqlite3_bind_text(stmt, 2, s->data(), int(s->size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(stmt);
    // Ends the statement before COMMIT or ROLLBACK runs. After a failed step the reset reports the
    // same error again, so the message read below still fits.
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    error_ = sqlite3_errmsg(db_);
    errorCode_ = rc;
    return false;
}

bool SqlitePreferenceStore::WriteBatch(const PreferenceBatch& batch) {
    // The reset goes first, or it would erase the new values: with deleteAll and one change, only
    // that key remains. On false the transaction is left open for Commit to roll back.
    if (batch.deleteAll && !Exec("DELETE FROM prefs")) return false;
    for (const auto& [key, value] : batch.changes)
        if (!Write(key, value ? &*value : nullptr)) return false;
    return Exec("COMMIT");
}

bool SqlitePreferenceStore::Commit(const PreferenceBatch& batch) {
    if (!db_) return false;  // in memory only; the reason was logged when that began
    // IMMEDIATE takes the write lock at once, so another writer is met before any row changes.
    if (Exec("BEGIN IMMEDIATE") && WriteBatch(batch)) {
        if (failing_) Log::Info("Preferences: the buffered changes were written to " + path_);
        failing_ = false;
        return true;
    }
    std::string reason = error_;
    int code = errorCode_;
    // Autocommit is off only inside a transaction. If BEGIN failed, or SQLite already rolled back
    // by itself, there is nothing to undo. A failing ROLLBACK would overwrite the error, hence the
    // saved copies.
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    error_ = reason;
    errorCode_ = code;
    if (atQuit_)
        Log::Error("Preferences: could not write to " + path_ + " before quitting (" + reason + "); " +
                   Describe(batch) + " are lost");
    else
        ReportFailure();
    return false;
}

// Needs the error_ and errorCode_ of the failed write. It may close the database, so callers must
// check db_ again afterwards.
void SqlitePreferenceStore::ReportFailure() {
    if (IsPermanentWriteError(errorCode_)) {
        Log::Error("Preferences: cannot write to " + path_ + " (" + error_ +
                   "); from now on the profile is kept in memory only");
        Close();
        return;
    }
    // One line for a run of failures, not one per frame.
    if (!failing_)
        Log::Warning("Preferences: could not write to " + path_ + " (" + error_ +
                     "); the changes stay buffered and are retried at the next flush");
    failing_ = true;
}

bool SqlitePreferenceStore::FlushAtQuit() {
    // In memory-only mode this is true only when nothing was waiting to be written.
    if (!db_ || Pending().Empty()) return Pending().Empty();
    atQuit_ = true;
    sqlite3_busy_timeout(db_, options_.quitWaitMs);
    bool written = Flush();
    // Flush may have closed the database on a permanent error.
    if (db_) sqlite3_busy_timeout(db_, 0);
    atQuit_ = false;
    // The loss was reported; trying again on the way out would wait as long once more and report
    // the same loss twice.
    if (!written) AbandonPending();
    return written;
}

void SqlitePreferenceStore::Close() {
    // Finalizing null does nothing and the pointers are cleared below, so Close may run repeatedly
    // or after a half-finished TryOpen.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace engine
