// The hero on foot in the city: walking and sprinting along a street, his stamina, jumping.
#include "hero_in_city.h"
#include "content/HeroAnimator.h"
#include "support/TestNames.h"

namespace content_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Game::Character::Player;

/// The middle north-south street (x within half its width of 0) seen from the hero's feet.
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
    const float staminaFrom = Stamina();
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
    Run(0.5f);
    EXPECT_TRUE(animator->GetBool("OnGround"));
    EXPECT_NEAR(Position().y, 0.f, 0.1f);
    EXPECT_GT(animator->GetFloat("Forward"), 0.5f) << "running on after the landing";
    EXPECT_NEAR(staminaFrom - Stamina(), player->StaminaPerJump, 0.01f);
}

}  // namespace
}  // namespace content_test
