// The air drop in the real "Game" scene, started by the match itself: the aircraft flies its
// chord at its altitude with the hero hidden in the hold; a tap on the jump button drops him under
// the parachute, he falls slowly and lands with his controls back and the parachute gone.
#include <gtest/gtest.h>

#include <string>

#include "character/AnimationController.h"
#include "drop_in_city.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"

namespace content_test {
namespace {

using engine::Vector3;
using HeroDriver = Game::Character::CharacterController::AnimationController;

constexpr const char* kOnFoot = "Canvas/Game/Controls/Character/OnFoot/";
constexpr const char* kAirborne = "Canvas/Game/Controls/Character/Flying/";

class DropHud : public DropInCity {
  protected:
    /// A hero panel's part, shown or not (the airborne panel starts hidden, so not by path).
    engine::GameObject& HudPart(const std::string& path) {
        engine::Transform* part = rig.world.Find("UI")->transform().Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part->gameObject();
    }
    /// What the player can see and touch of the part, whatever the panels around it do.
    static bool Usable(engine::GameObject& part) {
        return part.activeSelf() && engine::CanvasGroup::EffectiveAlpha(part) > 0.f &&
               engine::CanvasGroup::BlocksRaycasts(part);
    }
    std::vector<std::string> AbilityButtons() const {
        std::vector<std::string> paths;
        for (const char* panel : {kOnFoot, kAirborne})
            for (const char* button : {"FlyButton", "ShootRopeButton", "SprintButton", "JumpButton"})
                paths.push_back(std::string(panel) + button);
        return paths;
    }
};

TEST_F(DropInCity, TheAircraftFliesItsChordWithTheHeroInTheHoldAndAJumpTapDropsHimToTheStreet) {
    engine::GameObject* plane = rig.world.Find("DropShip/Plane");
    ASSERT_TRUE(plane && plane->activeSelf()) << "the match starts the flight";
    EXPECT_FALSE(hero->activeSelf()) << "hidden in the hold";
    const Vector3 before = ship->transform().position();
    Run(2.f);
    EXPECT_NEAR(ship->transform().position().y, 120.f, 0.5f);
    EXPECT_GT(glm::distance(ship->transform().position(), before), 40.f);
    TapJump();
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_FALSE(rig.world.Find("UI/Canvas/Game/ParachuteButton"));
    engine::GameObject* chute = rig.world.Find("Player/Parachute");
    ASSERT_NE(chute, nullptr);
    const float high = hero->transform().position().y;
    EXPECT_GT(high, 100.f);
    Run(2.f);
    EXPECT_GT(hero->transform().position().y, high - 25.f) << "the canopy holds his fall";
    FallUntilLanded();
    ASSERT_TRUE(ship->Landed());
    EXPECT_LT(hero->transform().position().y, 3.f) << "on the street";
    EXPECT_FALSE(chute->activeSelf());
    EXPECT_FLOAT_EQ(hero->GetComponent<engine::Rigidbody>()->drag(), 0.f);
    EXPECT_NE(rig.world.Find("UI/Canvas/Game/Controls/Character/OnFoot/JumpButton"), nullptr)
        << "the controls are back";
}

// The fixture's chord passes a tower: jumping 3.5 s into the flight, he drifts onto its wall.
TEST_F(DropInCity, AHeroWhoCatchesHoldOfAWallOnTheWayDownHasLandedAndMayClimbOrJumpOff) {
    Run(3.5f);
    TapJump();
    FallUntilLanded();
    ASSERT_TRUE(ship->Landed()) << "never stuck on the wall under the canopy";
    EXPECT_TRUE(hero->GetComponent<HeroDriver>()->IsWallClimbing());
    EXPECT_GT(hero->transform().position().y, 5.f) << "on the wall, above the street";
    EXPECT_FALSE(rig.world.Find("Player/Parachute"));
    EXPECT_NE(rig.world.Find("UI/Canvas/Game/Controls/Character/OnFoot/JumpButton"), nullptr);
}

// The hero shows his ability buttons again by himself in the air: from the flight's start until
// landing none of them may be seen or touched, on his on-foot panel or his airborne one.
TEST_F(DropHud, TheHerosButtonsStayOutOfSightAndReachFromTheFlightToTheLanding) {
    auto expectNoneUsable = [&](const char* when) {
        for (const std::string& path : AbilityButtons())
            EXPECT_FALSE(Usable(HudPart(path))) << path << " " << when;
    };
    expectNoneUsable("in the aircraft");
    Run(2.f);
    TapJump();
    for (int i = 0; i < 8; ++i) {
        Run(1.f);
        expectNoneUsable("under the canopy");
    }
    EXPECT_TRUE(Usable(HudPart(std::string(kOnFoot) + "MoveJoystick"))) << "he steers the fall";
    FallUntilLanded();
    ASSERT_TRUE(ship->Landed());
    for (const char* button : {"FlyButton", "JumpButton", "SprintButton"})
        EXPECT_TRUE(Usable(HudPart(std::string(kOnFoot) + button))) << button << " after landing";
}

}  // namespace
}  // namespace content_test
