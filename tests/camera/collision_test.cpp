/*
 * Places boxes around one fixed view line and checks how far a camera may stand behind its aim
 * point. A typical case builds the scene through the rig, runs the query or one of its parts, and
 * compares the result with a distance worked out by hand. The query first looks from the head to
 * the aim and yields a target factor, then probes from the pulled-back point toward the camera and
 * yields the free distance. Both stages pass over colliders by class, so further cases check how
 * markers, tags and table values decide that class.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CameraRaycast.h"
#include "camera/IgnoreCollision.h"
#include "camera/TransparencyManager.h"
#include "camera/TransparentCollision.h"
#include "camera/ViewRig.h"
#include "input/GameInput.h"

namespace view_test {
namespace {

using Game::Character::CameraRaycast;
using Game::Character::IgnoreCollision;
using Game::Character::TransparencyManager;
using Game::Character::TransparentCollision;
using CC = Game::Character::ViewCollision::CollisionClass;

// The view line of every case: the aim point at the origin, the camera behind it along -z.
const Vector3 kAim{0.f, 0.f, 0.f};
// One unit below the aim, so on this line a target factor equals the distance covered from the
// head: 0.25 means 0.25 units.
const Vector3 kHead{0.f, -1.f, 0.f};
// Points from the camera toward the aim, so the probes run against it and a collider needs a
// negative z to stand in the camera's way.
const Vector3 kDir{0.f, 0.f, 1.f};
constexpr float kDistance = 10.f;

// gtest builds a new fixture for each test, so boxes, tags and table values set in one case do not
// reach the next.
class Collision : public PhysicsSettings {
  protected:
    CollisionRoot rig;

    /// A wall across the view line whose near face is `behind` units behind the aim point.
    BoxCollider& WallBehind(const std::string& name, float behind) {
        // A box is placed by its centre and this one is 0.1 thick, so the extra 0.05 puts the near
        // face at -behind: for 3 the centre is at -3.05 and the face at -3.
        return rig.Box(name, {0.f, 0.f, -behind - 0.05f}, {4.f, 4.f, 0.1f});
    }
    float FreeDistance(float distance = kDistance) {
        // Both outputs start at -1, which no case expects, so a query that leaves one unwritten
        // fails.
        float target = -1.f, free = -1.f;
        rig.collision.ProcessCollision(kAim, kHead, kDir, distance, target, free);
        // This holds only while nothing solid stands between head and aim. A case that blocks that
        // line calls ProcessCollision itself.
        EXPECT_FLOAT_EQ(target, 1.f);
        return free;
    }
};

// ---- The free distance, per probe ----

struct ProbeCase {
    // Serves both as the option chosen in the table and as the suffix of the test name, so it must
    // match an option exactly and use only characters gtest accepts in names.
    const char* algorithm;
    /// Free distance with a solid wall 3 behind the aim point (tolerance 0.5).
    float withWall;
};

class Probe : public Collision, public ::testing::WithParamInterface<ProbeCase> {
  protected:
    void SetUp() override {
        // gtest calls only the most derived SetUp, so the base one has to be run from here, before
        // the algorithm is chosen.
        Collision::SetUp();
        rig.SetAlgorithm(GetParam().algorithm);
    }
};

TEST_P(Probe, PullsTheCameraInFrontOfAWallAndReleasesItWhenTheWallGoes) {
    BoxCollider& wall = WallBehind("Wall", 3.f);
    EXPECT_NEAR(FreeDistance(), GetParam().withWall, 1e-3f);
    // The object and the reference stay valid; the wall only drops out of the query. The second
    // result thus shows that the earlier hit is not remembered.
    wall.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(FreeDistance(), kDistance);
}

TEST_P(Probe, NothingAroundGivesTheAskedDistanceButNeverLessThanMinDistance) {
    EXPECT_FLOAT_EQ(FreeDistance(), kDistance);
    // The lower bound wins even over the caller's own request: 0.2 is raised to 0.5.
    EXPECT_FLOAT_EQ(FreeDistance(0.2f), 0.5f);
    WallBehind("Wall", 0.1f);  // a wall nearer than MinDistance
    // With the tolerance of 0.5 taken off, a hit at 0.1 would give a negative distance. The lower
    // bound is applied after that and takes precedence over the wall.
    EXPECT_FLOAT_EQ(FreeDistance(), 0.5f);
}

// Each collider is passed over for a different reason: tag, marker, trigger flag, see-through tag.
// Any of them counted as solid would cut the 10 to 2 or less.
TEST_P(Probe, IgnoredAndPassThroughCollidersNeverShortenTheDistance) {
    WallBehind("Tagged", 1.f).gameObject().SetTag("Player");
    WallBehind("Marked", 1.5f).gameObject().AddComponent<IgnoreCollision>();
    WallBehind("Trigger", 2.f).SetTrigger(true);
    WallBehind("SeeThrough", 2.5f).gameObject().SetTag("CameraTransparent");
    Physics::SyncTransforms();
    EXPECT_FLOAT_EQ(FreeDistance(), kDistance);
}

// The far pane stands at 5, behind the wall at 3, so it cannot affect the free distance. It must
// be reported all the same, which means a probe may not stop collecting at its nearest solid hit.
TEST_P(Probe, ReportsSeeThroughObjectsAlsoBeyondTheNearestSolidHit) {
    BoxCollider& nearer = WallBehind("GlassNear", 1.f);
    nearer.gameObject().AddComponent<TransparentCollision>();
    WallBehind("Wall", 3.f);
    BoxCollider& beyond = WallBehind("GlassBeyond", 5.f);
    beyond.gameObject().AddComponent<TransparentCollision>();
    EXPECT_NEAR(FreeDistance(), GetParam().withWall, 1e-3f);
    TransparencyManager& fading = TransparencyManager::Instance();
    EXPECT_TRUE(fading.IsTracked(nearer.gameObject()));
    EXPECT_TRUE(fading.IsTracked(beyond.gameObject()));
}

INSTANTIATE_TEST_SUITE_P(Algorithms, Probe,
                         ::testing::Values(ProbeCase{"Simple", 2.5f}, ProbeCase{"Spherical", 2.5f},
                                           // The nearest of four skewed rays, less the half-unit offset.
                                           ProbeCase{"Volumetric", 2.f}),
                         [](const auto& info) { return std::string(info.param.algorithm); });

// The probes that see every hit of their cast: more colliders on the view line than the hits'
// first room (16) must not hide the wall behind them.
class ProbeSeesEveryHit : public Probe {};

TEST_P(ProbeSeesEveryHit, ManySeeThroughPanesBeforeAWallLeaveItSeen) {
    // The panes run from 0.6 to 0.6 + 0.05 * 39 = 2.55, all in front of the wall at 3. A hit list
    // cut off at 16 could hold panes alone and give the full distance.
    for (int i = 0; i < 40; ++i)
        WallBehind("Pane" + std::to_string(i), 0.6f + 0.05f * float(i))
            .gameObject()
            .SetTag("CameraTransparent");
    WallBehind("Wall", 3.f);
    Physics::SyncTransforms();
    EXPECT_NEAR(FreeDistance(), GetParam().withWall, 1e-3f);
    EXPECT_NEAR(FreeDistance(), GetParam().withWall, 1e-3f);  // again, in the room the first call grew
}

// Parameterized tests belong to the suite they name, so the derived fixture needs its own
// instantiation and does not run the tests of Probe again.
INSTANTIATE_TEST_SUITE_P(Algorithms, ProbeSeesEveryHit,
                         ::testing::Values(ProbeCase{"Simple", 2.5f}, ProbeCase{"Spherical", 2.5f}),
                         [](const auto& info) { return std::string(info.param.algorithm); });

TEST_F(Collision, SwitchedOffTheQueryReturnsFactorOneAndTheAskedDistance) {
    WallBehind("Wall", 1.f);
    // The lower face is 0.45 above the head, enough to pull the factor below 1 when the query is
    // on. Running the same scene off and then on shows that the switch, not the scene, gives the
    // 1.
    rig.Box("BetweenHeadAndAim", {0.f, -0.5f, 0.f}, {4.f, 0.1f, 4.f});
    rig.collision.Enable(false);
    float target = -1.f, free = -1.f;
    rig.collision.ProcessCollision(kAim, kHead, kDir, kDistance, target, free);
    EXPECT_FLOAT_EQ(target, 1.f);
    EXPECT_FLOAT_EQ(free, kDistance);
    rig.collision.Enable(true);
    rig.collision.ProcessCollision(kAim, kHead, kDir, kDistance, target, free);
    EXPECT_LT(target, 1.f);
}

TEST_F(Collision, AnAlgorithmThatNamesNoProbeLeavesTheAskedDistance) {
    WallBehind("Wall", 3.f);
    rig.table.SetSelection("Default", "CollisionAlgorithm", 7);  // no option at that index
    rig.world.Step();
    EXPECT_FLOAT_EQ(FreeDistance(), kDistance);
    // Names are matched by case, and an unknown or absent name gives null. With no probe to run,
    // the asked distance stands.
    EXPECT_EQ(rig.collision.GetCollisionAlgorithm("simple"), nullptr);
    EXPECT_EQ(rig.collision.GetCollisionAlgorithm(std::nullopt), nullptr);
    // The component keeps ownership of its probes; the lookup hands out a plain pointer that must
    // not outlive it.
    EXPECT_EQ(rig.collision.GetCollisionAlgorithm("Volumetric"), rig.collision.volumetricCollision.get());
}

// The pillar's side is at x = 0.58 - 0.5 = 0.08, inside the radius of 0.1 but clear of the ray at
// x = 0. A sphere swept from the new start would still touch the pillar, so the expected value
// also pins the fallback to a thin ray.
TEST_F(Collision, SphericalProbeWhoseStartTouchesASolidCastsFromTwoRadiiBeyondTheAim) {
    rig.SetAlgorithm("Spherical");
    WallBehind("Wall", 3.f);
    // Beside the view line, touching the start sphere (radius 0.1 at z = 0.1) but not the ray.
    rig.Box("Pillar", {0.58f, 0.f, 0.1f}, {1.f, 1.f, 1.f});
    // The ray starts at z = 0.2: the wall is 3.2 away, less the tolerance 0.5.
    EXPECT_NEAR(FreeDistance(), 2.7f, 1e-3f);
}

// The small boxes sit at the centre of the start sphere and also on the path of the later ray, so
// they have to be passed over twice. If the overlap list stopped at its first room, the pillar
// could be missed and the result would be 2.5 instead of 2.7.
TEST_F(Collision, SphericalProbeFindsASolidAtItsStartAmongManyIgnoredOnes) {
    rig.SetAlgorithm("Spherical");
    WallBehind("Wall", 3.f);
    // More ignored colliders at the start sphere than its first room, then the solid pillar.
    for (int i = 0; i < 40; ++i)
        rig.Box("Ignored" + std::to_string(i), {0.f, 0.f, 0.1f}, {0.05f, 0.05f, 0.05f})
            .gameObject()
            .AddComponent<IgnoreCollision>();
    rig.Box("Pillar", {0.58f, 0.f, 0.1f}, {1.f, 1.f, 1.f});
    Physics::SyncTransforms();
    EXPECT_NEAR(FreeDistance(), 2.7f, 1e-3f);
}

TEST_F(Collision, TheQueryAimsFromThePointPulledBackTowardTheHead) {
    // A ceiling 0.75 above the head stops the aim at factor 0.25; the probe then starts there.
    rig.Box("Ceiling", {0.f, -0.2f, 0.f}, {0.5f, 0.1f, 0.5f});
    WallBehind("Wall", 3.f);
    float target = -1.f, free = -1.f;
    rig.collision.ProcessCollision(kAim, kHead, kDir, kDistance, target, free);
    // The factor is (0.75 - 0.5) / 1 = 0.25, so the probe starts at y = -0.75. The wall spans y
    // from -2 to 2 and is still 3 behind, which leaves 3 - 0.5 = 2.5.
    EXPECT_NEAR(target, 0.25f, 1e-4f);
    EXPECT_NEAR(free, 2.5f, 1e-3f);
}

TEST_F(Collision, TheNearClipPlaneIsTakenFromTheTableAtStart) {
    rig.world.Step();
    EXPECT_FLOAT_EQ(rig.camera.nearClipPlane, 0.01f);
}

// ---- The target factor ----

struct TargetCase {
    const char* name;
    /// Distance of the obstacle's face from the head along the head-to-aim line (1.2 long).
    float obstacle;
    // Equals (obstacle - 0.5) / 1.2 held between 0 and 1: 0.8 gives 0.3 / 1.2 = 0.25, while 0.3
    // gives a negative value and ends at 0.
    float factor;
};

class TargetFactor : public Collision, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetFactor, FollowsTheNearestSolidObstacleLessTheRadius) {
    const Vector3 head{0.f, 5.f, 0.f};
    const Vector3 aim{1.2f, 5.f, 0.f};
    rig.Box("Obstacle", {GetParam().obstacle + 0.05f, 5.f, 0.f}, {0.1f, 1.f, 1.f});
    EXPECT_NEAR(rig.collision.targetCollision->CalculateTarget(head, aim), GetParam().factor, 1e-4f);
}

// An obstacle past the aim still counts while the radius reaches it: 1.5 gives 1 / 1.2. At 1.8 the
// quotient would exceed 1, so the aim stays where it is.
INSTANTIATE_TEST_SUITE_P(Obstacles, TargetFactor,
                         ::testing::Values(TargetCase{"Between", 0.8f, 0.25f},
                                           TargetCase{"NearerThanTheRadius", 0.3f, 0.f},
                                           TargetCase{"BeyondTheAimWithinTheRadius", 1.5f, 1.f / 1.2f},
                                           TargetCase{"PastTheRaysEnd", 1.8f, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The faces are at 0.4, 0.5 and 0.8. Counting the glass or the trigger would give 0; only the
// solid box gives (0.8 - 0.5) / 1.2 = 0.25. Unlike the distance probes, this one must leave the
// glass untracked.
TEST_F(Collision, TheTargetFactorPassesOverOtherClassesAndReportsNothingForFading) {
    const Vector3 head{0.f, 5.f, 0.f};
    const Vector3 aim{1.2f, 5.f, 0.f};
    BoxCollider& glass = rig.Box("Glass", {0.45f, 5.f, 0.f}, {0.1f, 1.f, 1.f});
    glass.gameObject().AddComponent<TransparentCollision>();
    rig.Box("Trigger", {0.55f, 5.f, 0.f}, {0.1f, 1.f, 1.f}).SetTrigger(true);
    rig.Box("Solid", {0.85f, 5.f, 0.f}, {0.1f, 1.f, 1.f});
    EXPECT_NEAR(rig.collision.targetCollision->CalculateTarget(head, aim), 0.25f, 1e-4f);
    EXPECT_FALSE(TransparencyManager::Instance().IsTracked(glass.gameObject()));
}

// ---- The classification ----

class Classification : public Collision {
  protected:
    CC ClassOf(const BoxCollider& box) { return rig.collision.GetCollisionClass(box); }
};

TEST_F(Classification, TriggerWinsOverEveryMarker) {
    BoxCollider& box = rig.Box("TriggerGlass", {0.f, 0.f, 5.f}, Vector3(1.f));
    box.SetTrigger(true);
    box.gameObject().AddComponent<TransparentCollision>();
    box.gameObject().AddComponent<IgnoreCollision>();
    EXPECT_EQ(ClassOf(box), CC::Trigger);
}

TEST_F(Classification, IgnoreWinsOverSeeThroughAndTagsFollowTheTable) {
    BoxCollider& both = rig.Box("Both", {0.f, 0.f, 5.f}, Vector3(1.f));
    both.gameObject().AddComponent<IgnoreCollision>();
    both.gameObject().AddComponent<TransparentCollision>();
    EXPECT_EQ(ClassOf(both), CC::Ignore);

    BoxCollider& tagged = rig.Box("Tagged", {0.f, 0.f, 8.f}, Vector3(1.f));
    tagged.gameObject().SetTag("Glass");
    EXPECT_EQ(ClassOf(tagged), CC::Collision);
    // The box is unchanged and no step runs in between, so the tag names have to be read from the
    // table at each classification.
    rig.table.SetString("Default", "TransparentCollisionTag", "Glass");
    EXPECT_EQ(ClassOf(tagged), CC::IgnoreTransparent);
    // Both settings now name the same tag, and ignoring wins, in the same order as for the marker
    // components.
    rig.table.SetString("Default", "IgnoreCollisionTag", "Glass");
    EXPECT_EQ(ClassOf(tagged), CC::Ignore);
}

TEST_F(Classification, AMarkerWithAModeListIgnoresOnlyInTheListedModes) {
    BoxCollider& box = rig.Box("Car", {0.f, 0.f, -2.05f}, {4.f, 4.f, 0.1f});
    IgnoreCollision& marker = box.gameObject().AddComponent<IgnoreCollision>();
    // Markers whose list is left alone, as in the other cases, ignore even with no mode active.
    // Filling the list narrows that to the named modes, so here the wall at 2 still counts and
    // leaves 2 - 0.5 = 1.5.
    marker.NeededCameraMods = {Modes::Type::ThirdPersonVehicle, Modes::Type::Fly};
    EXPECT_FALSE(marker.IsWorkingForCurrentCamera());  // no mode active yet
    EXPECT_NEAR(FreeDistance(), 1.5f, 1e-3f);

    rig.ActivateMode(Modes::Type::ThirdPerson, "ThirdPerson");
    EXPECT_EQ(ClassOf(box), CC::Collision);
    EXPECT_NEAR(FreeDistance(), 1.5f, 1e-3f);

    rig.ActivateMode(Modes::Type::ThirdPersonVehicle, "Vehicle");
    EXPECT_EQ(ClassOf(box), CC::Ignore);
    EXPECT_FLOAT_EQ(FreeDistance(), kDistance);
}

// ---- The ray from the camera through a screen point ----

TEST_F(Collision, TheCameraRayClassifiesHitsAndLeavesWithTheComponent) {
    // From z = -10 the centre of a 200 by 100 target, (100, 50), looks straight along the z axis
    // and meets the glass before the wall.
    rig.camera.transform().SetPosition({0.f, 0.f, -10.f});
    rig.camera.SetTargetSize({200.f, 100.f});
    rig.Box("Glass", {0.f, 0.f, -5.f}, {4.f, 4.f, 0.1f}).gameObject().AddComponent<TransparentCollision>();
    rig.Box("Wall", {0.f, 0.f, 0.05f}, {4.f, 4.f, 0.1f});
    // RaycastAll is a stored callable that can be empty, so it is checked before it is called.
    ASSERT_TRUE(CameraRaycast::RaycastAll);

    std::vector<Game::Character::CameraRayHit> hits = CameraRaycast::RaycastAll({100.f, 50.f});
    ASSERT_EQ(hits.size(), 2u);
    std::vector<CC> classes{hits[0].collisionClass, hits[1].collisionClass};
    EXPECT_EQ(classes, (std::vector<CC>{CC::IgnoreTransparent, CC::Collision}));

    // Starts at 7 so that an unwritten result is noticed. The expected z of 0 is the wall's near
    // face, so the glass in front must not be taken as the waypoint.
    Vector3 point(7.f);
    EXPECT_TRUE(Game::Character::GameInput::FindWaypointPosition({100.f, 50.f}, point));
    EXPECT_NEAR(point.z, 0.f, 1e-3f);

    // The callable and the instance both have to be gone once the component is destroyed, or later
    // callers would reach a dead object. The step lets the destruction finish before they are
    // checked.
    rig.world.Destroy(rig.collision);
    rig.world.Step();
    EXPECT_FALSE(CameraRaycast::RaycastAll);
    EXPECT_EQ(CameraCollision::TryInstance(), nullptr);
}

TEST_F(Collision, GettersReadTheCurrentValues) {
    // Only this value is changed; the other getters are expected to give the table's defaults,
    // among them the tolerance of 0.5 used in the sums above.
    rig.SetRange("ClipSpeed", 0.3f);
    EXPECT_FLOAT_EQ(rig.collision.GetClipSpeed(), 0.3f);
    EXPECT_FLOAT_EQ(rig.collision.GetReturnSpeed(), 0.4f);
    EXPECT_FLOAT_EQ(rig.collision.GetTargetClipSpeed(), 0.1f);
    EXPECT_FLOAT_EQ(rig.collision.GetReturnTargetSpeed(), 0.1f);
    EXPECT_FLOAT_EQ(rig.collision.GetHeadOffset(), 1.6f);
    EXPECT_FLOAT_EQ(rig.collision.GetRaycastTolerance(), 0.5f);
    EXPECT_EQ(CameraCollision::TryInstance(), &rig.collision);
}

}  // namespace
}  // namespace view_test
