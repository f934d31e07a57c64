// The hero's attack moves: each family of guns has its own shooting and reloading arms, timed by
// the shooting behaviour, and every melee move the scene's weapons swing has its own state that
// hands the blow to the weapon in hand. First on the model alone, then in the city with the
// scene's own weapons and a thug to hit.
#include <gtest/gtest.h>

#include <string>

#include "AnimatedHero.h"
#include "CombatInCity.h"
#include "content/player/HeroAnimator.h"
#include "player/ShootingAssistant.h"
#include "weapons/MeleeHitAssistant.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"

namespace content_test {
namespace {

using Game::Weapons::MeleeAttackState;
using Game::Weapons::RangedWeaponType;

/// Whether the state `name` of `layer` in the hero's controller carries a behaviour of type T.
template <class T>
bool Carries(int layer, const std::string& name) {
    // The controller is held in a local for the whole function, since the state found below is a
    // pointer into it.
    engine::ControllerPtr ctrl = content::HeroAnimatorController();
    const engine::AnimatorState* state = ctrl->layer(std::size_t(layer)).FindState(name);
    // An unknown state name gives false, so a misspelt or missing state fails the caller's
    // expectation instead of crashing.
    if (!state) return false;
    // The state stores factories and not finished behaviours. Each one is called to build a
    // temporary instance, whose type is tested before it is dropped.
    for (const auto& make : state->behaviours)
        if (dynamic_cast<T*>(make().get())) return true;
    return false;
}

// ---------------------------------------------------------------- guns, on the model alone

struct Gun {
    // One gun type with the names of the two states it should reach on layer 1, the arms. Several
    // types share the same pair.
    const char* name;
    RangedWeaponType type;
    const char* shoot;
    const char* recharge;
};

class HeroGunTest : public ::testing::TestWithParam<Gun> {};

TEST_P(HeroGunTest, ItsFamilysStatesPlayOnTheArmsAndTheShootingOneTimesTheShots) {
    const Gun& g = GetParam();
    // The behaviour is looked up in the controller itself, before any hero exists; the rest of the
    // test then plays the states on a model.
    EXPECT_TRUE(Carries<Game::Character::ShootingAssistant>(1, g.shoot)) << g.shoot;
    AnimatedHero hero;
    hero.Run(0.1f);
    // The type is written before the shooting flag, so that the arms go straight to the family's
    // state. With no type written they would enter the plain Shoot state.
    hero.animator.SetInteger("RangedWeaponType", int(g.type));
    hero.animator.SetBool("RangedWeaponShoot", true);
    hero.Run(0.2f);
    EXPECT_TRUE(hero.In(g.shoot, 1));
    EXPECT_TRUE(hero.In("Grounded")) << "the legs are left alone";
    // Both flags change in the same step, so the arms go from firing to reloading without the test
    // asking for a rest in between.
    hero.animator.SetBool("RangedWeaponShoot", false);
    hero.animator.SetBool("RangedWeaponRecharge", true);
    hero.Run(0.4f);
    EXPECT_TRUE(hero.In(g.recharge, 1));
    hero.animator.SetBool("RangedWeaponRecharge", false);
    hero.Run(0.4f);
    // With neither flag set the arm layer returns to its empty state.
    EXPECT_TRUE(hero.In("Empty", 1));
}

// Ten types fall into five families: pistols, rifles, launchers, the minigun and the eyes. The
// last row has no type and must use the plain Shoot and Recharge states.
INSTANTIATE_TEST_SUITE_P(
    Types, HeroGunTest,
    ::testing::Values(Gun{"Pistol", RangedWeaponType::Pistol, "ShootPistol", "RechargePistol"},
                      Gun{"Revolver", RangedWeaponType::Revolver, "ShootPistol", "RechargePistol"},
                      Gun{"Shotgun", RangedWeaponType::Shotgun, "ShootRifle", "RechargeRifle"},
                      Gun{"SemiRiffle", RangedWeaponType::SemiRiffle, "ShootRifle", "RechargeRifle"},
                      Gun{"AssaultRifle", RangedWeaponType::AssaultRifle, "ShootRifle", "RechargeRifle"},
                      Gun{"Lasergun", RangedWeaponType::Lasergun, "ShootRifle", "RechargeRifle"},
                      Gun{"Launcher", RangedWeaponType::Launcher, "ShootLauncher", "RechargeLauncher"},
                      Gun{"RocketLauncher", RangedWeaponType::RocketLauncher, "ShootLauncher",
                          "RechargeLauncher"},
                      Gun{"Minigun", RangedWeaponType::Minigun, "ShootMinigun", "RechargeMinigun"},
                      Gun{"FireEyes", RangedWeaponType::FireEyes, "ShootEyes", "RechargeEyes"},
                      Gun{"NoneWrittenYet", RangedWeaponType::None, "Shoot", "Recharge"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shooting flag stays on while the type changes, so the arms have to cross from one shooting
// state to another without passing through a released trigger.
TEST(HeroGunsTest, AGunOfAnotherFamilyTakenInHandWhileFiringMovesToItsOwnState) {
    AnimatedHero hero;
    hero.animator.SetInteger("RangedWeaponType", int(RangedWeaponType::Pistol));
    hero.animator.SetBool("RangedWeaponShoot", true);
    hero.Run(0.3f);
    ASSERT_TRUE(hero.In("ShootPistol", 1));
    hero.animator.SetInteger("RangedWeaponType", int(RangedWeaponType::RocketLauncher));
    hero.Run(0.4f);
    EXPECT_TRUE(hero.In("ShootLauncher", 1));
    // From the plain state too, once the type is written.
    AnimatedHero plain;
    // No type is set on this second hero, so he starts in the plain state. Writing the type
    // afterwards must still move him on to the minigun's own state.
    plain.animator.SetBool("RangedWeaponShoot", true);
    plain.Run(0.3f);
    ASSERT_TRUE(plain.In("Shoot", 1));
    plain.animator.SetInteger("RangedWeaponType", int(RangedWeaponType::Minigun));
    plain.Run(0.4f);
    EXPECT_TRUE(plain.In("ShootMinigun", 1));
}

/// Where a hand is, in metres from the hips: ahead (z) and up (y), the hero standing still.
struct Hands {
    // Offsets and not world positions, so that one gun's pose can be compared with another's
    // directly.
    engine::Vector3 right, left;
};

// Builds a new hero for each type, so no pose or parameter carries over from the gun sampled
// before.
Hands HandsWhileShooting(RangedWeaponType type) {
    AnimatedHero hero;
    hero.animator.SetInteger("RangedWeaponType", int(type));
    hero.animator.SetBool("RangedWeaponShoot", true);
    hero.animator.SetFloat("ShootSpeed", 0.5f);  // slow enough to sample the held pose
    hero.Run(1.f);
    // The hips are read at the same moment as the hands, which takes the body's own place and sway
    // out of the result.
    const engine::Vector3 hips = hero.Bone("hips").position();
    return {hero.Bone("hand.R").position() - hips, hero.Bone("hand.L").position() - hips};
}

TEST(HeroGunsTest, EachFamilyHoldsItsGunItsOwnWay) {
    // All five poses are sampled before anything is compared, since several checks set one family
    // against another, such as the launcher's grip height against the pistol's.
    const Hands pistol = HandsWhileShooting(RangedWeaponType::Pistol);
    const Hands rifle = HandsWhileShooting(RangedWeaponType::AssaultRifle);
    const Hands launcher = HandsWhileShooting(RangedWeaponType::RocketLauncher);
    const Hands minigun = HandsWhileShooting(RangedWeaponType::Minigun);
    const Hands eyes = HandsWhileShooting(RangedWeaponType::FireEyes);

    EXPECT_GT(pistol.right.z, 0.5f) << "the pistol arm straight out";
    EXPECT_LT(pistol.left.z, 0.2f) << "one hand only";
    EXPECT_GT(rifle.left.z, 0.4f) << "the left hand out along the barrel";
    EXPECT_GT(rifle.right.z, 0.2f);
    // Ordering the two hands, and not just giving each a minimum, is what tells a rifle hold from
    // two arms stretched out equally.
    EXPECT_LT(rifle.right.z, rifle.left.z) << "the right hand back at the grip";
    EXPECT_GT(launcher.right.y, pistol.right.y) << "the grip up by the cheek";
    EXPECT_LT(launcher.right.z, 0.35f);
    EXPECT_LT(minigun.right.y, 0.3f) << "carried at the hip";
    EXPECT_LT(minigun.left.y, 0.3f);
    EXPECT_GT(minigun.right.z, 0.15f);
    // The eye beams leave the arms hanging as the standing body holds them.
    AnimatedHero standing;
    // The reference for hanging arms is measured on a hero without a gun after the same one second
    // run, so the check follows the standing pose if that is changed.
    standing.Run(1.f);
    const engine::Vector3 hips = standing.Bone("hips").position();
    EXPECT_NEAR(eyes.right.y, (standing.Bone("hand.R").position() - hips).y, 0.05f);
    EXPECT_LT(eyes.right.z, 0.2f);
}

// ---------------------------------------------------------------- melee, on the model alone

struct Move {
    // Ties a move's number, which the animator receives as an integer, to the name of the state
    // that plays it.
    MeleeAttackState move;
    const char* state;
};

class HeroWeaponMoveTest : public ::testing::TestWithParam<Move> {};

// Each move's state plays and returns to standing in tests/content/hero_animator_test.cpp
// (HeroMeleeTest); here: it hands the blow on to the weapon.
TEST_P(HeroWeaponMoveTest, ItsStateHandsTheBlowOnToTheWeapon) {
    // Layer 0, unlike the guns' states on layer 1: a melee move takes the whole body and not just
    // the arms.
    EXPECT_TRUE(Carries<Game::Weapons::MeleeHitAssistant>(0, GetParam().state));
}

INSTANTIATE_TEST_SUITE_P(Moves, HeroWeaponMoveTest,
                         ::testing::Values(Move{MeleeAttackState::StabRight1, "StabRight1"},
                                           Move{MeleeAttackState::StabRight2, "StabRight2"},
                                           Move{MeleeAttackState::StabRight3, "StabRight3"},
                                           Move{MeleeAttackState::DoubleArmHit1, "DoubleArmHit1"},
                                           Move{MeleeAttackState::DoubleArmHit2, "DoubleArmHit2"},
                                           Move{MeleeAttackState::DoubleArmHit3, "DoubleArmHit3"},
                                           Move{MeleeAttackState::BattleAxeHit1, "BattleAxeHit1"},
                                           Move{MeleeAttackState::BattleAxeHit2, "BattleAxeHit2"},
                                           Move{MeleeAttackState::PunchRight1, "PunchRight1"},
                                           Move{MeleeAttackState::HighKickRight1, "HighKickRight1"}),
                         [](const auto& info) { return std::string(info.param.state); });

/// The hands relative to the hips at `share` of the move's clip (speed 1).
struct Swing {
    // Two samples of the same swing, one while the weapon is drawn back and one near the blow, so
    // that the direction of the movement can be checked.
    Hands windup, hit;
    // The height of the hips in the world. The hands are stored relative to the hips, so they
    // could not show the body sinking.
    float hipsAtHit;
};

// Plays one move on a fresh model and samples it at 25% and at 47% of its clip. The second sample
// continues from the first, so the shares must be asked for in rising order.
Swing SwingOf(MeleeAttackState move) {
    AnimatedHero hero;
    hero.Run(0.1f);
    hero.animator.SetInteger("Melee", int(move));
    hero.animator.SetBool("DoMelee", true);
    auto sampleAt = [&](float share) {
        // Advances in steps of 0.02 s, so the sample falls on the first step at or past the share.
        // It also waits out a transition, because until the blend ends the current state is still
        // the one being left and its time says nothing about the move.
        while (hero.animator.GetCurrentAnimatorStateInfo(0).normalizedTime < share ||
               hero.animator.IsInTransition(0))
            hero.Run(0.02f);
        const engine::Vector3 hips = hero.Bone("hips").position();
        return Hands{hero.Bone("hand.R").position() - hips, hero.Bone("hand.L").position() - hips};
    };
    // Gives the animator time to leave Grounded. Otherwise the time of the standing state could
    // already be past 0.25 and the windup would be sampled from the wrong pose.
    hero.Run(0.12f);
    Swing s;
    s.windup = sampleAt(0.25f);
    // Cleared once the windup has been sampled, when the move is well under way, so that no second
    // swing is asked for. The clip still plays on to the next sample.
    hero.animator.SetBool("DoMelee", false);
    s.hit = sampleAt(0.47f);
    s.hipsAtHit = hero.Bone("hips").position().y;
    return s;
}

TEST(HeroWeaponMovesTest, AStabThrustsOneHandABatSwingsBothAndAnAxeChopsDown) {
    for (MeleeAttackState stab :
         {MeleeAttackState::StabRight1, MeleeAttackState::StabRight2, MeleeAttackState::StabRight3}) {
        const Swing s = SwingOf(stab);
        // The gain separates a thrust from an arm that is merely held out. A hand 0.3 m ahead at
        // the windup must be past 0.55 m at the hit, even though the line below would accept 0.45
        // m.
        EXPECT_GT(s.hit.right.z - s.windup.right.z, 0.25f) << "a thrust, move " << int(stab);
        EXPECT_GT(s.hit.right.z, 0.45f) << int(stab);
        EXPECT_GT(glm::distance(s.hit.right, s.hit.left), 0.3f) << "one hand, move " << int(stab);
    }
    for (MeleeAttackState hit : {MeleeAttackState::DoubleArmHit1, MeleeAttackState::DoubleArmHit2,
                                 MeleeAttackState::DoubleArmHit3}) {
        const Swing s = SwingOf(hit);
        // Hands less than 0.25 m apart stand for a shared grip. The windup is allowed slightly
        // more, 0.3 m, and the stabs above must show the opposite.
        EXPECT_LT(glm::distance(s.hit.right, s.hit.left), 0.25f) << "both hands on it, move " << int(hit);
        EXPECT_LT(glm::distance(s.windup.right, s.windup.left), 0.3f) << int(hit);
        EXPECT_GT(s.hit.right.z, 0.4f) << "swung through ahead, move " << int(hit);
    }
    for (MeleeAttackState chop : {MeleeAttackState::BattleAxeHit1, MeleeAttackState::BattleAxeHit2}) {
        const Swing s = SwingOf(chop);
        // With the hand above 0.8 m at the windup and below 0.35 m at the hit, it drops at least
        // 0.45 m relative to the hips. The sinking of the hips comes on top of that and is checked
        // on its own.
        EXPECT_GT(s.windup.right.y, 0.8f) << "raised over the head, move " << int(chop);
        EXPECT_GT(s.windup.left.y, 0.8f) << int(chop);
        EXPECT_LT(s.hit.right.y, 0.35f) << "brought down low, move " << int(chop);
        EXPECT_LT(glm::distance(s.hit.right, s.hit.left), 0.25f) << int(chop);
        EXPECT_LT(s.hipsAtHit, 0.86f) << "the knees give under the chop, move " << int(chop);
    }
}

// ---------------------------------------------------------------- in the city

class HeroMovesInCity : public CombatInCity {
  protected:
    Game::Weapons::MeleeWeapon* InHand(WeaponNameList weapon) {
        // Fists are not taken in hand like the other weapons but activated through their own call,
        // followed by a short run before the current weapon is read.
        if (weapon == WeaponNameList::Fists) {
            Weapons().ActivateFists();
            Run(0.2f);
            return dynamic_cast<Game::Weapons::MeleeWeapon*>(Weapons().CurrentWeapon());
        }
        // The cast gives null when the weapon in hand is not a melee one or nothing was taken, so
        // callers have to check the result before using it.
        return dynamic_cast<Game::Weapons::MeleeWeapon*>(TakeInHand(weapon));
    }
};

struct MeleeArm {
    const char* name;
    WeaponNameList weapon;
};

class HeroMeleeInCityTest : public HeroMovesInCity, public ::testing::WithParamInterface<MeleeArm> {};

TEST_P(HeroMeleeInCityTest, EveryMoveHasItsStateAndABlowFromTheFireControlReachesTheWeapon) {
    // Close enough to be struck from where the hero stands. The guns further down use 10 m
    // instead.
    Human& thug = FaceAThug(0.9f);
    Game::Weapons::MeleeWeapon* weapon = InHand(GetParam().weapon);
    ASSERT_NE(weapon, nullptr);
    // An empty list would let the loop below pass without checking a single move.
    ASSERT_FALSE(weapon->MeleeAnimations.empty());
    engine::AnimatorLayer& base = animator->controller()->layer(0);
    // For each move the weapon can swing, looks for a state that the hero can really reach: tagged
    // Melee, with one clip, and the destination of a transition out of Grounded whose Melee
    // condition carries that move's number.
    for (const auto& entry : weapon->MeleeAnimations) {
        const engine::AnimatorState* state = nullptr;
        for (const engine::AnimatorState& s : base.states)
            if (s.tag == "Melee" && s.motions.size() == 1 && s.motions[0].clip)
                for (const engine::AnimatorTransition& t : base.FindState("Grounded")->transitions)
                    for (const engine::AnimatorCondition& c : t.conditions)
                        if (c.parameter == "Melee" && int(c.threshold) == int(entry.AnimationState) &&
                            t.destination == s.name)
                            state = &s;
        // An EXPECT and not an ASSERT, so one run names each of the moves that lack a state.
        EXPECT_NE(state, nullptr) << "move " << int(entry.AnimationState) << " has no state";
    }

    // A later attack time shows that the blow was handed to the weapon, whether or not it struck
    // anyone. Damage to the thug is waited for separately below.
    const float before = weapon->lastAttackTime;
    ASSERT_TRUE(FireUntil([&] { return weapon->lastAttackTime > before; }, 1.5f))
        << "no blow reached the " << GetParam().name;
    // The blow may arrive while the animator is blending, when the melee state can be on either
    // side of the transition.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Melee") ||
                animator->GetNextAnimatorStateInfo(0).IsTag("Melee"));
    // Keep swinging until he is struck.
    FireUntil([&] { return thug.Health.Current < 100.f; }, 3.f);
    EXPECT_LT(thug.Health.Current, 100.f) << "the " << GetParam().name << " never struck him";
    EXPECT_EQ(thug.LastDamageType, Game::Character::DamageType::MeleeHit);
}

INSTANTIATE_TEST_SUITE_P(Weapons, HeroMeleeInCityTest,
                         ::testing::Values(MeleeArm{"Fists", WeaponNameList::Fists},
                                           MeleeArm{"Knife", WeaponNameList::Knife},
                                           MeleeArm{"Bat", WeaponNameList::Bat},
                                           MeleeArm{"Axe", WeaponNameList::Axe}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroMovesInCity, EveryGunOfTheSceneHasAFamilyStateThatTimesItsShots) {
    auto* items = Game::Items::ItemsManager::TryInstance();
    ASSERT_NE(items, nullptr);
    int guns = 0;
    for (const auto& [id, ref] : items->Items) {
        auto* item = dynamic_cast<Game::Items::GameItemWeapon*>(ref.Get());
        // Items that are not weapons, and weapons that are not guns, both end up as null here and
        // are skipped.
        auto* gun = item ? dynamic_cast<Game::Weapons::RangedWeapon*>(item->Weapon.Get()) : nullptr;
        if (!gun) continue;
        ++guns;
        // Uses the same mapping from type to state names that the content provides, so a gun whose
        // type has no family shows up as the plain Shoot state.
        const content::HeroGunStates states = content::HeroGunStatesOf(gun->RangedWeaponType);
        // Compares the text of the names and not the pointers, which could differ for equal
        // strings.
        EXPECT_STRNE(states.shoot, content::HeroStates::Shoot) << gun->Name << " has no family";
        EXPECT_TRUE(Carries<Game::Character::ShootingAssistant>(1, states.shoot)) << gun->Name;
        EXPECT_NE(animator->controller()->layer(1).FindState(states.recharge), nullptr) << gun->Name;
    }
    // Guards the loop above: if the casts found no guns, none of its checks would run and the test
    // would pass on nothing.
    EXPECT_GE(guns, 10);
}

struct Firearm {
    const char* name;
    WeaponNameList weapon;
    const char* state;
};

class HeroFiringInCityTest : public HeroMovesInCity, public ::testing::WithParamInterface<Firearm> {};

TEST_P(HeroFiringInCityTest, HoldingFirePlaysTheGunsOwnStateAndShoots) {
    FaceAThug(10.f);
    Weapon* gun = TakeInHand(GetParam().weapon);
    ASSERT_NE(gun, nullptr);
    // Read before the fire control is held, so that a shot in the very first frames is counted
    // too.
    const float before = gun->lastAttackTime;
    bool played = false;
    HoldFire();
    // Waits up to 75 frames for the gun's state to become the current one on the arm layer; a
    // blend towards it does not count yet.
    for (int i = 0; i < 75 && !played; ++i) {
        Frame();
        played = animator->GetCurrentAnimatorStateInfo(1).IsName(GetParam().state);
    }
    // Allows up to 25 more frames for the shot. If one was already fired while waiting for the
    // state, the loop ends at once.
    for (int i = 0; i < 25 && gun->lastAttackTime == before; ++i) Frame();
    ReleaseFire();
    EXPECT_TRUE(played) << GetParam().name << " never played " << GetParam().state;
    EXPECT_GT(gun->lastAttackTime, before) << "no shot was timed by the state";
}

// One gun each from the pistol, rifle and launcher families.
INSTANTIATE_TEST_SUITE_P(Guns, HeroFiringInCityTest,
                         ::testing::Values(Firearm{"Glock", WeaponNameList::Glock, "ShootPistol"},
                                           Firearm{"M4A1", WeaponNameList::M4A1, "ShootRifle"},
                                           Firearm{"RPG", WeaponNameList::RPG, "ShootLauncher"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_test
