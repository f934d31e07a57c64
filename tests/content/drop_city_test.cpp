// The air drop in the real "Game" scene: the aircraft flies its chord at its altitude with the
// hero hidden in the hold; a tap on the jump button drops him under the parachute, he falls
// slowly and lands on the street with his controls back and the parachute gone.
#include <gtest/gtest.h>

#include "drop_in_city.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"

namespace content_test {
namespace {

using engine::Vector3;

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
}  // namespace content_test
