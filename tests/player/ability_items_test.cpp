/*
 * Switches ability items on and off and checks where the effect lands: on the hero's
 * AnimationController, on the Player, on the kick component or on a button object. A test builds a
 * HeroRig, attaches an item to an object of its world and fills the item's public fields before
 * calling Enable or Disable, because those fields pick what gets switched. The results are read
 * from the rig and the button, not from the item. The last test uses a bare TestWorld instead, so
 * the items find no player to act on.
 */
#include <gtest/gtest.h>

#include "player/SuperKick.h"
#include "shop/GameItemFly.h"
#include "shop/GameItemRope.h"
#include "shop/GameItemSuperKick.h"
#include "shop/GameItemSuperLanding.h"
#include "shop/GameItemWallClimb.h"
#include "support/HeroRig.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace {

using Game::Character::Player;
using Game::Character::CharacterController::AnimationController;
using testing_support::HeroRig;

// One row of the table: the item's two immunity flags as input, then the driver switch and the
// button state expected after Enable.
struct FlyForm {
    const char* name;
    bool explosion, collision;
    /// The driver's switch the form turns.
    bool AnimationController::*flag;
    bool showsButton;
};

class GameItemFlyForms : public ::testing::TestWithParam<FlyForm> {};

TEST_P(GameItemFlyForms, EnableTurnsOneSwitchAndDisableClearsItAndEndsTheFlight) {
    const FlyForm& form = GetParam();
    HeroRig rig;
    engine::GameObject& button = rig.world.CreateObject("FlyButton");
    button.SetActive(false);
    auto& item = rig.world.CreateObject("Fly").AddComponent<Game::Items::GameItemFly>();
    item.ExplosionInvulnerInFly = form.explosion;
    item.CollisionInvulnerInFly = form.collision;
    item.FlyButton = button;
    // Pointers to members let one loop cover the three switches. `flag == form.flag` holds for a
    // single entry, so the loop also proves that the other two stayed off.
    bool AnimationController::*all[] = {&AnimationController::UseSuperFly,
                                        &AnimationController::RDExpInvulOnFly,
                                        &AnimationController::RDCollInvulOnFly};

    item.Enable();
    for (auto flag : all) EXPECT_EQ(rig.driver->*flag, flag == form.flag);
    EXPECT_EQ(button.activeSelf(), form.showsButton);

    rig.ToggleFlight();
    // Without this check the return to Default after Disable would also pass for a hero who never
    // took off.
    ASSERT_EQ(rig.player->DefaultMoveState(), Player::MoveState::Fly);
    // The toggle switches plain flight on by itself; only the form's own switch stays on.
    rig.driver->UseSuperFly = false;
    rig.driver->*form.flag = true;
    item.Disable();
    for (auto flag : all) EXPECT_FALSE(rig.driver->*flag);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_EQ(rig.player->DefaultMoveState(), Player::MoveState::Default);
    EXPECT_TRUE(rig.driver->AnimOnGround) << "the driver was reset";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, GameItemFlyForms,
    ::testing::Values(
        FlyForm{"PlainFlight", false, false, &AnimationController::UseSuperFly, true},
        FlyForm{"ExplosionImmunity", true, false, &AnimationController::RDExpInvulOnFly, false},
        FlyForm{"CollisionImmunity", false, true, &AnimationController::RDCollInvulOnFly, false},
        FlyForm{"ExplosionImmunityWinsOverBoth", true, true, &AnimationController::RDExpInvulOnFly, false}),
    testing_support::ByName{});

TEST(GameItemRopeTest, OnFootItShowsItsButtonAndInFlightOnlyAllowsTheRopeThere) {
    HeroRig rig;
    engine::GameObject& button = rig.world.CreateObject("RopeButton");
    auto& onFoot = rig.world.CreateObject("Rope").AddComponent<Game::Items::GameItemRope>();
    onFoot.ShotRopeButton = button;
    auto& inFlight = rig.world.CreateObject("FlyRope").AddComponent<Game::Items::GameItemRope>();
    inFlight.UseInFly = true;
    // Starts from a known off state, so that the later check of useRope after the in-flight item's
    // Enable shows that this item left it alone.
    onFoot.Disable();
    EXPECT_FALSE(rig.driver->useRope);
    EXPECT_FALSE(button.activeSelf());
    inFlight.Enable();
    EXPECT_TRUE(rig.driver->UseRopeWhileFlying);
    EXPECT_FALSE(rig.driver->useRope);
    onFoot.Enable();
    EXPECT_TRUE(rig.driver->useRope);
    EXPECT_TRUE(button.activeSelf());
}

TEST(GameItemSuperLandingTest, TheLandingFlagRebuildsTheFallCallbackAndTheExplosionIsThePlayers) {
    HeroRig rig;
    auto& landings = rig.world.CreateObject("Landing").AddComponent<Game::Items::GameItemSuperLanding>();
    auto& explosion = rig.world.CreateObject("Explosion").AddComponent<Game::Items::GameItemSuperLanding>();
    // The same item class writes to the player instead of the driver once this is set, so two
    // items are needed to cover both targets.
    explosion.SuperLandingExplosion = true;
    landings.Enable();
    EXPECT_TRUE(rig.driver->useSuperheroLandings);
    EXPECT_TRUE(bool(rig.driver->OnFallImpactCallback));
    explosion.Enable();
    EXPECT_TRUE(rig.player->UseSuperLandingExplosion);
    explosion.Disable();
    landings.Disable();
    EXPECT_FALSE(rig.player->UseSuperLandingExplosion);
    EXPECT_FALSE(rig.driver->useSuperheroLandings);
}

TEST(GameItemSuperKickTest, SwitchesTheKickAmongThePlayersObjectsAndItsButton) {
    HeroRig rig;
    // The kick sits on a child of the hero, so the item has to find it below the player's object.
    auto& kick = rig.hero->CreateChild("Kick").AddComponent<Game::Character::SuperKick>();
    engine::GameObject& button = rig.world.CreateObject("KickButton");
    auto& item = rig.world.CreateObject("SuperKick").AddComponent<Game::Items::GameItemSuperKick>();
    item.KickButton = button;
    item.Disable();
    EXPECT_FALSE(kick.enabled());
    EXPECT_FALSE(button.activeSelf());
    item.Enable();
    EXPECT_TRUE(kick.enabled());
    EXPECT_TRUE(button.activeSelf());
}

TEST(GameItemWallClimbTest, SwitchesClimbing) {
    HeroRig rig;
    auto& item = rig.world.CreateObject("Climb").AddComponent<Game::Items::GameItemWallClimb>();
    item.Enable();
    EXPECT_TRUE(rig.driver->EnableClimbWalls);
    item.Disable();
    EXPECT_FALSE(rig.driver->EnableClimbWalls);
}

TEST(GameItemAbilityTest, WithoutAPlayerTheSwitchIsLoggedAndNothingBreaks) {
    testing_support::TestWorld world;
    testing_support::LogCapture log;
    auto& fly = world.CreateObject("Fly").AddComponent<Game::Items::GameItemFly>();
    fly.Enable();
    fly.Disable();
    // KickButton is left unset here too, so this call has neither a player nor a button.
    world.CreateObject("Kick").AddComponent<Game::Items::GameItemSuperKick>().Enable();
    EXPECT_TRUE(log.Contains("without a current player"));
}

}  // namespace
