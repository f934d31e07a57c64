/*
 * Checks the store of player values such as money, gems and level: their ranges, the VIP bonus,
 * the callbacks, and when a change in memory reaches the saved profile. Tests seed the profile
 * first and then create the manager, because it loads the values as it starts. After that they
 * compare two views that may differ, the manager's current value and the one read straight from
 * storage. Scene loads matter too, since unloading a scene can trigger a full store and drops the
 * registered callbacks.
 */
#include <gtest/gtest.h>

#include "character/PlayerInfoManager.h"
#include "core/BaseProfile.h"
#include "engine/storage/PlayerPrefs.h"
#include "hud/UIGame.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using Game::Character::PlayerInfoManager;
using Game::Character::PlayerInfoType;
using testing_support::TestWorld;

namespace {

// The members are public because the lambdas in the full-store test reach them through a reference
// to this base class, which protected access would refuse even inside a derived test.
class PlayerInfoManagerTest : public ::testing::Test {
  public:
    void SetUp() override {
        // Only "Game" gets a UIGame, so UIGame::Instance() is used by the tests only after that
        // scene is loaded.
        auto withUi = [](engine::World& w, engine::Scene&) { w.CreateObject("UI").AddComponent<UIGame>(); };
        world.sceneRegistry().Add("Game", withUi);
        world.sceneRegistry().Add("Menu", [](engine::World&, engine::Scene&) {});
        world.sceneRegistry().Add("Other", [](engine::World&, engine::Scene&) {});
    }

    PlayerInfoManager& Create() {
        return world.CreateObject("PlayerInfoManager").AddComponent<PlayerInfoManager>();
    }
    /// The value in storage, or -1 when nothing usable is stored.
    static int Stored(PlayerInfoType type) {
        try {
            return BaseProfile::GetValue<int>(PlayerInfoManager::KeyOf(type));
        } catch (const BaseProfile::NullValueStoredExeption&) {
            // No test expects a stored value below 0, so -1 cannot be mistaken for a kept one.
            return -1;
        }
    }
    static void Store(PlayerInfoType type, int value) {
        BaseProfile::StoreValue<int>(value, PlayerInfoManager::KeyOf(type));
    }
    void Load(const std::string& scene) {
        world.LoadScene(scene);
        world.Step();
    }

    // Declared before the world so that it is destroyed after it: whatever the world's objects do
    // while they are torn down still finds the profile in place.
    testing_support::Profile profile;
    TestWorld world;
};

TEST_F(PlayerInfoManagerTest, AFreshProfileStartsAtTheTemplatesAndWritesThem) {
    PlayerInfoManager& m = Create();
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::LvL), 1);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(Stored(PlayerInfoType::LvL), 1);
    // Compares the raw text, so the key's prefix and the JSON wrapper with its type name are part
    // of the saved format. Changing either one would orphan values already saved.
    EXPECT_EQ(engine::PlayerPrefs::GetString("v1_3_MoneyPlayerInfo"),
              R"({"$content":0,"$type":"System.Int32"})");
    EXPECT_EQ(m.GetMaxValue(PlayerInfoType::Money), 2147000000);
}

struct ClampCase {
    PlayerInfoType type;
    int start;
    bool set;  // set the value, else change by it
    int value;
    int expected;
};

// One row per range check. The start value is written to storage before the manager exists, so
// loading is exercised in every row as well.
class Clamping : public PlayerInfoManagerTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(Clamping, ValuesStayInTheirRange) {
    const ClampCase& c = GetParam();
    Store(c.type, c.start);
    PlayerInfoManager& m = Create();
    if (c.set) {
        m.SetInfoValue(c.type, c.value);
    } else {
        m.ChangeInfoValue(c.type, c.value, false);
    }
    EXPECT_EQ(m.GetInfoValue(c.type), c.expected);
}

// The second row would overflow a 32-bit int if added plainly: 2146999500 + 2147483647 is
// 4294483147, yet the result has to stop at 2147000000. The lowest int is written as -2147483647 -
// 1 because 2147483648 on its own does not fit an int. Rows that change by 0 show what loading
// makes of the start value.
INSTANTIATE_TEST_SUITE_P(
    All, Clamping,
    ::testing::Values(ClampCase{PlayerInfoType::Money, 2146999500, false, 1000, 2147000000},
                      ClampCase{PlayerInfoType::Money, 2146999500, false, 2147483647, 2147000000},
                      ClampCase{PlayerInfoType::Money, 10, false, -2147483647 - 1, 0},
                      ClampCase{PlayerInfoType::LvL, 5, true, 0, 1},
                      ClampCase{PlayerInfoType::VipLvL, 0, true, 12, 10},
                      ClampCase{PlayerInfoType::Gems, 0, true, 5000000, 1000000},
                      // Out-of-range stored values are brought into range on load.
                      ClampCase{PlayerInfoType::LvL, 99, false, 0, 50},
                      ClampCase{PlayerInfoType::Money, -5, false, 0, 0},
                      ClampCase{PlayerInfoType::LvL, -2147483647 - 1, false, 0, 1}),
    // In parentheses: the commas of the list of type names would split the macro's arguments.
    ([](const auto& info) {
        // Indexed by the enum's numeric value, so the order here has to follow the order of
        // PlayerInfoType.
        static const char* const kTypes[] = {"Money",  "Gems",          "Experience",     "LvL",
                                             "VipLvL", "UpgradePoints", "AllReceivedGems"};
        const ClampCase& c = info.param;
        // Start and value are both in the name because several rows share a type, and gtest
        // rejects duplicate names.
        return std::string(kTypes[int(c.type)]) + "From" + testing_support::NamePart(c.start) +
               (c.set ? "Set" : "Changed") + testing_support::NamePart(c.value);
    }));

TEST_F(PlayerInfoManagerTest, TheVipBonusRaisesIncreasesAndDecreases) {
    Store(PlayerInfoType::Money, 1000);
    PlayerInfoManager& m = Create();
    m.SetInfoValue(PlayerInfoType::VipLvL, 3);
    // VIP level 3 adds 30 percent, so 100 becomes 130. GetVipMult reports that as the percentage
    // 30, not as a factor of 1.3.
    m.ChangeInfoValue(PlayerInfoType::Money, 100, true);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Money), 1130);
    EXPECT_FLOAT_EQ(m.GetVipMult(PlayerInfoType::Money), 30.f);
    m.SetInfoValue(PlayerInfoType::VipLvL, 2);
    // The bonus enlarges a loss too: at level 2, -100 becomes -120, which takes 1130 to 1010.
    // lastValueChange holds the amount after the bonus.
    m.ChangeInfoValue(PlayerInfoType::Money, -100, true);
    EXPECT_EQ(m.InfoItems.at(PlayerInfoType::Money).lastValueChange, -120);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Money), 1010);
    m.ChangeInfoValue(PlayerInfoType::Experience, 100, false);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Experience), 100) << "no bonus unless asked";
}

TEST_F(PlayerInfoManagerTest, ValuesAreStoredInStepsOfGrowth) {
    PlayerInfoManager& m = Create();
    // Growth is measured from the last saved value, here 0. At 999 storage is left alone, and one
    // more makes 1000 and is written.
    m.ChangeInfoValue(PlayerInfoType::Experience, 999, false);
    EXPECT_EQ(Stored(PlayerInfoType::Experience), 0);
    m.ChangeInfoValue(PlayerInfoType::Experience, 1, false);
    EXPECT_EQ(Stored(PlayerInfoType::Experience), 1000);

    m.ChangeInfoValue(PlayerInfoType::Gems, 1, false);
    EXPECT_EQ(Stored(PlayerInfoType::Gems), 1) << "gems are stored on every increase";
}

TEST_F(PlayerInfoManagerTest, TheFirstIncreaseAfterStartIsStoredAtOnceAndDecreasesWaitForAFullStore) {
    Store(PlayerInfoType::Money, 50000);
    PlayerInfoManager& m = Create();
    // The value was loaded as 50000 but the mark is still 0, so growth counts as 50001 and even an
    // increase of 1 passes the step.
    m.ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 50001) << "the last-saved mark starts at the template's 0";

    m.ChangeInfoValue(PlayerInfoType::Money, -500, false);  // buying an item
    EXPECT_EQ(PlayerInfoManager::Money(), 49501);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 50001);
    m.SaveAllInfoValues();
    EXPECT_EQ(Stored(PlayerInfoType::Money), 49501);
}

// Each moment has to write the current values by itself. The game-unload case comes last and
// leaves "Other" loaded; the earlier ones need the Game scene that every round loads again.
TEST_F(PlayerInfoManagerTest, FullStoresHappenAtPauseQuitPausePanelAndMenuOrGameUnload) {
    struct Moment {
        const char* name;
        std::function<void(PlayerInfoManagerTest&)> cause;
    };
    std::vector<Moment> moments = {
        {"to the background", [](PlayerInfoManagerTest& t) { t.world.ApplicationPause(true); }},
        {"quit", [](PlayerInfoManagerTest& t) { t.world.ApplicationQuit(); }},
        {"pause panel", [](PlayerInfoManagerTest&) { UIGame::Instance().Pause(); }},
        {"game unloads", [](PlayerInfoManagerTest& t) { t.Load("Other"); }},
    };
    Create();
    for (const Moment& moment : moments) {
        Load("Game");
        // Reset each round, so that no moment's effect on the time scale carries over to the next.
        engine::Time::SetTimeScale(1.f);
        PlayerInfoManager::SetMoney(100);
        PlayerInfoManager::SetMoney(50);  // a decrease: not stored by itself
        // A marker overwrites whatever the two sets above may have saved. Reading 50 afterwards
        // can then only come from the moment's own store.
        Store(PlayerInfoType::Money, 7);
        moment.cause(*this);
        EXPECT_EQ(Stored(PlayerInfoType::Money), 50) << moment.name;
    }
    Store(PlayerInfoType::Money, 7);
    world.ApplicationPause(false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 7) << "coming back stores nothing";
}

TEST_F(PlayerInfoManagerTest, GemsTotalGrowsOnlyWithIncreasesInTheMenuOrGame) {
    Create();
    Load("Menu");
    PlayerInfoManager::SetGems(10);
    // The total adds the differences, 10 and then 15, which makes 25. The later loss of 20 leaves
    // 5 gems but does not touch the total.
    PlayerInfoManager::SetGems(25);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 25);
    PlayerInfoManager::Instance().ChangeInfoValue(PlayerInfoType::Gems, -20, false);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 25);
    EXPECT_EQ(Stored(PlayerInfoType::AllReceivedGems), 25);

    Load("Other");
    PlayerInfoManager::SetGems(40);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 25) << "the callback went with the menu";
}

TEST_F(PlayerInfoManagerTest, CallbacksRunInOrderAsOftenAsAddedUntilTheSceneUnloads) {
    Create();
    Load("Game");
    std::vector<int> seen;
    auto record = [&seen](int v) { seen.push_back(v); };
    // The lambda refers to the local `seen`, which dies before the fixture's world. Loading
    // "Other" drops both registrations while it is still alive.
    PlayerInfoManager::Instance().AddOnValueChangedEvent(PlayerInfoType::Money, record);
    PlayerInfoManager::Instance().AddOnValueChangedEvent(PlayerInfoType::Money, record);
    PlayerInfoManager::SetMoney(5);
    EXPECT_EQ(seen, (std::vector<int>{5, 5}));
    Load("Other");
    PlayerInfoManager::SetMoney(6);
    EXPECT_EQ(seen.size(), 2u);
}

// The 3 gems are replaced, not added to, so the result is 120 and not 123. Giving the total back
// as gems does not count as receiving them again, or the total would have grown too.
TEST_F(PlayerInfoManagerTest, ClearKeepsOnlyTheGemsTotalAndGivesItBackAsGems) {
    Store(PlayerInfoType::Money, 900);
    Store(PlayerInfoType::LvL, 7);
    Store(PlayerInfoType::AllReceivedGems, 120);
    PlayerInfoManager& m = Create();
    m.SetInfoValue(PlayerInfoType::Gems, 3);
    PlayerInfoManager::ClearPlayerInfo();
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::Gems(), 120);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 120);
    EXPECT_EQ(Stored(PlayerInfoType::Gems), 120);
}

TEST_F(PlayerInfoManagerTest, ASecondManagerRemovesItselfAndTheFirstSurvivesLoads) {
    PlayerInfoManager& first = Create();
    engine::Ref<PlayerInfoManager> firstRef(first);
    // Held through a Ref because the second object removes itself: the Ref turns false, where a
    // plain reference would dangle.
    engine::Ref<engine::GameObject> second(Create().gameObject());
    Load("Menu");
    EXPECT_FALSE(second);
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(&PlayerInfoManager::Instance(), &first);
    // `first` must not be used beyond the step that follows. TryInstance then gives null, while
    // Instance throws.
    world.Destroy(first.gameObject());
    world.Step();
    EXPECT_EQ(PlayerInfoManager::TryInstance(), nullptr);
    EXPECT_THROW(PlayerInfoManager::Instance(), std::logic_error);
}

// Covers two kinds of bad data, text that is not JSON and valid JSON holding a string where an int
// is expected. Each falls back to its own default without disturbing its neighbours.
TEST_F(PlayerInfoManagerTest, AnUnreadableStoredValueIsRepairedWithTheDefault) {
    engine::PlayerPrefs::SetString("v1_3_LvLPlayerInfo", "{not json");
    engine::PlayerPrefs::SetString("v1_3_MoneyPlayerInfo", R"({"$content":"lots","$type":"System.String"})");
    Store(PlayerInfoType::Gems, 4);
    PlayerInfoManager& m = Create();
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::LvL), 1);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Money), 0);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Gems), 4) << "the other values are kept";
    EXPECT_EQ(Stored(PlayerInfoType::LvL), 1);
}

}  // namespace
