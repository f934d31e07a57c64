/*
 * Checks an aiming service in a small simulated world: what a shot ray reports, how a camera shot
 * is made to run from a weapon's muzzle, how the auto-aim target and crosshair change over time,
 * and how the auto-aim setting is loaded and saved. Every test gets a fresh world from one shared
 * fixture, adds its own objects, steps the world and then reads a cast result or the service's
 * fields. Setup comes before the first step, because that step also starts the service. One step
 * is a frame of 0.02 s, so step counts stand for times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "core/BaseProfile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "player/TargetManager.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"
#include "vehicles/VehicleStatus.h"
#include "weapons/RangedWeapon.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::Faction;
using Game::Character::HitEntity;
using Game::GlobalComponent::CastResult;
using Game::GlobalComponent::TargetManager;
using Game::GlobalComponent::TargetType;

/// A camera at the origin looking north (+z) over an empty world, the aiming service, and a
/// shooter of the gang standing beside the camera.
struct Range {
    // Declared ahead of the world, so it is constructed first and destroyed last, and outlives
    // every object in the world.
    testing_support::Profile profile;
    testing_support::TestWorld world;
    engine::Camera* camera = nullptr;
    TargetManager* aiming = nullptr;
    HitEntity* shooter = nullptr;
    Game::Character::FactionsManager* factions = nullptr;

    Range() {
        camera = &world.CreateObject("Camera").AddComponent<engine::Camera>();
        factions = &world.CreateObject("Factions").AddComponent<Game::Character::FactionsManager>();
        // The one relation the tests set up: Mafia is a friend of the shooter's Gang. Police has
        // no entry here and is expected to count as an enemy.
        factions->NpcRelationsList.push_back(
            {Faction::Gang, Faction::Mafia, Game::Character::Relations::Friendly});
        aiming = &world.CreateObject("TargetManager").AddComponent<TargetManager>();
        aiming->Camera = *camera;
        // The box spans x from 1.75 to 2.25, so rays along the z axis pass it by.
        shooter = &Box("Shooter", {2.f, 0.f, 0.f}, {0.5f, 2.f, 0.5f}).AddComponent<HitEntity>();
        shooter->Faction = Faction::Gang;
    }
    // The box is centred on its position. With the default depth of 0.5, a box at z = 10 has its
    // near face at 9.75, the number many expectations below rest on.
    GameObject& Box(const std::string& name, Vector3 at, Vector3 size = {2.f, 2.f, 0.5f}) {
        GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
        return go;
    }
    HitEntity& Body(const std::string& name, Vector3 at, Faction side) {
        auto& entity = Box(name, at).AddComponent<HitEntity>();
        entity.Faction = side;
        entity.Health.Setup(100.f, 100.f);
        return entity;
    }
    /// The crosshair image and its rest point at the centre of the screen.
    engine::Image& Crosshair() {
        // Call this before the first step. A service that starts without an image logs that and
        // switches auto-aim off.
        GameObject& rest = world.CreateObject("CrosshairStart");
        rest.transform().SetPosition(Center());
        auto& image = world.CreateObject("Crosshair").AddComponent<engine::Image>();
        image.transform().SetPosition(Center());
        aiming->CrosshairStart = rest.transform();
        aiming->CrosshairImage = image;
        return image;
    }
    Vector3 Center() const { return {camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f, 0.f}; }
    // The ray starts at the world origin, where the camera is, and not at the shooter, who stands
    // 2 m to the side.
    CastResult& Shoot(Vector3 direction = {0.f, 0.f, 1.f}, float length = 50.f) {
        return aiming->CastWithRay(shooter, {Vector3(0.f), direction}, length);
    }
};

// ---- Shot rays ----

enum class Struck { Nothing, Wall, Hostile, Friendly, Dead, Shooter };

// The last two fields are expectations: the reported type, and whether an entity comes with it.
struct CastCase {
    std::string name;
    Struck struck;
    TargetType type;
    bool entity;
};

class CastWithRayTest : public ::testing::TestWithParam<CastCase> {};

TEST_P(CastWithRayTest, TheRayReportsWhatItMet) {
    const CastCase& c = GetParam();
    Range range;
    // Stays null when no object is placed, so the one comparison below also covers a miss, which
    // must report no object.
    GameObject* struck = nullptr;
    const Vector3 ahead{0.f, 0.f, 10.f};
    switch (c.struck) {
        case Struck::Nothing:
            break;
        case Struck::Wall:
            struck = &range.Box("Wall", ahead);
            break;
        case Struck::Hostile:
            struck = &range.Body("Cop", ahead, Faction::Police).gameObject();
            break;
        case Struck::Friendly:
            struck = &range.Body("Ally", ahead, Faction::Mafia).gameObject();
            break;
        case Struck::Dead:
            struck = &range.Body("Corpse", ahead, Faction::Police).gameObject();
            struck->GetComponent<HitEntity>()->Dead = true;
            break;
        case Struck::Shooter:
            range.shooter->transform().SetPosition(ahead), struck = &range.shooter->gameObject();
            break;
    }
    range.world.Step();

    // A direction of any length is taken as its unit vector.
    const CastResult& result = range.Shoot({0.f, 0.f, 3.f}, 50.f);
    EXPECT_EQ(c.type, result.TargetType);
    EXPECT_EQ(struck, result.TargetObject.Get());
    EXPECT_EQ(c.entity, result.HitEntity.Get() != nullptr);
    if (c.entity) {
        EXPECT_EQ(struck->GetComponent<HitEntity>(), result.HitEntity.Get());
    }
    // Holds for a miss as well, where the vector is still the direction of the ray.
    EXPECT_FLOAT_EQ(1.f, glm::length(result.HitVector));
    // The given direction has length 3, yet a miss ends at 50 and not at 150: the length is in
    // metres along the unit vector. A hit ends on the near face, at 9.75.
    const float far = c.struck == Struck::Nothing ? 50.f : 10.f - 0.25f;
    EXPECT_NEAR(far, result.RayLength, 1e-3f);
    EXPECT_NEAR(far, result.HitPosition.z, 1e-3f);
}

// Only a living body of a side that is no friend gives Enemy. A friend and a corpse give Default
// but still report their entity, while the shooter's own body is reported as an object without
// one.
INSTANTIATE_TEST_SUITE_P(
    Targets, CastWithRayTest,
    ::testing::Values(CastCase{"NothingIsTheFarEnd", Struck::Nothing, TargetType::None, false},
                      CastCase{"AWallIsDefault", Struck::Wall, TargetType::Default, false},
                      CastCase{"AnotherSideIsAnEnemy", Struck::Hostile, TargetType::Enemy, true},
                      CastCase{"AFriendIsDefault", Struck::Friendly, TargetType::Default, true},
                      CastCase{"TheDeadAreDefault", Struck::Dead, TargetType::Default, true},
                      CastCase{"TheShooterIsNoTarget", Struck::Shooter, TargetType::Default, false}),
    testing_support::ByName{});

struct BadRay {
    std::string name;
    Vector3 origin;
    Vector3 direction;
};

class BadRayTest : public ::testing::TestWithParam<BadRay> {};

TEST_P(BadRayTest, HitsNothingAtItsOriginWithAnError) {
    const BadRay& c = GetParam();
    Range range;
    // Gives the rays something to meet, so that None cannot come merely from an empty world.
    range.Box("Wall", {0.f, 0.f, 10.f});
    range.world.Step();
    // Created after the step, since starting without a crosshair logs a message too and the count
    // below is for the cast alone.
    testing_support::LogCapture log;
    const CastResult& result = range.aiming->CastWithRay(range.shooter, {c.origin, c.direction}, 50.f);
    EXPECT_EQ(TargetType::None, result.TargetType);
    EXPECT_EQ(nullptr, result.TargetObject.Get());
    // Must hold for the NaN origin too, so the given origin cannot simply be handed back.
    EXPECT_TRUE(std::isfinite(result.HitPosition.x) && std::isfinite(result.HitPosition.y) &&
                std::isfinite(result.HitPosition.z));
    EXPECT_EQ(Vector3(0.f), result.HitVector);
    EXPECT_EQ(0.f, result.RayLength);
    EXPECT_EQ(1, log.Count(engine::LogLevel::Error));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Normalising fails differently in the first three: a zero length gives 0/0, a NaN spreads through
// the length, and infinity gives inf/inf. The last has a good direction, so the origin needs its
// own check.
INSTANTIATE_TEST_SUITE_P(Rays, BadRayTest,
                         ::testing::Values(BadRay{"ZeroDirection", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
                                           BadRay{"NaNDirection", {0.f, 0.f, 0.f}, {kNaN, 0.f, 1.f}},
                                           BadRay{"InfiniteDirection", {0.f, 0.f, 0.f}, {0.f, kInf, 1.f}},
                                           BadRay{"NaNOrigin", {kNaN, 0.f, 0.f}, {0.f, 0.f, 1.f}}),
                         testing_support::ByName{});

// The ray meets the car first, and the car stays the target object in both passes. A driver close
// enough behind it takes over as the entity, and the hit position moves on to him; otherwise both
// stay with the car.
TEST(VehiclePierce, TheDriverBehindTheBodyIsTheEntityAndTheCarTheObject) {
    for (const float behind : {2.f, 6.f}) {
        SCOPED_TRACE(behind);
        Range range;
        GameObject& car = range.Box("Car", {0.f, 0.f, 10.f});
        auto& status = car.AddComponent<Game::Vehicle::VehicleStatus>();
        status.Faction = Faction::Police;
        status.Health.Setup(100.f, 100.f);
        HitEntity& driver = range.Body("Driver", {0.f, 0.f, 10.f + behind}, Faction::Police);
        driver.gameObject().SetLayer(engine::Layers::IndexOf("Character"));
        range.world.Step();

        const CastResult& result = range.Shoot();
        EXPECT_EQ(&car, result.TargetObject.Get());
        EXPECT_EQ(TargetType::Enemy, result.TargetType);
        // Taken from the service's own constant, so the expectation follows if the range changes.
        const bool reached = behind < TargetManager::VehiclePierceRange;
        EXPECT_EQ(reached ? static_cast<HitEntity*>(&driver) : &status, result.HitEntity.Get());
        // For the driver 2 m behind, a pierced shot ends at 10 + 2 - 0.25 = 11.75. An unpierced
        // one ends on the car's face at 9.75.
        EXPECT_NEAR(reached ? 10.f + behind - 0.25f : 9.75f, result.HitPosition.z, 1e-3f);
    }
}

// ---- Camera shots ----

enum class Barrel { Ahead, Backwards, BackwardsIgnored };

struct CameraShotCase {
    std::string name;
    Barrel barrel;
    bool shortForm;        ///< the three-argument form, whose length is the weapon's reach
    float attackDistance;  ///< metres
    float rayLength;       ///< expected, metres
    Vector3 hitVector;     ///< expected, unit
};

class CameraShotTest : public ::testing::TestWithParam<CameraShotCase> {};

/// A gun held 3 m left of the camera with its muzzle 1 m ahead of the gun's object, the
/// crosshair on a wall 10 m north: the shot runs from the muzzle to the crosshair's point.
TEST_P(CameraShotTest, RunsFromTheMuzzleToTheCrosshairsPoint) {
    const CameraShotCase& c = GetParam();
    Range range;
    range.Crosshair();
    // Wide enough to be met from the muzzle as well: straight north from (-3, 0, 1) the shot lands
    // at (-3, 0, 9.75), after 8.75 m.
    range.Box("Wall", {0.f, 0.f, 10.f}, {40.f, 40.f, 0.5f});
    GameObject& gun = range.world.CreateObject("Gun");
    gun.transform().SetPosition({-3.f, 0.f, 0.f});
    auto& weapon = gun.AddComponent<Game::Weapons::RangedWeapon>();
    weapon.AttackDistance = c.attackDistance;
    weapon.IgnoreMuzzleDirection = c.barrel == Barrel::BackwardsIgnored;
    GameObject& muzzle = gun.CreateChild(Game::Weapons::RangedWeapon::MuzzleName);
    muzzle.transform().SetLocalPosition({0.f, 0.f, 1.f});
    // Turns the muzzle about its own position, so it still sits at (-3, 0, 1) and just its
    // direction is reversed.
    if (c.barrel != Barrel::Ahead) muzzle.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
    range.world.Step();
    // The weapon must have found the child by its name during the step. The test stops here if
    // not, as the lengths below are all measured from the muzzle.
    ASSERT_EQ(&muzzle.transform(), weapon.Muzzle.Get());

    Vector3 direction{0.f};
    const CastResult& result =
        c.shortForm
            ? range.aiming->ShootFromCamera(range.shooter, Vector3(0.f), &weapon)
            : range.aiming->ShootFromCamera(range.shooter, Vector3(0.f), direction, 0.f, &weapon, false);
    EXPECT_NEAR(c.rayLength, result.RayLength, 1e-3f);
    EXPECT_NEAR(c.hitVector.x, result.HitVector.x, 1e-4f);
    EXPECT_NEAR(c.hitVector.z, result.HitVector.z, 1e-4f);
}

// From the muzzle (-3, 0, 1) to the wall's face at (0, 0, 9.75): 8.75 m north, 3 m east.
const float kToWall = std::sqrt(3.f * 3.f + 8.75f * 8.75f);
// The length is 9.25, so this is about (0.324, 0, 0.946). Keep it below kToWall: objects at
// namespace scope in one file are initialised in the order they are defined.
const Vector3 kMuzzleToWall = Vector3(3.f, 0.f, 8.75f) / kToWall;
// With a reach of 5 m the short form ends 4.25 m before the wall, but its direction is still
// towards the crosshair's point.
INSTANTIATE_TEST_SUITE_P(
    Shots, CameraShotTest,
    ::testing::Values(
        CameraShotCase{"StartsAtTheMuzzle", Barrel::Ahead, false, 100.f, kToWall, kMuzzleToWall},
        CameraShotCase{
            "ABarrelTurnedAwayShootsAlongTheView", Barrel::Backwards, false, 100.f, 8.75f, {0.f, 0.f, 1.f}},
        CameraShotCase{"AWeaponIgnoringItsBarrelShootsAtThePoint", Barrel::BackwardsIgnored, false, 100.f,
                       kToWall, kMuzzleToWall},
        CameraShotCase{"TheShortFormReachesAsFarAsTheWeapon", Barrel::Ahead, true, 5.f, 5.f, kMuzzleToWall},
        CameraShotCase{"TheShortFormHitsWithinReach", Barrel::Ahead, true, 100.f, kToWall, kMuzzleToWall}),
    testing_support::ByName{});

// The camera looks past the shooter's own body, however many parts of it lie on the view.
struct OwnPartsCase {
    std::string name;
    int parts;
};

class OwnPartsTest : public ::testing::TestWithParam<OwnPartsCase> {};

/// The camera shot of CameraShotTest with the shooter's own parts on the camera's view: the
/// crosshair's point is still the wall behind them.
TEST_P(OwnPartsTest, TheCrosshairsPointIsTheFirstThingBeyondTheShootersBody) {
    Range range;
    range.Crosshair();
    range.Box("Wall", {0.f, 0.f, 10.f}, {40.f, 40.f, 0.5f});
    for (int i = 0; i < GetParam().parts; ++i) {
        GameObject& part = range.shooter->gameObject().CreateChild("Part");
        // Forty parts run from z = 1.0 to 4.9, all before the wall. The shot from the muzzle
        // enters their width (x = -0.25) only at about z = 9.0, so the parts block the camera's
        // view but never the shot itself.
        part.transform().SetPosition({0.f, 0.f, 1.f + 0.1f * float(i)});
        part.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.05f});
    }
    GameObject& gun = range.world.CreateObject("Gun");
    gun.transform().SetPosition({-3.f, 0.f, 0.f});
    auto& weapon = gun.AddComponent<Game::Weapons::RangedWeapon>();
    weapon.AttackDistance = 100.f;
    gun.CreateChild(Game::Weapons::RangedWeapon::MuzzleName).transform().SetLocalPosition({0.f, 0.f, 1.f});
    range.world.Step();

    Vector3 direction{0.f};
    const CastResult& result =
        range.aiming->ShootFromCamera(range.shooter, Vector3(0.f), direction, 0.f, &weapon, false);
    // Had the nearest part, with its face at z = 0.975, been taken as the point, the line from the
    // muzzle would run almost due east for 3 m.
    EXPECT_NEAR(kToWall, result.RayLength, 1e-3f);
    EXPECT_NEAR(kMuzzleToWall.x, result.HitVector.x, 1e-4f);
    EXPECT_NEAR(kMuzzleToWall.z, result.HitVector.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Aim, OwnPartsTest,
                         ::testing::Values(OwnPartsCase{"AFewParts", 3}, OwnPartsCase{"ManyParts", 40}),
                         testing_support::ByName{});

// ---- Auto-aim and crosshair ----

TEST(AutoAim, TheTargetUnderTheCrosshairIsSearchedEveryHalfSecondOnly) {
    Range range;
    range.Crosshair();
    HitEntity& cop = range.Body("Cop", {0.f, 0.f, 10.f}, Faction::Police);
    range.world.Step(22);  // 0.44 s
    EXPECT_EQ(nullptr, range.aiming->AutoAimTarget.Get()) << "no search before the first period";
    // 28 frames make 0.56 s, just past the first search at 0.5 s.
    range.world.Step(6);
    EXPECT_EQ(&cop.transform(), range.aiming->AutoAimTarget.Get());

    // Gone from under the crosshair, he stays the target until the next search.
    cop.transform().SetPosition({30.f, 0.f, 10.f});
    // 46 frames, 0.92 s: still short of the second search at 1 s.
    range.world.Step(18);
    EXPECT_EQ(&cop.transform(), range.aiming->AutoAimTarget.Get());
    // 53 frames, 1.06 s: the second search has run and found nobody.
    range.world.Step(7);
    EXPECT_EQ(nullptr, range.aiming->AutoAimTarget.Get());

    // Back under the crosshair, so being dead is the one thing that can keep him from being found
    // at 1.5 s. The 25 frames below end at 1.56 s.
    cop.transform().SetPosition({0.f, 0.f, 10.f});
    cop.Dead = true;
    range.world.Step(25);
    EXPECT_EQ(nullptr, range.aiming->AutoAimTarget.Get()) << "the dead are no target";
}

TEST(AutoAim, TheCrosshairGlidesToTheTargetAndReddensOnlyWithAutoAimOn) {
    for (const bool autoAim : {true, false}) {
        SCOPED_TRACE(autoAim);
        Range range;
        engine::Image& image = range.Crosshair();
        HitEntity& cop = range.Body("Cop", {3.f, 0.f, 10.f}, Faction::Police);
        // Without an offset the goal is exactly the projection of his position.
        cop.NpcShootVectorOffset = {0.f, 0.f, 0.f};
        range.world.Step();
        // Set after the first step, which loads this flag from the profile and would overwrite it.
        // The target is also set by hand, and the test ends long before a search could replace it.
        range.aiming->UseAutoAim = autoAim;
        range.aiming->AutoAimTarget = cop.transform();
        range.aiming->MoveCrosshair = range.aiming->ColorCrosshair = true;

        range.world.Step();
        const Vector3 goal = range.camera->WorldToScreenPoint(cop.transform().position());
        EXPECT_NEAR(goal.x, range.aiming->crosshairImagePosition.x, 0.5f);
        const engine::Color red{1.f, 0.f, 0.f, 1.f}, white{1.f, 1.f, 1.f, 1.f};
        EXPECT_EQ(autoAim ? red : white, image.color);

        // At 1 per second, one frame of 0.02 s covers 2 % of the way.
        const Vector3 before = range.aiming->RopeAimPosition;
        range.world.Step();
        // The target stands still, so the goal is the same before and after the frame. A gap of
        // 200 pixels would close by 4.
        const Vector3 expected = before + (range.aiming->crosshairImagePosition - before) * 0.02f;
        EXPECT_NEAR(expected.x, range.aiming->RopeAimPosition.x, 1e-3f);
        EXPECT_NEAR(autoAim ? expected.x : range.Center().x, range.aiming->CurrCrosshairPosition().x, 1e-3f)
            << "the image follows the smoothed point only with auto-aim on";
    }
}

TEST(AutoAim, AHiddenCrosshairComesBackAFrameAfterTheMeleeMove) {
    Range range;
    engine::Image& image = range.Crosshair();
    range.world.Step();
    // The service acts on the flag in its own frame, so each change needs a step before the image
    // shows it.
    range.aiming->HideCrosshair = true;
    range.world.Step();
    EXPECT_FALSE(image.enabled());
    range.aiming->HideCrosshair = false;
    range.world.Step();
    EXPECT_TRUE(image.enabled());
}

TEST(AutoAim, WithoutACrosshairItStaysOffAndNeverSearches) {
    Range range;
    testing_support::LogCapture log;
    range.Body("Cop", {0.f, 0.f, 10.f}, Faction::Police);
    range.aiming->RopeAimPosition = {100.f, 200.f, 0.f};
    // 0.6 s, long enough for a first search to have found the body straight ahead.
    range.world.Step(30);
    EXPECT_TRUE(log.Contains("Crosshair Image is not set!"));
    // Off although nothing is stored, which would otherwise mean on.
    EXPECT_FALSE(range.aiming->UseAutoAim);
    EXPECT_FALSE(range.aiming->IsInvoking("SlowUpdate"));
    EXPECT_EQ(nullptr, range.aiming->AutoAimTarget.Get());
    EXPECT_EQ(Vector3(100.f, 200.f, 0.f), range.aiming->RopeAimPosition) << "the rope's point is left alone";
    EXPECT_EQ(TargetType::Enemy, range.Shoot().TargetType) << "shots work all the same";
}

// ---- The setting ----

TEST(AutoAimSetting, StartsFromTheProfileAndTheToggleSwitchesAndStoresIt) {
    // -1 leaves the key unwritten; 0 and 1 store off and on before the service starts.
    for (const int stored : {-1, 0, 1}) {
        SCOPED_TRACE(stored);
        Range range;
        if (stored >= 0) ::BaseProfile::StoreValue<bool>(stored == 1, TargetManager::AutoAimKey);
        range.Crosshair();
        auto& toggle = range.world.CreateObject("AutoAimToggle").AddComponent<engine::Toggle>();
        range.aiming->AutoAimToggle = toggle;
        range.world.Step();
        const bool expected = stored != 0;  // never stored: on
        EXPECT_EQ(expected, range.aiming->UseAutoAim);
        EXPECT_EQ(expected, toggle.isOn());

        toggle.SetIsOn(!toggle.isOn());  // the player's click
        EXPECT_EQ(!expected, range.aiming->UseAutoAim);
        EXPECT_EQ(!expected, toggle.isOn());
        // The fallback is the old value, the opposite of the one wanted, so the check fails if the
        // click stored nothing.
        EXPECT_EQ(!expected, ::BaseProfile::ResolveValue<bool>(TargetManager::AutoAimKey, expected));
    }
}

}  // namespace
