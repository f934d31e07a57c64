/*
 * Checks that obstacles put into the gaps of a wall change the navigation paths across it. The
 * fixture bakes the walled floor and parks one obstacle away from the gaps; the tests then move
 * it, switch it off or bake again, and ask for the way from start to goal once more. The length
 * tells which gap was taken: about 10 for the straight way, more than 20 for the detour.
 */
#include <ostream>
#include <string>

#include "NavScene.h"

namespace nav_test {
namespace {

// A floor split by a wall across x = 0 with two gaps: one at z = 0 and one at z = 10. The
// obstacle under test starts out of the way.
class CarvedCorridor : public NavScene {
  protected:
    void SetUp() override {
        Floor();
        WallAcrossX(-20.f, -1.5f);
        WallAcrossX(1.5f, 8.5f);
        WallAcrossX(11.5f, 20.f);
        ASSERT_TRUE(Bake());
        GameObject& go = world.CreateObject("Barrier");
        go.transform().SetPosition({-10.f, 1.f, -10.f});
        obstacle = &go.AddComponent<NavMeshObstacle>();
        // GetShape is virtual so that Carving can supply its parameter here. Size, radius and
        // height are all set, so one setup serves both shapes: box and capsule each span 4 along
        // z, more than the 3 wide gaps.
        obstacle->SetShape(GetShape());
        obstacle->SetSize({1.f, 2.f, 4.f});
        obstacle->SetRadius(2.f);
        obstacle->SetHeight(2.f);
        world.Step();
    }
    virtual NavMeshObstacleShape GetShape() const { return NavMeshObstacleShape::Box; }
    NavMeshPath PathAcross() {
        NavMeshPath path;
        nav().CalculatePath(start, goal, path);
        return path;
    }
    void Block(const Vector3& gap) {
        // Raised by 1, half the obstacle's height of 2, so that its base is level with the gap
        // point.
        obstacle->transform().SetPosition(gap + Vector3(0.f, 1.f, 0.f));
        world.Step();
    }
    const Vector3 start{-5.f, 0.f, 0.f}, goal{5.f, 0.f, 0.f};
    NavMeshObstacle* obstacle = nullptr;
};

struct ShapeCase {
    std::string name;
    NavMeshObstacleShape shape;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class Carving : public CarvedCorridor, public ::testing::WithParamInterface<ShapeCase> {
  protected:
    NavMeshObstacleShape GetShape() const override { return GetParam().shape; }
};

// Through the gap at z = 0 it is 10; through the one at z = 10, about 2 x hypot(5, 10).
constexpr float kStraight = 10.f;

TEST_P(Carving, BlockingAGapReroutesAndBothGapsBlockTheWay) {
    ASSERT_EQ(PathAcross().status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(PathAcross().Length(), kStraight, 0.3f);

    Block({0.f, 0.f, 0.f});
    NavMeshPath detour = PathAcross();
    EXPECT_EQ(detour.status, NavMeshPathStatus::PathComplete);
    // Cutting the corners of the far gap makes the way shorter than 2 x hypot(5, 10) = 22.4, hence
    // the looser bound of 20.
    EXPECT_GT(detour.Length(), 20.f);

    GameObject& second = world.CreateObject("SecondBarrier");
    second.transform().SetPosition({0.f, 1.f, 10.f});
    NavMeshObstacle& other = second.AddComponent<NavMeshObstacle>();
    other.SetShape(GetParam().shape);
    other.SetSize({1.f, 2.f, 4.f});
    other.SetRadius(2.f);
    world.Step();
    EXPECT_EQ(PathAcross().status, NavMeshPathStatus::PathPartial);

    world.Destroy(second);
    world.Step(2);
    EXPECT_EQ(PathAcross().status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(PathAcross().Length(), 20.f);

    obstacle->gameObject().SetActive(false);
    world.Step();
    EXPECT_NEAR(PathAcross().Length(), kStraight, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Carving,
                         ::testing::Values(ShapeCase{"Box", NavMeshObstacleShape::Box},
                                           ShapeCase{"Capsule", NavMeshObstacleShape::Capsule}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST_F(CarvedCorridor, AWalkingAgentPlansAgainWhenItsWayIsCut) {
    GameObject& walker = AgentAt(start);
    NavMeshAgent& agent = *walker.GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination(goal));
    // No step has run yet, so SetDestination must have the path ready when it returns.
    EXPECT_NEAR(agent.remainingDistance(), kStraight, 0.3f);
    world.Step(10);
    Block({0.f, 0.f, 0.f});
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // Lower than the 20 used for whole paths, because the agent has already covered some ground.
    EXPECT_GT(agent.remainingDistance(), 18.f);
    world.Step(600);
    EXPECT_NEAR(walker.transform().position().x, goal.x, 0.05f);
    EXPECT_NEAR(walker.transform().position().z, goal.z, 0.05f);
}

TEST_F(CarvedCorridor, ACarveOnlyCountsWhileCarvingIsOn) {
    // The fixture never switches carving on, so this relies on a new obstacle carving by default.
    Block({0.f, 0.f, 0.f});
    EXPECT_GT(PathAcross().Length(), 20.f);
    obstacle->SetCarving(false);
    world.Step();
    EXPECT_FALSE(obstacle->isCarved());
    EXPECT_NEAR(PathAcross().Length(), kStraight, 0.3f);
    // A bake keeps the obstacles it finds.
    obstacle->SetCarving(true);
    ASSERT_TRUE(Bake());
    // No step runs after the bake, so the carve must already be in place when Bake returns.
    EXPECT_TRUE(obstacle->isCarved());
    EXPECT_GT(PathAcross().Length(), 20.f);
}

}  // namespace
}  // namespace nav_test
