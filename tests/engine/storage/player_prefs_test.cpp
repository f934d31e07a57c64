/*
 * Exercises the static PlayerPrefs calls with no store and with a memory store behind them. The
 * store is shared by the whole process, so each test sets the one it needs before its first call.
 */
#include <gtest/gtest.h>

#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/LogCapture.h"

namespace {

using engine::PlayerPrefs;

TEST(PlayerPrefsTest, WithoutAStoreItLogsOnceAndKeepsValuesInMemory) {
    PlayerPrefs::SetStore(nullptr);
    testing_support::LogCapture log;
    PlayerPrefs::SetInt("a", 3);
    PlayerPrefs::Flush();
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    // Logged at most once per process: this test may not be the first to reach the fallback.
    EXPECT_LE(log.Count(engine::LogLevel::Error), 1);
}

TEST(PlayerPrefsTest, CallsReachTheStoreThatWasSet) {
    engine::MemoryPreferenceStore store;
    PlayerPrefs::SetStore(&store);
    PlayerPrefs::SetString("k", "v");
    PlayerPrefs::SetFloat("f", 1.5f);
    EXPECT_TRUE(PlayerPrefs::Flush());
    PlayerPrefs::DeleteKey("f");
    EXPECT_TRUE(store.IsStored("k"));
    EXPECT_FALSE(store.HasKey("f"));
    EXPECT_EQ(&PlayerPrefs::Store(), &store);
    // PlayerPrefs refers to the local store itself, so it must let go before the store is
    // destroyed.
    PlayerPrefs::SetStore(nullptr);
}

}  // namespace
