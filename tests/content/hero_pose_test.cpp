// The clips read as what they are: the posed bones of the hero's model, measured in the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "AnimatedHero.h"
#include "character/AttackState.h"
#include "vehicles/VehicleType.h"

namespace content_test {
namespace {

using engine::Vector3;
using Game::Weapons::MeleeAttackState;

// Drives the hero's animator through its parameters and measures where the bones end up in the
// world, with z as ahead and y as up. A test sets parameters, uses RunInto to reach a given moment
// of a state, then compares bone positions. Measure instead samples a whole stretch of a gait.
// Playback only goes forward, so moments within one state have to be asked for in rising order.
struct PoseTest : ::testing::Test {
    AnimatedHero hero;
    Vector3 At(const char* bone) { return hero.Bone(bone).position(); }
    /// Runs until the base layer's state `state` has played `share` of its pass.
    void RunInto(const char* state, float share) {
        // At most 400 steps of 0.02, about 8 seconds of play, before giving up.
        for (int i = 0; i < 400; ++i) {
            const engine::AnimatorStateInfo info = hero.animator.GetCurrentAnimatorStateInfo(0);
            // During a transition the pose is a blend of two states, so it is not accepted even
            // when the name matches. The check comes before the step, so a state already far
            // enough along returns without moving on.
            if (info.IsName(state) && !hero.animator.IsInTransition(0) && info.normalizedTime >= share)
                return;
            hero.Run(0.02f);
        }
        // FAIL leaves only this function; the calling test goes on to its own checks with whatever
        // pose was reached.
        FAIL() << "never reached " << state;
    }
};

/// Over one cycle of a gait: how far the feet part, and how the hands swing against them
/// (the correlation of the two: -1 when the arms swing exactly against the legs).
struct Swing {
    // Peak to peak of the right foot's lead over the left: a lead swinging from -0.3 to 0.3 gives
    // 0.6.
    float stride = 0.f;
    float opposition = 0.f;
};

Swing Measure(PoseTest& t, float forward) {
    t.hero.animator.SetFloat("Forward", forward);
    // Lets the blend toward the new speed settle before sampling starts.
    t.hero.Run(0.6f);
    std::vector<float> feet, hands;
    // 50 samples 0.02 apart cover one second of the gait.
    for (int i = 0; i < 50; ++i) {
        t.hero.Run(0.02f);
        feet.push_back(t.At("foot.R").z - t.At("foot.L").z);
        hands.push_back(t.At("hand.R").z - t.At("hand.L").z);
    }
    auto mean = [](const std::vector<float>& v) {
        float s = 0.f;
        for (float x : v) s += x;
        return s / float(v.size());
    };
    // Taking the means off keeps a constant offset between the two sides from counting as swing.
    const float mf = mean(feet), mh = mean(hands);
    float sfh = 0.f, sff = 0.f, shh = 0.f;
    for (std::size_t i = 0; i < feet.size(); ++i) {
        sfh += (feet[i] - mf) * (hands[i] - mh);
        sff += (feet[i] - mf) * (feet[i] - mf);
        shh += (hands[i] - mh) * (hands[i] - mh);
    }
    Swing s;
    s.stride = *std::max_element(feet.begin(), feet.end()) - *std::min_element(feet.begin(), feet.end());
    // Dividing by both spreads leaves only the direction. Hands moving at -0.5 times the feet give
    // sfh = -0.5 sff and shh = 0.25 sff, hence -0.5 / 0.5 = -1. Limbs that never move give 0 / 0,
    // which fails the comparison in the test.
    s.opposition = sfh / std::sqrt(sff * shh);
    return s;
}

TEST_F(PoseTest, WalkRunAndSprintSwingArmsAgainstLegsWithLongerStrides) {
    const Swing walk = Measure(*this, 0.25f);
    const Swing run = Measure(*this, 0.8f);
    const Swing sprint = Measure(*this, 1.f);
    for (const Swing& s : {walk, run, sprint}) EXPECT_LT(s.opposition, -0.8f);
    EXPECT_GT(walk.stride, 0.4f);
    EXPECT_GT(run.stride, walk.stride * 1.3f);
    EXPECT_GT(sprint.stride, run.stride);
}

TEST_F(PoseTest, StandingHeHasHisFeetOnTheGroundAndCrouchingBendsHisKnees) {
    hero.Run(0.5f);
    EXPECT_NEAR(At("foot.R").y, 0.06f, 0.03f);
    EXPECT_GT(At("head").y, 1.5f);
    hero.animator.SetBool("Crouch", true);
    RunInto("Crouching", 0.2f);
    EXPECT_LT(At("hips").y, 0.65f);
    EXPECT_NEAR(At("foot.L").y, 0.06f, 0.06f) << "the feet stay on the ground";
    // The shin bone starts at the knee, so its position stands for the knee.
    EXPECT_GT(At("shin.R").z, At("hips").z + 0.25f) << "knees ahead";
    EXPECT_GT(At("head").y, 1.f);
}

struct Strike {
    MeleeAttackState move;
    const char* state;
    const char* limb;  // what hits
    float reach;       // how far ahead of the hips it gets, at least
    float height;      // the least height it hits at
};

class StrikeTest : public PoseTest, public ::testing::WithParamInterface<Strike> {};

TEST_P(StrikeTest, TheBlowPutsItsLimbOutAhead) {
    const Strike& s = GetParam();
    hero.Run(0.1f);
    // Only for the failure message, to tell a blow that barely moved from one that fell just
    // short.
    const float restReach = At(s.limb).z - At("hips").z;
    // The move's number and the flag are both set before the hero runs again, so the animator sees
    // them together.
    hero.animator.SetInteger("Melee", int(s.move));
    hero.animator.SetBool("DoMelee", true);
    RunInto(s.state, 0.42f);
    EXPECT_GT(At(s.limb).z - At("hips").z, s.reach) << "rest " << restReach;
    EXPECT_GT(At(s.limb).y, s.height);
}

// The last argument names each case after its state, as in ".../PunchRight1", so the state names
// must stay unique and free of characters that gtest refuses.
INSTANTIATE_TEST_SUITE_P(
    Blows, StrikeTest,
    ::testing::Values(Strike{MeleeAttackState::PunchRight1, "PunchRight1", "hand.R", 0.5f, 1.2f},
                      Strike{MeleeAttackState::PunchLeft1, "PunchLeft1", "hand.L", 0.5f, 1.2f},
                      Strike{MeleeAttackState::PunchRight2, "PunchRight2", "hand.R", 0.45f, 1.2f},
                      Strike{MeleeAttackState::LowKickRight1, "LowKickRight1", "foot.R", 0.45f, 0.2f},
                      Strike{MeleeAttackState::HighKickRight1, "HighKickRight1", "foot.R", 0.6f, 0.9f},
                      Strike{MeleeAttackState::HighKickLeft1, "HighKickLeft1", "foot.L", 0.6f, 0.9f}),
    [](const auto& info) { return std::string(info.param.state); });

TEST_F(PoseTest, SwimmingHeLiesFaceDownAndTheArmsStrokeOverHisHead) {
    hero.animator.SetBool("IsOnWater", true);
    hero.animator.SetFloat("Forward", 0.8f);
    RunInto("Swimming", 0.f);
    // Both start far beyond any real reach, so the first sample replaces them.
    float ahead = -1e9f, behind = 1e9f;
    for (int i = 0; i < 60; ++i) {
        hero.Run(0.02f);
        EXPECT_GT(At("head").z - At("hips").z, 0.4f) << "lying along the stroke";
        const float reach = At("hand.R").z - At("head").z;
        ahead = std::max(ahead, reach);
        behind = std::min(behind, reach);
    }
    EXPECT_GT(ahead, 0.3f) << "the hand reaches past the head";
    EXPECT_LT(behind, -0.5f) << "and pulls back to the hips";
}

TEST_F(PoseTest, TheSmashLeapsAndThenPutsTheFistsDown) {
    hero.animator.SetBool("DoSmash", true);
    RunInto("GroundSmash", 0.35f);
    EXPECT_GT(At("hand.R").y, 1.9f) << "the fists raised high at the leap";
    // Carries on in the same pass, from 0.35 to 0.6.
    RunInto("GroundSmash", 0.6f);
    EXPECT_LT(At("hand.R").y, 0.5f) << "at the blow";
}

TEST_F(PoseTest, SeatedInACarTheHipsAreLowAndTheKneesUp) {
    hero.animator.SetInteger("VehicleType", int(Game::Vehicle::VehicleType::Car));
    hero.animator.SetTrigger("GetIn");
    RunInto("RideCar", 0.1f);
    EXPECT_LT(At("hips").y, 0.6f);
    EXPECT_GT(At("shin.R").z, At("hips").z + 0.3f);
    // The knee may be at most 0.1 below the hips.
    EXPECT_GT(At("shin.R").y, At("hips").y - 0.1f) << "the thighs about level";
}

}  // namespace
}  // namespace content_test
