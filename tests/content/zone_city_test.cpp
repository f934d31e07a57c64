// The safe zone over the real city: its wall and rings stand round the city, it shrinks in
// steps, and it hurts a hero left outside. The match flow is switched off, so the test drives
// the zone as the flow does when the start pause is over.
#include <gtest/gtest.h>

#include "MatchPartsScene.h"
#include "engine/render/LineRenderer.h"
#include "match/Zone.h"
#include "player/Player.h"
#include "support/GameScene.h"

namespace {

using Game::GlobalComponent::Zone;

struct ZoneInCity : ::testing::Test {
    testing_support::GameScene rig;
    Zone* zone = nullptr;
    engine::GameObject* hero = nullptr;

    ZoneInCity() {
        content_test::RegisterGameWithZoneAndDrop(rig.world.sceneRegistry());
        rig.world.LoadSceneNow("Game");
        if (engine::GameObject* match = rig.world.Find("GameplayFlowManager")) match->SetActive(false);
        zone = Zone::Instance();
        hero = rig.world.FindWithTag("Player");
        Run(0.2f);
    }
    void Run(float seconds) { rig.world.RunFor(seconds, 0.02f); }
};

TEST_F(ZoneInCity, TheWallAndRingsStandRoundTheCityShrinkInStepsAndHurtAHeroOutside) {
    ASSERT_NE(zone, nullptr);
    engine::GameObject* wall = zone->ZoneModel.Get();
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(wall->activeSelf()) << "nothing shows before the zone starts";
    zone->Activate();
    zone->Restart();
    Run(0.1f);
    EXPECT_TRUE(wall->activeSelf());
    EXPECT_GT(zone->CurrentZoneRadius, 208.f * 1.2f) << "the first circle covers the city";
    auto* ring = rig.world.Find("Zone/CurrentRing")->GetComponent<engine::LineRenderer>();
    EXPECT_TRUE(ring->enabled());
    EXPECT_NEAR(glm::distance(ring->positions[0], zone->CurrentZoneCenter), zone->CurrentZoneRadius, 0.1f);

    const float start = zone->CurrentZoneRadius;
    Run(zone->DefaultPauseTime - 1.f);
    EXPECT_FLOAT_EQ(zone->CurrentZoneRadius, start) << "still in the first pause";
    Run(6.f);
    EXPECT_TRUE(zone->IsReducing);
    EXPECT_LT(zone->CurrentZoneRadius, start);
    EXPECT_GT(zone->CurrentZoneRadius, start - 40.f) << "a few metres a second";
    EXPECT_FLOAT_EQ(wall->transform().localScale().x, zone->CurrentZoneRadius);

    auto* player = hero->GetComponent<Game::Character::Player>();
    const float health = player->Health.Current;
    // Out on the open ground beyond the circle.
    hero->transform().SetPosition(zone->CurrentZoneCenter +
                                  engine::Vector3(zone->CurrentZoneRadius + 5.f, 0.f, 0.f));
    Run(1.1f);
    EXPECT_LT(player->Health.Current, health);
}

}  // namespace
