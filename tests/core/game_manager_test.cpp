/*
 * Loads small scenes that hold a GameManager and checks which weapon ids it hands to its gift and
 * what its static instance returns. The fixture registers a Game scene that wires a RecordingGift
 * into the manager, and StartGame loads it and steps one frame. The grants depend on the
 * PlayerPrefs flags UZI and GOLK, so a test stores them before it starts the game and reads the
 * recorded ids after the step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/CityScene.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using Game::Managers::IDayPickUp;

namespace {

/// Records the item ids it is asked to grant.
class RecordingGift : public engine::Component, public IDayPickUp {
  public:
    std::vector<int> granted;
    void DayTakePickUp(int id) override { granted.push_back(id); }
};

class GameManagerTest : public ::testing::Test {
  protected:
    testing_support::Profile profile;
    testing_support::TestWorld world;
    RecordingGift* gift = nullptr;

    void SetUp() override {
        world.sceneRegistry().Add("Game", [this](engine::World& w, engine::Scene&) {
            // Each load builds a new gift, so `gift` is set again here and its list starts empty;
            // a pointer kept from an earlier load must not be used.
            gift = &w.CreateObject("Gift").AddComponent<RecordingGift>();
            w.CreateObject("GameManager").AddComponent<GameManager>().get = gift;
        });
        world.sceneRegistry().Add("Empty", [](engine::World&, engine::Scene&) {});
    }

    void StartGame() {
        testing_support::LoadCityWithoutMatch(world);
        world.Step();
    }
};

struct SignInCase {
    std::string name;
    int seventhDay, thirdDay;
    std::vector<int> granted;
};

class SignInWeaponsTest : public GameManagerTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInWeaponsTest, TheUnlockedWeaponsAreGrantedAgainAtEveryStart) {
    const SignInCase& c = GetParam();
    engine::PlayerPrefs::SetInt("UZI", c.seventhDay);
    engine::PlayerPrefs::SetInt("GOLK", c.thirdDay);
    // The second start runs with the same stored flags and a fresh gift. An equal list shows that
    // the first grant neither cleared a flag nor suppressed the next one.
    for (int start = 0; start < 2; ++start) {
        StartGame();
        EXPECT_EQ(gift->granted, c.granted) << "start " << start;
    }
}

// A flag counts when it is exactly 1, so the values 2 and 7 grant nothing. With both at 1 the id
// for UZI comes before the one for GOLK.
INSTANTIATE_TEST_SUITE_P(Flags, SignInWeaponsTest,
                         ::testing::Values(SignInCase{"NoneTaken", 0, 0, {}},
                                           SignInCase{"ThirdDayTaken", 0, 1, {-192958}},
                                           SignInCase{"SeventhDayTaken", 1, 0, {-1488574}},
                                           SignInCase{"BothTakenSeventhDayFirst", 1, 1, {-1488574, -192958}},
                                           SignInCase{"OnlyOneCountsAsTaken", 2, 7, {}}),
                         testing_support::ByName{});

TEST_F(GameManagerTest, WithoutAGiftTheGrantIsLoggedAndSkipped) {
    engine::PlayerPrefs::SetInt("UZI", 1);
    // Unlike the Game scene, this one leaves the manager's `get` unset while the UZI flag asks for
    // a grant.
    world.sceneRegistry().Add("Bare", [](engine::World& w, engine::Scene&) {
        w.CreateObject("GameManager").AddComponent<GameManager>();
    });
    testing_support::LogCapture log;
    world.LoadSceneNow("Bare");
    world.Step();
    EXPECT_TRUE(
        log.Contains("GameManager: no weapon gift is set; the sign-in weapon -1488574 is not granted"));
}

TEST_F(GameManagerTest, TheInstanceIsTheScenesManagerAndNoneWithoutOne) {
    StartGame();
    GameManager* manager = world.FindObjectOfType<GameManager>();
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_FALSE(GameManager::ShowDebugs);
    // Leaving the Game scene removes its manager, and the instance must then read null and not
    // keep the old pointer.
    world.LoadSceneNow("Empty");
    world.Step();
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

}  // namespace
