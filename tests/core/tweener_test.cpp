/*
 * Drives `Tweener` through a test world in steps of chosen length and checks where the transforms
 * stand and when the callbacks run. Tweens advance in the order they were started, and a finished
 * one calls back once and leaves the running count.
 */
#include <gtest/gtest.h>

#include "core/Tweener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;

// The world is declared before `body`, because members are initialised in that order and `body` is
// created from it.
struct TweenerTest : ::testing::Test {
    testing_support::TestWorld world;
    engine::Transform& body = world.CreateObject("Body").transform();
    int finished = 0;

    /// One physics step of `seconds` per frame.
    void StepOf(float seconds, int steps = 1) {
        // Step and frame get the same length; otherwise a frame need not hold exactly one physics
        // step.
        engine::Time::Current().fixedDeltaTime = seconds;
        world.Step(steps, seconds);
    }
    Tweener::OnFinish Count() {
        return [this] { ++finished; };
    }
};

TEST_F(TweenerTest, AMoveCoversItsWayInEvenStepsAndEndsOnTheTargetWithOneCallback) {
    Tweener::Instance().MoveTo(body, Vector3(8.f, 0.f, 0.f), 0.5f, Count());
    // Each step is a quarter of the 0.5 s, hence 2 of the 8 units. 0.125 is exact in binary, so
    // the fourth step reaches the duration without rounding.
    for (float expected : {2.f, 4.f, 6.f}) {
        StepOf(0.125f);
        EXPECT_FLOAT_EQ(body.position().x, expected);
        EXPECT_EQ(finished, 0);
    }
    StepOf(0.125f);
    EXPECT_EQ(body.position(), Vector3(8.f, 0.f, 0.f));
    EXPECT_EQ(finished, 1);
    // Further steps must not repeat the callback.
    StepOf(0.125f, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Tweener::Instance().RunningTweens(), 0u);
}

TEST_F(TweenerTest, ElapsedTimeIsSummedInSinglePrecision) {
    // Ten steps of 0.02 s sum to a little under 0.2 in float, so the 11th step ends the move.
    Tweener::Instance().MoveTo(body, Vector3(0.f, 1.f, 0.f), 0.2f, Count());
    StepOf(0.02f, 10);
    EXPECT_EQ(finished, 0);
    EXPECT_LT(body.position().y, 1.f);
    StepOf(0.02f);
    EXPECT_EQ(finished, 1);
    // Eleven steps come to about 0.22 s, past the 0.2 s duration, yet the body stops exactly on
    // the target.
    EXPECT_EQ(body.position().y, 1.f);
}

TEST_F(TweenerTest, ATurnOfNoDurationEndsInItsFirstStepAndNeedsNoCallback) {
    const engine::Quaternion target = engine::Euler(Vector3(0.f, 90.f, 0.f));
    Tweener::Instance().RotateTo(body, target, 0.f);
    StepOf(0.02f);
    EXPECT_NEAR(glm::dot(body.rotation(), target), 1.f, 1e-6f);
    EXPECT_EQ(Tweener::Instance().RunningTweens(), 0u);
}

TEST_F(TweenerTest, ACallbackRunsAfterTheEarlierTweensAndBeforeTheLaterOnes) {
    engine::Transform& other = world.CreateObject("Other").transform();
    std::vector<float> seenAtCallback;
    Tweener& tweener = Tweener::Instance();
    tweener.MoveTo(other, Vector3(0.f, 0.f, 4.f), 0.04f);
    tweener.MoveTo(body, Vector3(1.f, 0.f, 0.f), 0.02f, [&] {
        seenAtCallback.push_back(other.position().z);
        // A tween started by a callback runs from the next step.
        tweener.MoveTo(body, Vector3(3.f, 0.f, 0.f), 0.02f, Count());
    });
    engine::Transform& last = world.CreateObject("Last").transform();
    tweener.MoveTo(last, Vector3(0.f, 2.f, 0.f), 0.02f, [&] { seenAtCallback.push_back(body.position().x); });
    StepOf(0.02f);
    // The first callback sees `other` at 2, half of its 4 units after 0.02 of 0.04 s, as that
    // tween started earlier. The last one sees `body` still at 1: the tween started by the first
    // callback has not moved it yet.
    EXPECT_EQ(seenAtCallback, (std::vector<float>{2.f, 1.f}));
    EXPECT_EQ(finished, 0);
    StepOf(0.02f);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(body.position().x, 3.f);
}

TEST_F(TweenerTest, ATweenWhoseTransformIsDestroyedEndsWithoutItsCallback) {
    Tweener::Instance().MoveTo(body, Vector3(5.f, 0.f, 0.f), 0.1f, Count());
    // Destroyed before the first step; `body` must not be used after this.
    world.Destroy(body.gameObject());
    StepOf(0.02f, 10);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Tweener::Instance().RunningTweens(), 0u);
}

TEST_F(TweenerTest, TheTweenerIsMadeOnceOnAHostNamedTweener) {
    Tweener& first = Tweener::Instance();
    EXPECT_EQ(&Tweener::Instance(), &first);
    EXPECT_EQ(first.gameObject().name(), "Tweener");
}

}  // namespace
