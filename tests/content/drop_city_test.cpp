// The air drop in the real "Game" scene, started by the match itself: the aircraft flies its
// chord at its altitude with the hero hidden in the hold; a tap on the jump button drops him under
// the parachute, he falls slowly and lands with his controls back and the parachute gone.
#include <gtest/gtest.h>

#include <string>

#include "DropInCity.h"
#include "character/AnimationController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "match/Zone.h"
#include "support/TestNames.h"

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

// The fixture's chord passes a tower: jumping 3.5 s into the flight, he comes down beside its
// wall. The canopy gives him nothing to climb with: he comes down to the street, not onto the wall
// high above it.
TEST_F(DropInCity, UnderTheCanopyAHeroBesideAWallComesDownToTheStreetNotOntoTheWall) {
    Run(3.5f);
    TapJump();
    FallUntilLanded();
    ASSERT_TRUE(ship->Landed());
    EXPECT_FALSE(hero->GetComponent<HeroDriver>()->IsWallClimbing());
    EXPECT_LT(hero->transform().position().y, 3.f) << "on the street";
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

/// The aircraft's chord starts anywhere on the zone's start circle and crosses to the far side,
/// as the match draws it; flown to its end with no one touching a control, the drop must bring
/// him down on a street or a roof, standing, whatever lies under the end of the chord.
class DropFromEveryStart : public DropInCity, public ::testing::WithParamInterface<int> {
  protected:
    void FlyFrom(float degrees) {
        const auto* zone = rig.world.Find("Zone")->GetComponent<Game::GlobalComponent::Zone>();
        const float a = glm::radians(degrees), b = a + glm::pi<float>(), r = 0.7f * zone->StartZoneRadius;
        const Vector3 c = zone->StartZoneCenter;
        ship->StartDropFlight(*hero->GetComponent<Game::Character::Player>(),
                              c + Vector3(r * std::sin(a), 0.f, r * std::cos(a)),
                              c + Vector3(r * std::sin(b), 0.f, r * std::cos(b)));
    }
    /// Standing on level ground right under his feet.
    bool OnLevelGround() const {
        engine::RaycastHit hit;
        const Vector3 from = hero->transform().position() + Vector3(0.f, 0.5f, 0.f);
        return engine::Physics::Raycast(from, Vector3(0.f, -1.f, 0.f), hit, 1.5f,
                                        engine::Physics::kDefaultRaycastLayers,
                                        engine::QueryTriggerInteraction::Ignore) &&
               hit.normal.y > 0.9f;
    }
};

TEST_P(DropFromEveryStart, TheDropAtTheChordsEndComesDownOnAStreetOrARoof) {
    FlyFrom(float(GetParam()));
    for (float t = 0.f; t < 20.f && !hero->activeSelf(); t += 0.5f) Run(0.5f);
    ASSERT_TRUE(hero->activeSelf()) << "dropped at the chord's end";
    auto* driver = hero->GetComponent<HeroDriver>();
    bool glided = false;
    for (float t = 0.f; t < 40.f && !ship->Landed(); t += 0.1f) {
        Run(0.1f);
        glided = glided || driver->IsGliding();
    }
    EXPECT_FALSE(glided) << "the canopy holds his fall";
    ASSERT_TRUE(ship->Landed());
    Run(2.f);
    const Vector3 at = hero->transform().position();
    const std::string where =
        "at " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z);
    EXPECT_FALSE(driver->IsWallClimbing()) << "hanging on a wall " << where;
    if (hero->GetComponent<Game::Character::Player>()->IsInWater) return;  // the lake is a fine landing too
    EXPECT_TRUE(driver->AnimOnGround) << where;
    EXPECT_TRUE(OnLevelGround()) << where;
}

INSTANTIATE_TEST_SUITE_P(AroundTheCircle, DropFromEveryStart, ::testing::Range(0, 360, 45),
                         [](const auto& info) {
                             return "From" + testing_support::NamePart(info.param) + "Degrees";
                         });

}  // namespace
}  // namespace content_test
