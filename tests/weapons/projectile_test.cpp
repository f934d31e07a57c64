// Projectiles: the direct hit and the blast, the -1 that keeps the projectile's own damage, the
// player's explosion stats, homing flights to a point and after an entity, the area a projectile
// leaves behind, and every flight ending back in the pool.
#include <gtest/gtest.h>

#include <memory>

#include "character/StatsManager.h"
#include "engine/scene/Time.h"
#include "player/Player.h"
#include "weapons/BallisticProjectile.h"
#include "weapons/BlastRig.h"
#include "weapons/EffectArea.h"
#include "weapons/EffectAreaProjectile.h"
#include "weapons/HomingProjectile.h"

namespace projectile_test {
namespace {

using blast_rig::BlastRig;
using blast_rig::RecordingEntity;
using engine::GameObject;
using engine::Vector3;
using Game::Character::DamageType;
using Game::Weapons::BallisticProjectile;
using Game::Weapons::HomingProjectile;

/// An area that only remembers who activated it.
class MarkedArea : public Game::Weapons::EffectArea {
  public:
    // Stays null until Activate runs, so a test can tell an area activated for its thrower from
    // one that was merely placed.
    Game::Character::HitEntity* activatedFor = nullptr;
    int activations = 0;
    void Activate(Game::Character::HitEntity* initiator) override {
        activatedFor = initiator;
        ++activations;
    }
};

// Adds projectile templates and a few helpers to the blast rig. The templates refer to the base's
// `blastTemplate` and world, which exist by then because the base is constructed first.
struct ProjectileRig : BlastRig {
    /// Direct hit 40; blast 50 within 3 m.
    template <class P>
    static void Arm(P& projectile, GameObject& blast) {
        projectile.ExplosionTemplate = blast;
        projectile.ExplosionDamage = 50.f;
        projectile.ExplosionRange = 3.f;
        projectile.ExplosionForce = 100.f;
        projectile.ProjectileDamage = 40.f;
    }
    static void Body(GameObject& root) {
        auto& body = root.AddComponent<engine::Rigidbody>();
        // Without gravity a projectile keeps the velocity a test gives it and flies straight, so
        // the place and time of impact can be worked out. With a radius of 0.2 it touches a wall
        // face at x = 3 when its centre is at 2.8.
        body.SetUseGravity(false);
        root.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    }
    GameObject& rocketTemplate = world.CreateTemplate("Rocket", [this](GameObject& root) {
        Body(root);
        Arm(root.AddComponent<BallisticProjectile>(), blastTemplate);
    });
    GameObject& missileTemplate = world.CreateTemplate("Missile", [this](GameObject& root) {
        Body(root);
        auto& missile = root.AddComponent<HomingProjectile>();
        Arm(missile, blastTemplate);
        // A missile with a target first climbs to this waypoint 2 m up and turns to its goal
        // afterwards.
        missile.FirstPoint = {0.f, 2.f, 0.f};
        missile.Speed = 10.f;
    });

    /// A wall that records its hits, its near face at x = `x`.
    RecordingEntity& Wall(float x) {
        GameObject& wall = world.CreateObject("Wall");
        // The box is 1 m thick, so its centre goes half a metre behind the face: Wall(3) spans x
        // from 3 to 4.
        wall.transform().SetPosition({x + 0.5f, 0.f, 0.f});
        wall.AddComponent<engine::BoxCollider>().SetSize({1.f, 4.f, 4.f});
        return wall.AddComponent<RecordingEntity>();
    }
    // Zero means that each copy of the prefab is back in the pool, or that none was ever taken.
    int InUse(const GameObject& prefab) {
        PoolManager::PoolConfig* config = pool.GetConfig(prefab);
        return config ? config->ItemsInUse() : 0;
    }
    /// Steps until `done` or `steps` have passed; true when done.
    template <class Done>
    bool StepUntil(Done done, int steps = 300) {
        // The condition is tested before each step, so one that already holds costs no step, and
        // again after the loop, so one met by the last step still counts.
        for (int i = 0; i < steps && !done(); ++i) world.Step();
        return done();
    }
    // Sets the velocity but does not start the flight: the caller still has to call Init with the
    // damage values it wants.
    BallisticProjectile& FireRocket(const Vector3& velocity) {
        auto* rocket = pool.GetFromPool<BallisticProjectile>(rocketTemplate);
        rocket->GetComponent<engine::Rigidbody>()->SetVelocity(velocity);
        return *rocket;
    }
};

// Test bodies are derived classes, so protected inheritance lets them use the rig's members
// directly. Each test gets a new rig, with its own world and pool.
class Projectiles : public ::testing::Test, protected ProjectileRig {};

TEST_F(Projectiles, ARocketHitsWhatItStrikesThenExplodesAndGoesBackToItsPool) {
    RecordingEntity& wall = Wall(3.f);
    BallisticProjectile& rocket = FireRocket({20.f, 0.f, 0.f});
    // No owner, -1 to keep the template's blast damage of 50, and 40 for the direct hit.
    rocket.Init(nullptr, -1.f, 40.f, DamageType::Bullet, 0.f);

    ASSERT_TRUE(StepUntil([&] { return wall.hits.size() >= 2; }));
    EXPECT_EQ(wall.hits[0].type, DamageType::Bullet);
    EXPECT_FLOAT_EQ(wall.hits[0].damage, 40.f) << "the direct hit";
    EXPECT_EQ(wall.hits[1].type, DamageType::Explosion);
    // Blast damage falls off with distance from a peak of 50, so more than 40 means the blast went
    // off close to the wall.
    EXPECT_GT(wall.hits[1].damage, 40.f) << "then the blast, close to its centre";
    EXPECT_EQ(InUse(rocketTemplate), 0);
    EXPECT_EQ(BlastsInUse(), 0);
    // Twenty more steps give a second hit or a repeated blast the time to show up.
    world.Step(20);
    EXPECT_EQ(wall.hits.size(), 2u) << "one flight, one hit and one blast";
}

TEST_F(Projectiles, MinusOneKeepsTheProjectilesOwnDamageAndALaunchsValuesLastOneFlight) {
    // A launcher that asks for 70 and 300, then one that keeps the template's own 40 and 50.
    const struct {
        float explosionDamage, projectileDamage, direct, blastAtCentre;
    } flights[] = {{300.f, 70.f, 70.f, 300.f}, {-1.f, -1.f, 40.f, 50.f}};
    // The order of the flights matters. The first writes 70 and 300 into copies that then go back
    // to the pool; the second may get those same copies, and must still hit for the template's 40.
    for (const auto& flight : flights) {
        SCOPED_TRACE(flight.projectileDamage);
        for (bool homing : {false, true}) {
            SCOPED_TRACE(homing ? "missile" : "rocket");
            RecordingEntity& wall = Wall(3.f);
            if (homing) {
                auto* missile = pool.GetFromPool<HomingProjectile>(missileTemplate);
                // No target is given in this form of Init, so the missile has to reach the wall on
                // this velocity, like the rocket.
                missile->GetComponent<engine::Rigidbody>()->SetVelocity({20.f, 0.f, 0.f});
                missile->Init(nullptr, flight.explosionDamage, flight.projectileDamage, DamageType::Bullet,
                              0.f);
            } else {
                FireRocket({20.f, 0.f, 0.f})
                    .Init(nullptr, flight.explosionDamage, flight.projectileDamage, DamageType::Bullet, 0.f);
            }
            ASSERT_TRUE(StepUntil([&] { return wall.hits.size() >= 1; }));
            EXPECT_FLOAT_EQ(wall.hits[0].damage, flight.direct);
            // The next wall is built in the same place, so this one must be gone before the next
            // projectile flies.
            world.Destroy(wall.gameObject());
            world.Step();
        }
    }
    EXPECT_EQ(InUse(rocketTemplate) + InUse(missileTemplate), 0);
}

TEST_F(Projectiles, ThePlayersExplosionStatsMultiplyARocketsBlast) {
    Game::Character::StatsManager stats;
    // Each list repeats one value six times, so the multiplier is the same whichever level is
    // read.
    stats.upgradeValues = {
        {"ExplosionDamageMult", StatsList::ExplosionDamageMult, {1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f}},
        {"ExplosionForceMult", StatsList::ExplosionForceMult, {2.f, 2.f, 2.f, 2.f, 2.f, 2.f}}};
    stats.Init();
    GameObject& hero = world.CreateObject("Hero");
    hero.SetActive(false);
    auto& player = hero.AddComponent<Game::Character::Player>();

    auto* rocket = pool.GetFromPool<BallisticProjectile>(rocketTemplate);
    rocket->ExplosionDamage = 80.f;
    // The -1 keeps the rocket's own 80, which the player's stat turns into 80 * 1.5 = 120. The
    // force goes from the template's 100 to 200.
    rocket->Init(&player, -1.f, 10.f, DamageType::Bullet, 0.f);
    EXPECT_FLOAT_EQ(rocket->finalExplosionDamage, 120.f);
    EXPECT_FLOAT_EQ(rocket->finalExplosionForce, 200.f);

    // The first rocket is still out of the pool, so this is a second copy. Its 80 is passed in as
    // an argument and stays 80 because it has no owner.
    auto* stranger = pool.GetFromPool<BallisticProjectile>(rocketTemplate);
    stranger->Init(nullptr, 80.f, 10.f, DamageType::Bullet, 0.f);
    EXPECT_FLOAT_EQ(stranger->finalExplosionDamage, 80.f) << "only the player's rockets";
}

TEST_F(Projectiles, AMissileSentToAPointInTheAirExplodesThereInsteadOfHanging) {
    // Beside the point, clear of the flight path.
    RecordingEntity& bystander = Wall(2.f);
    // The box now spans x from 2 to 3, so its near face is 2 m from the target point: inside the 3
    // m blast, yet well clear of a missile 0.2 m in radius flying along x = 0.
    bystander.transform().SetPosition({2.5f, 2.f, 10.f});
    auto* missile = pool.GetFromPool<HomingProjectile>(missileTemplate);
    missile->Init(Vector3(0.f, 2.f, 10.f), nullptr, -1.f, -1.f, DamageType::Explosion, 0.f);

    // The climb of 2 m and the 10 m along z take little more than a second at speed 10, far less
    // than the 300 steps allowed. A missile hovering at the point would use them all up.
    ASSERT_TRUE(StepUntil([&] { return InUse(missileTemplate) == 0; })) << "back in its pool";
    ASSERT_EQ(bystander.hits.size(), 1u);
    EXPECT_EQ(bystander.hits[0].type, DamageType::Explosion) << "caught by the blast at the point";
}

TEST_F(Projectiles, AMissileAfterATargetMovingAwayReAimsEveryStepAndExplodesOnlyOnContact) {
    GameObject& car = world.CreateObject("Car");
    car.transform().SetPosition({0.f, 0.f, 8.f});
    car.AddComponent<engine::BoxCollider>().SetSize(Vector3(2.f));
    auto& carBody = car.AddComponent<engine::Rigidbody>();
    carBody.SetUseGravity(false);
    // Heavy, and without gravity, so the car keeps to its course and speed until it is struck.
    carBody.SetMass(1000.f);
    auto& target = car.AddComponent<RecordingEntity>();
    target.SetNPCShootVectorOffset({0.f, 0.5f, 0.f});

    auto* missile = pool.GetFromPool<HomingProjectile>(missileTemplate);
    missile->Init(&target, nullptr, -1.f, -1.f, DamageType::Explosion, 0.f);
    // Clear of the first waypoint, straight up.
    ASSERT_TRUE(StepUntil([&] { return missile->homingToTarget; }));
    // The car starts moving once the missile has passed its waypoint, so the chase below is
    // measured from a known gap.
    carBody.SetVelocity({0.f, 0.f, 6.f});

    int chasedSteps = 0;
    while (target.hits.empty() && chasedSteps < 500) {
        // Taken before the step, because the missile turns during the step towards where the
        // target was at its start.
        const Vector3 aim = car.transform().position() + target.NPCShootVectorOffset();
        world.Step();
        ++chasedSteps;
        // After the hit the missile is back in its pool and its direction means nothing, so the
        // check below is skipped.
        if (!target.hits.empty()) break;
        const Vector3 toAim = glm::normalize(aim - missile->transform().position());
        // A dot product above 0.99 allows the nose to be about 8 degrees off the aim.
        ASSERT_GT(glm::dot(missile->transform().forward(), toAim), 0.99f) << "step " << chasedSteps;
    }
    // The gap to the car's rear is near 7 m and closes at 10 - 6 = 4 m/s, which takes some 85
    // steps. Far fewer would mean that it went off early.
    EXPECT_GT(chasedSteps, 50) << "it takes a while to catch up at 10 against 6";
    ASSERT_FALSE(target.hits.empty());
    // Both hits are of type Explosion here, so the amount tells them apart: 40 is the direct hit.
    EXPECT_FLOAT_EQ(target.hits[0].damage, 40.f) << "the first thing it did was touch the car";
    EXPECT_EQ(InUse(missileTemplate), 0);
}

TEST_F(Projectiles, AMissileWhoseTargetWentAwayStillEndsInABlast) {
    GameObject& npc = world.CreateObject("Npc");
    npc.transform().SetPosition({0.f, 0.f, 15.f});
    npc.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& target = npc.AddComponent<RecordingEntity>();
    auto* missile = pool.GetFromPool<HomingProjectile>(missileTemplate);
    missile->Init(&target, nullptr, -1.f, -1.f, DamageType::Explosion, 0.f);
    // Twenty steps carry the missile past its waypoint but leave it far short of the target 15 m
    // away, so the target vanishes in mid-chase.
    world.Step(20);
    npc.SetActive(false);
    EXPECT_TRUE(StepUntil([&] { return InUse(missileTemplate) == 0; }));
}

TEST_F(Projectiles, AnAreaProjectileLeavesAnActivatedAreaThatGoesBackAfterItsDuration) {
    GameObject& areaTemplate = world.CreateTemplate("Fire", [](GameObject& root) {
        root.AddComponent<engine::SphereCollider>().SetRadius(2.f);
        root.AddComponent<MarkedArea>().EffectDuration = 3.f;
    });
    GameObject& bombTemplate = world.CreateTemplate("FireBomb", [&](GameObject& root) {
        Body(root);
        auto& bomb = root.AddComponent<Game::Weapons::EffectAreaProjectile>();
        Arm(bomb, blastTemplate);
        bomb.AreaEffectTemplate = areaTemplate;
    });
    RecordingEntity& wall = Wall(3.f);
    // A wall is used as the thrower because it is a HitEntity; at x = -30 neither the bomb nor the
    // blast reaches it.
    RecordingEntity& thrower = Wall(-30.f);
    auto* bomb = pool.GetFromPool<Game::Weapons::EffectAreaProjectile>(bombTemplate);
    bomb->GetComponent<engine::Rigidbody>()->SetVelocity({20.f, 0.f, 0.f});
    bomb->Init(&thrower, -1.f, -1.f, DamageType::Explosion, 0.f);

    ASSERT_TRUE(StepUntil([&] { return InUse(areaTemplate) == 1; }));
    std::vector<MarkedArea*> areas = world.FindObjectsOfType<MarkedArea>();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->activatedFor, &thrower);
    // The area must appear where the bomb struck, at the wall's near face, not where it was thrown
    // from.
    EXPECT_LT(glm::distance(areas[0]->transform().position(), Vector3(3.f, 0.f, 0.f)), 0.5f);
    ASSERT_GE(wall.hits.size(), 2u);
    EXPECT_GT(wall.hits[1].damage, 0.f) << "the blast too";
    EXPECT_EQ(InUse(bombTemplate), 0);

    world.RunFor(7.5f);
    EXPECT_EQ(InUse(areaTemplate), 1) << "3 s of fire and 5 s more";
    // The first check comes half a second before the 8 s are over, this one half a second after.
    world.RunFor(1.f);
    EXPECT_EQ(InUse(areaTemplate), 0);
}

TEST_F(Projectiles, AShotIntoTheSkyComesBackToItsPoolWithoutABlast) {
    BallisticProjectile& rocket = FireRocket({0.f, 50.f, 0.f});
    // Set before Init, so the limit is in place when the flight starts.
    rocket.MaxFlightTime = 4.f;
    rocket.Init(nullptr, -1.f, 40.f, DamageType::Bullet, 0.f);
    // Launched 5 m to the side, so the two never touch on their parallel way up.
    auto* missile = pool.GetFromPool<HomingProjectile>(missileTemplate, Vector3(5.f, 0.f, 0.f));
    missile->MaxFlightTime = 4.f;
    missile->GetComponent<engine::Rigidbody>()->SetVelocity({0.f, 50.f, 0.f});
    missile->Init(nullptr, -1.f, 40.f, DamageType::Bullet, 0.f);
    world.RunFor(3.9f);
    EXPECT_EQ(InUse(rocketTemplate) + InUse(missileTemplate), 2);
    // Together 4.1 s, just past the limit of 4 s. The first check, at 3.9 s, shows that neither
    // flight was cut short.
    world.RunFor(0.2f);
    EXPECT_EQ(InUse(rocketTemplate) + InUse(missileTemplate), 0);
    EXPECT_EQ(pool.GetConfig(blastTemplate)->ItemsInUse(), 0);
}

TEST_F(Projectiles, ADetachedTrailStaysBehindForItsLifetime) {
    GameObject& smokeTemplate = world.CreateTemplate("Smoke", [](GameObject&) {});
    auto* rocket = pool.GetFromPool<BallisticProjectile>(rocketTemplate);
    // Set on this one copy and before Init, which takes the trail from the pool at once: the count
    // below is 1 before any step has run.
    rocket->DetachedTrail = smokeTemplate;
    rocket->DetachedTrailLifeTime = 2.f;
    rocket->GetComponent<engine::Rigidbody>()->SetVelocity({20.f, 0.f, 0.f});
    Wall(3.f);
    rocket->Init(nullptr);
    EXPECT_EQ(InUse(smokeTemplate), 1);

    ASSERT_TRUE(StepUntil([&] { return InUse(rocketTemplate) == 0; }));
    EXPECT_EQ(InUse(smokeTemplate), 1) << "left behind, not parked with the rocket";
    world.RunFor(2.1f);
    EXPECT_EQ(InUse(smokeTemplate), 0);
}

}  // namespace
}  // namespace projectile_test
