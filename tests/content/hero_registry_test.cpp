// The hero in the entity registry of the real "Game" scene: registered as the player, credited
// for the kills of match bots, and his own death reported once however often his body
// announces it, without lowering the match's count.
#include <vector>

#include "HeroInCity.h"
#include "character/HitEntity.h"
#include "match/GameplayFlowManager.h"
#include "npc/EntityManager.h"

namespace content_test {
namespace {

using engine::Vector3;
using Game::Character::DamageType;
using Game::Character::HitEntity;
using Game::Character::Extras::EntityManager;

TEST_F(HeroInCity, TheHeroIsTheRegisteredPlayerAndEachDeathCountsOnce) {
    EntityManager& registry = EntityManager::Instance();
    EXPECT_EQ(registry.Player(), player);
    EXPECT_TRUE(registry.IsRegistered(*player));

    // The scene's own match, switched off with its object but registered.
    auto& match = *Game::GlobalComponent::GameplayFlowManager::TryInstance();
    std::vector<HitEntity*> kills;
    int token = registry.PlayerKillEvent.Add([&](HitEntity* enemy) { kills.push_back(enemy); });

    engine::GameObject& botObject = rig.world.CreateObject("Bot");
    botObject.transform().SetPosition(Position() + Vector3(3.f, 0.f, 0.f));
    auto& bot = botObject.AddComponent<HitEntity>();
    bot.Faction = Game::Character::Faction::Gang;
    bot.Initialization(true);
    match.HitEntities.emplace_back(bot);
    bot.OnHit(DamageType::Bullet, player, 1000.f, Vector3(0.f), Vector3(0.f, 0.f, 1.f), 0.f);
    EXPECT_EQ(kills, std::vector<HitEntity*>{&bot});
    EXPECT_TRUE(registry.EntityWasKilled(bot));
    EXPECT_EQ(match.killedByPlayer, 1);
    EXPECT_EQ(match.AlivePlayers, 99);

    // He falls as a ragdoll that stays down; the body hands his death on once more on the way.
    player->OnHit(DamageType::Bullet, &bot, 1000.f, Position(), Vector3(0.f, 0.f, 1.f), 0.f);
    Run(5.f);
    ASSERT_TRUE(player->Dead);
    EXPECT_TRUE(registry.EntityWasKilled(*player));
    EXPECT_FALSE(registry.IsRegistered(*player));
    EXPECT_EQ(match.AlivePlayers, 99) << "his own death is no drop-out: he ranks among those alive";
    EXPECT_EQ(match.killedByPlayer, 1) << "his death is no kill of his";
    EXPECT_EQ(kills.size(), 1u);

    player->Resurrect();
    Run(1.f);
    EXPECT_TRUE(registry.IsRegistered(*player));
    EXPECT_FALSE(registry.EntityWasKilled(*player));
    EXPECT_EQ(registry.Player(), player);
    registry.PlayerKillEvent.Remove(token);
}

}  // namespace
}  // namespace content_test
