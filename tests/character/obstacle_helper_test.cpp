/*
 * Checks how the probe in front of a character classes what it meets and where it places the top.
 * The table-driven cases each build a flat ground and a few boxes in a fresh world, step it once,
 * probe from the origin along +z, then compare the type and, where a top is given, the measured
 * point and distances. The other tests cover what the table leaves out: tilted faces, the height
 * bands on their own, probes with no extent, and a wall taller than the probe reaches.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "character/ObstacleHelper.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "support/TestWorld.h"

using namespace Game::Character::CharacterController;
using engine::Vector3;

namespace {

/// A box in the probe's world: its centre and size, metres.
struct Block {
    Vector3 center;
    Vector3 size;
    bool trigger = false;
    // Build turns this name into a layer index. "Character" is the one layer the table's probe
    // mask leaves out.
    const char* layer = "Default";
};

/// A wall whose front face is at z = `face`, standing on the ground and `height` tall.
Block Wall(float height, float face = 1.f, float depth = 1.f) {
    // Half the height and half the depth turn the base and front face into a box centre. Wall(1.2)
    // is centred at (0, 0.6, 1.5), filling y 0 to 1.2 and z 1 to 2.
    return {{0.f, height / 2.f, face + depth / 2.f}, {4.f, height, depth}};
}

struct ProbeCase {
    // Becomes the gtest parameter name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    std::string name;
    std::vector<Block> blocks;
    ObstacleType expected;
    /// Height of the top point when the probe reports an obstacle.
    std::optional<float> topY;
};

// The character stands at the origin on flat ground, looking along +z, and probes 2 m ahead for
// tops up to 4 m above the forward ray.
constexpr float kMaxDistance = 2.f;
constexpr float kMaxHeight = 4.f;
const Vector3 kFeet{0.f, 0.f, 0.f};
const Vector3 kAhead{0.f, 0.f, 1.f};

// A ceiling 0.2 m thick above the default wall, with its underside at `bottom`. Over a 2.8 m wall,
// Slab(4.7) leaves 1.9 m of headroom and Slab(4.9) leaves 2.1 m, so the two cases bracket the room
// needed to stand.
Block Slab(float bottom) {
    return {{0.f, bottom + 0.1f, 1.5f}, {4.f, 0.2f, 1.f}};
}
Block OnLayer(Block block, const char* layer) {
    block.layer = layer;
    return block;
}
Block AsTrigger(Block block) {
    block.trigger = true;
    return block;
}

class ObstacleProbe : public ::testing::TestWithParam<ProbeCase> {
  protected:
    void Build(const Block& block) {
        engine::GameObject& go = world.CreateObject("Block");
        go.SetLayer(engine::LayerMask::NameToLayer(block.layer));
        go.transform().SetPosition(block.center);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize(block.size);
        box.SetTrigger(block.trigger);
    }
    // The ground is present even when a case has no blocks. Every box is created before the single
    // step, and the test body probes only after it.
    void SetUp() override {
        Build({{0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}});  // the ground, its top at y = 0
        for (const Block& block : GetParam().blocks) Build(block);
        world.Step(1);
    }
    /// Every layer but the character's own.
    static std::int32_t ProbeMask() {
        return engine::Physics::kAllLayers & ~engine::LayerMask::GetMask("Character");
    }

    testing_support::TestWorld world;
};

TEST_P(ObstacleProbe, ClassesTheObstacleAhead) {
    const ProbeCase& c = GetParam();
    Obstacle found = ObstacleHelper::FindObstacle(kFeet, kAhead, kMaxDistance, kMaxHeight, ProbeMask());
    EXPECT_EQ(found.Type, c.expected);
    // The type alone does not tell whether a top was measured: TooHighToPass and
    // NoRoomToStandOnTop expect None and still give a top, because the probe fills in its
    // measurements for an obstacle it rejects.
    if (!c.topY) return;
    EXPECT_NEAR(found.WallPoint.y, *c.topY, 1e-3f);
    // Each case with a top has its solid wall face at z = 1, so the expected point lies 0.25 m
    // beyond it.
    EXPECT_NEAR(found.WallPoint.z, 1.25f, 1e-3f) << "the top is looked for just past the face";
    // Height is the drop from the start of the downward ray to the top, not the height of the
    // obstacle: from 0.5 + 4 = 4.5 m, a 1.2 m top gives 3.3.
    EXPECT_NEAR(found.Height, 0.5f + kMaxHeight - *c.topY, 1e-3f);
    EXPECT_NEAR(found.Distance, 1.f, 1e-3f);
    EXPECT_NEAR(found.WallNormal.z, -1.f, 1e-3f);
}

// In WallBehindATrigger the trigger's face is at z = 0.5, so a probe stopped by it would report a
// distance of 0.5 instead of 1.
INSTANTIATE_TEST_SUITE_P(
    ByHeight, ObstacleProbe,
    ::testing::Values(
        ProbeCase{"NothingAhead", {}, ObstacleType::None, std::nullopt},
        ProbeCase{"LowKerb", {Wall(0.8f)}, ObstacleType::ObstacleLow, 0.8f},
        ProbeCase{"MediumCrate", {Wall(1.2f)}, ObstacleType::ObstacleMedium, 1.2f},
        ProbeCase{"HighWall", {Wall(2.5f)}, ObstacleType::ObstacleHigh, 2.5f},
        ProbeCase{"TooHighToPass", {Wall(3.2f)}, ObstacleType::None, 3.2f},
        // The slabs hang above where the downward ray starts (4.5 m), so only the room test sees them.
        ProbeCase{"NoRoomToStandOnTop", {Wall(2.8f), Slab(4.7f)}, ObstacleType::None, 2.8f},
        ProbeCase{"RoomToStandOnTop", {Wall(2.8f), Slab(4.9f)}, ObstacleType::ObstacleHigh, 2.8f},
        ProbeCase{"TooFarAway", {Wall(1.2f, 2.5f)}, ObstacleType::None, std::nullopt},
        ProbeCase{"BehindTheCharacter", {Wall(1.2f, -2.f)}, ObstacleType::None, std::nullopt},
        ProbeCase{"OnAnIgnoredLayer", {OnLayer(Wall(1.2f), "Character")}, ObstacleType::None, std::nullopt},
        ProbeCase{"OnlyATrigger", {AsTrigger(Wall(1.2f))}, ObstacleType::None, std::nullopt},
        ProbeCase{"WallBehindATrigger",
                  {AsTrigger(Wall(2.f, 0.5f, 0.4f)), Wall(1.2f)},
                  ObstacleType::ObstacleMedium,
                  1.2f}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

class ObstacleSlopes : public ::testing::Test {
  protected:
    testing_support::TestWorld world;
};

TEST_F(ObstacleSlopes, ARampIsNoWallButASteepFaceIs) {
    struct Face {
        const char* name;
        float tiltDegrees;  // of the face from vertical, leaning away from the character
        ObstacleType expected;
    };
    const Face faces[] = {{"Ramp", 45.f, ObstacleType::None},
                          {"SteepFace", 10.f, ObstacleType::ObstacleHigh}};
    for (const Face& face : faces) {
        SCOPED_TRACE(face.name);
        // A world per face keeps the ramp's block out of the way when the steep face is probed.
        testing_support::TestWorld local;
        engine::GameObject& go = local.CreateObject("Block");
        // A 2 m cube tilted about x; its front face crosses the forward ray at about z = 1.
        go.transform().SetPosition({0.f, 0.f, 2.f});
        // At 0.5 m up, the front face is met at about z = 1.09 for the 45 degree tilt and 1.07 for
        // the 10 degree one, so both are well within the 3 m probe and only the slope separates
        // them.
        go.transform().SetEulerAngles({face.tiltDegrees, 0.f, 0.f});
        go.AddComponent<engine::BoxCollider>().SetSize({4.f, 4.f, 2.f});
        local.Step(1);
        Obstacle found =
            ObstacleHelper::FindObstacle(kFeet, kAhead, 3.f, kMaxHeight, engine::Physics::kAllLayers);
        EXPECT_EQ(found.Type, face.expected);
    }
}

TEST(ObstacleType, ByTheHeightOfTheTopAboveTheGround) {
    testing_support::TestWorld world;  // empty: always room to stand
    struct Row {
        float height;
        ObstacleType expected;
    };
    // Each band includes its lower limit and excludes its upper one: low below 1 m, medium from 1,
    // high from 1.5, nothing from 3. The pairs of rows sit on either side of each limit.
    const Row rows[] = {{0.f, ObstacleType::ObstacleLow},    {0.99f, ObstacleType::ObstacleLow},
                        {1.f, ObstacleType::ObstacleMedium}, {1.49f, ObstacleType::ObstacleMedium},
                        {1.5f, ObstacleType::ObstacleHigh},  {2.99f, ObstacleType::ObstacleHigh},
                        {3.f, ObstacleType::None},           {10.f, ObstacleType::None}};
    // Raised and off the origin, so a type taken from the absolute height fails: a top 0.99 m up
    // is at y = 2.99 and must still be low.
    const Vector3 ground{5.f, 2.f, -3.f};
    for (const Row& row : rows)
        EXPECT_EQ(ObstacleHelper::GetType(ground, ground + Vector3(0.f, row.height, 1.f)), row.expected)
            << "top " << row.height << " m above the ground";
}

TEST(ObstacleProbeInput, ADegenerateProbeFindsNothing) {
    testing_support::TestWorld world;
    engine::GameObject& go = world.CreateObject("Wall");
    go.transform().SetPosition({0.f, 0.6f, 1.5f});
    go.AddComponent<engine::BoxCollider>().SetSize({4.f, 1.2f, 1.f});
    world.Step(1);
    const auto all = engine::Physics::kAllLayers;
    // Proves that the wall can be found with sound input, so each None below comes from the one
    // argument that was zeroed.
    ASSERT_EQ(ObstacleHelper::FindObstacle(kFeet, kAhead, 2.f, 4.f, all).Type, ObstacleType::ObstacleMedium);
    EXPECT_EQ(ObstacleHelper::FindObstacle(kFeet, {0.f, 0.f, 0.f}, 2.f, 4.f, all).Type, ObstacleType::None);
    EXPECT_EQ(ObstacleHelper::FindObstacle(kFeet, kAhead, 0.f, 4.f, all).Type, ObstacleType::None);
    EXPECT_EQ(ObstacleHelper::FindObstacle(kFeet, kAhead, 2.f, 0.f, all).Type, ObstacleType::None);
    // If the 0.25 m step past the face were scaled by this length of 5, the top would be looked
    // for at z = 2.25, behind the wall's back at z = 2.
    Obstacle scaled = ObstacleHelper::FindObstacle(kFeet, kAhead * 5.f, 2.f, 4.f, all);
    EXPECT_EQ(scaled.Type, ObstacleType::ObstacleMedium) << "a long direction is only a direction";
    EXPECT_NEAR(scaled.WallPoint.z, 1.25f, 1e-3f);
}

TEST(ObstacleProbeReach, AWallTallerThanTheProbeReachesHasNoTop) {
    // The downward ray starts inside such a wall; what it meets there is no top to climb to.
    testing_support::TestWorld world;
    for (const Block& block : {Block{{0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}}, Wall(6.f)}) {
        engine::GameObject& go = world.CreateObject("Block");
        go.transform().SetPosition(block.center);
        go.AddComponent<engine::BoxCollider>().SetSize(block.size);
    }
    world.Step(1);
    // The downward ray starts at 1, 1.5, 2.5 and 4.5 m, each time inside the 6 m wall. The ground
    // matters here: a ray falling through the wall would meet it at height 0, which GetType
    // classes as a low obstacle.
    for (float maxHeight : {0.5f, 1.f, 2.f, 4.f}) {
        Obstacle found =
            ObstacleHelper::FindObstacle(kFeet, kAhead, 2.f, maxHeight, engine::Physics::kAllLayers);
        EXPECT_EQ(found.Type, ObstacleType::None) << "probing " << maxHeight << " m up";
    }
}
}  // namespace
