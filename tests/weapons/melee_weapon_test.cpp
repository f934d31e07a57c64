/*
 * Checks whom a melee swing hurts and when it can. The first fixture has a brawler whose bat arms
 * a trigger volume for part of each swing; the volume damages what enters it and keeps a list of
 * those already hit, so that one swing hits a body once. Most tests arm the volume by hand and
 * feed it colliders, while the timing tests start a real attack and step the clock. The second
 * fixture covers the animator's side: a state that, once entered, passes one blow on to the
 * current weapon.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/SphereCollider.h"
#include "quests/GameEventManager.h"
#include "support/TestWorld.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/MeleeDamageTrigger.h"
#include "weapons/MeleeHitAssistant.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/WeaponController.h"

using engine::GameObject;
using Game::Character::Faction;
using Game::Character::HitEntity;
using Game::Weapons::MeleeAttackState;
using Game::Weapons::MeleeDamageTrigger;
using Game::Weapons::MeleeWeapon;

namespace {

/// A brawler with a bat whose one move hits with a volume on the bat, and bodies to hit.
struct MeleeWeaponTest : ::testing::Test {
    testing_support::TestWorld world;
    // The world comes first, as the members below are created in it, and the bat and its volume
    // need the brawler before them.
    PoolManager& pool = content::BuildPools(world);
    Game::Character::FactionsManager& factions =
        world.CreateObject("Factions").AddComponent<Game::Character::FactionsManager>();
    GameObject& brawler = world.CreateObject("Brawler");
    HitEntity& owner = brawler.AddComponent<HitEntity>();
    MeleeWeapon& bat = brawler.CreateChild("Bat").AddComponent<MeleeWeapon>();
    MeleeDamageTrigger& trigger = bat.gameObject().CreateChild("Volume").AddComponent<MeleeDamageTrigger>();

    MeleeWeaponTest() {
        world.CreateObject("Events").AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
        world.CreateObject("Blood").AddComponent<Game::Weapons::BloodHitEffect>();
        world.CreateObject("Sparks").AddComponent<Game::Weapons::SparksHitEffect>();
        auto& sphere = trigger.gameObject().AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        trigger.DamageTrigger = sphere;
        // Enter dereferences the body's collider, so the brawler needs one too for the test that
        // sends him into his own volume.
        brawler.AddComponent<engine::SphereCollider>();
        owner.Faction = Faction::Gang;
        owner.Initialization(true);
        bat.Damage = 10.f;
        bat.AttackDelay = 1.f;
        // The bat's only move. While an attack speed of 1 applies, its swing lasts 0.8 s and a new
        // attack may follow after 1 s.
        bat.MeleeAnimations = {{MeleeAttackState::StabRight1, trigger, 0.8f}};
        bat.Init();
    }
    // Creates a body with full health. The sphere is what Enter hands to the volume, and the
    // faction decides whether the Gang brawler may hurt it.
    HitEntity& Body(const char* name, Faction faction) {
        auto& body = world.CreateObject(name).AddComponent<HitEntity>();
        body.gameObject().AddComponent<engine::SphereCollider>();
        body.Faction = faction;
        body.Initialization(true);
        return body;
    }
    // Calls the volume's callback directly, so where the bodies stand does not matter and repeated
    // entries can be staged at will.
    void Enter(HitEntity& body) {
        trigger.OnTriggerEnter(*body.gameObject().GetComponent<engine::SphereCollider>());
    }
    float Lost(const HitEntity& body) const { return body.Health.Max - body.Health.Current; }
};

TEST_F(MeleeWeaponTest, ASwingHitsAnEnemyOnceAndAFriendNever) {
    // Makes Gang and Mafia friends, which spares the second body. The list gets no entry for
    // Police, and that body is still hit.
    factions.NpcRelationsList.push_back(
        {Faction::Gang, Faction::Mafia, Game::Character::Relations::Friendly});
    HitEntity& enemy = Body("Enemy", Faction::Police);
    HitEntity& friendly = Body("Friend", Faction::Mafia);
    trigger.SetAttackStatus(true);
    Enter(enemy);
    Enter(enemy);
    Enter(friendly);
    Enter(owner);
    // Two entries within one swing cost 10, not 20, because the second finds the enemy already on
    // the hit list.
    EXPECT_FLOAT_EQ(Lost(enemy), 10.f);
    EXPECT_FLOAT_EQ(Lost(friendly), 0.f);
    EXPECT_FLOAT_EQ(Lost(owner), 0.f);
    // A new swing may hit him again.
    trigger.SetAttackStatus(true);
    Enter(enemy);
    EXPECT_FLOAT_EQ(Lost(enemy), 20.f);
}

TEST_F(MeleeWeaponTest, ABodyBackFromItsPoolWithinTheSwingIsSomeoneNewAndIsHit) {
    GameObject& npcTemplate = world.CreateTemplate("Npc", [](GameObject& root) {
        root.AddComponent<engine::SphereCollider>();
        root.AddComponent<HitEntity>().Faction = Faction::Police;
    });
    auto* first = pool.GetFromPool<HitEntity>(npcTemplate);
    first->Initialization(true);
    trigger.SetAttackStatus(true);
    Enter(*first);
    ASSERT_EQ(trigger.hitedObjectsList.size(), 1u);
    // The return alone must take the body off the list. A reference left behind would still point
    // to a live object, and the reused copy would count as already hit.
    pool.ReturnToPool(first);
    EXPECT_TRUE(trigger.hitedObjectsList.empty()) << "forgotten as it went back";
    auto* again = pool.GetFromPool<HitEntity>(npcTemplate);
    ASSERT_EQ(again, first) << "the pool hands the same copy out again";
    again->Initialization(true);
    Enter(*again);
    // Initialization has restored his health, so the 10 lost here come from the second hit alone.
    EXPECT_FLOAT_EQ(Lost(*again), 10.f);
}

TEST_F(MeleeWeaponTest, AnEntityThatDiedLeavesTheHitList) {
    HitEntity& enemy = Body("Enemy", Faction::Police);
    HitEntity& other = Body("Other", Faction::Police);
    trigger.SetAttackStatus(true);
    Enter(enemy);
    enemy.Die();
    // The second body's entry gives the volume a chance to drop the dead one. Afterwards the list
    // holds just the new victim.
    Enter(other);
    ASSERT_EQ(trigger.hitedObjectsList.size(), 1u);
    EXPECT_EQ(trigger.hitedObjectsList.front().Get(), &other);
}

TEST_F(MeleeWeaponTest, AttackSpeedTwoHalvesTheDelayAndArmsTheVolumeForAFifthToAllOfTheShorterSwing) {
    bat.UpdateDelay(2.f);
    // Both times are divided by the speed: 1 / 2 = 0.5 s for the delay and 0.8 / 2 = 0.4 s for the
    // swing.
    EXPECT_FLOAT_EQ(bat.AttackDelay, 0.5f);
    EXPECT_FLOAT_EQ(bat.MeleeAnimations[0].AnimationLength, 0.4f);
    ASSERT_FALSE(trigger.AttackStatus());
    const float start = float(engine::Time::GameTime());
    bat.MeleeAttack(int(MeleeAttackState::StabRight1));
    // A value of -1 means the moment has not been seen yet, so each variable keeps only the first
    // change. The end is looked for only after a start.
    float armedFrom = -1.f, armedTo = -1.f;
    for (int frame = 0; frame < 40; ++frame) {
        world.Step(1, 0.01f);
        const float t = float(engine::Time::GameTime()) - start;
        if (trigger.AttackStatus() && armedFrom < 0.f) armedFrom = t;
        if (!trigger.AttackStatus() && armedFrom >= 0.f && armedTo < 0.f) armedTo = t;
    }
    // A fifth of 0.4 s is 0.08 s. The tolerance of 0.015 s allows for one and a half of the 0.01 s
    // frames in which changes are noticed.
    EXPECT_NEAR(armedFrom, 0.08f, 0.015f);
    EXPECT_NEAR(armedTo, 0.4f, 0.015f);
}

TEST_F(MeleeWeaponTest, AnAttackSpeedThatIsNoPositiveNumberLeavesTheTiming) {
    // Dividing by these would give infinite, negative or zero times. The bat refuses them, and
    // since it is the same bat throughout, no round may leave a change behind.
    for (float speed : {0.f, -1.f, std::numeric_limits<float>::infinity()}) {
        bat.UpdateDelay(speed);
        EXPECT_FLOAT_EQ(bat.AttackDelay, 1.f) << speed;
        EXPECT_FLOAT_EQ(bat.MeleeAnimations[0].AnimationLength, 0.8f) << speed;
    }
}

TEST_F(MeleeWeaponTest, ANewBlowIsNotCutShortByTheEndOfTheOneBefore) {
    bat.MeleeAttack(int(MeleeAttackState::StabRight1));
    // The second blow starts at 0.5 s, inside the first swing, which would end at 0.8 s. The check
    // after the next run is at 0.9 s, when only the second swing can keep the volume armed; it
    // ends at 1.3 s, before the last check at 1.4 s.
    world.RunFor(0.5f, 0.01f);
    bat.MeleeAttack(int(MeleeAttackState::StabRight1));
    world.RunFor(0.4f, 0.01f);  // past the first swing's end, inside the second
    EXPECT_TRUE(trigger.AttackStatus());
    world.RunFor(0.5f, 0.01f);
    EXPECT_FALSE(trigger.AttackStatus());
}

// ---- The melee animation state ----

struct MeleeHitAssistantTest : ::testing::Test {
    testing_support::TestWorld world;
    GameObject& hero = world.CreateObject("Hero");
    Game::Weapons::WeaponController& weapons = hero.AddComponent<Game::Weapons::WeaponController>();
    engine::Animator* animator = nullptr;
    MeleeWeapon& fists = hero.CreateChild("Fists").AddComponent<MeleeWeapon>();
    int blows = 0;

    MeleeHitAssistantTest() {
        hero.AddComponent<HitEntity>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("Melee", engine::AnimatorParameterType::Int);
        animator = &hero.CreateChild("Model").AddComponent<engine::Animator>(controller);
        // This move has no trigger volume: the tests count attack events and need no contact with
        // a body.
        fists.MeleeAnimations = {{MeleeAttackState::PunchLeft1, {}, 0.5f}};
        Game::Weapons::WeaponSlot slot;
        slot.WeaponTemplate = slot.WeaponInstance = fists;
        // The slot must be in place before Initialization, as the fists are the only weapon the
        // controller is given.
        weapons.WeaponSet.Slots = {slot};
        weapons.Initialization();
        fists.PerformAttackEvent.Add([this](Game::Weapons::Weapon*) { ++blows; });
        // The animator's integer names the move that is playing, and it has the same value as the
        // one entry in the fists' list.
        animator->SetInteger("Melee", int(MeleeAttackState::PunchLeft1));
    }
};

TEST_F(MeleeHitAssistantTest, EachEntryIntoTheStateForwardsOneBlow) {
    Game::Weapons::MeleeHitAssistant state;
    const engine::AnimatorStateInfo info{};
    state.OnStateEnter(*animator, info, 0);
    // The blow is passed on once per entry, however many updates follow. Were it sent on each
    // update, this loop would count five.
    for (int i = 0; i < 5; ++i) state.OnStateUpdate(*animator, info, 0);
    EXPECT_EQ(blows, 1) << "staying in the state";
    state.OnStateEnter(*animator, info, 0);
    state.OnStateUpdate(*animator, info, 0);
    EXPECT_EQ(blows, 2) << "entered again";
}

}  // namespace
