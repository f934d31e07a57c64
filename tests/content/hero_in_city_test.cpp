// The hero on foot in the city: walking and sprinting along a street, his stamina, jumping, and
// walking on his own to a car door.
#include "HeroInCity.h"
#include "content/player/HeroAnimator.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/PlayerInteractionsManager.h"

namespace content_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Game::Character::Player;

/// On one of the two middle streets, which cross at the spawn point.
bool OnTheMiddleStreets(const Vector3& at) {
    constexpr float half = content::CityLayout::StreetWidth / 2.f;
    return std::abs(at.x) < half || std::abs(at.z) < half;
}

struct GaitCase {
    const char* name;
    bool sprint;
    /// Ground speed of the gait, m/s.
    float speed;
};

class HeroGaitInCity : public HeroInCity, public ::testing::WithParamInterface<GaitCase> {};

TEST_P(HeroGaitInCity, WithTheStickHeldUpHeGoesAlongTheStreetAtTheSpeedOfHisGait) {
    const GaitCase& c = GetParam();
    if (c.sprint) Press(kSprint);
    HoldStick({0.f, 1.f});
    Run(1.f);  // up to speed
    const Vector3 from = Position();
    const float staminaFrom = Stamina();
    bool onStreet = true, upright = true;
    for (int i = 0; i < 100; ++i) {
        Frame();
        onStreet = onStreet && OnTheMiddleStreets(Position()) && std::abs(Position().y) < 0.1f;
        upright = upright && glm::dot(hero->transform().up(), Vector3(0.f, 1.f, 0.f)) > 0.99f;
    }
    const float seconds = 100 * kStep;
    EXPECT_NEAR(FlatDistance(Position(), from) / seconds, c.speed, 0.1f * c.speed);
    EXPECT_TRUE(onStreet) << "he left the street at " << Position().x << ", " << Position().z;
    EXPECT_TRUE(upright);
    EXPECT_EQ(player->IsSprinting(), c.sprint);
    const float cost = c.sprint ? player->StaminaPerSprint * seconds : 0.f;
    EXPECT_NEAR(staminaFrom - Stamina(), cost, 0.01f) << "stamina over " << seconds << " s";
}

using G = content::HeroGait;
INSTANTIATE_TEST_SUITE_P(Gaits, HeroGaitInCity,
                         ::testing::Values(GaitCase{"RunsWithoutSprint", false, G::RunSpeed},
                                           GaitCase{"SprintsWithTheSprintButton", true, G::SprintSpeed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroInCity, AfterASprintHisStaminaWaitsTheRefillDelayAndThenRises) {
    // Start below full, so that the refill shows.
    player->stats.stamina.Set(50.f);
    Press(kSprint);
    HoldStick({0.f, 1.f});
    Run(2.f);
    ASSERT_TRUE(player->IsSprinting());
    ReleaseStick();
    Release(kSprint);
    const float after = Stamina();
    Run(Player::StaminaRefillDelayTimeout - 0.2f);
    EXPECT_NEAR(Stamina(), after, 0.01f) << "the refill waits";
    Run(1.f);
    EXPECT_GT(Stamina(), after + 0.1f) << "then refills";
}

TEST_F(HeroInCity, AJumpLeavesTheGroundAndLandsWithTheAnimatorFedEveryStep) {
    HoldStick({0.f, 1.f});
    Run(1.f);
    const float staminaFrom = Stamina(), healthFrom = Health();
    Press(kJump);
    bool leftGround = false, leftGroundedState = false, landed = false;
    float top = 0.f;
    int steps = 0;
    for (; steps < 150 && !landed; ++steps) {
        Frame();
        const bool onGround = driver->AnimOnGround;
        EXPECT_EQ(animator->GetBool("OnGround"), onGround) << "step " << steps;
        const float forward = driver->GetForwardAmount();
        EXPECT_EQ(animator->GetBool("IsMoving"), std::abs(forward) > 0.1f) << "step " << steps;
        // "Forward" is damped toward the driver's forward amount, which the held stick keeps.
        EXPECT_NEAR(animator->GetFloat("Forward"), forward, 0.1f) << "step " << steps;
        if (!onGround) {
            leftGround = true;
            // "Jump" follows the vertical speed while airborne.
            EXPECT_NEAR(animator->GetFloat("Jump"), body->velocity().y, 0.5f) << "step " << steps;
        }
        if (!animator->GetCurrentAnimatorStateInfo(0).IsName(content::HeroStates::Grounded))
            leftGroundedState = true;
        top = std::max(top, Position().y);
        landed = leftGround && onGround;
    }
    Release(kJump);
    EXPECT_TRUE(leftGround);
    EXPECT_TRUE(leftGroundedState) << "the animator left \"Grounded\"";
    EXPECT_TRUE(landed) << "after " << steps << " steps";
    EXPECT_GT(top, 1.f) << "he rose well off the street";
    EXPECT_TRUE(hero->activeSelf()) << "a jump on the street knocked him down";
    EXPECT_GE(Health(), healthFrom) << "a jump on the street hurt him";
    Run(0.5f);
    EXPECT_TRUE(animator->GetBool("OnGround"));
    EXPECT_NEAR(Position().y, 0.f, 0.1f);
    EXPECT_GT(animator->GetFloat("Forward"), 0.5f) << "running on after the landing";
    EXPECT_NEAR(staminaFrom - Stamina(), player->StaminaPerJump, 0.01f);
}

TEST_F(HeroInCity, HeRunsUpOntoTheSidewalkWithoutBreakingStride) {
    // On the middle street beside the block north-east of the crossing, whose sidewalk is a
    // curb higher; its first building stands a few metres back from the curb.
    constexpr float curb = content::CityLayout::StreetWidth / 2.f;
    Place({curb - 4.f, 0.f, 16.f}, {1.f, 0.f, 0.f});
    Run(1.f);
    HoldStickToward({1.f, 0.f, 0.f});
    const auto run = [this] {
        SteerToward({1.f, 0.f, 0.f});
        Frame();
    };
    for (int i = 0; i < 200 && Position().x < curb - 1.5f; ++i) run();
    // The two metres before the curb and two after it, at his running pace.
    int steps = 0;
    bool leftTheGround = false;
    for (; steps < 200 && Position().x < curb + 2.f; ++steps) {
        run();
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        leftTheGround = leftTheGround || state.IsName(content::HeroStates::Airborne) ||
                        state.IsName(content::HeroStates::Landing);
    }
    EXPECT_GE(Position().x, curb + 2.f) << "he got past the curb";
    EXPECT_NEAR(Position().y, content::CityLayout::PadHeight, 0.05f) << "on the sidewalk";
    EXPECT_FALSE(leftTheGround) << "a curb is not a fall";
    const float seconds = float(steps) * kStep, atHisPace = 3.5f / G::RunSpeed;
    EXPECT_LT(seconds, atHisPace + 0.2f) << "he kept running up the curb";
}

/// A car door for the walk to a car: no vehicle exists yet, so a stand-in object is the car the
/// hero last chose, and the door is a point beside it.
class HeroWalksToADoor : public HeroInCity {
  protected:
    static constexpr float kSidewalk = content::CityLayout::PadHeight;

    HeroWalksToADoor() {
        // The building on the first lot of the block north-east of the spawn crossing.
        building = &rig.world.Find("City/Blocks/Block_4_4/Building_0")->transform();
        const Vector3 center = building->position(), half = building->localScale() / 2.f;
        footprint = {center.x - half.x, center.x + half.x, center.z - half.z, center.z + half.z};
        // He stands by the building's west face; the door is by its south face, round the corner.
        Place({footprint.minX - 1.5f, kSidewalk, center.z}, {0.f, 0.f, 1.f});
        door = &rig.world.CreateObject("StandInCar").transform();
        door->SetPosition({center.x, kSidewalk, footprint.minZ - 1.5f});
        Run(0.5f);
    }
    void StartTheWalk() {
        auto& interactions = Game::GlobalComponent::PlayerInteractionsManager::Instance();
        interactions.LastDrivableVehicle = &door->gameObject();
        player->MoveToCar = true;
        player->CarToMove = door;
    }
    bool InTheBuilding(const Vector3& at) const {
        return at.x > footprint.minX && at.x < footprint.maxX && at.z > footprint.minZ &&
               at.z < footprint.maxZ;
    }

    struct Footprint {
        float minX, maxX, minZ, maxZ;
    };
    engine::Transform* building = nullptr;
    engine::Transform* door = nullptr;
    Footprint footprint{};
};

TEST_F(HeroWalksToADoor, HeWalksRoundTheBuildingOnTheNavMeshAndStopsAtTheDoor) {
    const Vector3 from = Position();
    const Vector3 doorAt = door->position();
    ASSERT_TRUE(InTheBuilding((from + doorAt) / 2.f)) << "the straight way goes through the building";
    StartTheWalk();
    Frame();
    auto* agent = hero->GetComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent->enabled());
    EXPECT_GE(agent->path().corners.size(), 3u) << "the path turns round the corner";
    float walked = 0.f, slowestStride = 1e9f, fastestStride = 0.f;
    bool byHisBody = true;
    Vector3 last = Position();
    int steps = 0;
    for (; steps < 1000 && player->MoveToCar; ++steps) {
        Frame();
        EXPECT_FALSE(InTheBuilding(Position())) << "step " << steps;
        const float stride = FlatDistance(Position(), last);
        const Vector3 v = body->velocity();
        // His own body carries him: each step moves him by his body's speed, not by the agent.
        byHisBody = byHisBody && std::abs(stride - glm::length(Vector2(v.x, v.z)) * kStep) < 0.005f;
        if (steps >= 40 && steps < 80) {  // up to speed along the first face
            slowestStride = std::min(slowestStride, stride);
            fastestStride = std::max(fastestStride, stride);
        }
        walked += stride;
        last = Position();
    }
    ASSERT_FALSE(player->MoveToCar) << "still walking after " << steps << " steps";
    EXPECT_LE(FlatDistance(Position(), doorAt), std::sqrt(Player::DistanceForDoor) + 0.1f) << "at the door";
    EXPECT_GT(walked, FlatDistance(from, doorAt) + 1.f) << "the way round is longer than the straight one";
    EXPECT_TRUE(byHisBody) << "something else moved him";
    EXPECT_NEAR(slowestStride / kStep, content::HeroGait::RunSpeed, 0.4f) << "he runs the way";
    EXPECT_NEAR(fastestStride / kStep, content::HeroGait::RunSpeed, 0.4f) << "he runs the way";
    EXPECT_FALSE(agent->enabled()) << "the agent is off again";
    Run(1.f);
    EXPECT_LT(FlatDistance(Position(), doorAt), 1.f) << "he stopped there";
    EXPECT_NEAR(Position().y, kSidewalk, 0.1f) << "on the sidewalk";
}

TEST_F(HeroWalksToADoor, TouchingTheStickCancelsTheWalk) {
    StartTheWalk();
    Run(0.5f);
    ASSERT_TRUE(player->MoveToCar);
    HoldStick({0.f, -1.f});
    EXPECT_FALSE(player->MoveToCar);
    EXPECT_FALSE(hero->GetComponent<engine::NavMeshAgent>()->enabled());
    // He goes where the stick says: toward the camera, away from where it looks.
    const Vector3 from = Position();
    Run(1.f);
    const Vector3 away = -Flat(camera->ViewCamera->transform().forward());
    EXPECT_GT(glm::dot(Position() - from, away), 2.f);
}

}  // namespace
}  // namespace content_test
