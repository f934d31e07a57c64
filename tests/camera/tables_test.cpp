/*
 * Checks the contents of the camera parameter tables straight after construction. The first test
 * walks all listed classes and compares each set's structure with Default, which is the first set;
 * the other two sample actual values, since sets may differ in those. An edit to a table's keys,
 * order, bounds or defaults has to be matched here or in the class list from ConfigWorld.h.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ConfigWorld.h"
#include "camera/config/CarConfig.h"
#include "camera/config/CollisionConfig.h"
#include "camera/config/FlyConfig.h"
#include "camera/config/RPGConfig.h"
#include "camera/config/RTSConfig.h"
#include "camera/config/RangeParam.h"
#include "camera/config/ThirdPersonConfig.h"

namespace {

using camera_test::AllTableClasses;
using camera_test::ConfigWorld;
using camera_test::TableClass;
using Game::Character::Config::ParamCast;
using Game::Character::Config::RangeParam;

using TablesTest = ConfigWorld;

// Structure means the same keys in the same order, with the same kinds and range limits. Values
// are left out on purpose of the comparison, because a set exists to change them.
TEST_F(TablesTest, EveryClassBuildsItsSetsInOrderWithTheKeysKindsAndBoundsOfDefault) {
    for (const TableClass& cls : AllTableClasses()) {
        // Adds the class name to failures inside the loop, which would otherwise not tell which
        // table was at fault.
        SCOPED_TRACE(cls.name);
        Game::Character::Config::Config& table = cls.add(world.CreateObject(cls.name));
        EXPECT_EQ(table.ClassName(), cls.name);
        // Stops before the loop, which uses one index for both the expected names and the table's
        // sets.
        ASSERT_EQ(table.Params->Size(), cls.sets.size());
        const auto& defaults = table.Params->ValueAt(0);
        EXPECT_EQ(defaults.Size(), cls.defaultKeys);
        for (std::size_t i = 0; i < cls.sets.size(); ++i) {
            EXPECT_EQ(table.Params->KeyAt(i), cls.sets[i]);
            EXPECT_EQ(*table.Transitions->Find(cls.sets[i]), 0.25f);
            const auto& set = table.Params->ValueAt(i);
            ASSERT_EQ(set.Size(), defaults.Size()) << cls.sets[i];
            for (std::size_t k = 0; k < set.Size(); ++k) {
                EXPECT_EQ(set.KeyAt(k), defaults.KeyAt(k));
                // Fatal on a mismatch, because the casts below treat both values as the same kind.
                ASSERT_EQ(set.ValueAt(k)->Type(), defaults.ValueAt(k)->Type());
                // Sets must own their parameters, or changing one in Aim would change Default too.
                // Set 0 is Default itself, so there the pointers are bound to match and the check
                // is skipped.
                EXPECT_TRUE(i == 0 || set.ValueAt(k).get() != defaults.ValueAt(k).get())
                    << "shared parameter";
                // Only ranges carry a min and max, so other kinds end here.
                if (set.ValueAt(k)->Type() != Game::Character::Config::ConfigValue::Range) continue;
                EXPECT_EQ(ParamCast<RangeParam>(*set.ValueAt(k)).min,
                          ParamCast<RangeParam>(*defaults.ValueAt(k)).min);
                EXPECT_EQ(ParamCast<RangeParam>(*set.ValueAt(k)).max,
                          ParamCast<RangeParam>(*defaults.ValueAt(k)).max);
            }
        }
        EXPECT_EQ(table.GetCurrentMode(), "Default");
        EXPECT_EQ(table.CurrentParams().Size(), cls.defaultKeys);
    }
}

TEST_F(TablesTest, ThirdPersonSetsDifferOnlyWhereListed) {
    auto& table = Make<Game::Character::Config::ThirdPersonConfig>();
    // These sets keep the wide view of 60 and a follow coefficient of 1; the aiming sets below
    // narrow to 40 and drop the coefficient to 0.
    for (const std::string set : {"Default", "Crouch", "Sprint", "Ragdoll"}) {
        EXPECT_EQ(table.GetFloat(set, "FOV"), 60.f) << set;
        EXPECT_EQ(table.GetFloat(set, "FollowCoef"), 1.f) << set;
    }
    for (const std::string set : {"Aim", "MeleeAim"}) EXPECT_EQ(table.GetFloat(set, "FOV"), 40.f) << set;
    for (const std::string set : {"Aim", "MeleeAim", "WallClimb", "BigFoot", "MechSpider", "SuperFly",
                                  "SuperFlySprint", "SuperFlyNearWalls"})
        EXPECT_EQ(table.GetFloat(set, "FollowCoef"), 0.f) << set;
    // Near walls the pitch values tighten to 50 and -50, but their permitted ranges stay 0 to 80
    // and -80 to 0. SuperFly itself keeps 80, the top of that range.
    EXPECT_EQ(table.GetFloat("SuperFlyNearWalls", "RotationYMax"), 50.f);
    EXPECT_EQ(table.GetFloat("SuperFlyNearWalls", "RotationYMin"), -50.f);
    EXPECT_EQ(table.GetFloatMin("SuperFlyNearWalls", "RotationYMax"), 0.f);
    EXPECT_EQ(table.GetFloatMax("SuperFlyNearWalls", "RotationYMax"), 80.f);
    EXPECT_EQ(table.GetFloatMin("SuperFlyNearWalls", "RotationYMin"), -80.f);
    EXPECT_EQ(table.GetFloatMax("SuperFlyNearWalls", "RotationYMin"), 0.f);
    EXPECT_EQ(table.GetFloat("SuperFly", "RotationYMax"), 80.f);
}

TEST_F(TablesTest, SampledDefaultsOfTheOtherClasses) {
    auto& collision = Make<Game::Character::Config::CollisionConfig>();
    // Getters called without a set name read the current set, which is Default on a new table.
    EXPECT_EQ(collision.GetSelection("CollisionAlgorithm"), "Simple");
    EXPECT_EQ(collision.GetString("IgnoreCollisionTag"), "Player");
    EXPECT_EQ(collision.GetString("TransparentCollisionTag"), "CameraTransparent");
    EXPECT_EQ(collision.GetVector2("ConeRadius"), engine::Vector2(0.5f, 1.f));
    EXPECT_EQ(collision.GetFloat("HeadOffset"), 1.6f);

    auto& car = Make<Game::Character::Config::CarConfig>();
    EXPECT_EQ(car.GetFloat("SpeedRollback"), 0.03f);
    EXPECT_EQ(car.GetFloatMin("SpeedRollback"), 0.001f);
    EXPECT_EQ(car.GetFloat("AutoTurnAcceleration"), 1.1f);
    // Names its set, because this value is checked for Helicopter and not for the current set.
    EXPECT_TRUE(car.GetBool("Helicopter", "AutoReset"));

    auto& fly = Make<Game::Character::Config::FlyConfig>();
    // A key the table lacks throws instead of returning zero, so a misspelt name cannot pass for a
    // real setting.
    EXPECT_THROW(fly.GetFloat("DefaultYRotation"), std::out_of_range);
    EXPECT_EQ(fly.Params->Find("Default")->KeyAt(9), "AutoYRotation");

    auto& rpg = Make<Game::Character::Config::RPGConfig>();
    auto& rts = Make<Game::Character::Config::RTSConfig>();
    // Indexes count from zero, so this is the seventh key. The two tables differ at that position,
    // which pins each one's own key order.
    EXPECT_EQ(rpg.Params->Find("Default")->KeyAt(6), "DefaultAngleX");
    EXPECT_EQ(rts.Params->Find("Default")->KeyAt(6), "EnableRotation");
    EXPECT_EQ(rts.GetVector2("MapSize"), engine::Vector2(100.f, 100.f));
    EXPECT_EQ(rts.GetFloatMin("ScreenBorderOffset"), 1.f);
    EXPECT_EQ(rpg.GetFloat("Interior", "OrthoMax"), 50.f);
}

}  // namespace
