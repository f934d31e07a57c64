/*
 * Checks what the SQLite store does with a file that is damaged, out of reach, locked, cut off by
 * a kill or holding numbers that do not fit. Each test prepares the file itself, opens a store on
 * it, and then looks at the values, the log and the files left in the folder. A damaged database
 * is moved aside and replaced by a fresh one, while a place that cannot be used is left alone and
 * the store runs in memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/storage/Files.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;
using testing_support::LogCapture;
using testing_support::TempDir;

std::vector<std::string> CorruptCopies(const TempDir& dir) {
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. The "-wal" companion of a copy is left out, so
        // one repair counts as one copy.
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos)
            copies.push_back(name);
    }
    return copies;
}

// The store closes on return, so the caller can work on the finished file. The ASSERT ends only
// this helper, not the test that called it.
void FillProfile(const std::string& folder, int rows) {
    SqlitePreferenceStore store(folder);
    for (int i = 0; i < rows; ++i)
        store.SetString("key" + std::to_string(i), std::string(120, char('a' + i % 26)));
    ASSERT_TRUE(store.Flush());
}

void Overwrite(const std::string& path, std::streamoff offset, std::size_t count) {
    // in together with out opens the existing file without emptying it, so only the chosen bytes
    // change.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file << std::string(count, '\xAB');
}

// The store after a corrupted file: the file kept aside byte for byte, a fresh store that persists.
void ExpectRepaired(const TempDir& dir, const std::string& badBytes) {
    // Made before the store, because the damage is reported while the store is being constructed.
    LogCapture log;
    {
        SqlitePreferenceStore store(dir.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(log.Contains("is corrupted")) << (log.Lines().empty() ? "" : log.Lines()[0]);
        // The replacement starts empty: nothing is salvaged from the damaged file.
        EXPECT_FALSE(store.HasKey("key1"));
        ASSERT_FALSE(store.CorruptCopyPath().empty());
        EXPECT_EQ(engine::Files::ReadAllText(store.CorruptCopyPath()), badBytes);
        store.SetInt("after", 1);
        EXPECT_TRUE(store.Flush());
    }
    // Opening again must find a sound database; a second repair would raise the count of copies to
    // two.
    SqlitePreferenceStore again(dir.Path());
    EXPECT_EQ(again.GetInt("after", 0), 1);
    EXPECT_EQ(CorruptCopies(dir).size(), 1u);
}

TEST(SqliteRecoveryTest, AFileThatIsNotADatabaseIsKeptAsideAndAFreshStoreStarts) {
    TempDir dir;
    const std::string garbage = "this is not a database, just some text a tool left here\n";
    ASSERT_TRUE(engine::Files::WriteAllText(dir.File("prefs.db"), garbage + std::string(5000, 'z')));
    ExpectRepaired(dir, garbage + std::string(5000, 'z'));
}

TEST(SqliteRecoveryTest, ADatabaseFailingItsIntegrityCheckIsKeptAsideAndAFreshStoreStarts) {
    TempDir dir;
    FillProfile(dir.Path(), 2000);
    // With rows still in the write-ahead log, the main file would not be the whole database and
    // the damage below might miss them.
    ASSERT_FALSE(fs::exists(dir.File("prefs.db-wal")));  // checkpointed on close
    // Overwrites bytes 12288 to 24575. The header before them stays intact, so the file still
    // looks like a database and only the integrity check finds the damage. The 2000 values of 120
    // bytes fill far more than that range.
    Overwrite(dir.File("prefs.db"), 3 * 4096, 3 * 4096);
    // The damaged bytes are read before the call, while no store has touched the file yet.
    ExpectRepaired(dir, *engine::Files::ReadAllText(dir.File("prefs.db")));
}

// make prepares the temporary folder, and folder names the path handed to the store. Both are
// plain function pointers, so the lambdas in the table cannot capture anything.
struct UnusablePlace {
    const char* name;
    void (*make)(const TempDir& dir);
    std::string (*folder)(const TempDir& dir);
};

const UnusablePlace kUnusable[] = {
    {"a directory in place of the file", [](const TempDir& d) { fs::create_directory(d.File("prefs.db")); },
     [](const TempDir& d) { return d.Path(); }},
    {"a folder that is a file", [](const TempDir& d) { engine::Files::WriteAllText(d.File("plain"), "x"); },
     [](const TempDir& d) { return d.File("plain"); }},
    {"a folder that does not exist", [](const TempDir&) {},
     [](const TempDir& d) { return d.File("missing/deeper"); }},
};

TEST(SqliteRecoveryTest, AnUnusablePlaceIsLoggedLeftAloneAndTheStoreRunsInMemory) {
    for (const UnusablePlace& place : kUnusable) {
        SCOPED_TRACE(place.name);
        TempDir dir;
        place.make(dir);
        // A folder's time changes when an entry in it is created, renamed or removed. Taken after
        // make, it must still be the same at the end, which shows that the store left nothing
        // behind.
        auto before = fs::last_write_time(dir.Path());
        LogCapture log;
        SqlitePreferenceStore store(place.folder(dir));
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(log.Contains("kept in memory only"));
        store.SetInt("a", 5);
        EXPECT_EQ(store.GetInt("a", 0), 5);
        // The value can be read back, yet Flush reports false because nothing reached a file.
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(CorruptCopies(dir).empty());
        EXPECT_EQ(fs::last_write_time(dir.Path()), before);
    }
}

TEST(SqliteRecoveryTest, AnUnreadableFileIsLeftUntouched) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    TempDir dir;
    FillProfile(dir.Path(), 3);
    chmod(dir.File("prefs.db").c_str(), 0);
    LogCapture log;
    SqlitePreferenceStore store(dir.Path());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(CorruptCopies(dir).empty());
    // Permission is given back so that a new store can show the 120 characters of "key1" are still
    // there.
    chmod(dir.File("prefs.db").c_str(), 0600);
    EXPECT_EQ(SqlitePreferenceStore(dir.Path()).GetString("key1").size(), 120u);
}

TEST(SqliteRecoveryTest, AFailedFlushIsReportedAndKeepsItsChangesBuffered) {
    TempDir dir;
    SqlitePreferenceStore store(dir.Path(), SqlitePreferenceStore::Options{0});
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("prefs.db").c_str(), &other), SQLITE_OK);
    // Holds the write lock from a second connection, which makes the store's next flush fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    store.SetInt("waiting", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains("could not write"));
    EXPECT_EQ(store.GetInt("waiting", 0), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // No value is set again: the flush writes what the failed one kept in the buffer.
    EXPECT_TRUE(store.Flush());
    SqlitePreferenceStore again(dir.Path());
    EXPECT_EQ(again.GetInt("waiting", 0), 2);
    EXPECT_EQ(again.GetInt("kept", 0), 1);
}

// The child flushes pairs of values in a burst and acknowledges each flush through the pipe
// until it is killed.
[[noreturn]] void WriteUntilKilled(const std::string& folder, int ackFd) {
    SqlitePreferenceStore store(folder);
    for (int i = 0;; ++i) {
        store.SetInt("n" + std::to_string(i), i);
        store.SetString("s" + std::to_string(i), std::string(300, 'v') + std::to_string(i));
        // Goes out in the same flush as the pair, so a stored "last" of i means that pair i must
        // be stored as well.
        store.SetInt("last", i);
        // _exit leaves the forked child without running the test program's cleanup, and the codes
        // 2 and 3 tell the parent which step failed.
        if (!store.Flush()) _exit(2);
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(3);
    }
}

// Shows that flushed values outlive the death of the process. A power loss is another matter,
// since the kernel keeps running here and still holds what was written to it.
TEST(SqliteRecoveryTest, EveryFlushAcknowledgedBeforeASigkillSurvivesIt) {
    TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(dir.Path(), fds[1]);
    }
    // The parent must drop its own copy of the write end, or the reads after the kill would never
    // see the end of the pipe.
    close(fds[1]);
    int acked = -1, value = 0;
    while (acked < 400 && read(fds[0], &value, sizeof value) == sizeof value) acked = value;
    // Sent only after the acknowledgement of at least flush 400, while the child is still in its
    // loop.
    kill(child, SIGKILL);
    while (read(fds[0], &value, sizeof value) == sizeof value) acked = value;  // sent before the kill too
    close(fds[0]);
    int status = 0;
    // Collects the child's status; once this returns, the child is gone and so are its locks on
    // the database.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
    ASSERT_GE(acked, 400);

    LogCapture log;
    SqlitePreferenceStore store(dir.Path());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    for (int i = 0; i <= acked; ++i) {
        ASSERT_EQ(store.GetInt("n" + std::to_string(i), -1), i);
        ASSERT_EQ(store.GetString("s" + std::to_string(i)), std::string(300, 'v') + std::to_string(i));
    }
    // The flush in progress at the kill is there whole or not at all.
    int last = store.GetInt("last", -1);
    // May be above acked, since a flush can finish just before the kill with its acknowledgement
    // unsent.
    EXPECT_GE(last, acked);
    // With last at 412, for example, "s412" must exist and neither "n413" nor "s413" may.
    EXPECT_TRUE(store.HasKey("s" + std::to_string(last)));
    EXPECT_FALSE(store.HasKey("n" + std::to_string(last + 1)));
    EXPECT_FALSE(store.HasKey("s" + std::to_string(last + 1)));
}

// A number another program (or a damaged file) left in the profile that does not fit the kind
// the game reads: it reads as missing, with one logged error, and never wraps into a value.
struct StoredNumber {
    std::string name;
    std::string sql;             // the value as SQLite text
    std::optional<double> kept;  // what it reads back as; none when it reads as missing
    // A point or an exponent makes SQLite store the literal as a real, so such rows are read with
    // GetFloat and the rest with GetInt.
    bool real() const { return sql.find_first_of(".e") != std::string::npos; }
};

class SqliteStoredNumber : public ::testing::TestWithParam<StoredNumber> {};

TEST_P(SqliteStoredNumber, OutsideItsKindReadsAsMissingWithOneError) {
    const StoredNumber& row = GetParam();
    TempDir dir;
    { SqlitePreferenceStore create(dir.Path()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("prefs.db").c_str(), &db), SQLITE_OK);
    // The number stands unquoted in the statement, so it is inserted as a number and not as text.
    // The store opened and closed above has already made the table.
    const std::string insert = "INSERT INTO prefs (key, value) VALUES ('consent', " + row.sql + ")";
    ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    SqlitePreferenceStore store(dir.Path());
    EXPECT_EQ(store.HasKey("consent"), row.kept.has_value());
    // One error for a number that is refused, none for one that is kept.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), row.kept ? 0 : 1);
    if (!row.kept) return;
    if (row.real())
        EXPECT_FLOAT_EQ(store.GetFloat("consent", 7.f), float(*row.kept));
    else
        EXPECT_EQ(store.GetInt("consent", 7), int(*row.kept));
}

// The whole numbers lie on both sides of the 32-bit limits. Cut to 32 bits, 4294967297 would turn
// into 1 and 2147483648 into the smallest int. The largest float is about 3.4e38, so 3.0e38 fits
// and 1.0e39 does not.
INSTANTIATE_TEST_SUITE_P(Numbers, SqliteStoredNumber,
                         ::testing::Values(StoredNumber{"TwoToThe32PlusOne", "4294967297", std::nullopt},
                                           StoredNumber{"IntMaxPlusOne", "2147483648", std::nullopt},
                                           StoredNumber{"IntMinMinusOne", "-2147483649", std::nullopt},
                                           StoredNumber{"Int64Max", "9223372036854775807", std::nullopt},
                                           StoredNumber{"IntMax", "2147483647", 2147483647.0},
                                           StoredNumber{"IntMin", "-2147483648", -2147483648.0},
                                           StoredNumber{"One", "1", 1.0},
                                           StoredNumber{"BeyondFloat", "1.0e39", std::nullopt},
                                           StoredNumber{"BelowFloat", "-1.0e39", std::nullopt},
                                           StoredNumber{"FloatMax", "3.0e38", 3.0e38},
                                           StoredNumber{"Half", "0.5", 0.5}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
