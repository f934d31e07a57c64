// Deaths in the city's fights reach the entity registry once each: a thug torn by a rocket's
// strike and its blast in the same step, and then shot again where he lies, is one kill of the
// hero's.
#include <gtest/gtest.h>

#include <map>

#include "CombatInCity.h"
#include "npc/EntityManager.h"

namespace content_test {
namespace {

using Game::Character::Extras::EntityManager;

class CombatRegistry : public CombatInCity {
  protected:
    // The registry outlives the scene: the test's own handler goes with the test.
    CombatRegistry() {
        token = EntityManager::Instance().PlayerKillEvent.Add(
            [this](Game::Character::HitEntity* enemy) { ++kills[enemy]; });
    }
    ~CombatRegistry() override { EntityManager::Instance().PlayerKillEvent.Remove(token); }

    int token = 0;
    std::map<const Game::Character::HitEntity*, int> kills;
};

TEST_F(CombatRegistry, ThugsKilledByARocketsStrikeAndBlastAtOnceAndHitAgainAreEachOneKill) {
    StandOnTheStreet();
    const engine::Vector3 at = Position();
    Human& target = PlaceThug(at + engine::Vector3{0.f, 0.f, 8.f});
    Human& beside = PlaceThug(at + engine::Vector3{1.2f, 0.f, 8.f});
    for (Human* thug : {&target, &beside}) thug->Health.Setup(50.f, 50.f);
    Run(0.2f);
    ASSERT_NE(TakeInHand(WeaponNameList::RPG), nullptr);

    ASSERT_TRUE(FireUntil([&] { return target.IsDead(); }, 3.f)) << "the rocket never killed him";
    Run(0.1f);
    ASSERT_TRUE(beside.IsDead()) << "the blast killed the one beside him";

    // Hit again where they lie: the dead are not killed twice.
    for (Human* thug : {&target, &beside})
        thug->OnHit(Game::Character::DamageType::Bullet, player, 30.f, thug->transform().position(),
                    {0.f, 0.f, 1.f}, 0.f);
    Run(0.2f);

    EntityManager& registry = EntityManager::Instance();
    for (Human* thug : {&target, &beside}) {
        EXPECT_TRUE(registry.EntityWasKilled(*thug));
        EXPECT_FALSE(registry.IsRegistered(*thug)) << "gone from the living";
        EXPECT_EQ(kills[thug], 1) << "one kill event per death";
    }
    EXPECT_EQ(kills.size(), 2u) << "nobody else counted";
}

}  // namespace
}  // namespace content_test
