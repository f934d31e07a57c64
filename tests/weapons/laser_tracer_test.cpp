/*
 * Checks the beam that a laser gun draws when it fires, and who holds the pooled line it is drawn
 * with. A shot stores the last hit on the weapon and raises the after-attack event; the tracer
 * answers by taking a line from the pool, or reusing the one it has, and filling in its points
 * from the muzzle to the hit. The points are cleared when the beam's time is up, but the line
 * stays with the tracer until the gun is deactivated or destroyed. The tests read the line's
 * points and the pool's count of lines in use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/base/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"
#include "weapons/FireEyes.h"
#include "weapons/LaserTracer.h"

using engine::GameObject;
using engine::LineRenderer;
using engine::Vector3;
using Game::Weapons::FireEyes;
using Game::Weapons::FireEyesTracer;
using Game::Weapons::LaserTracer;
using Game::Weapons::RangedWeapon;
using testing_support::TestWorld;

namespace {

// The step in seconds for the timed tests: 20 frames make 0.4 s and 26 make 0.52 s.
constexpr float Frame = 0.02f;

/// A laser gun: the weapon and its tracer on one object, the muzzle a child 1 m up.
template <class Weapon, class Tracer>
struct LaserGun {
    Weapon* weapon = nullptr;
    Tracer* tracer = nullptr;
    engine::Transform* muzzle = nullptr;

    GameObject& object() const { return weapon->gameObject(); }
    // Null before the first shot and again once the line has gone back to the pool, so a test that
    // looks at a returned line must keep its pointer beforehand.
    LineRenderer* Line() const { return tracer->currentLaser.Get(); }
    /// The weapon's last shot ray, then its after-attack event, as a pellet raises it.
    void Shoot(const Vector3& hitPosition, const Vector3& direction = engine::Vec3::Forward) {
        // Both values must be in place before the event is raised, since the tracer draws while
        // the event runs. A zero hit position stands for a shot that hit nothing.
        weapon->LastHitPosition = hitPosition;
        weapon->LastHitDirectionVector = direction;
        weapon->AfterAttackEvent.Invoke(weapon);
    }
};

struct LaserTracerTest : ::testing::Test {
    TestWorld world;
    PoolManager& pool = content::BuildPools(world);
    GameObject& laserTemplate =
        world.CreateTemplate("LaserLine", [](GameObject& root) { root.AddComponent<LineRenderer>(); });

    LaserTracerTest() { engine::Random::Seed(7); }

    // Builds a gun whose muzzle is a child, so it lies 1 m above the given position: a gun at (10,
    // 0, 0) fires from (10, 1, 0). The weapon is added before the tracer here; the opposite order
    // has a test of its own.
    template <class Weapon = RangedWeapon, class Tracer = LaserTracer>
    LaserGun<Weapon, Tracer> MakeGun(const std::string& name, const Vector3& at = engine::Vec3::Zero) {
        GameObject& object = world.CreateObject(name);
        object.transform().SetPosition(at);
        GameObject& muzzle = world.CreateObject("Muzzle", &object.transform());
        muzzle.transform().SetLocalPosition({0.f, 1.f, 0.f});
        LaserGun<Weapon, Tracer> gun;
        gun.weapon = &object.AddComponent<Weapon>();
        gun.weapon->Muzzle = &muzzle.transform();
        gun.tracer = &object.AddComponent<Tracer>();
        gun.tracer->LaserTemplate = &laserTemplate;
        gun.muzzle = &muzzle.transform();
        return gun;
    }
    // Counts the lines out of the pool across all guns, as they share one template. It is zero
    // while the pool has no config for that template.
    int LinesInUse() {
        PoolManager::PoolConfig* config = pool.GetConfig(laserTemplate);
        return config ? config->ItemsInUse() : 0;
    }
};

struct BeamCase {
    std::string name;
    Vector3 hitPosition;
    /// The beam's length and how many points it has.
    float length;
    // The two ends plus one inner point for each full 5 m that falls short of the end.
    int points;
};

class LaserBeam : public LaserTracerTest, public ::testing::WithParamInterface<BeamCase> {};

// With the muzzle at (0, 1, 0) and shots straight ahead, the beam runs along z. Inner points keep
// their exact 5 m spacing on z and may stray by up to 0.2 m on x and y; both ends must lie on the
// axis.
TEST_P(LaserBeam, RunsFromTheMuzzleWithAJaggedPointEverySegment) {
    const BeamCase& c = GetParam();
    auto gun = MakeGun("LaserRifle");
    gun.Shoot(c.hitPosition);

    LineRenderer* line = gun.Line();
    ASSERT_NE(line, nullptr);
    const std::vector<Vector3>& points = line->positions;
    ASSERT_EQ(int(points.size()), c.points);
    const Vector3 from = gun.muzzle->position();
    EXPECT_EQ(points.front(), from);
    EXPECT_NEAR(glm::distance(points.back(), from + Vector3(0.f, 0.f, c.length)), 0.f, 1e-4f);
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
        const Vector3 offset = points[k] - from;
        EXPECT_NEAR(offset.z, float(k) * 5.f, 1e-4f) << "point " << k;
        EXPECT_LE(std::abs(offset.x), 0.2f) << "point " << k;
        EXPECT_LE(std::abs(offset.y), 0.2f) << "point " << k;
    }
}

// At 12 m the inner points are at 5 and 10, which makes 4 with the ends. At 10 m the point at 10
// is the end itself and is not repeated, leaving 3. A miss runs 100 m with inner points from 5 to
// 95, which makes 19 + 2 = 21.
INSTANTIATE_TEST_SUITE_P(
    Hits, LaserBeam,
    ::testing::Values(BeamCase{"NothingHitDrawsAHundredMetresInTwentySegments", engine::Vec3::Zero, 100.f,
                               21},
                      BeamCase{"AHitFourMetresAwayIsStraight", {0.f, 1.f, 4.f}, 4.f, 2},
                      BeamCase{"AHitTwelveMetresAwayHasTwoInnerPoints", {0.f, 1.f, 12.f}, 12.f, 4},
                      BeamCase{"AHitTenMetresAwayEndsOnItsLastSegment", {0.f, 1.f, 10.f}, 10.f, 3}),
    testing_support::ByName{});

TEST_F(LaserTracerTest, TheInnerPointsOfAMissAreJagged) {
    auto gun = MakeGun("LaserRifle");
    gun.Shoot(engine::Vec3::Zero);
    int offAxis = 0;
    for (std::size_t k = 1; k + 1 < gun.Line()->positions.size(); ++k)
        if (gun.Line()->positions[k].x != 0.f && gun.Line()->positions[k].y != 1.f) ++offAxis;
    // All 19 inner points of a 100 m beam must be off the axis on both x and y. The muzzle's
    // height makes y = 1 the axis, and the fixed seed keeps the result repeatable.
    EXPECT_EQ(offAxis, 19);
}

TEST_F(LaserTracerTest, TheBeamEmptiesOnceItsLifeTimeHasPassed) {
    auto gun = MakeGun("LaserRifle");
    gun.Shoot({0.f, 1.f, 30.f});
    world.Step(20, Frame);
    // A 30 m beam has inner points at 5, 10, 15, 20 and 25, so 7 with its ends. They must still be
    // there after 0.4 s and be gone by 0.52 s.
    EXPECT_EQ(gun.Line()->positionCount(), 7);
    world.Step(6, Frame);
    EXPECT_EQ(gun.Line()->positionCount(), 0);
    EXPECT_EQ(LinesInUse(), 1) << "the line stays with its weapon until the weapon is put away";
}

TEST_F(LaserTracerTest, TwoShotsReuseTheOneLine) {
    auto gun = MakeGun("LaserRifle");
    gun.Shoot({0.f, 1.f, 30.f});
    LineRenderer* first = gun.Line();
    gun.Shoot({0.f, 1.f, 4.f});
    EXPECT_EQ(gun.Line(), first);
    // The shorter shot must replace the old points, not add to them: the 7 of the 30 m beam become
    // the 2 of a straight 4 m one.
    EXPECT_EQ(first->positionCount(), 2);
    EXPECT_EQ(LinesInUse(), 1);
}

TEST_F(LaserTracerTest, PuttingTheWeaponAwayEmptiesItsBeamAndGivesTheLineBack) {
    auto gun = MakeGun("LaserRifle");
    gun.Shoot(engine::Vec3::Zero);
    // Kept from before the gun is put away, because the tracer forgets its line then. The line
    // itself lives on in the pool and must be empty, or its next user would show an old beam.
    LineRenderer* line = gun.Line();
    gun.object().SetActive(false);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(LinesInUse(), 0);
    EXPECT_EQ(gun.Line(), nullptr);
}

TEST_F(LaserTracerTest, ADestroyedWeaponGivesItsLineBack) {
    auto gun = MakeGun("LaserRifle");
    gun.Shoot(engine::Vec3::Zero);
    LineRenderer* line = gun.Line();
    // The line must outlive the gun that used it: it is read here after the gun's object has been
    // destroyed.
    world.Destroy(gun.object());
    world.Step(1, Frame);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(LinesInUse(), 0);
}

TEST_F(LaserTracerTest, ADisabledTracerDrawsNothing) {
    auto gun = MakeGun("LaserRifle");
    gun.tracer->SetEnabled(false);
    gun.Shoot(engine::Vec3::Zero);
    EXPECT_EQ(gun.Line(), nullptr);
    EXPECT_EQ(LinesInUse(), 0);
}

TEST_F(LaserTracerTest, ALineGivenBackIsNeverDrawnIntoByItsFormerWeapon) {
    auto first = MakeGun("FirstLaser");
    auto second = MakeGun("SecondLaser", {10.f, 0.f, 0.f});

    // Put away and taken out again: the first gun's line went to the second in between.
    first.Shoot(engine::Vec3::Zero);
    first.object().SetActive(false);
    // The second gun fires while the first is away, so the line just returned is free for it to
    // take. If the first tracer still remembered that line, its next shot would overwrite the
    // second gun's beam.
    second.Shoot({10.f, 1.f, 4.f});
    first.object().SetActive(true);
    first.Shoot(engine::Vec3::Zero);
    ASSERT_NE(first.Line(), nullptr);
    EXPECT_NE(first.Line(), second.Line());
    // The second gun's 4 m beam keeps its two points and its own muzzle, although the first gun
    // has since drawn a 21-point one.
    EXPECT_EQ(second.Line()->positionCount(), 2);
    EXPECT_EQ(second.Line()->positions.front(), second.muzzle->position());

    // The line taken back by someone else (a clean-up of the pool) while its gun is out.
    LineRenderer* cleared = first.Line();
    // The return bypasses the tracer, which is still active and is told nothing by its gun. It
    // must nevertheless see that the line is no longer its own.
    pool.ReturnToPool(cleared);
    EXPECT_EQ(first.Line(), nullptr);
    auto third = MakeGun("ThirdLaser", {-10.f, 0.f, 0.f});
    third.Shoot({-10.f, 1.f, 4.f});
    first.Shoot(engine::Vec3::Zero);
    EXPECT_NE(first.Line(), third.Line());
    EXPECT_EQ(third.Line()->positionCount(), 2);
    // Each of the three guns ends up holding a line of its own.
    EXPECT_EQ(LinesInUse(), 3);
}

TEST_F(LaserTracerTest, BrokenSettingsDrawAStraightBeamInsteadOfHanging) {
    auto gun = MakeGun("LaserRifle");
    // A segment of length zero would never advance along the beam, so no inner points are made and
    // only the ends remain.
    gun.tracer->SegmentLength = 0.f;
    gun.Shoot(engine::Vec3::Zero, engine::Vec3::Zero);
    ASSERT_EQ(gun.Line()->positionCount(), 2);
    // A zero shot direction falls back to the muzzle's forward.
    EXPECT_NEAR(
        glm::distance(gun.Line()->positions.back(), gun.muzzle->position() + Vector3(0.f, 0.f, 100.f)), 0.f,
        1e-4f);

    // At this length a 100 m beam would need about a hundred million inner points. The count stops
    // at MaxInnerPoints, and the ends come on top of that.
    gun.tracer->SegmentLength = 1e-6f;
    gun.Shoot(engine::Vec3::Zero);
    EXPECT_EQ(gun.Line()->positionCount(), LaserTracer::MaxInnerPoints + 2);

    gun.tracer->SegmentLength = 5.f;
    gun.Shoot(engine::Vec3::Zero, {NAN, 0.f, 1.f});
    // One sum covers all three coordinates: a NaN or an infinity in any of them makes the sum
    // non-finite too.
    for (const Vector3& p : gun.Line()->positions) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
}

TEST_F(LaserTracerTest, ATracerWithoutATemplateLogsAndDrawsNothing) {
    auto gun = MakeGun("LaserRifle");
    gun.tracer->LaserTemplate.Reset();
    gun.Shoot(engine::Vec3::Zero);
    EXPECT_EQ(gun.Line(), nullptr);
}

TEST_F(LaserTracerTest, ATracerAddedBeforeItsWeaponFindsItAtStart) {
    GameObject& object = world.CreateObject("LaserPistol");
    auto& tracer = object.AddComponent<LaserTracer>();
    tracer.LaserTemplate = &laserTemplate;
    auto& weapon = object.AddComponent<RangedWeapon>();
    weapon.Muzzle = &object.transform();
    // When the tracer was added there was no weapon for it to find, so the first step must run
    // before the event can reach it.
    world.Step(1, Frame);
    EXPECT_EQ(tracer.currentRangedWeapon.Get(), &weapon);

    weapon.AfterAttackEvent.Invoke(&weapon);
    ASSERT_NE(tracer.currentLaser.Get(), nullptr);
    // The shot is raised without setting a hit, and the tracer treats it as a miss: the full 100 m
    // with 21 points.
    EXPECT_EQ(tracer.currentLaser.Get()->positionCount(), 21);
}

TEST_F(LaserTracerTest, TheEyesDrawTwinBeamsAndGiveBothBack) {
    auto eyes = MakeGun<FireEyes, FireEyesTracer>("FireEyes");
    // The second muzzle sits half a metre to the side of the first, so the two beams can be told
    // apart by where they start.
    GameObject& second = world.CreateObject("SecondMuzzle", &eyes.object().transform());
    second.transform().SetLocalPosition({0.5f, 1.f, 0.f});
    eyes.weapon->SecondMuzzle = &second.transform();

    eyes.Shoot(engine::Vec3::Zero);
    // Both pointers are taken now, since the tracer lets go of its lines when the object is
    // switched off at the end.
    LineRenderer* left = eyes.Line();
    LineRenderer* right = eyes.tracer->secondLaser.Get();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_NE(left, right);
    EXPECT_EQ(right->positions.front(), second.transform().position());
    EXPECT_EQ(right->positionCount(), 21);

    world.Step(26, Frame);
    EXPECT_EQ(left->positionCount(), 0);
    EXPECT_EQ(right->positionCount(), 0);

    // Fires again after the beams have timed out, so that there are points to clear when the eyes
    // are put away. Without this shot the zero count below would hold anyway.
    eyes.Shoot(engine::Vec3::Zero);
    eyes.object().SetActive(false);
    EXPECT_EQ(left->positionCount() + right->positionCount(), 0);
    EXPECT_EQ(LinesInUse(), 0);
}

TEST_F(LaserTracerTest, TheEyesTracerOnAnotherGunDrawsOneBeam) {
    // The tracer for the eyes is put on a weapon that has no second muzzle. It must still draw the
    // main beam and take only one line from the pool.
    auto gun = MakeGun<RangedWeapon, FireEyesTracer>("PlainGun");
    gun.Shoot(engine::Vec3::Zero);
    EXPECT_NE(gun.Line(), nullptr);
    EXPECT_EQ(gun.tracer->secondLaser.Get(), nullptr);
    EXPECT_EQ(LinesInUse(), 1);
}

}  // namespace
