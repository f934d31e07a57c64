// The air drop in the real "Game" scene: the aircraft flies its chord at its altitude with the
// hero hidden in the hold; a tap on the jump button drops him under the parachute, he falls
// slowly and lands on the street with his controls back and the parachute gone.
#include <gtest/gtest.h>

#include "character/AnimationController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "match/DropShip.h"
#include "match/Zone.h"
#include "match_parts_scene.h"
#include "player/Player.h"
#include "support/InputRig.h"

namespace {

using engine::Vector3;

struct Profile {
    engine::MemoryPreferenceStore store;
    Profile() { engine::PlayerPrefs::SetStore(&store); }
    ~Profile() { engine::PlayerPrefs::SetStore(nullptr); }
};

struct DropInCity : ::testing::Test {
    Profile profile;
    testing_support::InputRig rig;
    engine::GameObject* hero = nullptr;
    Game::GlobalComponent::DropShip* ship = nullptr;

    DropInCity() {
        content_test::RegisterGameWithZoneAndDrop(rig.world.sceneRegistry());
        rig.world.LoadSceneNow("Game");
        hero = rig.world.FindWithTag("Player");
        ship = rig.world.Find("DropShip")->GetComponent<Game::GlobalComponent::DropShip>();
        Run(0.2f);
        // Until the match flow starts the flight itself, the test starts it over the chord.
        if (hero->activeSelf())
            ship->StartDropFlight(*hero->GetComponent<Game::Character::Player>(), {-150.f, 0.f, 26.f},
                                  {150.f, 0.f, 26.f});
    }
    void Run(float seconds) { rig.world.RunFor(seconds, 0.02f); }
};

TEST_F(DropInCity, TheAircraftFliesItsChordWithTheHeroInTheHoldAndAJumpTapDropsHimToTheStreet) {
    engine::GameObject* plane = rig.world.Find("DropShip/Plane");
    ASSERT_TRUE(plane && plane->activeSelf());
    EXPECT_FALSE(hero->activeSelf()) << "hidden in the hold";
    const Vector3 before = ship->transform().position();
    Run(1.f);
    EXPECT_NEAR(ship->transform().position().y, 120.f, 0.5f);
    EXPECT_GT(glm::distance(ship->transform().position(), before), 20.f);
    engine::GameObject* jump = rig.world.Find("UI/Canvas/Game/ParachuteButton");
    ASSERT_TRUE(jump && jump->activeInHierarchy());
    jump->GetComponent<engine::Button>()->onClick.Invoke();
    Run(0.1f);
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_FALSE(jump->activeSelf());
    engine::GameObject* chute = rig.world.Find("Player/Parachute");
    ASSERT_NE(chute, nullptr);
    EXPECT_TRUE(chute->activeSelf());
    const float high = hero->transform().position().y;
    EXPECT_GT(high, 100.f);
    Run(2.f);
    EXPECT_GT(hero->transform().position().y, high - 30.f) << "the canopy holds his fall";
    for (int i = 0; i < 40 && !ship->Landed(); ++i) Run(0.5f);
    EXPECT_TRUE(ship->Landed());
    EXPECT_LT(hero->transform().position().y, 3.f) << "on the street";
    EXPECT_FALSE(chute->activeSelf());
    EXPECT_FLOAT_EQ(hero->GetComponent<engine::Rigidbody>()->drag(), 0.f);
    engine::GameObject* sprint = rig.world.Find("UI/Canvas/Game/Controls/Character/OnFoot/SprintButton");
    ASSERT_NE(sprint, nullptr);
    EXPECT_TRUE(sprint->activeSelf()) << "the controls are back";
}

}  // namespace
