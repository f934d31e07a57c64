/*
 * Exercises the manager that places ammunition, weapon and health pickups in the world. Templates
 * are registered per kind in the manager's maps, copies are drawn from the shared pool, and a list
 * of placed pickups caps how many lie about at once. The tests watch both that list and the pool's
 * in-use counts, since a pickup leaves the world by going back to the pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/base/Random.h"
#include "support/TestWorld.h"
#include "weapons/PickUpManager.h"

using engine::GameObject;
using engine::Vector3;
using Game::PickUps::PickUpManager;
using Game::Weapons::AmmoTypes;
using testing_support::TestWorld;

namespace {

struct PickUpManagerTest : ::testing::Test {
    TestWorld world;
    // Built on `world`, so it must stay declared after it: members are initialised in declaration
    // order.
    PoolManager& pool = content::BuildPools(world);
    GameObject& ammo = world.CreateTemplate("PistolAmmo", [](GameObject&) {});
    GameObject& gun = world.CreateTemplate("GlockPickup", [](GameObject&) {});
    GameObject& smallPack = world.CreateTemplate("SmallPack", [](GameObject&) {});

    // A prefab without a pool config counts as zero in use, so this can be asked before anything
    // was placed.
    int InUse(const GameObject& prefab) {
        PoolManager::PoolConfig* config = pool.GetConfig(prefab);
        return config ? config->ItemsInUse() : 0;
    }
    // Gives the message of a std::logic_error, or an empty string when nothing was thrown. Other
    // exception types pass through and fail the test.
    static std::string Thrown(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::logic_error& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(PickUpManagerTest, ABareManagerIsMadeWhenNoneIsSet) {
    // Asking for the instance creates a manager with empty maps, and asking again must give that
    // same object.
    PickUpManager& made = PickUpManager::Instance();
    EXPECT_TRUE(made.weaponPackTemplates.empty());
    EXPECT_EQ(&PickUpManager::Instance(), &made);
}

TEST_F(PickUpManagerTest, RegisteredTemplatesArePlacedFromThePoolAtThePoint) {
    PickUpManager& manager = world.CreateObject("PickUps").AddComponent<PickUpManager>();
    manager.bulletsPickupTemplates[AmmoTypes::mm9] = ammo;
    manager.weaponPackTemplates[WeaponNameList::Glock] = gun;
    manager.healthPackTemplates[PickUpManager::HealthPackType::Small] = smallPack;

    GameObject& placedAmmo = manager.GenerateBulletsOnPoint({1.f, 2.f, 3.f}, AmmoTypes::mm9);
    GameObject& placedGun = manager.GenerateWeaponOnPoint({4.f, 5.f, 6.f}, WeaponNameList::Glock);
    GameObject& placedPack =
        manager.GenerateHealthPackOnPoint({7.f, 8.f, 9.f}, PickUpManager::HealthPackType::Small);

    EXPECT_EQ(placedAmmo.transform().position(), Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(placedGun.transform().position(), Vector3(4.f, 5.f, 6.f));
    EXPECT_EQ(placedPack.transform().position(), Vector3(7.f, 8.f, 9.f));
    // One copy of each template is out of the pool, which shows that the placed objects are pooled
    // copies.
    EXPECT_EQ(InUse(ammo) + InUse(gun) + InUse(smallPack), 3);
}

TEST_F(PickUpManagerTest, PlacingOneMoreThanTwentyTakesTheOldestBack) {
    PickUpManager& manager = world.CreateObject("PickUps").AddComponent<PickUpManager>();
    manager.bulletsPickupTemplates[AmmoTypes::mm9] = ammo;
    std::vector<engine::Ref<GameObject>> placed;
    for (int i = 0; i < PickUpManager::MaxPlacedPickups; ++i)
        placed.emplace_back(manager.GenerateBulletsOnPoint({float(i), 0.f, 0.f}, AmmoTypes::mm9));
    ASSERT_EQ(InUse(ammo), 20);
    // Returned to the pool directly, without telling the manager, which has to notice by itself
    // that this pickup is gone.
    pool.ReturnToPool(placed[5].Get());  // taken: no longer counts

    const Vector3 later{100.f, 0.f, 0.f};
    manager.GenerateBulletsOnPoint(later, AmmoTypes::mm9);
    EXPECT_EQ(InUse(ammo), 20) << "nineteen still placed and the new one";
    // With placed[5] taken, the previous call brought the count from 19 back to 20 and evicted
    // nothing. This one would make 21, so placed[0] goes back and placed[1] becomes the oldest.
    manager.GenerateBulletsOnPoint(later, AmmoTypes::mm9);
    EXPECT_EQ(InUse(ammo), 20);
    ASSERT_EQ(manager.DropedPickup().size(), 20u);
    EXPECT_EQ(manager.DropedPickup().front().Get(), placed[1].Get()) << "the oldest went back";
    for (const auto& copy : manager.DropedPickup())
        EXPECT_NE(copy->transform().position(), Vector3(0.f)) << "nothing lies at the first point";
}

TEST_F(PickUpManagerTest, AMissingRegistrationNamesTheKindAsked) {
    PickUpManager& manager = world.CreateObject("PickUps").AddComponent<PickUpManager>();
    manager.healthPackTemplates[PickUpManager::HealthPackType::Small] = smallPack;
    const struct {
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {[&] { manager.GenerateBulletsOnPoint({}, AmmoTypes::Rocket); },
         "Pickup bullets for weapon Rocket not assigned!"},
        {[&] { manager.GenerateWeaponOnPoint({}, WeaponNameList::Ak74); },
         "Pickup for weapon Ak74 not assigned!"},
        {[&] { manager.GenerateHealthPackOnPoint({}, PickUpManager::HealthPackType::Large); },
         "Pickup for Helathpack type of Large not assigned!"},
    };
    for (const auto& c : cases) EXPECT_EQ(Thrown(c.call), c.text);
}

// The random kind draws a size first and then looks up its template, so with one size registered
// some calls succeed and the others throw. The message names the kind asked for, not the size
// drawn.
TEST_F(PickUpManagerTest, ARandomHealthPackWithOnlyTheSmallOneRegisteredFailsNamingRandom) {
    PickUpManager& manager = world.CreateObject("PickUps").AddComponent<PickUpManager>();
    manager.healthPackTemplates[PickUpManager::HealthPackType::Small] = smallPack;
    // A fixed seed makes the 60 draws repeatable. About 20 should succeed, and the bounds below
    // leave wide room around that.
    engine::Random::Seed(7);
    int placed = 0;
    for (int i = 0; i < 60; ++i) {
        std::string error =
            Thrown([&] { manager.GenerateHealthPackOnPoint({}, PickUpManager::HealthPackType::Random); });
        if (error.empty())
            ++placed;
        else
            EXPECT_EQ(error, "Pickup for Helathpack type of Random not assigned!");
    }
    // Each size is drawn about a third of the time.
    EXPECT_GT(placed, 5);
    EXPECT_LT(placed, 40);
    // Successes beyond the limit push out older packs, so the pool count stops at 20 even if
    // `placed` is higher.
    EXPECT_EQ(InUse(smallPack), std::min(placed, PickUpManager::MaxPlacedPickups)) << "at most twenty lie";
}

}  // namespace
