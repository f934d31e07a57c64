// The hero comes to rest in his idle pose, played through the on-screen controls: whatever he
// did before (walking, running, sprinting, a jump and its landing), once the stick is let go he
// stands facing where he went, arms down, playing the standing clip.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HeroInCity.h"
#include "engine/anim/Pose.h"
#include "support/TestNames.h"

namespace content_test {
namespace {

using engine::Vector2;
using engine::Vector3;

class HeroStopping;

/// What the player does before letting the stick go.
struct Before {
    const char* name;
    std::function<void(HeroStopping&)> act;
};

class HeroStopping : public HeroInCity, public ::testing::WithParamInterface<Before> {
  public:
    void Go(float stick, float seconds) {
        HoldStick({0.f, stick});
        Run(seconds);
    }
    void SprintFor(float seconds) {
        HoldStick({0.f, 1.f});
        Press(kSprint);
        Run(seconds);
        Release(kSprint);
    }
    void JumpAndLand() {
        HoldStick({0.f, 0.8f});
        Run(0.5f);
        Press(kJump);
        Release(kJump);
        Run(0.3f);
        ReleaseStick();
        for (int i = 0; i < 150 && !driver->AnimOnGround; ++i) Frame();
    }

  protected:
    float Below(const char* bone, const char* under) const {
        auto& model = *rig.world.Find("Player/Model");
        return engine::FindBone(model.transform(), under)->position().y -
               engine::FindBone(model.transform(), bone)->position().y;
    }
};

TEST_P(HeroStopping, LettingTheStickGoHeStandsInHisIdlePoseFacingOn) {
    const Vector3 away = Flat(camera->ViewCamera->transform().forward());
    GetParam().act(*this);
    ReleaseStick();
    const Vector3 heading = Flat(hero->transform().forward());
    Run(2.f);
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    ASSERT_TRUE(state.IsName("Grounded")) << "standing";
    EXPECT_FALSE(animator->IsInTransition(0));
    float idle = 0.f;
    for (const engine::AnimatorClipInfo& clip : animator->GetCurrentAnimatorClipInfo(0))
        if (clip.clip->name() == "Idle") idle = clip.weight;
    EXPECT_GT(idle, 0.95f) << "the standing clip plays";
    for (const char* hand : {"hand.L", "hand.R"})
        EXPECT_GT(Below(hand, "shoulder.L"), 0.4f) << hand << " hangs down, not out in a T";
    EXPECT_GT(Below("foot.L", "hips"), 0.7f);
    EXPECT_GT(glm::dot(Flat(hero->transform().forward()), heading), 0.9f) << "he keeps facing on";
    EXPECT_GT(glm::dot(heading, away), 0.5f) << "his back to the camera, as he went";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, HeroStopping,
    ::testing::Values(Before{"Walking", [](HeroStopping& t) { t.Go(0.3f, 1.5f); }},
                      Before{"Running", [](HeroStopping& t) { t.Go(0.9f, 1.5f); }},
                      Before{"Sprinting", [](HeroStopping& t) { t.SprintFor(1.5f); }},
                      Before{"AfterAJumpsLanding", [](HeroStopping& t) { t.JumpAndLand(); }},
                      Before{"AfterAFewStepsAndAStop", [](HeroStopping& t) { t.Go(0.6f, 0.2f); }}),
    testing_support::ByName{});

}  // namespace
}  // namespace content_test
