// The "Game" scene's HUD: a bot's bullet shortens the hero's health bar and makes it blink, a
// sprint's cost shortens the stamina bar, and the zone warning runs along the top of the screen,
// clear of the hero in the middle, at every window size.
#include <gtest/gtest.h>

#include <string>

#include "character/DamageType.h"
#include "content/Scenes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "hud/DangerIndicator.h"
#include "player/Player.h"
#include "support/GameScene.h"

namespace {

using engine::GameObject;

class HudStats : public ::testing::Test {
  protected:
    HudStats() {
        content::RegisterScenes(world.sceneRegistry());
        world.LoadSceneNow("Game");
        world.Step(3);
        hero = world.FindObjectOfType<Game::Character::Player>(true);
    }

    /// The image of the bar's part (the bar itself for an empty part); null without one.
    engine::Image* PartOf(const std::string& bar, const std::string& part) {
        GameObject* go = world.Find("UI/Canvas/Game/" + bar);
        engine::Transform* found = go && !part.empty() ? go->transform().Find(part) : nullptr;
        if (found) go = &found->gameObject();
        return go && (found || part.empty()) ? go->GetComponent<engine::Image>() : nullptr;
    }
    /// -1 when the bar is missing.
    float Shown(const std::string& bar) {
        GameObject* go = world.Find("UI/Canvas/Game/" + bar);
        auto* slider = go ? go->GetComponent<engine::Slider>() : nullptr;
        return slider ? slider->value() : -1.f;
    }
    float Filled(const std::string& bar) {
        engine::Image* fill = PartOf(bar, "Fill");
        return fill ? fill->fillAmount() : -1.f;
    }
    float Glow(const std::string& bar) {
        engine::Image* glow = PartOf(bar, "Blink");
        return glow ? glow->color.a : -1.f;
    }

    testing_support::GameScene rig;
    testing_support::TestWorld& world = rig.world;
    engine::EventSystem events{rig.world, rig.input};
    Game::Character::Player* hero = nullptr;
};

TEST_F(HudStats, TheBarsShowTheHeroFullAtTheStart) {
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(Shown("HealthBar"), 1.f);
    EXPECT_FLOAT_EQ(Filled("HealthBar"), 1.f);
    EXPECT_FLOAT_EQ(Shown("StaminaBar"), 1.f);
    EXPECT_FLOAT_EQ(Filled("StaminaBar"), 1.f);
}

TEST_F(HudStats, ABotsBulletShortensTheHealthBarAndMakesItBlink) {
    ASSERT_NE(hero, nullptr);
    hero->Immortal = false;
    const float before = hero->Health.Current;
    ASSERT_GT(before, 0.f);
    hero->OnHit(Game::Character::DamageType::Bullet, nullptr, 0.3f * hero->Health.Max, {}, {0.f, 0.f, 1.f},
                0.f);
    world.Frame(0.02f);
    const float share = hero->Health.Current / hero->Health.Max;
    ASSERT_LT(share, before / hero->Health.Max) << "the hit did not hurt the hero";
    EXPECT_NEAR(Shown("HealthBar"), share, 1e-4f);
    EXPECT_NEAR(Filled("HealthBar"), share, 1e-4f);
    EXPECT_GT(Glow("HealthBar"), 0.f) << "the health bar did not blink on the hit";
    // The blink fades out again.
    for (int frame = 0; frame < 60; ++frame) world.Frame(0.02f);
    EXPECT_FLOAT_EQ(Glow("HealthBar"), 0.f);
    EXPECT_NE(PartOf("HealthBar", ""), nullptr);
}

TEST_F(HudStats, SpentStaminaShortensTheStaminaBar) {
    ASSERT_NE(hero, nullptr);
    auto& stamina = hero->stats.stamina;
    stamina.SetAmount(-0.4f * stamina.Max);
    EXPECT_NEAR(Shown("StaminaBar"), stamina.Current / stamina.Max, 1e-4f);
    EXPECT_NEAR(Filled("StaminaBar"), stamina.Current / stamina.Max, 1e-4f);
    EXPECT_LT(Filled("StaminaBar"), 1.f);
}

TEST_F(HudStats, TheZoneWarningRunsAlongTheTopClearOfTheHeroInTheMiddle) {
    auto* danger = Game::UI::DangerIndicator::TryInstance();
    ASSERT_NE(danger, nullptr);
    danger->Activate("Get back into the zone!");
    const engine::Vector2 windows[] = {{800.f, 600.f}, {1280.f, 720.f}, {2340.f, 1080.f}, {1080.f, 2340.f}};
    for (engine::Vector2 window : windows) {
        SCOPED_TRACE(std::to_string(int(window.x)) + " x " + std::to_string(int(window.y)));
        rig.script.Resize(window);
        world.Frame(0.02f);
        GameObject* panel = danger->Panel.Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeInHierarchy());
        const engine::Rect band = static_cast<engine::RectTransform&>(panel->transform()).screenRect();
        // The hero stands round the middle of the screen; the band stays in its top fifth.
        EXPECT_GT(band.min.y, 0.8f * window.y);
        EXPECT_LE(band.max().y, window.y);
        EXPECT_NEAR(band.center().x, 0.5f * window.x, 1.f);
        EXPECT_GT(band.size.x, 0.35f * std::min(window.x, 1.78f * window.y));
    }
}

}  // namespace
