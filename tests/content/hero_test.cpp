/*
 * Checks the hero twice: built alone by BuildHero in a small test world, and then standing in the
 * city that HeroInCity loads. The first group reaches his parts through one lookup that throws
 * when a part is missing, and compares addresses, so a second component of the same type in the
 * wrong place is caught. Where behaviour matters, it drives the animator, sends a message or
 * destroys him, and lets the world run before it looks. The city group checks the result in play:
 * where he comes to rest, and how his ragdoll takes over and falls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HeroInCity.h"
#include "character/AnimationController.h"
#include "content/player/Hero.h"
#include "content/player/HeroAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Pose.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerInitializer.h"
#include "player/PlayerManager.h"
#include "player/PlayerSetuperHelper.h"
#include "player/PlayerSurfaceSensor.h"
#include "support/TestWorld.h"
#include "weapons/MeleeDamageTrigger.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Vector3;
using Game::Character::CharacterController::AnimationController;

// The order of the members matters: the world has to exist before BuildHero fills it. The
// reference to the hero holds until a test destroys him, and each test gets a fresh pair.
struct HeroTest : ::testing::Test {
    testing_support::TestWorld world;
    GameObject& hero = content::BuildHero(world, {2.f, 0.f, 3.f});

    // Finds a component on the hero himself, or on a child given by its path below him: "Model" is
    // looked up as "Player/Model". It throws instead of returning null, so callers can use the
    // reference unchecked and a missing part fails the test.
    template <class T>
    T& Get(const char* child = nullptr) {
        GameObject* on = child ? world.Find(std::string("Player/") + child) : &hero;
        if (!on) throw std::runtime_error(std::string("no ") + child);
        T* found = on->GetComponent<T>();
        if (!found) throw std::runtime_error("a component is missing");
        return *found;
    }
};

TEST_F(HeroTest, ThePlayerBodyIsTaggedOnTheCharacterLayerWithItsBodyAndCapsule) {
    EXPECT_EQ(hero.name(), "Player");
    EXPECT_EQ(hero.tag(), "Player");
    EXPECT_EQ(hero.layer(), LayerMask::NameToLayer("Character"));
    EXPECT_EQ(hero.transform().position(), engine::Vector3(2.f, 0.f, 3.f));
    auto& body = Get<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body.mass(), 75.f);
    // Compared for equality, not as a mask: pitch and roll are frozen so that he cannot topple,
    // and a further flag, such as one that froze his turning, would fail here too.
    EXPECT_EQ(body.constraints(), engine::kFreezeRotationX | engine::kFreezeRotationZ);
    auto& capsule = Get<engine::CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule.height(), 1.8f);
    EXPECT_FLOAT_EQ(capsule.radius(), 0.3f);
    // The centre lies at half the height, 1.8 / 2 = 0.9, which puts the capsule's foot at the
    // object's origin.
    EXPECT_EQ(capsule.center(), engine::Vector3(0.f, 0.9f, 0.f));
}

TEST_F(HeroTest, TheDriverThePlayerAndTheSensorAreWiredToEachOther) {
    auto& driver = Get<AnimationController>();
    auto& player = Get<Game::Character::Player>();
    auto& sensor = Get<Game::Character::PlayerSurfaceSensor>("SurfaceSensor");
    auto& animator = Get<engine::Animator>("Model");
    EXPECT_EQ(driver.SurfaceSensor.Get(), &sensor);
    EXPECT_EQ(driver.MainAnimator.Get(), &animator);
    EXPECT_EQ(driver.CharacterModel.Get(), world.Find("Player/Model"));
    EXPECT_EQ(driver.advancedSettings.GroundLayerMask, content::HeroGroundLayerMask());
    // The order of the two frictions is the rule here; their values may be tuned freely.
    EXPECT_LT(driver.advancedSettings.zeroFrictionMaterial.friction,
              driver.advancedSettings.highFrictionMaterial.friction);
    EXPECT_EQ(player.rootModel.Get(), world.Find("Player/Model"));
    EXPECT_EQ(sensor.player.Get(), &player);

    const LayerMask ground{content::HeroGroundLayerMask()};
    for (const char* layer : {"Default", "Terrain", "SimpleStaticObject", "ComplexStaticObject"})
        EXPECT_TRUE(ground.Contains(LayerMask::NameToLayer(layer))) << layer;
    // The sensor's mask must take in water besides the terrain. For the driver's ground mask
    // nothing is required about water.
    const LayerMask surface{sensor.SurfaceLayerMask};
    EXPECT_TRUE(surface.Contains(LayerMask::NameToLayer("Water")));
    EXPECT_TRUE(surface.Contains(LayerMask::NameToLayer("Terrain")));
    EXPECT_FALSE(surface.Contains(LayerMask::NameToLayer("Character")))
        << "the ray would hit the hero himself";
    // His own capsule is on this layer, so a ground check that accepted it could take him for the
    // floor.
    EXPECT_FALSE(ground.Contains(LayerMask::NameToLayer("Character")));

    EXPECT_EQ(animator.controller(), content::HeroAnimatorController());
    EXPECT_EQ(animator.updateMode(), engine::AnimatorUpdateMode::AnimatePhysics);
    ASSERT_NE(player.AudioSource.Get(), nullptr);
    ASSERT_FALSE(player.footsteps.empty());
    for (const auto& clip : player.footsteps) EXPECT_NE(clip, nullptr);
    ASSERT_FALSE(player.SwimSplashes.empty());
    EXPECT_NE(player.SwimSplashes.front(), nullptr);
}

TEST_F(HeroTest, HisSlotsHoldTheFistsFirstAndHangEveryWeaponInHisRightHand) {
    using Game::Weapons::WeaponSlotTypes;
    auto& weapons = Get<Game::Weapons::WeaponController>();
    // The slots are compared by index, so their order counts as well as their types.
    const std::vector<WeaponSlotTypes> expected{WeaponSlotTypes::None,       WeaponSlotTypes::Melee,
                                                WeaponSlotTypes::Additional, WeaponSlotTypes::Main,
                                                WeaponSlotTypes::Heavy,      WeaponSlotTypes::Universal};
    // Stops the test on a wrong count, since the loop would otherwise index past the end of the
    // slots.
    ASSERT_EQ(weapons.WeaponSet.Slots.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Game::Weapons::WeaponSlot& slot = weapons.WeaponSet.Slots[i];
        EXPECT_EQ(slot.WeaponSlotType, expected[i]) << "slot " << i;
        ASSERT_NE(slot.Placeholder.Get(), nullptr) << "slot " << i;
        EXPECT_EQ(slot.Placeholder->name(), "WeaponsPlaceholder");
        EXPECT_EQ(slot.Placeholder->transform().parent()->gameObject().name(), "hand.R");
    }
    EXPECT_EQ(weapons.WeaponSet.Slots[0].WeaponInstance.Get(), weapons.Fists());
}

TEST_F(HeroTest, EveryMoveOfTheFistsHasAStateInTheHerosController) {
    auto& weapons = Get<Game::Weapons::WeaponController>();
    // The cast gives null both when there are no fists and when they are some other kind of
    // weapon.
    auto* fists = dynamic_cast<Game::Weapons::MeleeWeapon*>(weapons.Fists());
    ASSERT_NE(fists, nullptr);
    EXPECT_EQ(fists->gameObject().name(), "Fists");
    // With an empty list both loops below would pass without checking a single move.
    ASSERT_FALSE(fists->MeleeAnimations.empty());
    for (const auto& entry : fists->MeleeAnimations)
        EXPECT_NE(entry.DamageTrigger.Get(), nullptr)
            << "move " << int(entry.AnimationState) << " hits nothing";
    // Play each move the fists choose from through the hero's own animator.
    auto& animator = Get<engine::Animator>("Model");
    for (const auto& entry : fists->MeleeAnimations) {
        const Game::Weapons::MeleeAttackState move = entry.AnimationState;
        // Each move starts from a reset animator, so the state left by the one before cannot pass
        // for this one.
        animator.Rebind();
        world.RunFor(0.1f);
        // The move's number and the flag are both set before the world runs again, so the animator
        // never sees the flag with the previous move's number.
        animator.SetInteger("Melee", int(move));
        animator.SetBool("DoMelee", true);
        world.RunFor(0.2f);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsTag("Melee")) << "move " << int(move);
        animator.SetBool("DoMelee", false);
    }
}

TEST_F(HeroTest, TheModelsEventsReachTheDriver) {
    auto& driver = Get<AnimationController>();
    ASSERT_FALSE(driver.tweakStart);
    // The message goes to the model, while the driver sits on its parent, so this passes only if
    // something hands the event up.
    world.SendMessage(*world.Find("Player/Model"), "StartTweak", {});
    EXPECT_TRUE(driver.tweakStart);
}

TEST_F(HeroTest, HisRagdollTemplateIsKeptAndGoesWithHim) {
    // Copied out while he still exists: the component it comes from goes with him, and this
    // reference must then turn false.
    engine::Ref<GameObject> ragdoll = Get<content::HeroContent>().RagdollTemplate;
    ASSERT_TRUE(ragdoll);
    EXPECT_TRUE(ragdoll->isTemplate());
    EXPECT_EQ(ragdoll->name(), "HeroRagdoll");
    world.Destroy(hero);
    world.Step();
    EXPECT_FALSE(ragdoll) << "a scene loaded again would keep a second template";
}

TEST_F(HeroTest, TheRegistryTakesHisPartsAndMakesHisOwnRagdollFromHisTemplate) {
    auto& descriptor = Get<Game::GlobalComponent::PlayerSetuperHelper>();
    EXPECT_EQ(descriptor.RagdollTemplate.Get(), Get<content::HeroContent>().RagdollTemplate.Get());
    EXPECT_EQ(descriptor.PlayerScript.Get(), &Get<Game::Character::Player>());
    EXPECT_EQ(descriptor.AnimationController.Get(), &Get<AnimationController>());
    EXPECT_EQ(descriptor.WeaponController.Get(), &Get<Game::Weapons::WeaponController>());
    EXPECT_NE(hero.GetComponent<Game::Character::PlayerInitializer>(), nullptr);

    // The manager is created after the hero and no step runs before the checks, so it has to find
    // him without waiting for a frame.
    auto& registry = world.CreateObject("PlayerManager").AddComponent<Game::GlobalComponent::PlayerManager>();
    EXPECT_EQ(registry.Player.Get(), &Get<Game::Character::Player>());
    GameObject* ragdoll = registry.PlayerRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_FALSE(ragdoll->activeSelf()) << "kept aside until the hero falls";
    EXPECT_NE(engine::FindBone(ragdoll->transform(), "metarig/hips"), nullptr);
    EXPECT_NE(engine::FindBone(ragdoll->transform(), "hips")->gameObject().GetComponent<engine::Rigidbody>(),
              nullptr);
}

/// The profile outlives the world, whose managers may store on the way out.
using HeroInTheGameScene = HeroInCity;

TEST_F(HeroInTheGameScene, TheHeroStandsAtTheSpawnPointOnTheStreet) {
    // Gives him a second to settle, so that a fall through the street would show in his height.
    Run(1.f);
    testing_support::TestWorld& world = rig.world;
    ASSERT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
    GameObject& hero = *world.FindWithTag("Player");
    EXPECT_NE(hero.GetComponent<AnimationController>(), nullptr) << "the hero, not a stand-in";
    const engine::Vector3 at = hero.transform().position();
    EXPECT_NEAR(at.x, 0.f, 0.1f);
    EXPECT_NEAR(at.z, 0.f, 0.1f);
    EXPECT_NEAR(at.y, 0.f, 0.05f) << "on the street, not through it";
    // A cosine of 0.999 allows a lean of about 2.5 degrees.
    EXPECT_GT(glm::dot(hero.transform().up(), engine::Vec3::Up), 0.999f) << "upright";
}

TEST_F(HeroInTheGameScene, KnockedDownHeFallsAsHisRagdollWhereHeStood) {
    testing_support::TestWorld& world = rig.world;
    GameObject* ragdoll = nullptr;
    // The call hands the ragdoll back through its second argument, which starts as null so that
    // the check below means something.
    player->ReplaceOnRagdoll(false, ragdoll, false);
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->activeInHierarchy());
    engine::Transform& hips = *engine::FindBone(ragdoll->transform(), "metarig/hips");
    // Read before any time passes, so this is the pose he was replaced in, with the hips between
    // 0.82 and 1.02.
    EXPECT_NEAR(hips.position().y, 0.92f, 0.1f) << "the fall starts from the standing pose";
    world.RunFor(5.f);
    EXPECT_LT(hips.position().y, 0.35f) << "lying on the street";
    // Measured from the world's origin, which is his spawn point, with the height left out: the
    // body may slide, but not more than 1.5 away.
    EXPECT_LT(glm::length(Vector3(hips.position().x, 0.f, hips.position().z)), 1.5f);
}

}  // namespace
}  // namespace content_test
