/*
 * Lists the game's camera table classes with the facts tests check them against, and writes table
 * texts for the ConfigWorld fixture. Each list entry pairs a class name, its sets in order and its
 * key count with a maker, so one test body can build and check every listed class without naming
 * its type.
 */
#include <gtest/gtest.h>

#include "ConfigWorld.h"

#include "camera/config/CarConfig.h"
#include "camera/config/CollisionConfig.h"
#include "camera/config/DeadConfig.h"
#include "camera/config/DebugConfig.h"
#include "camera/config/EmptyConfig.h"
#include "camera/config/FPSConfig.h"
#include "camera/config/FlyConfig.h"
#include "camera/config/LookAtConfig.h"
#include "camera/config/OrbitConfig.h"
#include "camera/config/RPGConfig.h"
#include "camera/config/RTSConfig.h"
#include "camera/config/ThirdPersonConfig.h"
#include "camera/config/ThirdPersonConfigBIG.h"
#include "camera/utils/IO.h"

namespace camera_test {

namespace C = Game::Character::Config;

void ConfigWorld::WriteResource(const std::string& name, const std::string& text) const {
    // A failed ASSERT returns from this helper only; the calling test is marked failed but runs
    // on.
    ASSERT_TRUE(Game::Character::Utils::IO::WriteTextFile(resources.File("Config/" + name + ".json"), text));
}

// Fixes T at compile time and hides it behind one common signature, so classes of different types
// fit in one vector.
template <class T>
std::function<Config&(engine::GameObject&)> Adder() {
    return [](engine::GameObject& object) -> Config& { return object.AddComponent<T>(); };
}

// The list is built on the first call and lives until the program ends, so the reference may be
// kept.
const std::vector<TableClass>& AllTableClasses() {
    // Shared by both third-person classes, whose set lists must stay equal in content and order.
    static const std::vector<std::string> thirdPerson{
        "Default",   "Crouch",  "Aim",        "Sprint",   "Ragdoll",        "MeleeAim",
        "WallClimb", "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls"};
    static const std::vector<TableClass> classes{
        {"ThirdPersonConfig", thirdPerson, 13, Adder<C::ThirdPersonConfig>()},
        {"ThirdPersonConfigBIG", thirdPerson, 13, Adder<C::ThirdPersonConfigBIG>()},
        {"CarConfig", {"Default", "Bike", "Tank", "Helicopter"}, 20, Adder<C::CarConfig>()},
        {"FlyConfig", {"Default", "Glide"}, 19, Adder<C::FlyConfig>()},
        {"DeadConfig", {"Default"}, 7, Adder<C::DeadConfig>()},
        {"CollisionConfig", {"Default"}, 16, Adder<C::CollisionConfig>()},
        {"FPSConfig", {"Default", "Crouch"}, 8, Adder<C::FPSConfig>()},
        {"DebugConfig", {"Default"}, 5, Adder<C::DebugConfig>()},
        {"EmptyConfig", {"Default"}, 1, Adder<C::EmptyConfig>()},
        {"LookAtConfig", {"Default"}, 3, Adder<C::LookAtConfig>()},
        {"OrbitConfig", {"Default"}, 16, Adder<C::OrbitConfig>()},
        {"RPGConfig", {"Default", "Interior"}, 17, Adder<C::RPGConfig>()},
        {"RTSConfig", {"Default"}, 28, Adder<C::RTSConfig>()},
    };
    return classes;
}

}  // namespace camera_test
