/*
 * Holds the memory store and the SQLite store to one contract by running the same tests over both.
 * A test gets a store from its factory's Open, changes and flushes it, then calls Reopen and
 * checks what had really reached storage. After Reopen only the returned reference may be used,
 * because the SQLite factory destroys the earlier store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::MemoryPreferenceStore;
using engine::PreferenceStore;
using engine::SqlitePreferenceStore;

// The same contract for both stores; Reopen shows what reached storage.
class StoreFactory {
  public:
    virtual ~StoreFactory() = default;
    virtual PreferenceStore& Open() = 0;
    /// Drops everything not flushed and reads storage again.
    virtual PreferenceStore& Reopen() = 0;
};

class MemoryFactory : public StoreFactory {
  public:
    PreferenceStore& Open() override { return store_; }
    // The comma operator restarts the store and then returns the same object, so here storage and
    // store live on together.
    PreferenceStore& Reopen() override { return store_.SimulateRestart(), store_; }

  private:
    MemoryPreferenceStore store_;
};

class SqliteFactory : public StoreFactory {
  public:
    PreferenceStore& Open() override {
        return *(store_ = std::make_unique<SqlitePreferenceStore>(dir_.Path()));
    }
    PreferenceStore& Reopen() override {
        // The old connection goes as a killed process would: without flushing.
        store_->AbandonPending();
        // Closed before the next line, because make_unique would otherwise build the new store
        // while the old connection was still open.
        store_.reset();
        return *(store_ = std::make_unique<SqlitePreferenceStore>(dir_.Path()));
    }

  private:
    // Declared before store_, so it is destroyed after it and the connection closes while the
    // folder still exists.
    testing_support::TempDir dir_;
    std::unique_ptr<SqlitePreferenceStore> store_;
};

// The parameter picks the store: true for SQLite, false for memory.
class PreferenceStoreTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam())
            factory_ = std::make_unique<SqliteFactory>();
        else
            factory_ = std::make_unique<MemoryFactory>();
    }
    std::unique_ptr<StoreFactory> factory_;
};

TEST_P(PreferenceStoreTest, KeepsEachKindAndDefaultsOtherKinds) {
    PreferenceStore& store = factory_->Open();
    // The explicit length of 8 carries the text past its NUL and takes in both UTF-8 bytes of the
    // last letter.
    store.SetString("s", std::string("t\0ext \xc3\xa9", 8));
    store.SetInt("i", -42);
    store.SetFloat("f", 0.1f);
    ASSERT_TRUE(store.Flush());
    PreferenceStore& again = factory_->Reopen();
    EXPECT_EQ(again.GetString("s"), std::string("t\0ext \xc3\xa9", 8));
    EXPECT_EQ(again.GetInt("i", 0), -42);
    EXPECT_EQ(again.GetFloat("f", 0), 0.1f);
    // A key of another kind counts as missing: the -42 is not turned into text, and the default
    // comes back.
    EXPECT_EQ(again.GetString("i"), "");
    EXPECT_EQ(again.GetInt("s", 7), 7);
    EXPECT_EQ(again.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_TRUE(again.HasKey("f"));
    EXPECT_FALSE(again.HasKey("missing"));
}

TEST_P(PreferenceStoreTest, ChangesAreVisibleAtOnceButStoredOnlyByFlush) {
    PreferenceStore& store = factory_->Open();
    store.SetInt("kept", 1);
    store.SetInt("deleted", 2);
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("deleted");
    store.SetInt("unflushed", 3);
    EXPECT_FALSE(store.HasKey("deleted"));
    EXPECT_EQ(store.GetInt("unflushed", 0), 3);
    PreferenceStore& again = factory_->Reopen();
    // The deletion was only buffered, so the flushed 2 is there again.
    EXPECT_EQ(again.GetInt("deleted", 0), 2);
    EXPECT_FALSE(again.HasKey("unflushed"));
    EXPECT_EQ(again.GetInt("kept", 0), 1);
}

TEST_P(PreferenceStoreTest, DeleteAllThenWritesFlushTogether) {
    PreferenceStore& store = factory_->Open();
    store.SetInt("old", 1);
    ASSERT_TRUE(store.Flush());
    // The clearing and the later write go out in one flush and must keep their order, or "new"
    // would be wiped with "old".
    store.DeleteAll();
    store.SetInt("new", 2);
    // Deleting an unknown key must not make the flush fail.
    store.DeleteKey("never-there");
    ASSERT_TRUE(store.Flush());
    PreferenceStore& again = factory_->Reopen();
    EXPECT_FALSE(again.HasKey("old"));
    EXPECT_EQ(again.GetInt("new", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(MemoryPreferenceStoreTest, AFailedFlushKeepsTheChangesForTheNextOne) {
    MemoryPreferenceStore store;
    store.SetInt("a", 1);
    store.SetFailing(true);
    EXPECT_FALSE(store.Flush());
    // A failed flush must leave storage as it was and still hold the change, which the second
    // Flush writes without another SetInt.
    EXPECT_FALSE(store.IsStored("a"));
    store.SetFailing(false);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.IsStored("a"));
}

}  // namespace
