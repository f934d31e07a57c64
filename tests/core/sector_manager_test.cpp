/*
 * Exercises a grid of 10 by 10 sectors, each 100 units wide, that keeps the sectors around a
 * viewer active. The fixture places a main camera, moves it by velocity or by a direct jump, and
 * steps the world until the grid reports a new viewer sector. Listeners then receive the sectors
 * that entered and left the active block, and the tests compare them with hand-worked indices. An
 * index is z * 10 + x counted from the low corner, and -1 stands for a position off the grid. The
 * stash test follows the same changes through to objects being shown and hidden.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SectorManager.h"
#include "core/StashManager.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using engine::Vector3;
using Game::GlobalComponent::SectorManager;
using Game::GlobalComponent::StashManager;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

/// Moves its object along a velocity every physics step.
class Mover : public engine::Component {
  public:
    // Units per second, since it is scaled by the step's delta time.
    Vector3 velocity{0.f};
    void OnPhysicsStep() override { transform().Translate(velocity * engine::Time::DeltaTime()); }
};

// Takes a copy, so the caller's list keeps its order; used where a test cares which sectors are
// listed but not in what sequence.
std::vector<int> Sorted(std::vector<int> sectors) {
    std::sort(sectors.begin(), sectors.end());
    return sectors;
}

/// A default grid at the origin with the main camera in sector 55, near its +x edge.
struct SectorTest : ::testing::Test {
    TestWorld world;
    // Member order matters: the world must exist before MakeCamera uses it, and the camera must
    // exist before the grid below, because the grid looks for the main camera only when it is
    // created.
    engine::GameObject& camera = MakeCamera(Vector3(95.f, 10.f, 50.f));
    Mover& mover = camera.AddComponent<Mover>();
    SectorManager& grid = world.CreateObject("Sectors").AddComponent<SectorManager>();
    std::vector<std::string> journal;
    std::vector<int> activated, deactivated;

    engine::GameObject& MakeCamera(const Vector3& position) {
        engine::GameObject& object = world.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition(position);
        return object;
    }
    // Not part of the set-up, so that a test chooses when to start recording. The journal keeps
    // the order of calls, while the two lists keep only the latest arrays.
    void Listen() {
        grid.AddOnActivateListener([this](const std::vector<int>& s) {
            journal.push_back("activate");
            activated = s;
        });
        grid.AddOnDeactivateListener([this](const std::vector<int>& s) {
            journal.push_back("deactivate");
            deactivated = s;
        });
    }
    /// Steps until the viewer's sector changes or `seconds` have passed.
    void RunUntilSectorChange(float seconds) {
        // Gives no sign of a timeout, so callers check the sector afterwards. At 0.02 a step, 5
        // seconds allow about 250 steps.
        int start = grid.ViewerSector();
        for (float t = 0.f; t < seconds && grid.ViewerSector() == start; t += 0.02f) world.Step(1);
    }
};

TEST_F(SectorTest, PositionsMapToSectorIndices) {
    LogCapture log;
    struct Case {
        Vector3 position;
        int sector;
        bool logged;
    };
    // Height is ignored, and each axis is rounded down: (0, 70, 0) gives x = 500 / 100 = 5 and z =
    // 5, so sector 55, and z = -399 gives row 1, so sector 10. The far edge at exactly 500 already
    // yields -1 but without a message; the message starts beyond it, at 500.1.
    const Case cases[] = {
        {{-500.f, 0.f, -500.f}, 0, false}, {{-401.f, 0.f, -500.f}, 0, false},
        {{-400.f, 0.f, -500.f}, 1, false}, {{499.9f, 0.f, 499.9f}, 99, false},
        {{0.f, 70.f, 0.f}, 55, false},     {{-500.f, 0.f, -399.f}, 10, false},
        {{500.f, 0.f, 0.f}, -1, false},    {{0.f, 0.f, 500.f}, -1, false},
        {{500.1f, 0.f, 0.f}, -1, true},    {{0.f, 0.f, -500.1f}, -1, true},
    };
    for (const Case& c : cases) {
        // Without this, a message from an earlier case would satisfy a later one.
        log.Clear();
        EXPECT_EQ(grid.GetSector(c.position), c.sector) << c.position.x << ", " << c.position.z;
        EXPECT_EQ(log.Contains("Out of sector net"), c.logged) << c.position.x << ", " << c.position.z;
    }
}

TEST_F(SectorTest, TheGridIsCentredOnItsObject) {
    grid.transform().SetPosition(Vector3(1000.f, 5.f, -200.f));
    EXPECT_EQ(grid.StartPoint(), Vector3(500.f, 5.f, -700.f));
    EXPECT_EQ(grid.EndPoint(), Vector3(1500.f, 5.f, 300.f));
    EXPECT_EQ(grid.GetSector(Vector3(550.f, 0.f, -650.f)), 0);
    // Sector 12 is x = 2, z = 1, so its centre is 500 + 250 = 750 and -700 + 150 = -550, at the
    // height of the grid's object.
    EXPECT_EQ(grid.GetSectorCenter(12), Vector3(750.f, 5.f, -550.f));
}

TEST_F(SectorTest, AroundSectorsListNeighboursOnTheGridThenTheCentre) {
    // Neighbours run column by column in x, with z rising inside each column, and those off the
    // grid are skipped. For sector 0 that leaves 10, then 1 and 11, then the centre itself.
    EXPECT_EQ(grid.GetAroundSectors(0), (std::vector<int>{10, 1, 11, 0}));
    EXPECT_EQ(grid.GetAroundSectors(5), (std::vector<int>{4, 14, 15, 6, 16, 5}));
    EXPECT_EQ(grid.GetAroundSectors(55), (std::vector<int>{44, 54, 64, 45, 65, 46, 56, 66, 55}));
    EXPECT_EQ(grid.GetAroundSectors(99), (std::vector<int>{88, 98, 89, 99}));
    EXPECT_EQ(grid.GetAroundSectors(90).size(), 4u);
    EXPECT_EQ(grid.GetAroundSectors(50).size(), 6u);
    EXPECT_TRUE(grid.GetAroundSectors(-1).empty());
    EXPECT_TRUE(grid.GetAroundSectors(100).empty());
}

TEST_F(SectorTest, CoordinateHelpers) {
    EXPECT_EQ(grid.SectorByCoords(3, 4), 43);
    // Each coordinate is checked on its own: x = 10, z = 0 would otherwise compute to 10, a valid
    // index in the next row.
    EXPECT_EQ(grid.SectorByCoords(10, 0), -1);
    EXPECT_EQ(grid.SectorByCoords(0, -1), -1);
    int x = 0, z = 0;
    grid.GetSectorCoords(43, x, z);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(z, 4);
    EXPECT_EQ(grid.GetSectorCenter(0), Vector3(-450.f, 0.f, -450.f));
    // Sector 34 is x = 4, z = 3, so the straight-line distance from sector 0 is the root of 16 +
    // 9, which is 5.
    EXPECT_FLOAT_EQ(grid.DistanceInSectors(0, 34), 5.f);
    EXPECT_FLOAT_EQ(grid.SectorCount(), 100.f);
}

TEST_F(SectorTest, TheBlockAroundTheViewerIsActiveFromTheStart) {
    EXPECT_EQ(grid.ViewerSector(), 55);
    std::vector<int> all = grid.GetAllActiveSectors();
    // Nine sectors of the block plus the viewer's own sector once more at the end, so 55 appears
    // twice.
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(Sorted(std::vector<int>(all.begin(), all.end() - 1)),
              (std::vector<int>{44, 45, 46, 54, 55, 56, 64, 65, 66}));
    EXPECT_EQ(all.back(), 55);
    std::vector<int> list{7};
    // Appends to the list it is given and does not clear it, hence 1 + 10 entries.
    grid.GetAllActiveSectorsNonAlloc(list);
    EXPECT_EQ(list.size(), 11u);
    EXPECT_EQ(list.front(), 7);

    EXPECT_TRUE(grid.IsInActiveSector(Vector3(-50.f, 0.f, -50.f)));  // 44
    EXPECT_FALSE(grid.IsInActiveSector(Vector3(250.f, 0.f, 50.f)));  // 57
    // The first update finds the viewer where it was and sends nothing.
    Listen();
    world.Step(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SectorTest, AViewerAtWalkingSpeedShiftsTheBlockAndRetunesTheUpdate) {
    Listen();
    // The camera starts at x = 95, so at 5 units per second it crosses into sector 56 after about
    // one second.
    mover.velocity = Vector3(5.f, 0.f, 0.f);
    RunUntilSectorChange(5.f);
    ASSERT_EQ(grid.ViewerSector(), 56);
    // New sectors are switched on before old ones are switched off. Moving from 55 to 56 brings in
    // column 7 and drops column 4.
    EXPECT_EQ(journal, (std::vector<std::string>{"activate", "deactivate"}));
    EXPECT_EQ(Sorted(activated), (std::vector<int>{47, 57, 67}));
    EXPECT_EQ(Sorted(deactivated), (std::vector<int>{44, 54, 64}));
    EXPECT_NEAR(grid.UpdatePeriod(), 1.f, 0.05f);
    EXPECT_FALSE(grid.IsExtraSectors());
    EXPECT_FLOAT_EQ(grid.DynamicSectorSize(), 100.f);
    EXPECT_TRUE(grid.IsInActiveSector(Vector3(250.f, 0.f, 50.f)));  // 57
}

TEST_F(SectorTest, AFastViewerAlsoActivatesTheBlockAhead) {
    Listen();
    mover.velocity = Vector3(20.f, 0.f, 0.f);
    RunUntilSectorChange(5.f);
    ASSERT_EQ(grid.ViewerSector(), 56);
    // Column 7 belongs to the block around 56; column 8 comes from the block ahead, centred on 57.
    EXPECT_EQ(Sorted(activated), (std::vector<int>{47, 48, 57, 58, 67, 68}));
    EXPECT_EQ(Sorted(deactivated), (std::vector<int>{44, 54, 64}));
    EXPECT_TRUE(grid.IsExtraSectors());
    EXPECT_FLOAT_EQ(grid.DynamicSectorSize(), 200.f);
    // The periods expected in these tests shrink with speed: 2 at rest, 1 at 5 units per second
    // and 0.4 at 20, which fits 2 / (1 + speed / 5).
    EXPECT_NEAR(grid.UpdatePeriod(), 2.f / 5.f, 0.05f);
    // Slowing down keeps the block ahead until the next change of sector.
    mover.velocity = Vector3(0.f);
    // Long enough for updates to happen even at the resting period of 2 seconds.
    world.RunFor(3.f);
    EXPECT_TRUE(grid.IsInActiveSector(Vector3(350.f, 0.f, 50.f)));  // 58
    EXPECT_NEAR(grid.UpdatePeriod(), 2.f, 1e-5f);
}

TEST_F(SectorTest, AViewerOutsideTheGridDeactivatesEverySector) {
    Listen();
    world.Step(1);
    LogCapture log;
    camera.transform().SetPosition(Vector3(2000.f, 0.f, 0.f));
    RunUntilSectorChange(5.f);
    EXPECT_EQ(grid.ViewerSector(), -1);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(Sorted(deactivated), (std::vector<int>{44, 45, 46, 54, 55, 56, 64, 65, 66}));
    EXPECT_TRUE(log.Contains("Out of sector net"));
    EXPECT_FALSE(grid.IsInActiveSector(Vector3(0.f)));
    // This point is off the grid too, so it shares index -1 with the viewer and counts as active.
    EXPECT_TRUE(grid.IsInActiveSector(Vector3(-3000.f, 0.f, 0.f)));
}

TEST_F(SectorTest, DebugKeepsTheLastArraysSent) {
    grid.IsDebug = true;
    camera.transform().SetPosition(Vector3(-450.f, 0.f, -450.f));  // sector 0
    RunUntilSectorChange(5.f);
    EXPECT_EQ(Sorted(grid.debugActiveSectors), (std::vector<int>{0, 1, 10, 11}));
    // The blocks around 55 and around 0 have no sector in common, so all nine old ones are
    // dropped.
    EXPECT_EQ(grid.debugDeactiveSectors.size(), 9u);
}

TEST_F(SectorTest, OnlyTheFirstGridRegisters) {
    world.CreateObject("Second").AddComponent<SectorManager>();
    EXPECT_EQ(&SectorManager::Instance(), &grid);
    // The second grid never became the instance, so it is gone with the first.
    world.Destroy(grid.gameObject());
    world.Step(1);
    EXPECT_EQ(SectorManager::TryInstance(), nullptr);
    try {
        SectorManager::Instance();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "SectorManager is not initialized");
        // The expected throw leaves the test here; an Instance() that returned would fall through
        // to the FAIL below.
        return;
    }
    FAIL() << "expected the missing grid to be reported";
}

TEST_F(SectorTest, TheStashShowsExactlyTheObjectsOfActiveSectors) {
    LogCapture log;
    engine::GameObject& near = world.CreateObject("Near");
    near.transform().SetPosition(Vector3(-50.f, 0.f, -50.f));  // 44
    engine::GameObject& ahead = world.CreateObject("Ahead");
    ahead.transform().SetPosition(Vector3(250.f, 0.f, 50.f));  // 57
    engine::GameObject& outside = world.CreateObject("Outside");
    outside.transform().SetPosition(Vector3(900.f, 0.f, 0.f));
    StashManager& stash = world.CreateObject("Stash").AddComponent<StashManager>();
    // The null entry checks that an empty slot in the list is tolerated.
    stash.ObjectsToManage = {&near, &ahead, &outside, nullptr};
    world.Step(1);
    EXPECT_TRUE(stash.ObjectsToManage.empty());
    EXPECT_TRUE(near.activeSelf());
    EXPECT_FALSE(ahead.activeSelf());
    EXPECT_FALSE(outside.activeSelf());
    // Objects off the grid are filed under -1 and stay hidden while the viewer is on the grid.
    EXPECT_EQ(stash.ObjectsOf(-1), std::vector<engine::GameObject*>{&outside});
    EXPECT_TRUE(log.Contains("Out of sector net"));
    EXPECT_EQ(&StashManager::Instance(), &stash);

    mover.velocity = Vector3(5.f, 0.f, 0.f);
    RunUntilSectorChange(5.f);
    // Crossing into 56 drops sector 44, where this object stands, and brings in 57, where the next
    // one stands.
    EXPECT_FALSE(near.activeSelf());
    EXPECT_TRUE(ahead.activeSelf());
    EXPECT_FALSE(outside.activeSelf());
}

}  // namespace

namespace {

// Builds its own world because the fixture always has a camera in place before the grid.
TEST(SectorViewer, TheMainCameraIsTakenAtCreationOnlyAndNeverSearchedForLater) {
    TestWorld world;
    SectorManager& grid = world.CreateObject("Sectors").AddComponent<SectorManager>();
    EXPECT_EQ(grid.ViewerSector(), 55) << "without a viewer the grid's own position counts";
    engine::GameObject& late = world.CreateObject("Main Camera");
    late.SetTag("MainCamera");
    late.transform().SetPosition(Vector3(-450.f, 0.f, -450.f));  // sector 0
    world.RunFor(5.f);
    EXPECT_EQ(grid.ViewerSector(), 55);
    // Assigning the transform directly is what makes the grid follow it; the tag alone had no
    // effect once the grid existed.
    grid.dynamicWorldCenter = &late.transform();  // a viewer handed over is followed
    world.RunFor(5.f);
    EXPECT_EQ(grid.ViewerSector(), 0);
}

}  // namespace
