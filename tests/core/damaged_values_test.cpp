// Damaged stored settings and counts: each is bounded when it is read, logged once, and stored
// back sound, so no later run meets it again.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "GameRegistration.h"
#include "core/BaseProfile.h"
#include "core/QualityManager.h"
#include "engine/base/Log.h"
#include "match/GameplayFlowManager.h"
#include "shop/PlayerStoreProfile.h"
#include "shop/ShopManager.h"
#include "support/LogCapture.h"
#include "support/Profile.h"

namespace {

using Game::GlobalComponent::GameplayFlowManager;
using Game::GlobalComponent::Quality::QualityManager;
using testing_support::LogCapture;

// Inserts the content as it stands, so text must bring its own quotes: Tagged("5", "Int32") gives
// {"$content":5,"$type":"System.Int32"}.
std::string Tagged(const std::string& content, const std::string& type) {
    return R"({"$content":)" + content + R"(,"$type":"System.)" + type + R"("})";
}

// A stored setting and the bounds its reader keeps it in.
struct Setting {
    std::string name;
    std::string key;
    std::string type;  // the stored kind's tag: Int32, Single or Double
    // Widened to double so that integer and float settings share one comparison.
    std::function<double()> read;
    // Where the default equals the minimum, as with FarClipPlane at 50, a reset to the default
    // can't be told from a clamp to the minimum.
    double defaultValue, minValue, maxValue;
};

// A damage and the value it must read as, given the setting's bounds.
struct Damage {
    // Cases picks out several rows by this name, so renaming a row changes how its text is built
    // or whether it is skipped.
    std::string name;
    std::string text;  // the stored text; "{}" stands for the setting's own tag
    std::function<double(const Setting&)> expected;
};

// The defaults and bounds are written out here instead of taken from the readers, so a change to a
// reader's limits must be repeated in this table.
std::vector<Setting> Settings() {
    return {
        {"FarClipPlane", "FarClipPlane", "Int32", [] { return QualityManager::FarClipPlane(); }, 50, 50, 650},
        {"QualityLevel", "QualityLevel", "Int32", [] { return QualityManager::QualityLevel(); }, 6, 6, 9},
        {"Pedestrians", "MaxCountPedestrians", "Int32", [] { return QualityManager::CountPedestrians(); }, 5,
         3, 10},
        {"Vehicles", "MaxCountVehicles", "Int32", [] { return QualityManager::CountVehicles(); }, 5, 3, 10},
        {"Participants", "StartQuantityPlayers", "Int32",
         [] { return GameplayFlowManager::StartQuantityPlayers(); }, 100, 50, 150},
        {"SoundVolume", "SoundVolume", "Double", [] { return BaseProfile::SoundVolume(); }, 1, 0, 1},
        {"MusicVolume", "MusicVolume", "Single", [] { return BaseProfile::MusicVolume(); }, 1, 0, 1},
    };
}

// Numbers outside the bounds are expected at the nearer bound, while content that gives no usable
// number is expected at the default.
std::vector<Damage> Damages() {
    auto atMin = [](const Setting& s) { return s.minValue; };
    auto atMax = [](const Setting& s) { return s.maxValue; };
    auto atDefault = [](const Setting& s) { return s.defaultValue; };
    // Zero yields -1 as a signal to skip the row where 0 is within the bounds. The rows with empty
    // text get their number in Cases. 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits: an
    // Int32 setting must give its default, while the volumes clamp it to their maximum.
    return {
        {"Zero", "0", [](const Setting& s) { return s.minValue > 0 ? s.minValue : -1; }},
        {"MinusOne", "-1", atMin},
        {"IntMin", std::to_string(INT_MIN), atMin},
        {"IntMax", std::to_string(INT_MAX), atMax},
        {"OneBelow", "", [](const Setting& s) { return s.minValue; }},
        {"OneAbove", "", [](const Setting& s) { return s.maxValue; }},
        {"BeyondTheIntRange", "4294967297",
         [](const Setting& s) { return s.type == "Int32" ? s.defaultValue : s.maxValue; }},
        {"Infinity", "Infinity", atDefault},
        {"MinusInfinity", "-Infinity", atDefault},
        {"NotANumber", "NaN", atDefault},
        {"Text", R"("loud")", atDefault},
        {"Malformed", R"({"$content":)", atDefault},
        {"Null", "null", atDefault},
    };
}

// Holds its own copy of the setting, since the lists it is built from are temporary.
struct Case {
    std::string name;
    Setting setting;
    std::string text;
    double expected;
};

// Crosses 7 settings with 13 damages, 91 pairs. The three non-finite rows are dropped for the 5
// Int32 settings and Zero for the 2 volumes, which leaves 74 cases.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Setting& s : Settings()) {
        for (const Damage& d : Damages()) {
            std::string content = d.text;
            // One step outside the bounds: for FarClipPlane this gives 49, which must read as 50,
            // and the line below gives 651, which must read as 650.
            if (d.name == "OneBelow") content = std::to_string(int(s.minValue) - 1);
            if (d.name == "OneAbove") content = std::to_string(int(s.maxValue) + 1);
            if (s.type == "Int32" &&
                (d.name == "Infinity" || d.name == "MinusInfinity" || d.name == "NotANumber"))
                continue;  // not an integer: covered by Text
            double expected = d.expected(s);
            if (d.name == "Zero" && expected < 0) continue;  // 0 is a sound volume
            // Malformed and Null replace the entire entry, so they are not wrapped in a tag.
            std::string text = d.name == "Malformed" || d.name == "Null" ? d.text : Tagged(content, s.type);
            // Setting and damage together make the name unique, which gtest requires of
            // parameterized tests; it also allows only letters, digits and underscores here.
            cases.push_back({s.name + "_" + d.name, s, text, expected});
        }
    }
    return cases;
}

class DamagedSetting : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override { Game::Register(); }
    testing_support::Profile profile;
};

TEST_P(DamagedSetting, ReadsBoundedWithOneErrorAndIsStoredBackSound) {
    const Case& c = GetParam();
    // Written straight to the store, since BaseProfile would only store a sound value.
    profile.store.SetString(std::string(BaseProfile::SerializationPrefix) + c.setting.key, c.text);
    LogCapture log;
    EXPECT_DOUBLE_EQ(c.setting.read(), c.expected);
    EXPECT_DOUBLE_EQ(c.setting.read(), c.expected) << "a second read";
    // The count covers both reads, so the first must have logged the damage and the second must
    // have met a repaired value.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "one line for the damage, none for the second read";
    profile.store.SimulateRestart();
    log.Clear();
    // The same value without a new error shows that the repair was stored and not just held in
    // memory.
    EXPECT_DOUBLE_EQ(c.setting.read(), c.expected) << "after a restart";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedSetting, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Values inside the bounds, and settings never stored, read as they are without a word.
class SoundSetting : public ::testing::TestWithParam<Setting> {
  protected:
    void SetUp() override { Game::Register(); }
    testing_support::Profile profile;
};

// "Sound" means undamaged here, not audio. The default is read first, while nothing is stored, and
// then both bounds, which must come back unchanged because the range includes its ends.
TEST_P(SoundSetting, ReadsAsStoredInsideItsBoundsAndItsDefaultWhenNeverStored) {
    const Setting& s = GetParam();
    LogCapture log;
    EXPECT_DOUBLE_EQ(s.read(), s.defaultValue);
    for (double value : {s.minValue, s.maxValue}) {
        // An Int32 entry needs its number without a decimal point, while std::to_string of a
        // double would write 50 as 50.000000.
        std::string content = s.type == "Int32" ? std::to_string(int(value)) : std::to_string(value);
        profile.store.SetString(std::string(BaseProfile::SerializationPrefix) + s.key,
                                Tagged(content, s.type));
        EXPECT_DOUBLE_EQ(s.read(), value);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundSetting, ::testing::ValuesIn(Settings()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- array counts

struct CountCase {
    std::string name;
    // The complete stored entry, tag included, so a case can also give the count the wrong type.
    std::string countText;
    int stored;    // elements actually stored
    int expected;  // elements read
};

class DamagedCount : public ::testing::TestWithParam<CountCase> {
  protected:
    void SetUp() override { Game::Register(); }
    testing_support::Profile profile;
};

TEST_P(DamagedCount, ReadsTheStoredElementsWithOneError) {
    const CountCase& c = GetParam();
    // Puts 10, 11, 12 under Ids0 to Ids2 without touching the count, which is then planted
    // separately.
    for (int i = 0; i < c.stored; ++i) BaseProfile::StoreValue<int>(10 + i, "Ids" + std::to_string(i));
    profile.store.SetString("v1_3_IdsLength", c.countText);
    LogCapture log;
    // An array with no elements reads as nullopt, so it is turned into an empty vector to compare
    // sizes.
    std::vector<int> read = BaseProfile::ResolveArray<int>("Ids").value_or(std::vector<int>{});
    EXPECT_EQ(int(read.size()), c.expected);
    // Checks the values as well as the number of them, so elements that were skipped or moved
    // would show.
    for (int i = 0; i < int(read.size()); ++i) EXPECT_EQ(read[std::size_t(i)], 10 + i);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    log.Clear();
    EXPECT_EQ(int(BaseProfile::ResolveArray<int>("Ids").value_or(std::vector<int>{}).size()), c.expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the count was stored back sound";
}

// A count that is too high still gives the elements that exist: 1048576 with three stored reads
// three. A negative or unreadable count gives none, even though three elements are there.
INSTANTIATE_TEST_SUITE_P(
    Counts, DamagedCount,
    ::testing::Values(CountCase{"TwoToThe20", Tagged("1048576", "Int32"), 3, 3},
                      CountCase{"IntMax", Tagged(std::to_string(INT_MAX), "Int32"), 3, 3},
                      CountCase{"OneTooMany", Tagged("4", "Int32"), 3, 3},
                      CountCase{"NoElementAtAll", Tagged("1048576", "Int32"), 0, 0},
                      CountCase{"Negative", Tagged("-5", "Int32"), 3, 0},
                      CountCase{"BeyondTheIntRange", Tagged("4294967297", "Int64"), 3, 0},
                      CountCase{"Text", Tagged(R"("three")", "String"), 3, 0}),
    [](const auto& info) { return info.param.name; });

TEST(DamagedOwnedItems, AKeysCountOfTwoToThe20LoadsTheStoredItemsWithOneErrorACount) {
    Game::Register();
    testing_support::Profile profile;
    Game::Shop::ShopManager::LoadBI();
    Game::Shop::ShopManager::SetBIValue(4, 2);
    Game::Shop::ShopManager::SetBIValue(9, 1);
    // Keys and values are separate arrays with a count each, so both are damaged. The pairs 4 to 2
    // and 9 to 1 must still match up by index after each array has been cut to what is stored.
    profile.store.SetString("v1_3_BoughtItemsKeysLength", Tagged("1048576", "Int32"));
    profile.store.SetString("v1_3_BoughtItemsValuesLength", Tagged("1048576", "Int32"));
    LogCapture log;
    Game::Shop::ShopManager::LoadBI();
    EXPECT_EQ(Game::Shop::ShopManager::BoughtItemsCoins(), (std::map<int, int>{{4, 2}, {9, 1}}));
    // Counts lines of every level, so the load may log nothing beyond the two errors.
    EXPECT_EQ(log.Lines().size(), 2u) << "one line for each damaged count";
}

// ---------------------------------------------------------------- the loadout

TEST(Loadout, AFreshProfileHasNoLoadoutYetWhichIsNoErrorButADamagedOneIs) {
    Game::Register();
    testing_support::Profile profile;
    LogCapture log;
    Game::Shop::PlayerStoreProfile::LoadLoadout();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The missing loadout is still reported, but below error level.
    EXPECT_TRUE(log.Contains("Cant find saved loadout. Creating new one."));

    // JSON that breaks off after the first key: the entry exists but can't be read, which must
    // count as an error, unlike having no entry.
    profile.store.SetString(std::string("v1_3_") + Game::Shop::PlayerStoreProfile::LoadoutKey,
                            R"({"Weapons":)");
    log.Clear();
    Game::Shop::PlayerStoreProfile::LoadLoadout();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("BaseProfile: Error loading value with key = v1_3_Loadout"));
}

}  // namespace
