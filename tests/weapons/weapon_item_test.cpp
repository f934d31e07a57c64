/*
 * Checks how initialising weapon items one after another updates the static maximum damage and
 * minimum attack delay they share.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "shop/GameItemWeapon.h"
#include "support/TestWorld.h"
#include "weapons/RangedWeapon.h"

using Game::Items::GameItemWeapon;

namespace {

TEST(WeaponItemTest, ItemsWidenTheSharedBarScalesInTheOrderTheyAreInitialised) {
    testing_support::TestWorld world;
    GameItemWeapon::maxDamage = 0.f;
    GameItemWeapon::minAttackDelay = 0.f;
    // Each row builds on the one before. Zero counts as no delay yet, so the first item sets 0.5;
    // damage 450 is held at 300.
    const struct {
        float damage, attackDelay;
        float maxDamage, minAttackDelay;
    } steps[] = {
        {120.f, 0.5f, 120.f, 0.5f},
        {90.f, 0.2f, 120.f, 0.2f},
        {450.f, 0.8f, 300.f, 0.2f},
        {200.f, 0.3f, 300.f, 0.2f},
    };
    for (const auto& s : steps) {
        auto& weapon = world.CreateObject("Gun").AddComponent<Game::Weapons::RangedWeapon>();
        weapon.Damage = s.damage;
        weapon.AttackDelay = s.attackDelay;
        auto& item = world.CreateObject("GunItem").AddComponent<GameItemWeapon>();
        item.Weapon = weapon;
        item.Init();
        EXPECT_FLOAT_EQ(GameItemWeapon::maxDamage, s.maxDamage) << s.damage;
        EXPECT_FLOAT_EQ(GameItemWeapon::minAttackDelay, s.minAttackDelay) << s.attackDelay;
    }
    // The scales are static, so they are reset to keep these values out of other tests.
    GameItemWeapon::maxDamage = 0.f;
    GameItemWeapon::minAttackDelay = 0.f;
}

}  // namespace
