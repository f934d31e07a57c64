/*
 * Checks the weighted mean that smooths input samples, for two and three components. A filter made
 * with length 10 keeps ten samples, newest first, and averages the first nine, each weighted by
 * the coefficient to the power of its age.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "input/InputFilter.h"

using engine::Vector2;
using engine::Vector3;
using Game::Character::InputFilter;
using Game::Character::PositionFilter;

// The history starts as zeros, so after three pushes the mean is 3/9 of the sample, (3, -6); from
// the ninth push on it is the sample itself.
TEST(InputFilter, WithEqualWeightsAConstantSampleClimbsByNinthsToItself) {
    InputFilter filter(10, 1.f);
    const Vector2 s(9.f, -18.f);
    for (int k = 1; k <= 12; ++k) {
        filter.AddSample(s);
        float share = float(std::min(k, 9)) / 9.f;
        EXPECT_NEAR(filter.GetValue().x, s.x * share, 1e-5f) << "push " << k;
        EXPECT_NEAR(filter.GetValue().y, s.y * share, 1e-5f) << "push " << k;
    }
}

// Reset fills the whole history, so there are no zeros left to climb from.
TEST(InputFilter, AfterAResetTheFirstSampleIsAlreadyTheMean) {
    InputFilter filter(10, 1.f);
    filter.Reset({4.f, 2.f});
    filter.AddSample({4.f, 2.f});
    EXPECT_EQ(filter.GetValue(), Vector2(4.f, 2.f));
}

TEST(InputFilter, ResetLeavesTheValueUntilTheNextSample) {
    InputFilter filter(10, 0.6f);
    filter.AddSample({1.f, 1.f});
    Vector2 before = filter.GetValue();
    filter.Reset({50.f, 50.f});
    // The mean is computed only when a sample is added.
    EXPECT_EQ(filter.GetValue(), before);
    EXPECT_EQ(filter.GetSamples().front(), Vector2(50.f, 50.f));
    EXPECT_EQ(filter.GetSamples().back(), Vector2(50.f, 50.f));
}

TEST(InputFilter, AnImpulseFadesByTheCoefficientAndDropsOutAtTheTenthPush) {
    InputFilter filter(10, 0.5f);
    float total = 0.f;
    for (int k = 0; k <= 8; ++k) total += std::pow(0.5f, float(k));
    const float s = 3.f;
    filter.AddSample({s, 0.f});
    // The check comes before the next zero is added, so at push 3 the impulse has age 2: 3 * 0.25
    // / 1.996, about 0.376.
    for (int push = 1; push <= 11; ++push) {
        float expected = push <= 9 ? s * std::pow(0.5f, float(push - 1)) / total : 0.f;
        EXPECT_NEAR(filter.GetValue().x, expected, 1e-6f) << "push " << push;
        filter.AddSample({0.f, 0.f});
    }
    // The impulse is still in the history (the tenth entry) on the ninth zero, without weight.
    InputFilter held(10, 0.5f);
    held.AddSample({s, 0.f});
    for (int i = 0; i < 9; ++i) held.AddSample({0.f, 0.f});
    EXPECT_EQ(held.GetSamples().back().x, s);
    EXPECT_EQ(held.GetValue().x, 0.f);
}

// One sample among nine equal weights gives a ninth of each component.
TEST(PositionFilter, SmoothsThreeComponentsAlike) {
    PositionFilter filter(10, 1.f);
    filter.AddSample({9.f, 18.f, -27.f});
    EXPECT_EQ(filter.GetValue(), Vector3(1.f, 2.f, -3.f));
}

TEST(InputFilter, FewerThanTwoSamplesAreRefused) {
    EXPECT_THROW(InputFilter(1, 1.f), std::invalid_argument);
    EXPECT_NO_THROW(InputFilter(2, 1.f));
}
