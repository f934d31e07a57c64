/*
 * Runs the player registry inside a simulated scene and checks three things: which model counts as
 * the current player, what carries over when another model is switched in and back out, and
 * whether walls hide a target from the player. Every test builds its own HeroRig, changes the
 * scene or calls the registry, and reads the outcome back through the registry, the camera or the
 * objects themselves. Where a test runs a frame between the change and the check, the result is
 * what holds after the scene has updated, not merely on return from the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera/modes/CameraMode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "npc/RagdollStatus.h"
#include "player/SuperKick.h"
#include "support/HeroRig.h"

namespace {

using Game::Character::HitEntity;
using Game::Character::Player;
using Game::Character::Modes::Type;
using Game::GlobalComponent::PlayerSetuperHelper;
using testing_support::HeroRig;

TEST(PlayerManager, TheScenesPlayerIsTheDefaultAndCurrentModelAndIsSetUp) {
    HeroRig rig;
    EXPECT_EQ(rig.registry->Player.Get(), rig.player);
    EXPECT_EQ(rig.registry->DefaulPlayer.Get(), rig.player);
    EXPECT_EQ(rig.registry->WeaponController.Get(), rig.weapons);
    EXPECT_EQ(rig.registry->AnimationController.Get(), rig.driver);
    EXPECT_EQ(rig.registry->CurrentPlayerInstance(), rig.hero);
    EXPECT_EQ(rig.registry->GetDefaultHelper(), rig.descriptor);
    EXPECT_FLOAT_EQ(rig.player->Health.Current, 100.f);
    EXPECT_EQ(rig.registry->PlayerAsTarget(), rig.player);
    EXPECT_FALSE(rig.registry->IsGettingInOrOut());
}

TEST(PlayerManager, WhileTheHeroLiesTheNpcsAimAtTheStatusHisWholeRagdollShares) {
    HeroRig rig;
    engine::GameObject* ragdoll = nullptr;
    // The call hands the ragdoll back through its second argument. It starts out null, so the
    // assertion after the frame fails if no ragdoll was made.
    rig.player->ReplaceOnRagdoll(true, ragdoll, false);
    rig.Frame({});
    ASSERT_NE(ragdoll, nullptr);
    auto* lying = ragdoll->GetComponentInChildren<Game::Enemy::RagdollStatus>();
    ASSERT_NE(lying, nullptr);
    EXPECT_EQ(rig.registry->PlayerAsTarget(), lying);

    // The blow of 500 is far above the hero's starting health of 100, so he dies if damage to the
    // ragdoll's shared status reaches him. He and the target the registry reports are checked
    // separately, because while he lies they are two different objects.
    lying->OnHit(Game::Character::DamageType::Bullet, nullptr, 500.f, {}, {0.f, 0.f, 1.f}, 0.f);
    EXPECT_TRUE(rig.player->IsDead());
    EXPECT_TRUE(rig.registry->PlayerAsTarget()->IsDead()) << "the NPCs' target died with him";
}

TEST(PlayerManager, ThePlayersRagdollIsMadeOnFirstUseAndKept) {
    HeroRig rig;
    // Looked up by the clone's name before the first request, which shows that building the rig
    // alone does not create the ragdoll.
    EXPECT_EQ(rig.world.Find("HeroRagdoll(Clone)"), nullptr);
    engine::GameObject* ragdoll = rig.registry->PlayerRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    // The ragdoll is handed out switched off, so asking for it does not put a body into the scene.
    EXPECT_FALSE(ragdoll->activeSelf());
    // A second request must return the same object; a fresh clone per call would fail here.
    EXPECT_EQ(rig.registry->PlayerRagdoll(), ragdoll);
}

TEST(PlayerManager, ResettingTheDefaultModelChangesNothing) {
    HeroRig rig;
    // The default model is already the current one, so there is nothing to switch back from. The
    // checks guard against a reset that hides the hero or leaves the camera without its target.
    rig.registry->ResetPlayer();
    rig.Frame({});
    EXPECT_EQ(rig.registry->Player.Get(), rig.player);
    EXPECT_TRUE(rig.hero->activeSelf());
    EXPECT_EQ(rig.camera->CameraTarget.Get(), &rig.hero->transform());
}

/// A second model, followed by the big third-person camera.
engine::GameObject& RobotTemplate(HeroRig& rig) {
    return rig.world.CreateTemplate("Robot", [](engine::GameObject& root) {
        HeroRig::BuildHeroModel(root);
        // The mode differs from the ThirdPerson that the default model uses, so a test can tell
        // from the camera whether the switched-in model's own setting was applied.
        root.GetComponent<PlayerSetuperHelper>()->CameraModeType = Type::ThirdPersonBig;
    });
}

// The HUD references and the kick button are set on the default model alone. After the switch the
// new model's components must point at the very same objects, compared by address.
TEST(PlayerManager, ASwitchedInModelShowsItsWeaponAndAmmunitionAndKicksThroughTheDefaultsControls) {
    HeroRig rig;
    engine::GameObject& hud = rig.world.CreateObject("Hud");
    auto& ammo = hud.CreateChild("AmmoText").AddComponent<engine::Text>();
    auto& icon = hud.CreateChild("WeaponIcon").AddComponent<engine::Image>();
    engine::GameObject& kickButton = hud.CreateChild("SuperKickButton");
    rig.weapons->AmmoText = ammo;
    rig.weapons->WeaponImage = icon;
    rig.hero->CreateChild("SuperKick").AddComponent<Game::Character::SuperKick>().SuperKickButton =
        kickButton;
    // This template's SuperKick gets no button, so a button found on the instance later can only
    // have come from the default model.
    engine::GameObject& kickerTemplate = rig.world.CreateTemplate("Kicker", [](engine::GameObject& root) {
        HeroRig::BuildHeroModel(root);
        root.CreateChild("SuperKick").AddComponent<Game::Character::SuperKick>();
    });

    rig.registry->SwitchPlayer(kickerTemplate);
    rig.Frame({});
    Game::Weapons::WeaponController* weapons = rig.registry->WeaponController.Get();
    ASSERT_NE(weapons, nullptr);
    // A controller different from the hero's proves that the following checks read the new model's
    // references and not the ones set above.
    ASSERT_NE(weapons, rig.weapons);
    EXPECT_EQ(weapons->AmmoText.Get(), &ammo);
    EXPECT_EQ(weapons->WeaponImage.Get(), &icon);
    auto* kick = rig.registry->CurrentPlayerInstance()->GetComponentInChildren<Game::Character::SuperKick>();
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(kick->SuperKickButton.Get(), &kickButton);
}

TEST(PlayerManager, SwitchingModelsAndBack) {
    HeroRig rig;
    engine::GameObject& robotTemplate = RobotTemplate(rig);
    // A place away from the origin, so a model that appears at its template's position fails the
    // distance check after the switch.
    rig.hero->transform().SetPosition({3.f, 0.f, 4.f});
    rig.interactions->inVehicle = true;

    rig.registry->SwitchPlayer(robotTemplate);
    rig.Frame({});
    Player* robot = rig.registry->Player.Get();
    ASSERT_NE(robot, nullptr);
    ASSERT_NE(robot, rig.player);
    EXPECT_FALSE(rig.interactions->inVehicle) << "the hero left the vehicle first";
    EXPECT_FALSE(rig.hero->activeSelf()) << "the default model is kept, switched off";
    // The tolerance of 0.2 m leaves room for the body to settle during the frame that follows the
    // switch.
    EXPECT_NEAR(glm::length(robot->transform().position() - engine::Vector3{3.f, 0.f, 4.f}), 0.f, 0.2f);
    EXPECT_FLOAT_EQ(robot->Health.Current, 100.f) << "the new model is set up";
    EXPECT_EQ(rig.camera->CameraTarget.Get(), &robot->transform());
    // Both the mode the camera is set to start with and the mode running now are checked, as one
    // could change without the other.
    ASSERT_NE(rig.camera->ActivateModeOnStart.Get(), nullptr);
    EXPECT_EQ(rig.camera->ActivateModeOnStart->Type(), Type::ThirdPersonBig);
    EXPECT_EQ(rig.camera->GetCurrentCameraMode()->Type(), Type::ThirdPersonBig);

    // Moves the robot away from where the hero was switched off. On the way back the hero must
    // appear at (-2, 0, 6); had he kept his old place at (3, 0, 4), he would be more than 5 m off.
    robot->transform().SetPosition({-2.f, 0.f, 6.f});
    // A Ref turns false once its object is destroyed, so it can still be tested after the reset,
    // when the raw `robot` pointer must no longer be used.
    engine::Ref<Player> robotRef(robot);
    rig.registry->ResetPlayer();
    rig.Frame({});
    EXPECT_EQ(rig.registry->Player.Get(), rig.player);
    EXPECT_TRUE(rig.hero->activeSelf());
    EXPECT_FALSE(robotRef) << "the switched-in model is gone";
    EXPECT_NEAR(glm::length(rig.hero->transform().position() - engine::Vector3{-2.f, 0.f, 6.f}), 0.f, 0.2f);
    EXPECT_EQ(rig.camera->CameraTarget.Get(), &rig.hero->transform());
    EXPECT_EQ(rig.camera->GetCurrentCameraMode()->Type(), Type::ThirdPerson);
}

// ---- Line of sight ----

struct SightCase {
    const char* name;
    /// Distance of a wall across the line; 0 for none.
    float wall;
    // Distance of the enemy straight ahead along z.
    float target;
    // How far along the line a wall still counts as blocking.
    float radius;
    bool inSight;
};

class LineOfSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(LineOfSight, WhatLiesWithinTheRangeOnTheMaskBlocksTheView) {
    const SightCase& c = GetParam();
    HeroRig rig;
    const int wallLayer = engine::LayerMask::NameToLayer("SimpleStaticObject");
    // The mask holds one bit per layer, so the layer's index is shifted into place. Walls on other
    // layers would not count.
    rig.registry->PlayerSignlineMask = 1 << wallLayer;
    rig.registry->PlayerSignlineRadius = c.radius;
    if (c.wall > 0.f) {
        engine::GameObject& wall = rig.world.CreateObject("Wall");
        wall.SetLayer(wallLayer);
        wall.transform().SetPosition({0.f, 1.f, c.wall});
        // Ten metres wide and high and centred on the line, so the ray cannot pass beside or above
        // it; the distance alone decides the case.
        wall.AddComponent<engine::BoxCollider>().SetSize({10.f, 10.f, 0.5f});
    }
    engine::GameObject& enemy = rig.world.CreateObject("Enemy");
    enemy.transform().SetPosition({0.f, 0.f, c.target});
    HitEntity& target = enemy.AddComponent<HitEntity>();
    rig.Frame({});
    EXPECT_EQ(rig.registry->OnPlayerSignline(target), c.inSight);
}

// A wall blocks when it is nearer than both the target and the radius: 10 is below 20 and 50, so
// BehindAWall is hidden. With a radius of 5 the same wall is out of range and the target counts as
// seen. Distance by itself never hides a target here: at 60 m with a radius of 50 and no wall the
// answer is still true.
INSTANTIATE_TEST_SUITE_P(Cases, LineOfSight,
                         ::testing::Values(SightCase{"Open", 0.f, 20.f, 50.f, true},
                                           SightCase{"BehindAWall", 10.f, 20.f, 50.f, false},
                                           SightCase{"BeyondTheRangeWithNothingWithin", 0.f, 60.f, 50.f,
                                                     true},
                                           SightCase{"AWallBeyondTheRange", 55.f, 60.f, 50.f, true},
                                           SightCase{"AWallBeyondAShortRange", 10.f, 20.f, 5.f, true},
                                           SightCase{"AWallBehindTheTarget", 30.f, 20.f, 50.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the overload that takes a transform instead of a HitEntity. The same marker is asked
// about before and after the wall appears, so the wall is the sole cause of the changed answer.
TEST(LineOfSight, TheSegmentToATransformIsBlockedByAWallOnTheMask) {
    HeroRig rig;
    const int wallLayer = engine::LayerMask::NameToLayer("SimpleStaticObject");
    rig.registry->PlayerSignlineMask = 1 << wallLayer;
    engine::GameObject& marker = rig.world.CreateObject("Marker");
    marker.transform().SetPosition({0.f, 0.5f, 20.f});
    rig.Frame({});
    EXPECT_TRUE(rig.registry->OnPlayerSignline(marker.transform()));
    engine::GameObject& wall = rig.world.CreateObject("Wall");
    wall.SetLayer(wallLayer);
    wall.transform().SetPosition({0.f, 1.f, 10.f});
    wall.AddComponent<engine::BoxCollider>().SetSize({10.f, 10.f, 0.5f});
    rig.Frame({});
    EXPECT_FALSE(rig.registry->OnPlayerSignline(marker.transform()));
}

}  // namespace
