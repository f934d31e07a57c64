/*
 * Checks how an NPC picks, holds, fires and puts away its weapons. The early tests call the rig's
 * weapon controller directly, after Arm has given it a weapon set and a brain to drive it. The
 * later ones step a world in which the shooting and melee behaviours of a small animator graph
 * trigger the attacks, and count the shots and blows through the weapons' own events. Release
 * sends the brain and its set back to their pool, so several tests keep a pointer across it to see
 * what was undone and what a reused set still carries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "npc/NPCMeleeHitAssistant.h"
#include "npc/NPCShootingAssistant.h"
#include "npc/NpcRig.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace {

using engine::Vector3;
using Game::Character::DamageType;
using Game::Character::HitEntity;
using Game::Weapons::MeleeAttackState;
using Game::Weapons::RangedAttackState;
using Game::Weapons::Weapon;
using Game::Weapons::WeaponArchetype;
using npc_rig::Arsenal;
using npc_rig::NpcRig;

/// Remembers the hits it takes.
class Dummy : public HitEntity {
  public:
    int hits = 0;
    DamageType lastType = DamageType::Explosion;
    float lastDamage = 0.f;
    HitEntity* lastOwner = nullptr;
    void OnHit(DamageType type, HitEntity* owner, float damage, const Vector3&, const Vector3&,
               float) override {
        ++hits;
        lastType = type;
        lastDamage = damage;
        lastOwner = owner;
    }
};

// The lambda holds its own shared_ptr to the counter, so the count stays valid for as long as the
// weapon keeps the handler, even if the test's variable goes first.
void Attacks(Weapon& weapon, std::shared_ptr<int> counter) {
    weapon.PerformAttackEvent.Add([counter](Weapon*) { ++*counter; });
}

// ---------------------------------------------------------------- the first weapon choice

struct ChoiceCase {
    std::string name;
    // In the order used below: has a pistol, has a knife, rounds in the cartridge, rounds in
    // reserve. {true, true, 0, 0} is thus both weapons with a pistol that can neither shoot nor
    // reload.
    Arsenal arsenal;
    const char* expectedWeapon;
};

struct FirstWeaponChoice : ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FirstWeaponChoice, TakesTheExpectedWeaponIntoTheHand) {
    NpcRig rig;
    rig.Arm(GetParam().arsenal);
    Weapon* current = rig.weapons.CurrentWeapon();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->gameObject().name(), GetParam().expectedWeapon);
    // The chosen weapon must be active together with all its parents, while the others are judged
    // by their own flag. An inactive parent would otherwise make every weapon look put away.
    EXPECT_TRUE(current->gameObject().activeInHierarchy());
    for (const auto& weapon : rig.weapons.Weapons)
        if (weapon.Get() != current) {
            EXPECT_FALSE(weapon->gameObject().activeSelf()) << weapon->gameObject().name();
        }
}

// ByName turns the case's name into the test's name, so names must be unique and use letters,
// digits and underscores alone, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    NpcWeapons, FirstWeaponChoice,
    ::testing::Values(ChoiceCase{"PistolAndKnifeStartWithThePistol", {true, true, 7, 14}, "Glock"},
                      ChoiceCase{"AnEmptyPistolLeavesTheKnife", {true, true, 0, 0}, "Knife"},
                      ChoiceCase{"ALonePistolIsUsedEvenEmpty", {true, false, 0, 0}, "Glock"},
                      ChoiceCase{"ALoneKnifeIsUsed", {false, true, 7, 14}, "Knife"}),
    testing_support::ByName{});

TEST(NpcWeapons, AnEmptiedPistolGivesWayToTheKnifeButNotBack) {
    NpcRig rig;
    rig.Arm();
    Game::Weapons::RangedWeapon& pistol = *rig.Pistol();
    // Both counts have to be zero: with rounds left in reserve the pistol could still be reloaded
    // and would count as having ammunition.
    pistol.ammoInCartridgeCount = 0;
    pistol.AmmoOutOfCartridgeCount = 0;
    EXPECT_FALSE(rig.weapons.CheckCurrentWeaponAmmoExist());
    EXPECT_TRUE(rig.weapons.ActivateWeaponByType(WeaponArchetype::Ranged)) << "the pistol is still in hand";

    EXPECT_TRUE(rig.weapons.ActivateWeaponByType(WeaponArchetype::Melee));
    EXPECT_EQ(rig.weapons.CurrentWeapon(), rig.Knife());
    EXPECT_FALSE(pistol.gameObject().activeSelf());
    // The same request succeeded above while the pistol was in hand. Once the knife is out, an
    // empty pistol is refused and the knife has to stay current.
    EXPECT_FALSE(rig.weapons.ActivateWeaponByType(WeaponArchetype::Ranged));
    EXPECT_EQ(rig.weapons.CurrentWeapon(), rig.Knife());
    // Owning an archetype is a separate question from being able to use it: the empty pistol still
    // counts, and the grenade fails because the set has none.
    EXPECT_TRUE(rig.weapons.HaveWeaponArchetype(WeaponArchetype::Ranged));
    EXPECT_FALSE(rig.weapons.HaveWeaponArchetype(WeaponArchetype::Grenade));
}

// ---------------------------------------------------------------- the weapon set in the hands

TEST(NpcWeapons, TheSetsPlaceholdersGoIntoTheHandsKeepingTheirLocalPoseAndComeBack) {
    NpcRig rig;
    rig.Arm();
    Game::Enemy::WeaponForSmartHumanoidNPC* set = rig.weapons.WeaponSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->transform().parent(), &rig.brainObject.transform());
    // Taken before the release so that the same object can be followed back to the set afterwards.
    // The 0.1 on z shows that the reparenting keeps the local pose; keeping the world pose would
    // change it.
    engine::GameObject* right = set->RightHandWeaponPlaceholder.Get();
    EXPECT_EQ(right->transform().parent(), &rig.rightHand.transform());
    EXPECT_FLOAT_EQ(right->transform().localPosition().z, 0.1f);
    EXPECT_EQ(set->LeftHandWeaponPlaceholder->transform().parent(), &rig.leftHand.transform());
    EXPECT_EQ(rig.Pistol()->WeaponOwner.Get(), rig.status) << "the hands' owner is the NPC's status";

    rig.Release();
    EXPECT_TRUE(rig.weapons.Weapons.empty());
    EXPECT_EQ(rig.weapons.CurrentWeapon(), nullptr);
    EXPECT_EQ(right->transform().parent(), &set->transform());
    EXPECT_FALSE(set->gameObject().activeSelf()) << "back in its pool";
}

TEST(NpcWeapons, AReusedSetGetsItsStartReserveBackButNotItsCartridge) {
    NpcRig rig;
    rig.Arm();
    Game::Weapons::RangedWeapon* pistol = rig.Pistol();
    // Both counts are moved off their starting values, 7 and 14, so the later check can tell a
    // restored number from an untouched one: the reserve goes from 3 to 14, the cartridge stays at
    // 2.
    pistol->ammoInCartridgeCount = 2;
    pistol->AmmoOutOfCartridgeCount = 3;
    rig.Release();

    rig.TakeOver();
    // Without the same pistol the two counts below would say nothing about reuse, so the test
    // stops here if another set came out.
    ASSERT_EQ(rig.Pistol(), pistol) << "the same pooled set";
    EXPECT_EQ(pistol->AmmoOutOfCartridgeCount, 14);
    EXPECT_EQ(pistol->ammoInCartridgeCount, 2);
}

TEST(NpcWeapons, WithoutAWeaponSetTheNpcIsUnarmedWithALoggedError) {
    // Created ahead of the rig so that it is already listening when TakeOver reports the missing
    // set.
    testing_support::LogCapture log;
    NpcRig rig;
    rig.TakeOver();
    EXPECT_TRUE(log.Contains("has no weapon set"));
    EXPECT_EQ(rig.weapons.CurrentWeapon(), nullptr);
    const auto& state = rig.weapons.UpdateAttackState(true);
    EXPECT_FALSE(state.CanAttack);
    EXPECT_EQ(state.MeleeAttackState, MeleeAttackState::None);
    // These two calls have no result to check; with no weapon in hand they simply have to return
    // without touching one.
    rig.weapons.AttackWithWeapon();
    rig.weapons.MeleeWeaponAttack(int(MeleeAttackState::StabRight1));
    EXPECT_FALSE(rig.weapons.ActivateWeaponByType(WeaponArchetype::Ranged));
    rig.Release();
}

// ---------------------------------------------------------------- the attack state

TEST(NpcWeapons, ThePistolsAttackStateAimsAndShootsOnlyWhenAsked) {
    NpcRig rig;
    rig.Arm();
    auto state = rig.weapons.UpdateAttackState(false);
    EXPECT_EQ(state.RangedWeaponType, Game::Weapons::RangedWeaponType::Pistol);
    EXPECT_FALSE(state.Aim);
    EXPECT_EQ(state.RangedAttackState, RangedAttackState::None);

    // Only the argument differs from the first query. The weapon type is reported either way, but
    // aiming and shooting follow the request to attack.
    state = rig.weapons.UpdateAttackState(true);
    EXPECT_TRUE(state.Aim);
    EXPECT_EQ(state.RangedAttackState, RangedAttackState::Shoot);
    EXPECT_TRUE(state.CanAttack);
    EXPECT_EQ(state.MeleeAttackState, MeleeAttackState::None);
}

TEST(NpcWeapons, TheKnifesAttackStateIsIdleOnCooldown) {
    NpcRig rig;
    rig.Arm({false, true});
    auto state = rig.weapons.UpdateAttackState(true);
    EXPECT_EQ(state.RangedWeaponType, Game::Weapons::RangedWeaponType::None);
    EXPECT_EQ(state.MeleeWeaponType, Game::Weapons::MeleeWeaponType::Knife);
    EXPECT_EQ(state.MeleeAttackState, MeleeAttackState::StabRight1);
    EXPECT_TRUE(state.CanAttack);

    // No world step separates this stab from the next query, so the knife's delay cannot have run
    // out and the state has to fall back to Idle.
    rig.weapons.MeleeWeaponAttack(int(MeleeAttackState::StabRight1));
    state = rig.weapons.UpdateAttackState(true);
    EXPECT_EQ(state.MeleeAttackState, MeleeAttackState::Idle);
    EXPECT_FALSE(state.CanAttack);
}

// ---------------------------------------------------------------- the weapon's events

TEST(NpcWeapons, AHitOfTheWeaponInHandReachesTheVictimOnBehalfOfTheNpcUntilTheWeaponIsPutAway) {
    NpcRig rig;
    rig.Arm();
    Dummy& victim = rig.world.CreateObject("Victim").AddComponent<Dummy>();
    Game::Weapons::RangedWeapon& pistol = *rig.Pistol();
    pistol.WeaponDamageType = DamageType::Bullet;
    // The event is raised by hand, so no ray or collider is involved. Its arguments carry neither
    // the damage type nor the 12 points the victim receives: the handler has to supply both and
    // pass the NPC's status on as the owner.
    pistol.InflictDamageEvent.Invoke(&pistol, rig.status, &victim, Vector3{0.f}, Vector3{0.f, 0.f, 1.f}, 0.f);
    EXPECT_EQ(victim.hits, 1);
    EXPECT_EQ(victim.lastType, DamageType::Bullet);
    EXPECT_FLOAT_EQ(victim.lastDamage, 12.f);
    EXPECT_EQ(victim.lastOwner, rig.status);

    rig.weapons.ActivateWeaponByType(WeaponArchetype::Melee);
    pistol.InflictDamageEvent.Invoke(&pistol, rig.status, &victim, Vector3{0.f}, Vector3{0.f}, 0.f);
    EXPECT_EQ(victim.hits, 1) << "the handlers left with the pistol";
    EXPECT_EQ(pistol.InflictDamageEvent.Count(), 0u);

    // Raising the event by hand spent no rounds, so the pistol can be taken again. Taking it twice
    // with the knife in between gives add, remove, add; handlers left behind by a switch would
    // make the count 2.
    rig.weapons.ActivateWeaponByType(WeaponArchetype::Ranged);
    rig.weapons.ActivateWeaponByType(WeaponArchetype::Melee);
    rig.weapons.ActivateWeaponByType(WeaponArchetype::Ranged);
    EXPECT_EQ(pistol.InflictDamageEvent.Count(), 1u) << "wired once however often it is taken";
}

TEST(NpcWeapons, AnAttackShootsTheStoredVictimAndAnEmptyCartridgeReloadsOnWakeUp) {
    NpcRig rig;
    rig.Arm();
    Dummy& victim = rig.world.CreateObject("Victim").AddComponent<Dummy>();
    victim.transform().SetPosition({0.f, 1.f, 10.f});
    Game::Weapons::RangedWeapon& pistol = *rig.Pistol();
    auto shots = std::make_shared<int>(0);
    Attacks(pistol, shots);
    rig.weapons.AttackWithWeapon();
    EXPECT_EQ(*shots, 0) << "no victim stored yet";
    // Attack stores the victim and AttackWithWeapon shoots at it. The 6 rounds left out of 7 also
    // show that the earlier call without a victim used no ammunition.
    rig.weapons.Attack(&victim);
    rig.weapons.AttackWithWeapon();
    EXPECT_EQ(*shots, 1);
    EXPECT_EQ(pistol.ammoInCartridgeCount, 6);

    // The reserve is still filled, so the wake-up check can load a full cartridge of 7 at once,
    // without any world step.
    pistol.ammoInCartridgeCount = 0;
    rig.weapons.CheckReloadOnWakeUp();
    EXPECT_EQ(pistol.ammoInCartridgeCount, 7);
}

// ---------------------------------------------------------------- the state behaviours

/// A controller with a looping shooting state and a melee state entered on "DoMelee".
std::shared_ptr<engine::AnimatorController> FightController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    // No state's speed in this graph is tied to ShootSpeed, so a pass of the Shoot clip stays 1 s
    // whatever value is written here. The pacing tests below count on that.
    controller->AddParameter("ShootSpeed", engine::AnimatorParameterType::Float, 1.f);
    controller->AddParameter("Shoot", engine::AnimatorParameterType::Bool);
    controller->AddParameter("DoMelee", engine::AnimatorParameterType::Bool);
    controller->AddParameter("Melee", engine::AnimatorParameterType::Int);
    engine::AnimatorLayer& layer = controller->AddLayer("Base");
    engine::AnimatorState& idle = layer.AddState("Idle");
    // Zero-length transitions enter the state without a blend, so a few steps after setting a bool
    // are enough to be inside it.
    idle.AddTransition("Shoot").When(engine::AnimatorConditionMode::If, "Shoot").Duration(0.f);
    idle.AddTransition("Melee").When(engine::AnimatorConditionMode::If, "DoMelee").Duration(0.f);
    engine::AnimatorState& shoot = layer.AddState("Shoot");
    shoot.length = 1.f;
    shoot.loop = true;
    shoot.AddBehaviour<Game::Enemy::NPCShootingAssistant>();
    shoot.AddTransition("Idle").When(engine::AnimatorConditionMode::IfNot, "Shoot").Duration(0.f);
    engine::AnimatorState& melee = layer.AddState("Melee");
    melee.length = 0.5f;
    melee.loop = true;
    melee.AddBehaviour<Game::Enemy::NPCMeleeHitAssistant>();
    melee.AddTransition("Idle").When(engine::AnimatorConditionMode::IfNot, "DoMelee").Duration(0.f);
    return controller;
}

// The base builds the world first, which the victim's initializer needs, and the constructor body
// then arms the NPC before hooking the counters to its weapons. The victim is stored last; without
// it AttackWithWeapon would not shoot and the counts would stay at zero.
struct FightRig : NpcRig {
    Dummy& victim = world.CreateObject("Victim").AddComponent<Dummy>();
    std::shared_ptr<int> shots = std::make_shared<int>(0);
    std::shared_ptr<int> blows = std::make_shared<int>(0);
    FightRig() : NpcRig(FightController()) {
        victim.transform().SetPosition({0.f, 1.f, 10.f});
        Arm();
        Attacks(*Pistol(), shots);
        Attacks(*Knife(), blows);
        Pistol()->AttackDelay = 0.1f;
        weapons.Attack(&victim);
    }
};

TEST(NpcWeapons, ALoopingShootingStateFiresOncePerPassOfItsClip) {
    FightRig rig;
    // A gun far quicker than its clip: only the state's pass paces it.
    rig.Pistol()->AttackDelay = 0.005f;
    rig.Pistol()->AmmoCartridgeCapacity = 100;
    rig.Pistol()->ammoInCartridgeCount = 100;
    rig.animator->SetBool("Shoot", true);
    rig.world.Step(2);
    EXPECT_EQ(*rig.shots, 1) << "the entry's shot";
    // Through three whole passes: one re-armed shot after 90 % of each.
    rig.world.RunFor(3.f);
    // Re-arm points fall at about 0.9, 1.9 and 2.9 s, which makes 1 + 3 = 4 shots. Half a second
    // later the clock is near 3.5, short of the next point at 3.9.
    EXPECT_EQ(*rig.shots, 4);
    rig.world.RunFor(0.5f);
    EXPECT_EQ(*rig.shots, 4) << "nothing before the next re-arm point";
}

TEST(NpcWeapons, AGunWhoseCoolDownIsOnePassFiresOnEveryPass) {
    FightRig rig;
    // The clip's pass lasts 1 s and the pistol's cool-down just under that. With 0.1 s between
    // animator updates, as for a body stepped at a lower rate, the updates fall at 0.05, 0.15 ...
    // of a pass: the one at 0.95 passes the re-arm point, still inside the cool-down.
    rig.Pistol()->AttackDelay = 0.99f;
    rig.Pistol()->AmmoCartridgeCapacity = 100;
    rig.Pistol()->ammoInCartridgeCount = 100;
    rig.animator->SetBool("Shoot", true);
    rig.world.Step(1, 0.05f);
    while (rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 6.5f) rig.world.Step(1, 0.1f);
    // After a shot at 1.05 the update at 1.95 comes 0.9 s later and is refused by the 0.99 s
    // cool-down, while the one at 2.05 comes a full second later. The armed shot must therefore
    // wait for the next update; dropping it would lose passes.
    EXPECT_EQ(*rig.shots, 7) << "the entry's shot and one in each of the six passes after it";
}

TEST(NpcWeapons, ALongFrameOverTheReArmPointStillReArmsOnce) {
    FightRig rig;
    rig.Pistol()->AmmoCartridgeCapacity = 100;
    rig.Pistol()->ammoInCartridgeCount = 100;
    rig.animator->SetBool("Shoot", true);
    rig.world.Step(2);
    ASSERT_EQ(*rig.shots, 1);
    while (rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 0.85f) rig.world.Step(1);
    ASSERT_EQ(*rig.shots, 1);
    // Starting a little past 0.85, the 0.2 s step lands beyond 1.05, so no update sees a time
    // between 0.9 and 1. Re-arming has to notice that the point was crossed.
    rig.world.Step(1, 0.2f);  // from the last tenth of the pass well into the next
    rig.world.Step(1);
    EXPECT_EQ(*rig.shots, 2);
}

TEST(NpcWeapons, TheShootingStatesSpeedFollowsTheAttackDelayAndStaysFiniteWithoutOne) {
    struct Case {
        float attackDelay;
        float shootSpeed;
    };
    // The speed is one over the delay: 1 / 0.25 = 4. A zero delay would divide to infinity and a
    // negative one would give a negative speed, so both have to yield 1.
    for (const Case c : {Case{0.25f, 4.f}, Case{0.f, 1.f}, Case{-1.f, 1.f}}) {
        FightRig rig;
        rig.Pistol()->AttackDelay = c.attackDelay;
        rig.animator->SetBool("Shoot", true);
        rig.world.Step(2);
        const float speed = rig.animator->GetFloat("ShootSpeed");
        EXPECT_TRUE(std::isfinite(speed)) << "delay " << c.attackDelay;
        EXPECT_FLOAT_EQ(speed, c.shootSpeed) << "delay " << c.attackDelay;
    }
}

TEST(NpcWeapons, AMeleeStateStrikesOncePerEntryWithTheMoveItWasEnteredFor) {
    FightRig rig;
    // The pistol is the first choice when both weapons are loaded in, so the knife must be taken
    // before its blows can be counted.
    rig.weapons.ActivateWeaponByType(WeaponArchetype::Melee);
    // The move is set ahead of the bool so that it is already there when the state is entered. The
    // 1.6 s that follow cover about three passes of the 0.5 s clip.
    rig.animator->SetInteger("Melee", int(MeleeAttackState::StabRight1));
    rig.animator->SetBool("DoMelee", true);
    rig.world.RunFor(1.6f);
    EXPECT_EQ(*rig.blows, 1) << "looping in the state is still one entry";
    rig.animator->SetBool("DoMelee", false);
    rig.world.Step(3);
    rig.animator->SetBool("DoMelee", true);
    rig.world.Step(3);
    EXPECT_EQ(*rig.blows, 2);
}

TEST(NpcWeapons, TheBehavioursForgetABrainThatWentBackToItsPool) {
    FightRig rig;
    EXPECT_EQ(Game::Enemy::FindNpcWeaponController(*rig.animator), &rig.weapons);
    rig.Release();
    EXPECT_EQ(Game::Enemy::FindNpcWeaponController(*rig.animator), nullptr);
    rig.animator->SetBool("Shoot", true);
    rig.world.Step(5);
    EXPECT_EQ(*rig.shots, 0);

    // Taken again by another body, the brain no longer fights for this one.
    NpcRig other;
    // The qualified call runs the base class's Init alone, binding the brain to the other body
    // without the derived setup. The brain is in use again, so the lookup must also notice that it
    // now drives someone else.
    rig.brain.BaseControllerNPC::Init(*other.npc);
    EXPECT_EQ(Game::Enemy::FindNpcWeaponController(*rig.animator), nullptr);
}

}  // namespace
