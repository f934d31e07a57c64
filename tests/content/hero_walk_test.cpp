// A player walks the hero through the "Game" scene with the on-screen stick.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "player/PlayerManager.h"
#include "support/CityScene.h"
#include "support/GameScene.h"

namespace content_test {
namespace {

TEST(HeroWalkTest, PushingTheStickUpWalksTheHeroAwayFromTheCamera) {
    testing_support::GameScene rig;
    engine::EventSystem events{rig.world, rig.input};
    content::RegisterScenes(rig.world.sceneRegistry());
    testing_support::LoadCityWithoutMatch(rig.world);
    rig.world.Step(30, 0.02f);
    engine::GameObject& hero = *rig.world.FindWithTag("Player");
    const engine::Vector3 start = hero.transform().position();

    // The move stick sits at the lower left of the screen; a finger pushes it up.
    const engine::Vector2 screen = rig.input.screenSize();
    engine::Vector2 finger{screen.x * 0.16f, screen.y * 0.29f};
    rig.script.PressFinger(0, finger);
    rig.world.Step(1, 0.02f);
    for (int i = 0; i < 10; ++i) {
        finger.y += 8.f;
        rig.script.MoveFinger(0, finger);
        rig.world.Step(1, 0.02f);
    }
    rig.world.Step(100, 0.02f);
    const engine::Vector3 walked = hero.transform().position() - start;
    rig.script.ReleaseFinger(0);
    rig.world.Step(1, 0.02f);

    EXPECT_GT(glm::length(engine::Vector3(walked.x, 0.f, walked.z)), 2.f) << "he did not walk";
    EXPECT_NEAR(hero.transform().position().y, 0.f, 0.1f) << "on the street";
    auto* animator = rig.world.Find("Player/Model")->GetComponent<engine::Animator>();
    EXPECT_GT(animator->GetFloat("Forward"), 0.1f) << "the walk shows in the legs";
}

}  // namespace
}  // namespace content_test
