/*
 * Covers the rules of ranged weapons on a small range: a shooter at the origin, a camera behind
 * him and bodies placed down the z axis. A gun is asked for its state, then told to attack, and
 * the tests count the events it raises and the bullets it spends. The later groups cover
 * reloading, set-up, the minigun's spin and the projectile launcher. Most tests step the world
 * once before firing, so that the physics scene knows about the new colliders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "player/TargetManager.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"
#include "weapons/EnergyAmmoRangedWeapon.h"
#include "weapons/HomingProjectile.h"
#include "weapons/MinigunRangedWeapon.h"
#include "weapons/RangeWeaponProjectile.h"
#include "weapons/RangedWeapon.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::Faction;
using Game::Character::HitEntity;
using Game::GlobalComponent::TargetManager;
using Game::Weapons::RangedAttackState;
using Game::Weapons::RangedWeapon;
using Game::Weapons::Weapon;

// Builds the scene in the order its parts depend on each other: the world first, then the
// factions, the aiming and the shooter. A test adds a gun and bodies as it needs them.
struct ShootingRange {
    testing_support::Profile profile;
    testing_support::TestWorld world;
    engine::Camera* camera = nullptr;
    TargetManager* aiming = nullptr;
    HitEntity* shooter = nullptr;
    int characterLayer = engine::Layers::IndexOf("Character");

    ShootingRange() {
        GameObject& eye = world.CreateObject("Camera");
        // At height 1, level with the muzzle, and 2 m behind the shooter, so camera and gun look
        // down the same line at a body ahead.
        eye.transform().SetPosition({0.f, 1.f, -2.f});
        camera = &eye.AddComponent<engine::Camera>();
        auto& factions = world.CreateObject("Factions").AddComponent<Game::Character::FactionsManager>();
        // The one relation listed: Gang and Mafia are friends. With the shooter in Gang, a Mafia
        // body blocks a shot and a Police body is fair game.
        factions.NpcRelationsList.push_back(
            {Faction::Gang, Faction::Mafia, Game::Character::Relations::Friendly});
        aiming = &world.CreateObject("TargetManager").AddComponent<TargetManager>();
        aiming->Camera = *camera;
        shooter = &world.CreateObject("Shooter").AddComponent<HitEntity>();
        shooter->Faction = Faction::Gang;
    }

    /// A gun of type T in the shooter's hand, armed, with its muzzle one metre up.
    template <class T = RangedWeapon>
    T& Gun(int cartridge = 10, int capacity = 10, int spare = 100) {
        GameObject& gun = shooter->gameObject().CreateChild("Gun");
        // Made before Init, which looks for a child of this name and logs an error when there is
        // none.
        gun.CreateChild("Muzzle").transform().SetLocalPosition({0.f, 1.f, 0.5f});
        T& weapon = gun.AddComponent<T>();
        weapon.ammoInCartridgeCount = cartridge;
        weapon.AmmoCartridgeCapacity = capacity;
        weapon.AmmoOutOfCartridgeCount = spare;
        // Damage and delay are set ahead of Init because it replaces unset ones with 1. Half a
        // second between shots is why tests wait a full second before firing again.
        weapon.AttackDelay = 0.5f;
        weapon.Damage = 10.f;
        weapon.Init();
        return weapon;
    }
    /// A wide body of that side ten metres ahead, on the character layer.
    HitEntity& Body(Faction side, float z = 10.f) {
        GameObject& go = world.CreateObject("Body");
        go.SetLayer(characterLayer);
        go.transform().SetPosition({0.f, 1.f, z});
        // Half a metre thick, so the face turned to the shooter is 0.25 m nearer: z = 9.75 for a
        // body at 10. The 6 m width catches scattered pellets as well.
        go.AddComponent<engine::BoxCollider>().SetSize({6.f, 6.f, 0.5f});
        auto& entity = go.AddComponent<HitEntity>();
        entity.Faction = side;
        // Enough health to outlast each test's shots, so no target dies halfway through a count.
        entity.Health.Setup(1000.f, 1000.f);
        return entity;
    }
};

/// What one attack raised.
struct Tally {
    int performed = 0, hits = 0, afterAttack = 0, ammoChanged = 0;
    float damage = 0.f;

    // Counting starts here, so events raised during set-up are left out. The handlers keep a
    // pointer to this Tally, so it must stay where it is for as long as the weapon can raise
    // events.
    explicit Tally(RangedWeapon& weapon) {
        weapon.PerformAttackEvent.Add([this](Weapon*) { ++performed; });
        weapon.AfterAttackEvent.Add([this](Weapon*) { ++afterAttack; });
        weapon.AmmoChangedEvent.Add([this](Weapon*) { ++ammoChanged; });
        weapon.InflictDamageEvent.Add(
            [this](Weapon* w, HitEntity*, HitEntity*, const Vector3&, const Vector3&, float) {
                ++hits;
                // Adds the weapon's nominal damage for each ray that hits, not the health the
                // target lost.
                damage += w->Damage;
            });
    }
};

// ---- Pellets ----

struct PelletCase {
    std::string name;
    Game::Weapons::RangedWeaponType type;
    int pellets;
    // Rays and bullets are counted apart: a shotgun casts one ray per pellet but spends one bullet
    // on the whole shot.
    int expectedRays;
    int expectedSpent;
};

class PelletTest : public ::testing::TestWithParam<PelletCase> {};

TEST_P(PelletTest, OneShotSpendsOneBulletAndCastsARayPerPellet) {
    const PelletCase& c = GetParam();
    ShootingRange range;
    range.Body(Faction::Police);
    RangedWeapon& gun = range.Gun();
    gun.RangedWeaponType = c.type;
    gun.ShotgunBulletsCount = c.pellets;
    // At 5 degrees a pellet strays about 0.8 m over the 9.25 m to the target, well within its half
    // width of 3 m, so each ray hits.
    gun.ScatterAngle = 5.f;
    gun.Start();
    range.world.Step();
    Tally tally(gun);

    gun.Attack(range.shooter);

    EXPECT_EQ(c.expectedRays, tally.hits);
    // This event is raised per ray, unlike PerformAttackEvent, which comes once per shot. Eight
    // pellets give 8 hits, 8 of these events, 80 damage and 9 bullets left.
    EXPECT_EQ(c.expectedRays, tally.afterAttack);
    EXPECT_FLOAT_EQ(10.f * float(c.expectedRays), tally.damage);
    EXPECT_EQ(c.expectedSpent, tally.performed);
    EXPECT_EQ(10 - c.expectedSpent, gun.ammoInCartridgeCount);
}

INSTANTIATE_TEST_SUITE_P(
    Ranged, PelletTest,
    ::testing::Values(PelletCase{"PistolOneRay", Game::Weapons::RangedWeaponType::Pistol, 8, 1, 1},
                      PelletCase{"ShotgunEightPellets", Game::Weapons::RangedWeaponType::Shotgun, 8, 8, 1},
                      // A shotgun without pellets used to spend a bullet and fire nothing.
                      PelletCase{"ShotgunWithoutPelletsSpendsNothing",
                                 Game::Weapons::RangedWeaponType::Shotgun, 0, 0, 0},
                      PelletCase{"ShotgunNegativePelletsSpendsNothing",
                                 Game::Weapons::RangedWeaponType::Shotgun, -2, 0, 0}),
    testing_support::ByName{});

TEST(RangedAttack, AWeaponOnCooldownOrEmptyFiresNothing) {
    ShootingRange range;
    range.Body(Faction::Police);
    // One round and nothing spare, so the gun cannot reload its way out of being empty.
    RangedWeapon& gun = range.Gun(1, 10, 0);
    range.world.Step();
    Tally tally(gun);

    gun.Attack(range.shooter);
    gun.Attack(range.shooter);  // cooling down
    range.world.RunFor(1.f);
    gun.Attack(range.shooter);  // empty, nothing spare

    EXPECT_EQ(1, tally.performed);
    EXPECT_EQ(1, tally.hits);
    EXPECT_EQ(0, gun.ammoInCartridgeCount);
}

TEST(RangedAttack, ShotsInADirectionAndAtAnEntityHitWhatTheyAimAt) {
    ShootingRange range;
    HitEntity& cop = range.Body(Faction::Police);
    RangedWeapon& gun = range.Gun();
    range.world.Step();
    Tally tally(gun);

    gun.Attack(range.shooter, Vector3{0.f, 0.f, 1.f});
    range.world.RunFor(1.f);
    gun.Attack(range.shooter, &cop);
    range.world.RunFor(1.f);
    // The cast picks the overload that takes an entity. The second's wait has ended the cooldown,
    // so the missing target alone stops this shot.
    gun.Attack(range.shooter, static_cast<HitEntity*>(nullptr));

    EXPECT_EQ(2, tally.hits);
    EXPECT_EQ(2, tally.performed);
    // The near face of the body at 10 m, half of its 0.5 m depth closer.
    EXPECT_NEAR(9.75f, gun.LastHitPosition.z, 1e-3f);
}

// ---- Friendly fire ----

TEST(RangedAttackState, AFriendOnTheLineOfFireStopsTheShot) {
    ShootingRange range;
    range.Body(Faction::Mafia);
    RangedWeapon& gun = range.Gun();
    range.world.Step();
    Tally tally(gun);

    EXPECT_EQ(RangedAttackState::ShootInFriendly, gun.GetRangedAttackState());
    // The state is checked inside Attack as well, so a caller that ignores the answer still spends
    // no bullet and harms no friend.
    gun.Attack(range.shooter);
    EXPECT_EQ(0, tally.performed);
    EXPECT_EQ(10, gun.ammoInCartridgeCount);
}

TEST(RangedAttackState, AStrangerOnTheLineIsShotAt) {
    ShootingRange range;
    range.Body(Faction::Police);
    RangedWeapon& gun = range.Gun();
    range.world.Step();
    EXPECT_EQ(RangedAttackState::Shoot, gun.GetRangedAttackState());
}

// What a computer-driven owner's gun was told about its line of fire is kept a little while;
// the shot itself must still never go through a friend who stepped in meanwhile.
struct LineOfFireCase {
    std::string name;
    bool friendFirst;  // a friend (else a stranger) stands on the line when the state is asked
    bool friendThen;   // ... and when the trigger is pulled right after
};

class LineOfFireTest : public ::testing::TestWithParam<LineOfFireCase> {};

TEST_P(LineOfFireTest, TheTriggerLooksAlongTheLineAgain) {
    const LineOfFireCase& c = GetParam();
    ShootingRange range;
    // The stranger stands behind the friend, so with the friend switched off the same line ends on
    // someone who may be shot.
    range.Body(Faction::Police, 10.f);
    GameObject& near = range.Body(Faction::Mafia, 5.f).gameObject();
    near.SetActive(c.friendFirst);
    RangedWeapon& gun = range.Gun();
    range.world.Step();
    Tally tally(gun);

    EXPECT_EQ(c.friendFirst ? RangedAttackState::ShootInFriendly : RangedAttackState::Shoot,
              gun.GetRangedAttackState());
    // Changed right after the answer was given, then stepped once so that physics sees it. The
    // answer kept by the gun is now out of date in the two cases where someone moves.
    near.SetActive(c.friendThen);
    range.world.Step();
    gun.Attack(range.shooter);

    // The shot follows the second position alone. When the friend steps in, the gun had said Shoot
    // and still holds fire; when he steps out, it had said ShootInFriendly and fires.
    EXPECT_EQ(c.friendThen ? 0 : 1, tally.performed);
}

INSTANTIATE_TEST_SUITE_P(Ranged, LineOfFireTest,
                         ::testing::Values(LineOfFireCase{"AFriendStepsIn", false, true},
                                           LineOfFireCase{"AFriendStepsOut", true, false},
                                           LineOfFireCase{"AFriendStays", true, true},
                                           LineOfFireCase{"AStrangerStays", false, false}),
                         testing_support::ByName{});

TEST(RangedAttackState, AFriendWhoStepsInIsReportedOnceTheKeptAnswerIsOld) {
    ShootingRange range;
    range.Body(Faction::Police, 10.f);
    GameObject& near = range.Body(Faction::Mafia, 5.f).gameObject();
    near.SetActive(false);
    RangedWeapon& gun = range.Gun();
    range.world.Step();
    ASSERT_EQ(RangedAttackState::Shoot, gun.GetRangedAttackState());

    near.SetActive(true);
    // Twice the period leaves no doubt that the kept answer has expired, so the next question
    // looks down the line afresh.
    range.world.RunFor(2.f * RangedWeapon::FriendlyLineCheckPeriod);

    EXPECT_EQ(RangedAttackState::ShootInFriendly, gun.GetRangedAttackState());
}

// ---- Scatter ----

TEST(RangedScatter, NoAngleMeansNoScatterAndAnAngleStaysInsideItsCone) {
    ShootingRange range;
    RangedWeapon& gun = range.Gun();
    range.world.Step();
    engine::Random::Seed(3);
    // A gun with no angle set must give exactly zero, not merely something small.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Vector3(0.f), gun.GetScatterVector());

    gun.ScatterAngle = 10.f;
    // Start runs again so that the new angle takes effect.
    gun.Start();
    float widest = 0.f;
    for (int i = 0; i < 200; ++i) {
        const Vector3 offset = gun.GetScatterVector();
        // Across the muzzle, never along it.
        EXPECT_NEAR(0.f, offset.z, 1e-5f);
        widest = std::max(widest, glm::length(offset));
    }
    EXPECT_GT(widest, 0.f);
    // The offset is measured at unit distance, so its length is bounded by the tangent of the
    // angle: about 0.176 for 10 degrees.
    EXPECT_LE(widest, std::tan(10.f * 3.14159265f / 180.f) + 1e-5f);
}

// ---- Reload ----

struct ReloadCase {
    std::string name;
    bool finite;
    int cartridge, capacity, spare;
    // What moves is the smaller of the room left and the spare. With 8 of 10 loaded and 3 spare
    // there is room for 2, which leaves 10 and 1; with 2 loaded all 3 move, leaving 5 and 0. A
    // negative spare or an overfull cartridge moves nothing.
    int expectedCartridge, expectedSpare;
};

class ReloadTest : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(ReloadTest, TheReloadMovesWhatFitsAndWhatIsThere) {
    const ReloadCase& c = GetParam();
    ShootingRange range;
    RangedWeapon& gun = range.Gun(c.cartridge, c.capacity, c.spare);
    gun.IsFiniteAmmo = c.finite;
    Tally tally(gun);

    // Called without a reload having begun, to test the arithmetic apart from the timing.
    gun.RechargeFinish();

    EXPECT_EQ(c.expectedCartridge, gun.ammoInCartridgeCount);
    EXPECT_EQ(c.expectedSpare, gun.AmmoOutOfCartridgeCount);
    // Raised once per reload, even in the cases where no bullet moved.
    EXPECT_EQ(1, tally.ammoChanged);
    EXPECT_FALSE(gun.IsRecharging);
}

INSTANTIATE_TEST_SUITE_P(
    Ranged, ReloadTest,
    ::testing::Values(ReloadCase{"ThreeSpareTwoRoom", true, 8, 10, 3, 10, 1},
                      ReloadCase{"FewerSpareThanRoom", true, 2, 10, 3, 5, 0},
                      ReloadCase{"InfiniteFillsWithoutTakingSpare", false, 2, 10, 3, 10, 3},
                      ReloadCase{"NegativeSpareMovesNothing", true, 4, 10, -3, 4, -3},
                      ReloadCase{"OverfullCartridgeKeepsItsBullets", true, 12, 10, 5, 12, 5}),
    testing_support::ByName{});

TEST(RangedReload, AnEmptyCartridgeReloadsAfterTheDelayAndBlocksShotsMeanwhile) {
    ShootingRange range;
    RangedWeapon& gun = range.Gun(1, 10, 30);
    gun.RechargeDelay = 1.f;
    range.world.Step();
    Tally tally(gun);
    // Emptied by hand, so that no shot has started a cooldown and the reload is the one thing
    // under way.
    gun.ammoInCartridgeCount = 0;
    int started = 0, finished = 0;
    gun.RechargeStartedEvent.Add([&started](Weapon*) { ++started; });
    gun.RechargeSuccessfullEvent.Add([&finished](Weapon*) { ++finished; });

    EXPECT_EQ(RangedAttackState::Recharge, gun.GetRangedAttackState());
    // Asking again during a reload must not restart it; `started` stays at 1 below.
    EXPECT_EQ(RangedAttackState::Recharge, gun.GetRangedAttackState());
    range.world.RunFor(0.5f);
    EXPECT_NEAR(0.5f, gun.GetRechargeStatus(), 0.05f);
    EXPECT_EQ(0, gun.ammoInCartridgeCount);
    // 1.1 s in all, just over the delay of 1 s. Ten of the 30 spare rounds fill the cartridge and
    // 20 remain.
    range.world.RunFor(0.6f);

    EXPECT_EQ(1, started);
    EXPECT_EQ(1, finished);
    EXPECT_EQ(10, gun.ammoInCartridgeCount);
    EXPECT_EQ(20, gun.AmmoOutOfCartridgeCount);
    EXPECT_EQ(RangedAttackState::Shoot, gun.GetRangedAttackState());
}

TEST(RangedReload, SwitchingTheWeaponOffMidReloadFinishesItAtOnce) {
    ShootingRange range;
    RangedWeapon& gun = range.Gun(2, 10, 30);
    gun.ammoInCartridgeCount = 0;
    gun.RechargeDelay = 5.f;
    gun.RechargeCall();
    ASSERT_TRUE(gun.IsRecharging);

    // A switched-off object could not run its timed reload any further, so the weapon completes it
    // on the way out and is not left stuck in recharging.
    gun.gameObject().SetActive(false);

    EXPECT_FALSE(gun.IsRecharging);
    EXPECT_EQ(10, gun.ammoInCartridgeCount);
    gun.gameObject().SetActive(true);
    // Longer than the 5 s delay, so a sequence that was still pending would have run out by now.
    range.world.RunFor(6.f);
    // The stopped sequence does not finish a second time.
    EXPECT_EQ(20, gun.AmmoOutOfCartridgeCount);
    EXPECT_EQ(10, gun.ammoInCartridgeCount);
}

TEST(RangedReload, DischargeGivesTheCartridgeBack) {
    ShootingRange range;
    RangedWeapon& gun = range.Gun(7, 10, 20);
    // The 7 loaded rounds join the 20 spare ones; none is lost.
    gun.Discharge();
    EXPECT_EQ(0, gun.ammoInCartridgeCount);
    EXPECT_EQ(27, gun.AmmoOutOfCartridgeCount);
}

TEST(RangedAmmo, TheCounterShowsCartridgeAndSpareOrTheCartridgeAlone) {
    ShootingRange range;
    RangedWeapon& gun = range.Gun(7, 10, 120);
    EXPECT_EQ("7 / 120", gun.AmmoCountText());
    // The total takes in both the cartridge and the spare, 7 + 120.
    EXPECT_EQ(127, gun.AmmoCount());
    gun.IsFiniteAmmo = false;
    EXPECT_EQ("7", gun.AmmoCountText());
}

TEST(RangedAmmo, GainedAmmunitionGoesToTheSpareAndAShotToTheCartridge) {
    ShootingRange range;
    RangedWeapon& gun = range.Gun(7, 10, 120);
    Tally tally(gun);
    // The sign decides where the change goes: +5 raises the spare to 125, -1 takes a round from
    // the cartridge. Each call raises the event once.
    gun.ChangeAmmo(5);
    gun.ChangeAmmo(-1);
    EXPECT_EQ(125, gun.AmmoOutOfCartridgeCount);
    EXPECT_EQ(6, gun.ammoInCartridgeCount);
    EXPECT_EQ(2, tally.ammoChanged);
}

// ---- Set-up ----

TEST(RangedSetUp, UnsetValuesGetDefaultsAndAMissingMuzzleIsReportedOnce) {
    testing_support::LogCapture log;
    testing_support::TestWorld world;
    GameObject& gun = world.CreateObject("BareGun");
    auto& weapon = gun.AddComponent<RangedWeapon>();
    weapon.Init();
    // Init can run more than once on a weapon, so the second call must neither repeat the error
    // nor list the weapon's object again.
    weapon.Init();
    EXPECT_FLOAT_EQ(1.f, weapon.Damage);
    EXPECT_FLOAT_EQ(1.f, weapon.AttackDelay);
    EXPECT_GT(weapon.AttackDistance, 1.f);
    EXPECT_EQ(1u, weapon.WeaponObjects.size());
    // Without a muzzle, shots start from the weapon's own position.
    EXPECT_EQ(weapon.MuzzlePosition(), gun.transform().position());
    int reported = 0;
    for (const std::string& line : log.Lines())
        reported += line.find("Can't find Muzzle") != std::string::npos;
    EXPECT_EQ(1, reported);
}

TEST(RangedSetUp, TheOwnerIsTheEntityAboveAndAMountedGunKeepsTheOneItWasGiven) {
    ShootingRange range;
    RangedWeapon& held = range.Gun();
    EXPECT_EQ(range.shooter, held.WeaponOwner.Get());

    GameObject& mount = range.world.CreateObject("Mount");
    auto& mounted = mount.AddComponent<RangedWeapon>();
    // Nothing above the mount is an entity, so Init finds no owner by itself and must not
    // overwrite this one with null.
    mounted.SetWeaponOwner(range.shooter);
    mounted.Init();
    EXPECT_EQ(range.shooter, mounted.WeaponOwner.Get());
}

TEST(RangedBigGun, TheModelHidesWhenUnusedButNeverSwitchesTheWeaponItselfOff) {
    ShootingRange range;
    RangedWeapon& gun = range.Gun();
    GameObject& barrel = gun.gameObject().CreateChild("Barrel");
    gun.BigGun = true;
    gun.WeaponObjects.emplace_back(barrel);  // the weapon's own object and a part
    // Asking for the state counts as use and starts the time after which the model is hidden:
    // still shown at 0.5 s, gone by 1.5 s.
    gun.GetRangedAttackState();
    range.world.RunFor(0.5f);
    EXPECT_TRUE(barrel.activeSelf());

    range.world.RunFor(1.f);

    EXPECT_FALSE(barrel.activeSelf());
    // The weapon's own object is in the same list but has to stay on. Switched off, the component
    // would stop updating and could not bring the model back.
    EXPECT_TRUE(gun.gameObject().activeSelf());
    gun.GetRangedAttackState();
    range.world.Step();
    EXPECT_TRUE(barrel.activeSelf());
}

// ---- Minigun ----

TEST(Minigun, ItSpinsUpForTenSecondsOfAskingEvenWhenAskedTwiceAStep) {
    ShootingRange range;
    auto& gun = range.Gun<Game::Weapons::MinigunRangedWeapon>();
    GameObject& barrel = gun.gameObject().CreateChild("Barrel");
    gun.RotatedObject = barrel;
    range.world.Step();

    int idleSteps = 0;
    // The limit of 2000 steps ends the loop if the gun never spins up, and the count check below
    // then fails.
    for (; idleSteps < 2000; ++idleSteps) {
        // The body asks once for the reload flag and once for the attack.
        gun.GetRangedAttackState();
        if (gun.GetRangedAttackState() != RangedAttackState::Idle) break;
        range.world.Step();
    }

    // Ten seconds at 0.02 s a step make 500 steps, give or take 30. If each question added speed,
    // two per step would get there in about 250.
    EXPECT_NEAR(10.f / 0.02f, float(idleSteps), 30.f);
    EXPECT_GT(gun.currentRotateSpeed, gun.RotateToShooting);
    EXPECT_NE(engine::Identity(), barrel.transform().rotation());
    // Putting the gun away stops the barrel at once, with no spin-down.
    gun.DeInit();
    EXPECT_FLOAT_EQ(0.f, gun.currentRotateSpeed);
}

TEST(Minigun, LeftAloneItSpinsDown) {
    ShootingRange range;
    auto& gun = range.Gun<Game::Weapons::MinigunRangedWeapon>();
    // Speed and time of the last request are set by hand, as if the gun had just been in use. The
    // attack delay is 0.5 s, so the speed holds for 1.5 s.
    gun.currentRotateSpeed = 3.f;
    gun.lastAttackTime = engine::Time::GameTime();
    range.world.RunFor(1.f);
    EXPECT_FLOAT_EQ(3.f, gun.currentRotateSpeed);  // within AttackDelay + 1 of the last ask
    range.world.RunFor(5.f);
    // Exactly zero: the speed stops there and does not run on into negative values.
    EXPECT_FLOAT_EQ(0.f, gun.currentRotateSpeed);
}

// ---- Launcher ----

struct LauncherRange : ShootingRange {
    PoolManager& pool = content::BuildPools(world);
    /// The bodies of every missile made.
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    GameObject& missile = world.CreateTemplate("Missile", [this](GameObject& root) {
        root.AddComponent<engine::SphereCollider>();
        engine::Rigidbody& body = root.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        // The set-up runs for the template and for each copy, so the list holds the template's own
        // body too; LaunchVelocity has to skip it.
        bodies.emplace_back(body);
        root.AddComponent<Game::Weapons::HomingProjectile>();
    });

    // A missile counts as in flight from the moment it leaves the pool, so this can be read
    // straight after an attack, without a step.
    int InFlight() {
        PoolManager::PoolConfig* config = pool.GetConfig(missile);
        return config ? config->ItemsInUse() : 0;
    }
};

TEST(Launcher, AHomingShotAtItsOwnShooterSpendsTheRocketAndLaunchesNothing) {
    LauncherRange range;
    auto& launcher = range.Gun<Game::Weapons::RangeWeaponProjectile>(3, 3, 0);
    launcher.Projectile = range.missile;
    HitEntity& cop = range.Body(Faction::Police);
    range.world.Step();

    launcher.HomingAttack(range.shooter, range.shooter);
    // The round is spent although nothing is launched, since a missile cannot home in on the one
    // who fired it.
    EXPECT_EQ(2, launcher.ammoInCartridgeCount);
    EXPECT_EQ(0, range.InFlight());

    // Lets the attack delay pass, so the second shot is judged by its target alone.
    range.world.RunFor(1.f);
    launcher.HomingAttack(range.shooter, &cop);
    EXPECT_EQ(1, launcher.ammoInCartridgeCount);
    EXPECT_EQ(1, range.InFlight());
}

/// The velocity of the one copy out of the pool.
engine::Vector3 LaunchVelocity(LauncherRange& range) {
    // Parked copies are inactive, so the first active body that is not the template's belongs to
    // the missile in flight. It gives zero when there is none, and suits tests that launch just
    // one.
    for (const auto& ref : range.bodies)
        if (engine::Rigidbody* body = ref.Get();
            body && &body->gameObject() != &range.missile && body->gameObject().activeInHierarchy())
            return body->velocity();
    return engine::Vector3(0.f);
}

struct LaunchCase {
    std::string name;
    Vector3 direction;
    float curve;
    // Worked out from a launch speed of 50. The direction is normalised first, so (0, 0, 2) still
    // gives 50 along z. The curve adds its share of the speed upwards, 0.2 * 50 = 10, and leaves
    // the 50 along x as it was.
    Vector3 expected;
};

class LaunchTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchTest, TheMissileLeavesAtTheLaunchersSpeedBentUpByTheCurve) {
    const LaunchCase& c = GetParam();
    LauncherRange range;
    auto& launcher = range.Gun<Game::Weapons::RangeWeaponProjectile>(3, 3, 0);
    launcher.Projectile = range.missile;
    launcher.CurveRate = c.curve;
    range.world.Step();

    launcher.Attack(range.shooter, c.direction);

    ASSERT_EQ(1, range.InFlight());
    // Read before any step, while the missile still has its launch velocity and homing has not
    // changed it.
    const Vector3 velocity = LaunchVelocity(range);
    EXPECT_NEAR(c.expected.x, velocity.x, 1e-3f);
    EXPECT_NEAR(c.expected.y, velocity.y, 1e-3f);
    EXPECT_NEAR(c.expected.z, velocity.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ranged, LaunchTest,
                         ::testing::Values(LaunchCase{"Straight", {0.f, 0.f, 2.f}, 0.f, {0.f, 0.f, 50.f}},
                                           LaunchCase{"Curved", {1.f, 0.f, 0.f}, 0.2f, {50.f, 10.f, 0.f}}),
                         testing_support::ByName{});

TEST(Launcher, ALauncherWithoutAProjectileLogsAndLaunchesNothing) {
    testing_support::LogCapture log;
    LauncherRange range;
    auto& launcher = range.Gun<Game::Weapons::RangeWeaponProjectile>(3, 3, 0);
    range.world.Step();
    // `Projectile` was never set, so the attack has nothing to take from the pool; it must log
    // that and return without throwing.
    launcher.Attack(range.shooter, Vector3{0.f, 0.f, 1.f});
    EXPECT_TRUE(log.Contains("has no projectile"));
    EXPECT_EQ(0, range.InFlight());
}

}  // namespace
