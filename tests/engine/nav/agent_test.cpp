/*
 * Checks NavMeshAgent by letting it walk a small baked scene and comparing its transform with what
 * it reports about its path. Most tests share a fixture that builds the floor and wall, bakes
 * them, and keeps one walker on the left of the wall. A test sets a destination or path, advances
 * the world in steps, then reads the position, remaining distance and path state. The test without
 * a mesh uses the bare NavScene, where nothing is built or baked.
 */
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "NavScene.h"
#include "support/LogCapture.h"

namespace nav_test {
namespace {

// A floor with a wall across x = 0 that leaves a way round at both ends (|z| > 15).
class AgentOnFloor : public NavScene {
  protected:
    // The boxes must stand before Bake, which turns the colliders present at that moment into the
    // mesh.
    void SetUp() override {
        Floor();
        WallAcrossX(-15.f, 15.f);
        ASSERT_TRUE(Bake());
    }
    NavMeshAgent& Agent() { return *walker.GetComponent<NavMeshAgent>(); }
    Vector3 Position() { return walker.transform().position(); }
    // Ignores height, since the mesh surface may lie slightly off the floor's true top.
    float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // Created with the fixture, so the agent exists before SetUp bakes the mesh it will walk on.
    GameObject& walker = AgentAt({-5.f, 0.f, 0.f});
};

struct StopCase {
    std::string name;
    float stoppingDistance;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class AgentStops : public AgentOnFloor, public ::testing::WithParamInterface<StopCase> {};

TEST_P(AgentStops, WalksRoundTheWallAndStopsWithinItsStoppingDistance) {
    NavMeshAgent& agent = Agent();
    agent.stoppingDistance = GetParam().stoppingDistance;
    const Vector3 goal{5.f, 0.f, 0.f};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // The corners lie half a metre clear of the wall: (-5, 0) to (-1, ±15.5), across to (1,
    // ±15.5), then to (5, 0). That is 2 * 16.01 + 2, about 34 m.
    EXPECT_NEAR(agent.remainingDistance(), 2.f * std::hypot(4.f, 15.5f) + 2.f, 0.8f);
    float fastest = 0.f;
    Vector3 last = Position();
    // At 0.02 s a step this is 20 s, which has to be enough for the whole way and for coming to
    // rest.
    for (int frame = 0; frame < 1000; ++frame) {
        world.Step();
        fastest = std::max(fastest, Flat(Position(), last) / 0.02f);
        last = Position();
        // Never through the wall.
        if (std::abs(Position().x) < 0.5f) {
            EXPECT_GT(std::abs(Position().z), 15.f) << "frame " << frame;
        }
    }
    EXPECT_LE(fastest, agent.speed + 1e-3f);
    // The lower bound proves the agent got close to full speed, so the upper bound is not met
    // merely by crawling.
    EXPECT_GT(fastest, agent.speed * 0.9f);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 0.05f);
    EXPECT_LE(Flat(Position(), goal), agent.stoppingDistance + 0.05f);
    // With a stopping distance of 1 the agent must end between 0.5 and 1.05 from the goal, so
    // walking right up to it fails too. At 0 there is no short stop to check.
    if (agent.stoppingDistance > 0.f) {
        EXPECT_GT(Flat(Position(), goal), agent.stoppingDistance * 0.5f);
    }
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
    EXPECT_NEAR(Position().y, 0.f, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Distances, AgentStops,
                         ::testing::Values(StopCase{"AtTheDestination", 0.f}, StopCase{"OneMetreShort", 1.f}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST_F(AgentOnFloor, TurnsToFaceTheWayItWalks) {
    NavMeshAgent& agent = Agent();
    ASSERT_TRUE(agent.SetDestination({-5.f, 0.f, 12.f}));
    world.Step(60);
    EXPECT_LT(Angle(walker.transform().forward(), Vec3::Forward), 2.f);
}

TEST_F(AgentOnFloor, StoppedKeepsItsPathAndResetDropsIt) {
    NavMeshAgent& agent = Agent();
    ASSERT_TRUE(agent.SetDestination({-5.f, 0.f, 12.f}));
    world.Step(20);
    agent.Stop();
    // Gives the agent time to come to rest before `halted` is taken; the comparison after ten more
    // steps is exact.
    world.Step(50);
    const Vector3 halted = Position();
    world.Step(10);
    EXPECT_EQ(Position(), halted);
    EXPECT_TRUE(agent.hasPath());
    agent.Resume();
    world.Step(10);
    EXPECT_GT(Position().z, halted.z);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.f);
    EXPECT_EQ(agent.steeringTarget(), agent.nextPosition());
}

TEST_F(AgentOnFloor, WarpMovesAtOnceAndOnlyOntoTheMesh) {
    testing_support::LogCapture log;
    NavMeshAgent& agent = Agent();
    ASSERT_TRUE(agent.SetDestination({5.f, 0.f, 0.f}));
    // The point is half a metre above the floor, and the agent is expected on the mesh below it.
    // The warp also drops the path, so the steps that follow must not carry it towards the old
    // goal.
    EXPECT_TRUE(agent.Warp({-10.f, 0.5f, -10.f}));
    EXPECT_NEAR(Position().x, -10.f, 0.01f);
    EXPECT_NEAR(Position().y, 0.f, 0.25f);
    EXPECT_FALSE(agent.hasPath());
    world.Step(10);
    EXPECT_NEAR(Position().x, -10.f, 0.01f);

    EXPECT_FALSE(agent.Warp({300.f, 0.f, 0.f}));
    EXPECT_TRUE(log.Contains("no nav mesh near the warp point"));
    EXPECT_NEAR(Position().x, -10.f, 0.01f);
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(AgentOnFloor, BadDestinationsAreLoggedAndKeepThePath) {
    testing_support::LogCapture log;
    NavMeshAgent& agent = Agent();
    ASSERT_TRUE(agent.SetDestination({-5.f, 0.f, 12.f}));
    EXPECT_FALSE(agent.SetDestination({std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f}));
    EXPECT_TRUE(log.Contains("not a point"));
    // A finite point too far from the mesh is refused just like NaN. The walk to z = 12 afterwards
    // shows that the earlier path is still followed, not merely reported.
    EXPECT_FALSE(agent.SetDestination({300.f, 0.f, 300.f}));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.destination(), Vector3(-5.f, 0.f, 12.f));
    world.Step(400);
    EXPECT_NEAR(Position().z, 12.f, 0.05f);
}

TEST_F(NavScene, AnAgentWithoutAMeshSaysSo) {
    testing_support::LogCapture log;
    GameObject& walker = AgentAt({0.f, 0.f, 0.f});
    NavMeshAgent& agent = *walker.GetComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.SetDestination({1.f, 0.f, 0.f}));
    EXPECT_TRUE(log.Contains("no nav mesh"));
    EXPECT_FALSE(agent.isOnNavMesh());
    world.Step(5);
    EXPECT_EQ(walker.transform().position(), Vector3(0.f));
}

TEST_F(AgentOnFloor, DrivenByTheCallerItOnlyPlans) {
    NavMeshAgent& agent = Agent();
    // With both updates off the caller owns the transform. The agent still plans from wherever it
    // finds it: moved to z = 4 by hand, it reports 12 - 4 = 8 m left after the next step.
    agent.updatePosition = false;
    agent.updateRotation = false;
    ASSERT_TRUE(agent.SetDestination({-5.f, 0.f, 12.f}));
    world.Step(20);
    EXPECT_EQ(Position(), Vector3(-5.f, 0.f, 0.f));
    EXPECT_NEAR(agent.remainingDistance(), 12.f, 0.3f);
    EXPECT_NEAR(agent.steeringTarget().z, 12.f, 0.3f);
    walker.transform().SetPosition({-5.f, 0.f, 4.f});
    world.Step();
    EXPECT_NEAR(agent.remainingDistance(), 8.f, 0.3f);
    EXPECT_GT(agent.velocity().z, 0.f);  // the way it would go
}

TEST_F(AgentOnFloor, SetPathFollowsAPathPlannedEarlier) {
    NavMeshAgent& agent = Agent();
    NavMeshPath path;
    // Planning fills only the caller's `path`; the agent has none of its own until SetPath.
    ASSERT_TRUE(agent.CalculatePath({5.f, 0.f, 0.f}, path));
    EXPECT_FALSE(agent.hasPath());
    ASSERT_TRUE(agent.SetPath(path));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.remainingDistance(), path.Length(), 0.1f);
    EXPECT_EQ(agent.path().corners.size(), path.corners.size());
    // A path that was never calculated is refused, and the one being followed stays in place.
    NavMeshPath invalid;
    EXPECT_FALSE(agent.SetPath(invalid));
    EXPECT_TRUE(agent.hasPath());
}

}  // namespace
}  // namespace nav_test
