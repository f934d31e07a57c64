/*
 * Pins down how BaseProfile turns values into stored text and back, using an in-memory preference
 * store. Values go in through the store calls and are checked as flushed JSON, or raw text is
 * planted under a key and read through the resolving and throwing getters. Writes flush at once
 * while deletions wait for the next flush, so many checks depend on the order of calls. The last
 * fixture fills a whole profile and compares what the soft and the hard reset remove.
 */
#include <gtest/gtest.h>

#include "GameRegistration.h"
#include "character/StatsList.h"
#include "core/BaseProfile.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "quests/Achievement.h"
#include "shop/Loadout.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "weapons/WeaponNameList.h"

namespace {

using engine::MemoryPreferenceStore;
using engine::PlayerPrefs;
using Progress = Achievement::SaveLoadAchievmentStruct;

const char kFalse[] = R"({"$content":false,"$type":"System.Boolean"})";
const char kTrue[] = R"({"$content":true,"$type":"System.Boolean"})";

// Builds the expected entry for an integer: Int(5) is {"$content":5,"$type":"System.Int32"}.
std::string Int(int value) {
    return R"({"$content":)" + std::to_string(value) + R"(,"$type":"System.Int32"})";
}

class BaseProfileTest : public ::testing::Test {
  protected:
    void SetUp() override { Game::Register(); }

    /// The flushed text under a logical key; "<none>" when nothing is stored.
    std::string Stored(const std::string& key) const {
        // Looks in the flushed entries, not the pending ones, so a deletion that has not been
        // flushed still shows its old text here.
        auto it = store.Stored().find("v1_3_" + key);
        if (it == store.Stored().end()) return "<none>";
        const std::string* text = std::get_if<std::string>(&it->second);
        // An entry of another kind gets its own marker, so it can't pass for a missing one.
        return text ? *text : "<not text>";
    }
    // Goes round BaseProfile to plant text that its store calls would not write, such as cut-off
    // JSON, and flushes so that Stored sees it.
    void Raw(const std::string& key, const std::string& text) {
        store.SetString("v1_3_" + key, text);
        store.Flush();
    }

    testing_support::Profile profile;
    // Refers into profile, so profile must stay declared above it.
    MemoryPreferenceStore& store = profile.store;
};

TEST_F(BaseProfileTest, EveryStoreFlushesTheTaggedText) {
    BaseProfile::StoreValue(5, "Five");
    EXPECT_EQ(Stored("Five"), Int(5));
    BaseProfile::StoreValue(1.f, "One");
    EXPECT_EQ(Stored("One"), R"({"$content":1.0,"$type":"System.Single"})");
    BaseProfile::StoreValue(Progress{false, 2, 5}, "Achiv");
    EXPECT_EQ(
        Stored("Achiv"),
        R"({"isDone":false,"achiveCounter":2,"achiveTarget":5,"$type":"Achievement+SaveLoadAchievmentStruct"})");
    // Three stores, three commits: each store call flushes by itself and does so once.
    EXPECT_EQ(store.CommitCount(), 3);
}

// An array has no entry of its own: the count lies under the key plus "Length" and each element
// under the key plus its index, so two elements make three entries.
TEST_F(BaseProfileTest, ABoolArrayIsACountAndOneEntryPerElement) {
    BaseProfile::StoreArray(std::vector<bool>{true, false}, "Collections");
    EXPECT_EQ(Stored("CollectionsLength"), Int(2));
    EXPECT_EQ(Stored("Collections0"), kTrue);
    EXPECT_EQ(Stored("Collections1"), kFalse);
    EXPECT_EQ(store.Stored().size(), 3u);
    EXPECT_EQ(BaseProfile::ResolveArray<bool>("Collections"), (std::vector<bool>{true, false}));
}

TEST_F(BaseProfileTest, AFreshInstallReadsPerformanceDetectedAsFalseAndStoresIt) {
    // Reading with a default is also a write: the default is stored when the key is missing.
    EXPECT_FALSE(BaseProfile::ResolveValue<bool>("PerformanceDetected", false));
    EXPECT_EQ(Stored("PerformanceDetected"), kFalse);
}

// A stored empty array and one never stored look the same to the caller, and reading the latter
// writes a count of zero.
TEST_F(BaseProfileTest, AnEmptyArrayReadsAsNoneWithCountZero) {
    BaseProfile::StoreArray(std::vector<int>{}, "Empty");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("Empty"), std::nullopt);
    EXPECT_EQ(Stored("EmptyLength"), Int(0));
    EXPECT_EQ(BaseProfile::ResolveArray<int>("NeverStored"), std::nullopt);
    EXPECT_EQ(Stored("NeverStoredLength"), Int(0));
}

// Storing one element over three rewrites only the count and entry 0. Entries 1 and 2 keep their
// old 2 and 3, and only the count of 1 keeps readers away from them.
TEST_F(BaseProfileTest, AShorterArrayLeavesTheOldTailOutOfReach) {
    BaseProfile::StoreArray(std::vector<int>{1, 2, 3}, "A");
    BaseProfile::StoreArray(std::vector<int>{9}, "A");
    EXPECT_EQ(BaseProfile::ResolveArray<int>("A"), std::vector<int>{9});
    EXPECT_EQ(Stored("A1"), Int(2));
    EXPECT_EQ(Stored("A2"), Int(3));
}

TEST_F(BaseProfileTest, AppendingToAnArrayNeverStoredCreatesIt) {
    // With no count stored, the append starts at index 0 and writes a count of 1; the next one
    // goes to index 1.
    BaseProfile::StoreLastElementOfArray(std::string("Sprint"), "CompletedTrainingsArray");
    EXPECT_EQ(Stored("CompletedTrainingsArrayLength"), Int(1));
    EXPECT_EQ(Stored("CompletedTrainingsArray0"), R"({"$content":"Sprint","$type":"System.String"})");
    BaseProfile::StoreLastElementOfArray(std::string("Jump"), "CompletedTrainingsArray");
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("CompletedTrainingsArray"),
              (std::vector<std::string>{"Sprint", "Jump"}));
}

TEST_F(BaseProfileTest, SoundVolumeIsStoredAsADoubleAndReadAsAFloat) {
    EXPECT_EQ(BaseProfile::SoundVolume(), 1.f);
    BaseProfile::SetSoundVolume(0.3f);
    // Widening 0.3f to a double directly would give about 0.3000000119, so the text 0.3 shows that
    // the float's short decimal form is what gets stored. The tag is Double here but Single for
    // the music volume, and stored profiles rely on that difference.
    EXPECT_EQ(Stored("SoundVolume"), R"({"$content":0.3,"$type":"System.Double"})");
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.3f);
    BaseProfile::SetMusicVolume(0.7f);
    EXPECT_EQ(Stored("MusicVolume"), R"({"$content":0.7,"$type":"System.Single"})");
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.7f);
    EXPECT_FALSE(BaseProfile::SkipTraining());
    BaseProfile::SetSkipTraining(true);
    EXPECT_EQ(Stored("SkipTraining"), kTrue);
}

TEST_F(BaseProfileTest, FloatsCarryAtMostSevenDigitsAndIntegralOnesAPoint) {
    BaseProfile::StoreValue(1.f / 3.f, "Third");
    EXPECT_EQ(Stored("Third"), R"({"$content":0.3333333,"$type":"System.Single"})");
    BaseProfile::StoreValue(2.f, "Two");
    EXPECT_EQ(Stored("Two"), R"({"$content":2.0,"$type":"System.Single"})");
    // Seven digits do not bring every float back exactly: 0.3333333 parses to the float just below
    // 1.f / 3.f, so the check compares with the literal and not with the value stored.
    EXPECT_EQ(BaseProfile::ResolveValue<float>("Third", 0.f), 0.3333333f);
}

// One unusable entry, shared by the repairing and the non-repairing read tests, which must treat
// it differently.
struct BadEntry {
    const char* name;
    const char* text;  // nullptr: missing
};

// None of these can become an int, each for its own reason: 3000000000 is above the int limit of
// 2147483647, the System.Decimal entry holds a plain 5 but has a tag that is not accepted, and the
// record has no $content at all.
const BadEntry kBadEntries[] = {
    {"missing", nullptr},
    {"empty", ""},
    {"malformed", R"({"$content":5,"$type":)"},
    {"not json", "five"},
    {"null", "null"},
    {"untagged object", R"({"a":1})"},
    {"unknown tag", R"({"$content":5,"$type":"System.Decimal"})"},
    {"unconvertible", R"({"$content":"five","$type":"System.String"})"},
    {"out of range", R"({"$content":3000000000,"$type":"System.Int64"})"},
    {"a record",
     R"({"isDone":true,"achiveCounter":1,"achiveTarget":1,"$type":"Achievement+SaveLoadAchievmentStruct"})"},
};

// The repairing read hides damage: it returns the default, stores it over the bad entry and logs
// nothing. The entry under "Other" checks that a repair touches its own key only.
TEST_F(BaseProfileTest, ResolveValueRepairsUnusableEntriesAndKeepsTheRest) {
    BaseProfile::StoreValue(std::string("keep me"), "Other");
    for (const BadEntry& bad : kBadEntries) {
        SCOPED_TRACE(bad.name);
        if (bad.text) Raw("Bad", bad.text);
        testing_support::LogCapture log;
        EXPECT_EQ(BaseProfile::ResolveValue<int>("Bad", 7), 7);
        EXPECT_EQ(Stored("Bad"), Int(7));
        EXPECT_TRUE(log.Lines().empty());
        // Drops the repaired 7, so the next row does not start from the result of this one.
        BaseProfile::ClearValue("Bad");
    }
    EXPECT_EQ(BaseProfile::GetValue<std::string>("Other"), "keep me");
}

// Without a default to fall back on, the read yields the type's empty value, 0 for an int and
// nullopt for an optional, and leaves the bad entry where it is.
TEST_F(BaseProfileTest, ResolveValueWitoutDefaultLogsUnreadableEntriesAndStoresNothing) {
    for (const BadEntry& bad : kBadEntries) {
        SCOPED_TRACE(bad.name);
        if (bad.text) Raw("Bad", bad.text);
        testing_support::LogCapture log;
        // Taken after Raw has flushed, so a later rise could only come from the reads.
        int commits = store.CommitCount();
        EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("Bad"), 0);
        EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::optional<Game::Shop::Loadout>>("Bad"),
                  std::nullopt);
        EXPECT_EQ(store.CommitCount(), commits);
        // A stored null counts as a deliberate "no value" and is not logged. A missing entry is
        // logged like a damaged one.
        bool null = bad.text && std::string(bad.text) == "null";
        EXPECT_EQ(log.Contains("BaseProfile: Error loading value with key = v1_3_Bad"), !null);
        BaseProfile::ClearValue("Bad");
        // ClearValue only marks the deletion; the flush commits it before the next row.
        store.Flush();
    }
}

// Two failures are kept apart: text that is empty, null, malformed or missing throws
// NullValueStoredExeption, while a readable record asked for as an int throws
// std::invalid_argument.
TEST_F(BaseProfileTest, GetValueThrowsWhenNothingUsableIsStored) {
    for (const char* text : {"", "null", "{oops"}) {
        Raw("Entry", text);
        EXPECT_THROW(BaseProfile::GetValue<int>("Entry"), BaseProfile::NullValueStoredExeption) << text;
    }
    EXPECT_THROW(BaseProfile::GetValue<int>("NeverStored"), BaseProfile::NullValueStoredExeption);
    BaseProfile::StoreValue(Progress{true, 1, 2}, "Entry");
    EXPECT_THROW(BaseProfile::GetValue<int>("Entry"), std::invalid_argument);
    EXPECT_EQ(BaseProfile::GetValue<Progress>("Entry").achiveTarget, 2);
}

// The tag tells how a value was written, not how it must be read: 1 reads as true, the text "12"
// as 12 and true as 1.0. An untagged number is accepted too, with spaces around it.
TEST_F(BaseProfileTest, ScalarsConvertTheOrdinaryWay) {
    Raw("Double", R"({"$content":0.30000000000000004,"$type":"System.Double"})");
    EXPECT_EQ(BaseProfile::GetValue<float>("Double"), 0.3f);
    BaseProfile::StoreValue(1, "One");
    EXPECT_TRUE(BaseProfile::GetValue<bool>("One"));
    BaseProfile::StoreValue(std::int64_t(42), "Long");
    EXPECT_EQ(BaseProfile::GetValue<int>("Long"), 42);
    BaseProfile::StoreValue(std::string("12"), "Text");
    EXPECT_EQ(BaseProfile::GetValue<int>("Text"), 12);
    BaseProfile::StoreValue(true, "Bool");
    EXPECT_EQ(BaseProfile::GetValue<double>("Bool"), 1.0);
    Raw("Untagged", "  2.5 ");
    EXPECT_EQ(BaseProfile::GetValue<double>("Untagged"), 2.5);
}

TEST_F(BaseProfileTest, RecordsAndDictionariesReadBackAsThemselves) {
    engine::OrderedMap<std::string, bool> status;
    status.Set("Intro", true);
    BaseProfile::StoreValue(status, "QwestStatus");
    EXPECT_EQ(BaseProfile::ResolveValue("QwestStatus", engine::OrderedMap<std::string, bool>()), status);
    Game::Shop::Loadout loadout;
    loadout.Skin.Set("HeadID", 5);
    BaseProfile::StoreValue(loadout, "Loadout");
    // Asking for an optional lets the caller tell a missing loadout from a stored one with nothing
    // set.
    auto back = BaseProfile::ResolveValueWitoutDefault<std::optional<Game::Shop::Loadout>>("Loadout");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back->Skin.Find("HeadID"), 5);
}

TEST_F(BaseProfileTest, ANullEntryIsReplacedByTheDefault) {
    Raw("Level", "null");
    EXPECT_EQ(BaseProfile::ResolveValue<int>("Level", 3), 3);
    EXPECT_EQ(Stored("Level"), Int(3));
}

// HasKey already sees the deletion while the flushed text still holds 1. The deletion reaches
// storage only when the store of "Other" flushes, so code that clears and then stops could leave
// the old value behind.
TEST_F(BaseProfileTest, ClearingDeletesWithoutFlushing) {
    BaseProfile::StoreValue(1, "Value");
    BaseProfile::ClearValue("Value");
    EXPECT_FALSE(store.HasKey("v1_3_Value"));
    EXPECT_EQ(Stored("Value"), Int(1));
    BaseProfile::ClearValue("NeverStored");
    BaseProfile::StoreValue(2, "Other");
    EXPECT_EQ(Stored("Value"), "<none>");
}

// Unlike ClearValue, this shows up in the flushed text at once, because the zero count is stored
// after the elements are deleted and its flush carries the deletions along. An array without a
// count still ends up with a zero one.
TEST_F(BaseProfileTest, ClearArrayDeletesTheElementsAndStoresCountZero) {
    BaseProfile::StoreArray(std::vector<int>{4, 5}, "Arr");
    BaseProfile::ClearArray("Arr");
    EXPECT_EQ(Stored("ArrLength"), Int(0));
    EXPECT_EQ(Stored("Arr0"), "<none>");
    EXPECT_EQ(Stored("Arr1"), "<none>");
    BaseProfile::ClearArray("NoCount");
    EXPECT_EQ(Stored("NoCountLength"), Int(0));
}

// The profile of a player in the middle of the game, one entry or array per family.
class ResetTest : public BaseProfileTest {
  protected:
    void SetUp() override {
        // The override hides the base SetUp, so the registration has to be called from here.
        BaseProfileTest::SetUp();
        for (const auto& m : engine::EnumNames<WeaponNameList>::Members())
            BaseProfile::StoreValue(true, std::string(m.name));
        for (const auto& m : engine::EnumNames<StatsList>::Members())
            BaseProfile::StoreValue(3, std::string(m.name));
        BaseProfile::StoreValue(engine::OrderedMap<std::string, bool>(), "QwestStatus");
        BaseProfile::StoreValue(false, "QwestArrow");
        BaseProfile::StoreArray(std::vector<std::string>{"Sprint", "Jump"}, "CompletedTrainingsArray");
        BaseProfile::StoreArray(std::vector<int>{101, 102}, "BoughtItemsKeys");
        // These values pair with the BoughtItemsKeys above by index, yet the resets clear the keys
        // and keep the values.
        BaseProfile::StoreArray(std::vector<int>{1, 1}, "BoughtItemsValues");
        BaseProfile::StoreArray(std::vector<int>{201}, "GemsBoughtItemsKeys");
        BaseProfile::StoreValue(Game::Shop::Loadout(), "Loadout");
        BaseProfile::StoreArray(std::vector<int>{3, 7}, "PlayerRelationsFactions");
        BaseProfile::StoreArray(std::vector<float>{12.5f, -4.f}, "PlayerRelationsValues");
        BaseProfile::StoreArray(std::vector<bool>{true}, "Collections");
        BaseProfile::StoreValue(true, "SkipTraining");
        BaseProfile::StoreValue(2, "QualityLevel");
        BaseProfile::SetSoundVolume(0.5f);
        BaseProfile::StoreValue(Progress{true, 5, 5}, "CarThief");
        BaseProfile::StoreValue(500, "MoneyPlayerInfo");
        BaseProfile::StoreValue(3, "GemsPlayerInfo");
        // Differs from the 3 gems held, so the hard reset test can tell which number the balance
        // was set from.
        BaseProfile::StoreValue(40, "AllReceivedGemsPlayerInfo");
    }

    bool Gone(const std::string& key) const { return Stored(key) == "<none>"; }

    // Looks at the count and element 0 only, so each array checked here must have been filled with
    // at least one element.
    void ExpectArrayCleared(const std::string& key) {
        EXPECT_EQ(Stored(key + "Length"), Int(0)) << key;
        EXPECT_TRUE(Gone(key + "0")) << key;
    }

    // What both resets clear, flushed by the writes that end them.
    void ExpectSoftFamiliesCleared() {
        // These checks read flushed text, so they would also fail if a reset ended with its
        // deletions still pending.
        for (const auto& m : engine::EnumNames<WeaponNameList>::Members())
            EXPECT_TRUE(Gone(std::string(m.name))) << m.name;
        EXPECT_TRUE(Gone("QwestStatus"));
        EXPECT_TRUE(Gone("QwestArrow"));
        ExpectArrayCleared("CompletedTrainingsArray");
        ExpectArrayCleared("BoughtItemsKeys");
        ExpectArrayCleared("PlayerRelationsFactions");
        ExpectArrayCleared("PlayerRelationsValues");
        EXPECT_TRUE(Gone("Loadout"));
    }

    // What both resets keep.
    void ExpectKeptByBoth() {
        EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), (std::vector<int>{1, 1}));
        EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsKeys"), std::vector<int>{201});
        EXPECT_EQ(Stored("QualityLevel"), Int(2));
        EXPECT_EQ(BaseProfile::SoundVolume(), 0.5f);
        EXPECT_TRUE(BaseProfile::GetValue<Progress>("CarThief").isDone);
    }
};

// Stats, money, collections and the skipped training outlast this reset, and no HardReset entry is
// left behind.
TEST_F(ResetTest, TheSoftResetClearsTheMatchFamiliesOnly) {
    BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP();
    ExpectSoftFamiliesCleared();
    ExpectKeptByBoth();
    for (const auto& m : engine::EnumNames<StatsList>::Members())
        EXPECT_EQ(Stored(std::string(m.name)), Int(3)) << m.name;
    EXPECT_EQ(Stored("SkipTraining"), kTrue);
    EXPECT_EQ(Stored("MoneyPlayerInfo"), Int(500));
    EXPECT_EQ(BaseProfile::ResolveArray<bool>("Collections"), std::vector<bool>{true});
    EXPECT_TRUE(Gone("HardReset"));
}

TEST_F(ResetTest, TheHardResetAlsoClearsStatsProgressAndCollections) {
    BaseProfile::ClearBaseProfileWithoutSystemSettingsWhithAchiv();
    ExpectSoftFamiliesCleared();
    ExpectKeptByBoth();
    for (const auto& m : engine::EnumNames<StatsList>::Members())
        EXPECT_TRUE(Gone(std::string(m.name))) << m.name;
    EXPECT_TRUE(Gone("SkipTraining"));
    EXPECT_NE(Stored("MoneyPlayerInfo"), Int(500));
    // The balance is not simply emptied: it goes from 3 to 40, the total in
    // AllReceivedGemsPlayerInfo.
    EXPECT_EQ(Stored("GemsPlayerInfo"), Int(40));
    ExpectArrayCleared("Collections");
    // The hard reset leaves this entry as a mark that it ran; the soft one does not.
    EXPECT_EQ(Stored("HardReset"), kTrue);
}

}  // namespace
