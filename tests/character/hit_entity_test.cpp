/*
 * Checks what a hit does to an entity's health, death state and listeners, and to the services
 * around it. One fixture builds a scene with the event hub, both hit effects, a gang target and an
 * attacker. Its helper sends hits to the target, and the tests then read the target's hit record,
 * a journal of its events, the recorded kills, the effect counts and the match points. The scene
 * is declared first because the other members are created in it. The player registry and the match
 * are added on request, so a hit must also work without them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "character/HitEntity.h"
#include "match/GameplayFlowManager.h"
#include "npc/EntityManager.h"
#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "quests/GameEventManager.h"
#include "support/TestWorld.h"
#include "weapons/BaseHitEffect.h"

using namespace Game::Character;
using engine::Vector3;
using Game::Character::Extras::EntityManager;
using Game::GlobalComponent::GameplayFlowManager;
using Game::GlobalComponent::PlayerInteractionsManager;
using Game::GlobalComponent::PlayerManager;
using Game::GlobalComponent::Qwest::GameEventManager;
using Game::GlobalComponent::Qwest::IEvent;
using Game::Weapons::BloodHitEffect;
using Game::Weapons::SparksHitEffect;
using testing_support::TestWorld;

namespace {

/// Hears the kill game events.
struct KillRecorder : IEvent {
    struct Kill {
        Vector3 position;
        Faction faction;
        HitEntity* victim;
        HitEntity* killer;
    };
    std::vector<Kill> kills;
    void NpcKilledEvent(const Vector3& position, Faction npcFaction, HitEntity* victim,
                        HitEntity* killer) override {
        kills.push_back({position, npcFaction, victim, killer});
    }
};

/// A scene with the services a hit reaches: the event hub, both hit effects, a target, an
/// attacker, and (on request) the player registry and the match.
struct HitEntityTest : ::testing::Test {
    TestWorld world;
    // The hub sits on this object, and so do the player registry and the match when
    // StartMatchWithPlayer adds them. Destroying the one object therefore takes all of them out of
    // the scene.
    engine::GameObject& services = world.CreateObject("Services");
    GameEventManager& events = services.AddComponent<GameEventManager>();
    BloodHitEffect& blood = world.CreateObject("Blood").AddComponent<BloodHitEffect>();
    SparksHitEffect& sparks = world.CreateObject("Sparks").AddComponent<SparksHitEffect>();
    HitEntity& target = world.CreateObject("Target").AddComponent<HitEntity>();
    Player& attacker = world.CreateObject("Attacker").AddComponent<Player>();
    KillRecorder recorder;
    std::vector<std::string> journal;

    // The recorder joins the hub before a test body runs, so it hears a test's first kill.
    // Initialization(true) fills the target's health, and the numbers below count down from 100.
    HitEntityTest() {
        events.AddReceiver(recorder);
        target.Faction = Faction::Gang;
        target.Initialization(true);
        attacker.Initialization(true);
    }

    void Hit(DamageType type, float damage, float reduction = 0.f, HitEntity* owner = nullptr) {
        // A null owner is replaced by the attacker, so this helper cannot send a hit without an
        // owner. The effect must appear at the point (1, 2, 3), and the vector (0, 0, 1) must end
        // up in LastHitVector.
        target.OnHit(type, owner ? owner : &attacker, damage, Vector3(1.f, 2.f, 3.f), Vector3(0.f, 0.f, 1.f),
                     reduction);
    }
    // Writes the target's events down in the order they arrive. Call it after Initialization,
    // which drops the listeners of DiedEvent. Damage is cut to a whole number for the text, so
    // 100.f becomes "damage 100".
    void Journal() {
        target.OnHitEvent.Add([this](HitEntity*) { journal.push_back("hit"); });
        target.DiedEvent.Add([this] { journal.push_back("died"); });
        target.DamageEvent.Add(
            [this](float damage, HitEntity*) { journal.push_back("damage " + std::to_string(int(damage))); });
    }
    /// Makes `attacker` the current player inside a match.
    GameplayFlowManager& StartMatchWithPlayer() {
        services.AddComponent<PlayerManager>().Player = &attacker;
        services.AddComponent<PlayerInteractionsManager>();
        return services.AddComponent<GameplayFlowManager>();
    }
};

TEST_F(HitEntityTest, DefenceOfTheHitsTypeLessTheReductionStopsItsShare) {
    struct Case {
        DamageType defended;
        float defence;
        DamageType hit;
        float reduction;
        float damage;
        float taken;
    };
    // The share stopped is the defence less the reduction, held at zero or above. In the first row
    // 0.3 stops 30 of 100 and 70 is taken; in the third 0.3 - 0.1 = 0.2 stops 10 of 50 and 40 is
    // taken.
    const Case cases[] = {
        {DamageType::Bullet, 0.3f, DamageType::Bullet, 0.f, 100.f, 70.f},
        {DamageType::Bullet, 0.3f, DamageType::Bullet, 0.5f, 100.f, 100.f},  // never a negative defence
        {DamageType::Bullet, 0.3f, DamageType::Bullet, 0.1f, 50.f, 40.f},
        {DamageType::Bullet, 0.5f, DamageType::Explosion, 0.f, 40.f, 40.f},  // another type's defence
        {DamageType::Instant, 0.25f, DamageType::Instant, 0.f, 40.f, 30.f},
        {DamageType::MeleeHit, 0.25f, DamageType::MeleeHit, 0.f, 40.f, 30.f},
        {DamageType::Explosion, 0.25f, DamageType::Explosion, 0.f, 40.f, 30.f},
        {DamageType::Water, 0.25f, DamageType::Water, 0.f, 40.f, 30.f},
        {DamageType::Collision, 0.25f, DamageType::Collision, 0.f, 40.f, 30.f},
        {DamageType::Energy, 0.25f, DamageType::Energy, 0.f, 40.f, 30.f},
        {DamageType::Energy, 1.f, DamageType::Energy, 0.f, 40.f, 0.f},
    };
    for (const Case& c : cases) {
        // A fresh Defence keeps the previous row's value from lingering under another damage type,
        // and Initialization(true) refills the health so that the check against 100 - taken holds
        // for the row.
        target.Defence = Defence();
        target.Defence.SetValue(c.defended, c.defence);
        target.Initialization(true);
        Hit(c.hit, c.damage, c.reduction);
        EXPECT_FLOAT_EQ(target.LastDamage, c.taken)
            << "hit type " << int(c.hit) << " reduction " << c.reduction;
        EXPECT_FLOAT_EQ(target.Health.Current, 100.f - c.taken);
        EXPECT_EQ(target.LastDamageType, c.hit);
        EXPECT_EQ(target.LastHitOwner.Get(), &attacker);
        EXPECT_EQ(target.LastHitVector, Vector3(0.f, 0.f, 1.f));
    }
}

TEST_F(HitEntityTest, NoDefenceOrDamageTurnsAHitIntoHealing) {
    Defence buff;
    buff.SetValue(DamageType::Bullet, 0.7f);
    Defence base;
    base.SetValue(DamageType::Bullet, 0.5f);
    // With a defence of 1.2 the plain formula gives 100 x (1 - 1.2) = -20, which would lift the
    // health from 50 to 70. Starting at half health leaves room for such a rise to show.
    target.Defence = base + buff;  // 1.2, possible only in a sum
    target.Health.Current = 50.f;
    std::vector<float> reported;
    target.DamageEvent.Add([&](float damage, HitEntity*) { reported.push_back(damage); });
    Hit(DamageType::Bullet, 100.f);
    Hit(DamageType::Explosion, -30.f);
    EXPECT_FLOAT_EQ(target.Health.Current, 50.f);
    // Both hits still reach the damage listeners, with 0 as the damage: one was stopped by too
    // much defence, the other arrived as -30.
    EXPECT_EQ(reported, (std::vector<float>{0.f, 0.f}));
}

TEST_F(HitEntityTest, AnImmortalEntityRecordsAndShowsTheHitButKeepsItsHealth) {
    GameplayFlowManager& match = StartMatchWithPlayer();
    target.Immortal = true;
    Journal();
    Hit(DamageType::Bullet, 50.f);
    EXPECT_FLOAT_EQ(target.Health.Current, 100.f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(target.LastDamage, 50.f);
    EXPECT_EQ(blood.EmitCount(), 1);
    EXPECT_EQ(blood.transform().position(), Vector3(1.f, 2.f, 3.f));
    // A tenth of the damage is scored: 50 gives 5 points, although the immortal target lost no
    // health.
    EXPECT_EQ(match.playerPoints, 5);
    // Die is a hit too: immortality holds.
    target.Die();
    EXPECT_FALSE(target.IsDead());
}

TEST_F(HitEntityTest, AHitToExactlyZeroKillsAndDamageListenersHearItAfterTheDeath) {
    Journal();
    // Placed away from the hit point (1, 2, 3), so the recorded position shows that a kill is
    // reported at the victim's own place.
    target.transform().SetPosition(Vector3(5.f, 0.f, 7.f));
    Hit(DamageType::MeleeHit, 100.f);
    EXPECT_TRUE(target.IsDead());
    // The order is part of the contract: a damage listener already sees a dead entity.
    EXPECT_EQ(journal, (std::vector<std::string>{"hit", "died", "damage 100"}));
    ASSERT_EQ(recorder.kills.size(), 1u);
    EXPECT_EQ(recorder.kills[0].position, Vector3(5.f, 0.f, 7.f));
    EXPECT_EQ(recorder.kills[0].faction, Faction::Gang);
    EXPECT_EQ(recorder.kills[0].victim, &target);
    EXPECT_EQ(recorder.kills[0].killer, &attacker);
    // A death moves the entity in the registry: it counts as killed and is no longer registered.
    // Resurrect turns both answers round again.
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(target));
    EXPECT_FALSE(EntityManager::Instance().IsRegistered(target));
}

/// A quest task that hears kills from the scene: a component, as the game's receivers are.
class KillCounter : public engine::Component, public IEvent {
  public:
    void NpcKilledEvent(const Vector3&, Faction, HitEntity*, HitEntity*) override { ++kills; }
    int kills = 0;
};

// Under AddressSanitizer a call to the freed receiver would be reported.
TEST_F(HitEntityTest, AReceiverDestroyedWithoutLeavingHearsNoMoreKills) {
    KillCounter& counter = world.CreateObject("Task").AddComponent<KillCounter>();
    KillRecorder owned;
    engine::GameObject& owner = world.CreateObject("Owner");
    events.AddReceiver(counter);
    // A plain struct has no game object of its own, so it joins with an owner whose life stands
    // for its own. The struct itself lives to the end of the test, so an empty list proves that
    // the hub skipped it because the owner was gone.
    events.AddReceiver(owned, owner);
    world.Destroy(counter.gameObject());
    world.Destroy(owner);
    world.Step(1);

    Hit(DamageType::MeleeHit, 100.f);
    EXPECT_EQ(recorder.kills.size(), 1u) << "the receiver that stays still hears the kill";
    EXPECT_TRUE(owned.kills.empty()) << "a receiver whose owner is gone is skipped";
}

TEST_F(HitEntityTest, ADeadEntityIgnoresEveryHit) {
    // A second attacker, a second damage type and a second amount are used after the death, so
    // that any overwritten part of the hit record would show.
    HitEntity& other = world.CreateObject("Other").AddComponent<HitEntity>();
    Hit(DamageType::Bullet, 150.f);
    ASSERT_TRUE(target.IsDead());
    Journal();
    Hit(DamageType::Energy, 10.f, 0.f, &other);
    target.Die(&other);
    EXPECT_EQ(target.LastHitOwner.Get(), &attacker);
    EXPECT_EQ(target.LastDamageType, DamageType::Bullet);
    // The record holds the whole blow of 150, not the 100 points of health that were left to take.
    EXPECT_FLOAT_EQ(target.LastDamage, 150.f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(recorder.kills.size(), 1u);
    EXPECT_EQ(blood.EmitCount(), 1);
}

TEST_F(HitEntityTest, DieKillsWhateverTheInstantDefence) {
    // An ordinary Instant hit of 100 would be cut to 40 by this defence and leave the target
    // alive, so Die has to get past the defence.
    target.Defence.SetValue(DamageType::Instant, 0.6f);
    target.Die(&attacker);
    EXPECT_TRUE(target.IsDead());
    EXPECT_FLOAT_EQ(target.Health.Current, 0.f);
    EXPECT_EQ(target.LastDamageType, DamageType::Instant);
    EXPECT_EQ(target.LastHitOwner.Get(), &attacker);
    ASSERT_EQ(recorder.kills.size(), 1u);
    EXPECT_EQ(recorder.kills[0].killer, &attacker);
}

TEST_F(HitEntityTest, InitializationDropsEarlierDeathListenersOnly) {
    int early = 0, late = 0, damaged = 0;
    target.DiedEvent.Add([&] { ++early; });
    target.DamageEvent.Add([&](float, HitEntity*) { ++damaged; });
    target.Initialization(false);
    target.DiedEvent.Add([&] { ++late; });
    Hit(DamageType::Bullet, 200.f);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(damaged, 1);
}

TEST_F(HitEntityTest, ResurrectionRefillsAndRegistersOnlyADeadEntity) {
    int resurrected = 0;
    target.ResurrectedEvent.Add([&] { ++resurrected; });
    // Below the maximum but alive, so a Resurrect that ignored the death state would be seen to
    // refill it.
    target.Health.Current = 40.f;
    target.Resurrect();
    EXPECT_FLOAT_EQ(target.Health.Current, 40.f);
    EXPECT_EQ(resurrected, 0);

    Hit(DamageType::Bullet, 100.f);
    target.Resurrect();
    EXPECT_FALSE(target.IsDead());
    EXPECT_FLOAT_EQ(target.Health.Current, 100.f);
    EXPECT_EQ(resurrected, 1);
    EXPECT_FALSE(EntityManager::Instance().EntityWasKilled(target));
    EXPECT_TRUE(EntityManager::Instance().IsRegistered(target));
    // A second life dies once again.
    Hit(DamageType::Bullet, 100.f);
    EXPECT_EQ(recorder.kills.size(), 2u);
}

TEST_F(HitEntityTest, InitializationWithoutHealthLeavesTheValue) {
    Hit(DamageType::Bullet, 100.f);
    // Set to another type so that the return to Instant is visible.
    target.LastDamageType = DamageType::Energy;
    target.Initialization(false);
    EXPECT_FALSE(target.IsDead());
    // Being dead is a state apart from the health value: after Initialization(false) the entity is
    // alive with zero health.
    EXPECT_FLOAT_EQ(target.Health.Current, 0.f);
    EXPECT_EQ(target.LastDamageType, DamageType::Instant);
}

TEST_F(HitEntityTest, AHealthPickUpHealsOnlyAHurtLivingEntityAndAnswersFalse) {
    EXPECT_FALSE(target.OnHealthPickUp(10.f));
    EXPECT_FLOAT_EQ(target.Health.Current, 100.f);
    target.Health.Current = 50.f;
    // The sum is held at the maximum: 50 + 80 ends at 100. The answer is false whether the pick-up
    // healed, found full health or found a dead entity.
    EXPECT_FALSE(target.OnHealthPickUp(80.f));
    EXPECT_FLOAT_EQ(target.Health.Current, 100.f);
    Hit(DamageType::Bullet, 100.f);
    EXPECT_FALSE(target.OnHealthPickUp(10.f));
    EXPECT_FLOAT_EQ(target.Health.Current, 0.f);
}

TEST_F(HitEntityTest, SparksAreShownForEntitiesThatAskForThem) {
    target.HitEffect = HitEffectType::Sparks;
    Hit(DamageType::Bullet, 10.f);
    EXPECT_EQ(sparks.EmitCount(), 1);
    EXPECT_EQ(blood.EmitCount(), 0);
    EXPECT_EQ(sparks.transform().position(), Vector3(1.f, 2.f, 3.f));
}

TEST_F(HitEntityTest, ThePlayersHitsAndKillsCountInTheMatch) {
    GameplayFlowManager& match = StartMatchWithPlayer();
    match.HitEntities.emplace_back(target);
    int playerKills = 0;
    // The listener refers to the local counter, so its token is kept and the listener is removed
    // before the test ends.
    int token = EntityManager::Instance().PlayerKillEvent.Add([&](HitEntity* enemy) {
        EXPECT_EQ(enemy, &target);
        ++playerKills;
    });
    Hit(DamageType::Bullet, 25.9f);
    // The score is cut to a whole number: 25.9 gives 2 points.
    EXPECT_EQ(match.playerPoints, 2);
    Hit(DamageType::Bullet, 100.f);
    // The second blow scores 10 for its full 100, though only 74.1 health was left, and the kill
    // adds 100.
    EXPECT_EQ(match.playerPoints, 2 + 10 + 100);  // the full damage of the blow, then the kill
    EXPECT_EQ(match.killedByPlayer, 1);
    EXPECT_EQ(match.AlivePlayers, 99);
    EXPECT_EQ(playerKills, 1);

    // A death by someone else only lowers the alive count.
    HitEntity& bot = world.CreateObject("Bot").AddComponent<HitEntity>();
    bot.Initialization(true);
    match.HitEntities.emplace_back(bot);
    // The owner is the target, which is not the current player, so neither the kill count nor
    // PlayerKillEvent may move.
    bot.OnHit(DamageType::Explosion, &target, 100.f, Vector3(0.f), Vector3(0.f), 0.f);
    EXPECT_EQ(match.killedByPlayer, 1);
    EXPECT_EQ(match.AlivePlayers, 98);
    EXPECT_EQ(playerKills, 1);
    EntityManager::Instance().PlayerKillEvent.Remove(token);
}

/// A match whose creation hook does not register it: the scene holds one, but no one registered.
class UnregisteredMatch : public GameplayFlowManager {
  public:
    void OnCreate() override {}
};

TEST_F(HitEntityTest, AHitAsksOnlyTheRegisteredServicesAndNeverSearchesTheSceneForThem) {
    services.AddComponent<PlayerManager>().Player = &attacker;
    services.AddComponent<PlayerInteractionsManager>();
    UnregisteredMatch& unregistered = world.CreateObject("Match").AddComponent<UnregisteredMatch>();
    ASSERT_EQ(GameplayFlowManager::TryInstance(), nullptr);
    Hit(DamageType::Bullet, 20.f);
    EXPECT_EQ(unregistered.playerPoints, 0) << "the match was found by a search of the scene";
    GameplayFlowManager& match = world.CreateObject("Registered").AddComponent<GameplayFlowManager>();
    Hit(DamageType::Bullet, 20.f);
    // The first hit was lost to the score and is not made up for later: 20 damage from the second
    // hit alone gives 2 points.
    EXPECT_EQ(match.playerPoints, 2);
}

TEST_F(HitEntityTest, ADeathWithoutTheEventHubFailsAfterTheDeathListeners) {
    bool died = false;
    target.DiedEvent.Add([&] { died = true; });
    world.Destroy(services);
    world.Step(1);
    // A plain try block is used because the message is compared as well as the type. The checks
    // after it show that the entity was already dead, and its listener called, when the error was
    // thrown.
    try {
        Hit(DamageType::Bullet, 100.f);
        FAIL() << "expected the missing hub to be reported";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "GameEventManager is not initialized");
    }
    EXPECT_TRUE(died);
    EXPECT_TRUE(target.IsDead());
}

TEST_F(HitEntityTest, AMissingHitEffectIsAWiringError) {
    // The blood effect stays in the scene, so the error shows that one effect does not stand in
    // for the other.
    world.Destroy(sparks.gameObject());
    world.Step(1);
    target.HitEffect = HitEffectType::Sparks;
    EXPECT_THROW(Hit(DamageType::Bullet, 1.f), std::logic_error);
}

TEST_F(HitEntityTest, TheAimOffsetFollowsTheEntitysAxes) {
    target.transform().SetEulerAngles(Vector3(0.f, 90.f, 0.f));
    target.SetNPCShootVectorOffset(Vector3(1.f, 2.f, 3.f));
    // The offset is stored in the entity's own axes and turned on reading: 1 x right (0, 0, -1) +
    // 2 x up (0, 1, 0) + 3 x forward (1, 0, 0) = (3, 2, -1).
    Vector3 offset = target.NPCShootVectorOffset();
    // Turned 90° to the right, forward is +x and right is -z.
    EXPECT_NEAR(offset.x, 3.f, 1e-5f);
    EXPECT_NEAR(offset.y, 2.f, 1e-5f);
    EXPECT_NEAR(offset.z, -1.f, 1e-5f);
    // The question deals no damage: with health at 100, a blow of 100 would kill and 99 would not.
    EXPECT_TRUE(target.DeadByDamage(100.f));
    EXPECT_FALSE(target.DeadByDamage(99.f));
}

}  // namespace
