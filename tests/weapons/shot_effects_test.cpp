/*
 * Tests the muzzle flash, muzzle particles and tracer through WeaponManager. A shot moves the
 * particle set chosen by its type to the muzzle, makes it emit once, and hangs the one shared
 * light under that muzzle, lit until a timer puts it out. Because the light then lives under the
 * gun, several tests follow what becomes of it when the gun is destroyed or switched off, or when
 * the manager is reset. Emitters have no rate of their own, so particle counts show the emissions
 * a shot asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameplayUtils.h"
#include "core/PoolManager.h"
#include "engine/base/Random.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"
#include "weapons/GunSFX.h"
#include "weapons/TraceSFX.h"
#include "weapons/WeaponManager.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;
using Game::Weapons::GunSFX;
using Game::Weapons::ShotSFXType;
using Game::Weapons::TraceSFX;
using Game::Weapons::WeaponManager;
using testing_support::TestWorld;

namespace {

// Not exact in binary, so the timer tests stop clearly short of a limit or past it, not on it.
constexpr float Frame = 0.01f;

/// A particle system that emits only when told to, so a count shows each emission.
ParticleSystem& QuietEmitter(GameObject& object) {
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.rateOverTime = 0.f;
    system.startLifetime = 100.f;
    return system;
}

/// A muzzle-particle set: a GunSFX with one emitter on a child.
struct ParticleSet {
    GunSFX* sfx = nullptr;
    ParticleSystem* emitter = nullptr;
};

ParticleSet MakeSet(TestWorld& world, const std::string& name) {
    GameObject& root = world.CreateObject(name);
    ParticleSystem& emitter = QuietEmitter(world.CreateObject(name + "Sparks", &root.transform()));
    return {&root.AddComponent<GunSFX>(), &emitter};
}

// Members are built top to bottom: flash needs managerObject, and AddManager reads the flash and
// all three sets, so manager has to come after them. The manager sits on its own instantiated
// object, not on managerObject, where the flash starts.
struct WeaponManagerTest : ::testing::Test {
    TestWorld world;
    ParticleSet gun = MakeSet(world, "GunShot");
    ParticleSet laser = MakeSet(world, "LaserShot");
    ParticleSet alternative = MakeSet(world, "AlternativeLaserShot");
    GameObject& managerObject = world.CreateObject("WeaponManager");
    engine::Light& flash = [this]() -> engine::Light& {
        auto& light = world.CreateObject("Flash", &managerObject.transform()).AddComponent<engine::Light>();
        light.type = engine::LightType::Point;
        light.range = 7.f;
        light.intensity = 3.f;
        return light;
    }();
    WeaponManager& manager = AddManager();

    WeaponManager& AddManager() {
        // The scene's values are in place before the manager's creation hook runs.
        GameObject& holder = world.CreateTemplate("ManagerRecipe", [this](GameObject& root) {
            auto& made = root.AddComponent<WeaponManager>();
            made.FlashLight = &flash;
            made.GunShotSfx = gun.sfx;
            made.LaserShotSfx = laser.sfx;
            made.AlternativeLaserShotSfx = alternative.sfx;
        });
        return *world.Instantiate(holder).GetComponent<WeaponManager>();
    }

    /// A gun with a muzzle 1 m ahead of it, facing +x.
    engine::Transform& MakeMuzzle(const std::string& name, const Vector3& at) {
        GameObject& gunObject = world.CreateObject(name);
        gunObject.transform().SetPosition(at);
        GameObject& muzzle = world.CreateObject("Muzzle", &gunObject.transform());
        // The gun is unrotated, so this is one unit along +z: a gun at (2, 1, 0) has its muzzle at
        // (2, 1, 1). The heading is set apart from the offset, which lets tests tell position from
        // direction.
        muzzle.transform().SetLocalPosition({0.f, 0.f, 1.f});
        muzzle.transform().SetRotation(engine::LookRotation(engine::Vec3::Right));
        return muzzle.transform();
    }
    // Gives -1 when the manager has no light, which cannot be mistaken for a dark flash of 0.
    float Intensity() const { return manager.FlashLight.Get() ? manager.FlashLight.Get()->intensity : -1.f; }
};

TEST_F(WeaponManagerTest, TheFlashIsDarkUntilTheFirstShot) {
    EXPECT_EQ(WeaponManager::TryInstance(), &manager);
    // The light was built with intensity 3, so 0 shows that the manager darkened it while being
    // created.
    EXPECT_EQ(flash.intensity, 0.f);
    EXPECT_FALSE(manager.isFlashing);
}

TEST_F(WeaponManagerTest, TwoShotsKeepTheFlashOnUntilAFlashDurationAfterTheSecond) {
    engine::Transform& muzzle = MakeMuzzle("Pistol", {0.f, 1.f, 0.f});
    manager.StartShootSFX(&muzzle, ShotSFXType::Gun);
    world.Step(5, Frame);
    manager.StartShootSFX(&muzzle, ShotSFXType::Gun);
    // This is 0.09 s after the second shot and 0.14 s after the first. The flash is out 0.11 s
    // after the second, so a timer counting from the first would have ended by now: the second
    // shot must restart it.
    world.Step(9, Frame);
    EXPECT_TRUE(manager.isFlashing);
    EXPECT_EQ(Intensity(), 1.f);
    world.Step(2, Frame);
    EXPECT_FALSE(manager.isFlashing);
    EXPECT_EQ(Intensity(), 0.f);
}

TEST_F(WeaponManagerTest, TheFlashStaysOnWhileFlashingIsSwitchedOff) {
    manager.DoFlash = false;
    manager.StartShootSFX(&MakeMuzzle("Pistol", {}), ShotSFXType::Gun);
    // Half a second is well beyond the flash duration seen in the test above, so here it takes
    // StopShootSFX to darken the light.
    world.Step(50, Frame);
    EXPECT_TRUE(manager.isFlashing);
    manager.StopShootSFX();
    EXPECT_EQ(Intensity(), 0.f);
}

struct ShotTypeCase {
    std::string name;
    ShotSFXType type;
    int gun, laser, alternative;
};

// WithParamInterface adds parameters to a fixture that is already a Test; TestWithParam would
// bring in a second Test base.
class ShotParticles : public WeaponManagerTest, public ::testing::WithParamInterface<ShotTypeCase> {};

TEST_P(ShotParticles, TheTypeChoosesTheSetThatEmitsAtTheMuzzle) {
    const ShotTypeCase& c = GetParam();
    engine::Transform& muzzle = MakeMuzzle("Gun", {2.f, 1.f, 0.f});
    manager.StartShootSFX(&muzzle, c.type);

    EXPECT_EQ(gun.emitter->particleCount(), c.gun);
    EXPECT_EQ(laser.emitter->particleCount(), c.laser);
    EXPECT_EQ(alternative.emitter->particleCount(), c.alternative);
    GunSFX* chosen = manager.GetShotSFX(c.type);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->transform().position(), muzzle.position());
    EXPECT_NEAR(glm::dot(chosen->transform().forward(), engine::Vec3::Right), 1.f, 1e-5f);
    EXPECT_EQ(flash.transform().parent(), &muzzle);
    EXPECT_EQ(flash.transform().localPosition(), engine::Vec3::Zero);
}

// Each row ends with the particles expected from the gun, laser and alternative sets. None and the
// unknown value 7 both fall back to the gun set.
INSTANTIATE_TEST_SUITE_P(Types, ShotParticles,
                         ::testing::Values(ShotTypeCase{"Gun", ShotSFXType::Gun, 1, 0, 0},
                                           ShotTypeCase{"None", ShotSFXType::None, 1, 0, 0},
                                           ShotTypeCase{"Laser", ShotSFXType::Laser, 0, 1, 0},
                                           ShotTypeCase{"AlternativeLaser", ShotSFXType::AlternativeLaser, 0,
                                                        0, 1},
                                           ShotTypeCase{"Unknown", ShotSFXType(7), 1, 0, 0}),
                         testing_support::ByName{});

TEST_F(WeaponManagerTest, AShotAfterTheLastWeaponWasDestroyedStillFlashes) {
    engine::Transform& first = MakeMuzzle("Shotgun", {});
    manager.StartShootSFX(&first, ShotSFXType::Gun);
    // The first shot hung the light under this muzzle, so it goes with the gun. From here the test
    // asks the manager for its light, because the fixture's flash reference may dangle.
    world.Destroy(first.parent()->gameObject());
    world.Step(1, Frame);

    engine::Transform& second = MakeMuzzle("Rifle", {5.f, 0.f, 0.f});
    manager.StartShootSFX(&second, ShotSFXType::Gun);
    engine::Light* light = manager.FlashLight.Get();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->transform().parent(), &second);
    EXPECT_EQ(light->intensity, 1.f);
    EXPECT_EQ(light->type, engine::LightType::Point);
    EXPECT_EQ(light->range, 7.f);
    world.Step(20, Frame);
    EXPECT_EQ(light->intensity, 0.f);
}

TEST_F(WeaponManagerTest, AShotAfterTheLastWeaponWentBackToItsPoolLightsUp) {
    engine::Transform& first = MakeMuzzle("PooledPistol", {});
    manager.StartShootSFX(&first, ShotSFXType::Gun);
    // Switching the gun off makes the light under it inactive without destroying it, so flash
    // stays usable. The next shot has to move it to an active muzzle.
    first.parent()->gameObject().SetActive(false);

    engine::Transform& second = MakeMuzzle("Rifle", {5.f, 0.f, 0.f});
    manager.StartShootSFX(&second, ShotSFXType::Gun);
    EXPECT_TRUE(flash.gameObject().activeInHierarchy());
    EXPECT_TRUE(flash.isActiveAndEnabled());
    EXPECT_EQ(flash.intensity, 1.f);
}

TEST_F(WeaponManagerTest, ResetTakesTheFlashBackDark) {
    manager.StartShootSFX(&MakeMuzzle("Pistol", {}), ShotSFXType::Gun);
    manager.ResetShootSFX();
    // The fixture created flash under managerObject, so this parent is the manager's own object
    // and not the light's first one.
    EXPECT_EQ(flash.transform().parent(), &manager.transform());
    EXPECT_EQ(flash.intensity, 0.f);
    EXPECT_FALSE(manager.isFlashing);
}

TEST_F(WeaponManagerTest, AShotWithoutAMuzzleIsSkipped) {
    manager.StartShootSFX(nullptr, ShotSFXType::Gun);
    EXPECT_FALSE(manager.isFlashing);
    EXPECT_EQ(gun.emitter->particleCount(), 0);
}

TEST_F(WeaponManagerTest, TheTracerLeavesTheMuzzleAlongTheShot) {
    GameObject& tracerObject = world.CreateTemplate("TracerRecipe", [](GameObject& root) {
        QuietEmitter(root);
        root.AddComponent<TraceSFX>();
    });
    TraceSFX& tracer = *world.Instantiate(tracerObject).GetComponent<TraceSFX>();
    engine::Transform& muzzle = MakeMuzzle("Rifle", {0.f, 2.f, 0.f});

    manager.StartTraceSfx(&muzzle, nullptr, {0.f, 0.f, -3.f}, 55.f);
    EXPECT_EQ(TraceSFX::TryInstance(), &tracer);
    EXPECT_EQ(tracer.transform().position(), muzzle.position());
    // The muzzle faces +x, so the heading must come from the direction given, whose length of 3
    // plays no part.
    EXPECT_NEAR(glm::dot(tracer.transform().forward(), engine::Vec3::Back), 1.f, 1e-5f);
    ASSERT_EQ(tracer.emmiters.size(), 1u);
    EXPECT_EQ(tracer.emmiters[0].Get()->particleCount(), 1);

    // A zero direction keeps the last heading instead of turning the tracer into NaN.
    manager.StartTraceSfx(&muzzle, nullptr, engine::Vec3::Zero, 0.f);
    EXPECT_NEAR(glm::dot(tracer.transform().forward(), engine::Vec3::Back), 1.f, 1e-5f);
}

TEST_F(WeaponManagerTest, ClosingTheChoicePanelHidesItAndResumesTheGame) {
    GameObject& panel = world.CreateObject("ChooseWeaponPanel");
    manager.chooseWeaponPanel = &panel;
    GameplayUtils::PauseGame();
    manager.CloseWeaponPanel();
    EXPECT_FALSE(panel.activeSelf());
    // TimeScale is read through a static call, not from this world, so a pause left in place could
    // reach beyond this test.
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

}  // namespace
