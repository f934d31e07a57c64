// The profile database shared with other programs: one holding its write lock, or a file that
// cannot be written at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/storage/SqlitePreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;
using engine::SqlitePreferenceStore;
using testing_support::LogCapture;
using testing_support::TempDir;

// Takes the place of SQLite's default file layer and records every wait SQLite asks it for,
// without sleeping: a test sees whether a flush would have stalled the frame, and for how long.
class WaitRecorder {
  public:
    // Copies the default layer's whole table of functions, so that all but the wait still works on
    // real files. real_ must be declared before vfs_, whose initializer reads through it.
    WaitRecorder() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
        vfs_.zName = "streetfall-wait-recorder";
        vfs_.xSleep = &WaitRecorder::Sleep;
        current_ = this;
        // The 1 makes this layer the default, so stores and plain sqlite3_open calls use it
        // without naming it. current_ is set first because Sleep reads it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Puts the real layer back as the default before vfs_ goes away. Connections opened through
    // the recorder must be closed by then.
    ~WaitRecorder() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        current_ = nullptr;
    }
    WaitRecorder(const WaitRecorder&) = delete;
    WaitRecorder& operator=(const WaitRecorder&) = delete;

    // Whole milliseconds, rounded down: waits adding up to 999 microseconds read as 0.
    long long WaitedMs() const { return waitedUs_ / 1000; }
    /// Runs at the first wait: the other program letting go of its lock while the store waits.
    std::function<void()> onFirstWait;

  private:
    // SQLite takes a plain C function pointer, so the function is static and finds its recorder
    // through current_.
    static int Sleep(sqlite3_vfs*, int microseconds) {
        current_->waitedUs_ += microseconds;
        // The exchange empties the callback before it runs, so it runs once even if it leads to
        // another wait.
        if (auto first = std::exchange(current_->onFirstWait, nullptr)) first();
        // Reports the full time as slept, so SQLite counts it against its time limit although no
        // time has passed.
        return microseconds;
    }

    // One pointer for the process, so only one recorder may exist at a time.
    static inline WaitRecorder* current_ = nullptr;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    long long waitedUs_ = 0;
};

// Another program with a write transaction open on the profile.
class OtherWriter {
  public:
    explicit OtherWriter(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        // IMMEDIATE takes the write lock at once, where a plain BEGIN would take none until the
        // first write.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherWriter() {
        // Harmless after an earlier Release: a ROLLBACK with no open transaction returns an error,
        // which is ignored.
        Release();
        sqlite3_close(db_);
    }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

    void Release() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

  private:
    sqlite3* db_ = nullptr;
};

class SqliteContentionTest : public ::testing::Test {
  protected:
    // The first flush creates the file and its table before a test lets another program lock it.
    std::unique_ptr<SqlitePreferenceStore> OpenStore(SqlitePreferenceStore::Options options = {}) {
        auto store = std::make_unique<SqlitePreferenceStore>(dir_.Path(), options);
        store->SetInt("kept", 1);
        EXPECT_TRUE(store->Flush());
        return store;
    }

    TempDir dir_;
    // The stores are locals of the test bodies and so close before the fixture, and with it this
    // layer, is torn down.
    WaitRecorder waits_;
};

TEST_F(SqliteContentionTest, AFlushInAFrameNeverWaitsForAnotherProgramsLockAndRetriesLater) {
    auto store = OpenStore();
    OtherWriter other(dir_.File("prefs.db"));
    LogCapture log;
    for (int frame = 0; frame < 30; ++frame) {
        store->SetInt("frame", frame);
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_EQ(waits_.WaitedMs(), 0) << "a frame stalled on the lock";
    EXPECT_EQ(log.Lines().size(), 1u) << "one line for the whole run of failed flushes";
    EXPECT_TRUE(log.Contains("stay buffered"));
    // Read from the buffer, which holds the last of the values 0 to 29.
    EXPECT_EQ(store->GetInt("frame", -1), 29);

    other.Release();
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->Pending().Empty());
    EXPECT_TRUE(log.Contains("were written"));
    // Closed first, so that the 29 below can only come from the file.
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore(dir_.Path()).GetInt("frame", -1), 29);
}

TEST_F(SqliteContentionTest, AtQuitTheBufferedChangesWaitForTheLockToBeReleased) {
    auto store = OpenStore();
    OtherWriter other(dir_.File("prefs.db"));
    LogCapture log;
    store->SetInt("score", 7);
    EXPECT_FALSE(store->Flush());
    // Set after the failed Flush. The lock is let go only from inside a wait, so FlushAtQuit can
    // succeed only by waiting and trying again.
    waits_.onFirstWait = [&] { other.Release(); };
    EXPECT_TRUE(store->FlushAtQuit());
    EXPECT_GT(waits_.WaitedMs(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore(dir_.Path()).GetInt("score", -1), 7);
}

TEST_F(SqliteContentionTest, AtQuitALockThatIsNeverReleasedEndsInOneErrorNamingWhatIsLost) {
    SqlitePreferenceStore::Options options;
    options.quitWaitMs = 500;
    auto store = OpenStore(options);
    OtherWriter other(dir_.File("prefs.db"));
    store->SetInt("a", 1);
    store->SetString("b", "two");
    LogCapture log;
    EXPECT_FALSE(store->Flush());
    // Drops the line from the failed Flush, so that what follows counts only what closing the
    // store logs.
    log.Clear();
    store.reset();  // the store's owner closing it at quit
    EXPECT_GT(waits_.WaitedMs(), 0);
    EXPECT_LE(waits_.WaitedMs(), 500);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The two keys are "a" and "b"; "kept" was flushed in OpenStore and is not lost.
    EXPECT_TRUE(log.Contains("2 changed keys are lost")) << log.Lines()[0];
}

TEST_F(SqliteContentionTest, TheLastSaveAtQuitWaitsAndReportsTheLossOnceThoughTheStoreClosesAfterIt) {
    SqlitePreferenceStore::Options options;
    options.quitWaitMs = 500;
    auto store = OpenStore(options);
    OtherWriter other(dir_.File("prefs.db"));
    store->SetInt("a", 1);
    LogCapture log;
    EXPECT_FALSE(store->FlushAtQuit());  // the game's last save ...
    store.reset();                       // ... and then the store closing
    EXPECT_GT(waits_.WaitedMs(), 0);
    // FlushAtQuit may use up the 500 ms, so a second wait while closing would push the sum past
    // the limit.
    EXPECT_LE(waits_.WaitedMs(), 500) << "the lock was waited for twice";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Makes a file impossible to write, for root too (the immutable flag), and undoes it.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(std::string path) : path_(std::move(path)) {
        // Permission bits do not stop root, and other users may not set the immutable flag, so
        // each gets the means that works for it.
        made_ = geteuid() == 0 ? SetImmutable(true) : chmod(path_.c_str(), 0444) == 0;
    }
    // Must run before the folder is cleaned up, since an immutable file cannot be deleted. If the
    // change never took hold there is nothing to undo.
    ~ReadOnlyFile() {
        if (!made_) return;
        if (geteuid() == 0)
            SetImmutable(false);
        else
            chmod(path_.c_str(), 0644);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool Made() const { return made_; }

  private:
    bool SetImmutable(bool on) {
        // Opening for reading is enough for the ioctl and still works while the file is immutable,
        // which clearing the flag needs.
        int fd = open(path_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // Changes one bit and keeps the file's other flags. If reading them failed, ok is false
        // and the next line writes nothing.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return ok;
    }

    std::string path_;
    bool made_ = false;
};

TEST(SqliteReadOnlyTest, AReadOnlyDatabaseKeepsItsValuesAndGoesMemoryOnlyWithOneError) {
    TempDir dir;
    {
        // The scope closes this store before the file is made read-only.
        SqlitePreferenceStore store(dir.Path());
        store.SetString("name", "Hero");
        store.SetInt("money", 250);
        ASSERT_TRUE(store.Flush());
    }
    LogCapture log;
    {
        ReadOnlyFile readOnly(dir.File("prefs.db"));
        if (!readOnly.Made()) GTEST_SKIP() << "this file system cannot make the file read-only";
        SqlitePreferenceStore store(dir.Path());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetString("name"), "Hero");
        EXPECT_EQ(store.GetInt("money", 0), 250);
        for (int i = 0; i < 30; ++i) {
            store.SetInt("money", 250 + i);
            store.Flush();
        }
        // The last pass sets 250 + 29 = 279, which lives in memory only.
        EXPECT_EQ(store.GetInt("money", 0), 279);
    }
    // Counted after the store has closed, so an error repeated by the failed flushes or by closing
    // would show here.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("read-only")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_TRUE(log.Contains("memory only"));
    EXPECT_EQ(SqlitePreferenceStore(dir.Path()).GetInt("money", 0), 250) << "the file was left as it was";
}

}  // namespace
