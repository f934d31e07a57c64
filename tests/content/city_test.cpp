/*
 * Loads the "Game" scene into a test world and holds the city in it against the CityLayout
 * constants: counts, layers, heights, the lake, the sector grid and the ground's edge. The fixture
 * steps the world once, then the tests find objects by name prefix and probe them with downward
 * rays. Buildings in inactive sectors are switched off, so searches by name include inactive
 * objects while rays pass through where those buildings stand. Other tests build the city under
 * two seeds, measure a rendered image, and push a walker outward on four sides.
 */
#include <stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "character/SurfaceSensor.h"
#include "content/Scenes.h"
#include "content/world/City.h"
#include "core/SectorManager.h"
#include "core/StashManager.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "support/CityScene.h"
#include "support/GameScene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using content::CityLayout;
using engine::GameObject;
using engine::LayerMask;
using engine::Vector3;
using Game::GlobalComponent::SectorManager;

namespace {

/// The "Game" scene loaded, with the input its on-screen controls register with.
struct GameScene : testing_support::GameScene {
    // The scenes go into the world's registry before the load that needs them.
    GameScene() {
        content::RegisterScenes(world.sceneRegistry());
        testing_support::LoadCityWithoutMatch(world);
    }
};

/// The "Game" scene after one frame, so the colliders are in the physics world.
struct CityTest : ::testing::Test {
    GameScene game;
    // Declared after `game`, since members are initialised in that order and this one refers into
    // it.
    testing_support::TestWorld& world = game.world;

    void SetUp() override { world.Step(); }
    GameObject& City() const { return *world.Find("City"); }
    /// Every object under "City" whose name starts with `prefix`, inactive ones included.
    std::vector<GameObject*> Named(const std::string& prefix) const {
        std::vector<GameObject*> found;
        City().VisitSubtree(true, [&](const GameObject& go) {
            // Searching backwards from position 0 can match only at the start of the name, which
            // makes this a prefix test. The visitor hands out const objects; the cast restores the
            // access that City() gives anyway.
            if (go.name().rfind(prefix, 0) == 0) found.push_back(const_cast<GameObject*>(&go));
            return true;
        });
        return found;
    }
    // Holds for an upright box whose origin is its middle and whose y scale is its height: centred
    // at 10 with a scale of 20, its top is at 20.
    static float Top(const GameObject& box) {
        return box.transform().position().y + box.transform().localScale().y / 2.f;
    }
    // The ray runs from y 200 down to y -200. Triggers are ignored, so over the lake it passes the
    // water volume and reports the bed. The result of the cast is not returned separately; callers
    // test the hit itself for a miss.
    static engine::RaycastHit Down(float x, float z) {
        engine::RaycastHit hit;
        engine::Physics::Raycast({x, 200.f, z}, engine::Vec3::Down, hit, 400.f,
                                 engine::Physics::kDefaultRaycastLayers,
                                 engine::QueryTriggerInteraction::Ignore);
        return hit;
    }
    int SectorOf(const GameObject& go) const {
        return SectorManager::Instance().GetSector(go.transform().position());
    }
};

TEST_F(CityTest, TheGameSceneHoldsAModestCityOfVariedBuildingsOnTheirLayers) {
    // Includes the buildings switched off by the sector grid, so the count does not depend on
    // where the viewer is.
    std::vector<GameObject*> buildings = Named("Building_");
    // With 6 blocks a side, for example, this would be 36 - 8 = 28 blocks, each then multiplied by
    // its square of lots.
    const int blocks =
        CityLayout::BlocksPerSide * CityLayout::BlocksPerSide - 8;  // lake and park take 4 each
    ASSERT_EQ(int(buildings.size()), blocks * CityLayout::LotsPerSide * CityLayout::LotsPerSide);
    std::set<std::string> facades;
    // The extremes start out of range on the wrong side, so the first building replaces both.
    float lowest = 1e9f, highest = 0.f;
    for (GameObject* b : buildings) {
        EXPECT_EQ(b->layer(), LayerMask::NameToLayer("ComplexStaticObject")) << b->name();
        auto* box = b->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << b->name();
        EXPECT_FALSE(box->isTrigger());
        EXPECT_EQ(b->GetComponent<engine::Rigidbody>(), nullptr);
        // Materials are told apart by name, so buildings sharing a facade count once in the set.
        facades.insert(b->GetComponent<engine::MeshRenderer>()->sharedMaterial()->name);
        lowest = std::min(lowest, b->transform().localScale().y);
        highest = std::max(highest, b->transform().localScale().y);
    }
    EXPECT_GE(lowest, CityLayout::MinBuildingHeight);
    EXPECT_LE(highest, CityLayout::MaxBuildingHeight);
    EXPECT_GT(highest - lowest, 30.f);
    EXPECT_GE(facades.size(), 4u);

    int objects = 0;
    // The comma operator counts the object and then returns true, so the visit goes on.
    City().VisitSubtree(true, [&](const GameObject&) { return ++objects, true; });
    EXPECT_LT(objects, 500);
}

TEST_F(CityTest, GroundPropsLightAndPlayerStandInAreOnTheirLayersAndTags) {
    for (GameObject* street : Named("Street_")) EXPECT_EQ(street->layer(), LayerMask::NameToLayer("Terrain"));
    // The loop above passes on an empty list, so the number of streets is checked as well.
    EXPECT_EQ(Named("Street_").size(), 4u);
    for (GameObject* tree : Named("Tree_"))
        EXPECT_EQ(tree->layer(), LayerMask::NameToLayer("SimpleStaticObject"));
    EXPECT_EQ(int(Named("Tree_").size()), CityLayout::ParkTreesPerSide * CityLayout::ParkTreesPerSide);
    std::vector<GameObject*> crates = Named("Crate_");
    EXPECT_EQ(int(crates.size()), CityLayout::ParkCrates);
    for (GameObject* crate : crates) {
        EXPECT_EQ(crate->layer(), LayerMask::NameToLayer("SmallDynamic"));
        EXPECT_NE(crate->GetComponent<engine::Rigidbody>(), nullptr);
    }
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->layer(), LayerMask::NameToLayer("Character"));
    // One sun; the weapons' muzzle flash is a point light of its own.
    int suns = 0;
    for (const engine::Light* light : world.FindObjectsOfType<engine::Light>())
        suns += light->type == engine::LightType::Directional;
    EXPECT_EQ(suns, 1);
    EXPECT_TRUE(engine::RenderSystem::Of(world).settings().fog);
}

TEST_F(CityTest, TheLakeIsATriggerOnTheWaterLayerWithItsOriginAtTheSurface) {
    GameObject& lake = *world.Find("City/Lake");
    EXPECT_EQ(lake.layer(), LayerMask::NameToLayer("Water"));
    auto* volume = lake.GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_FLOAT_EQ(lake.transform().position().y, CityLayout::WaterSurfaceHeight);
    // The collider's centre and size are relative to the lake object. A volume 4 high centred at
    // -2, for example, has its top at 0 and its bottom at -4.
    EXPECT_NEAR(volume->center().y + volume->size().y / 2.f, 0.f, 1e-5f) << "the volume's top is its origin";
    EXPECT_NEAR(volume->center().y - volume->size().y / 2.f,
                CityLayout::LakeBedHeight - CityLayout::WaterSurfaceHeight, 1e-5f);
    GameObject& surface = *world.Find("City/Lake/WaterSurface");
    EXPECT_NE(surface.GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_FLOAT_EQ(surface.transform().position().y, CityLayout::WaterSurfaceHeight);

    Vector3 middle = lake.transform().position();
    engine::RaycastHit water;
    // Looks at the Water layer alone and has to meet the trigger, whereas Down() below ignores
    // triggers and has to reach the bed at the same spot.
    ASSERT_TRUE(engine::Physics::Raycast(middle + Vector3(0.f, 50.f, 0.f), engine::Vec3::Down, water, 100.f,
                                         LayerMask::GetMask("Water")));
    EXPECT_EQ(water.gameObject(), &lake);
    EXPECT_NEAR(water.point.y, CityLayout::WaterSurfaceHeight, 1e-3f);
    engine::RaycastHit bed = Down(middle.x, middle.z);
    ASSERT_TRUE(bed);
    EXPECT_NEAR(bed.point.y, CityLayout::LakeBedHeight, 1e-3f);
}

TEST_F(CityTest, AWaterSensorInTheLakeReadsItsSurface) {
    Vector3 middle = world.Find("City/Lake")->transform().position();
    GameObject& body = world.CreateObject("Swimmer");
    // One metre under the surface, as the lake's origin lies at water level.
    body.transform().SetPosition(middle + Vector3(0.f, -1.f, 0.f));
    body.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    // Kinematic, so gravity does not sink the body while the sensor gets its three steps.
    body.AddComponent<engine::Rigidbody>().SetKinematic(true);
    auto& sensor = body.AddComponent<Game::Character::SurfaceSensor>();
    // Both layers are needed: the test reads the water's surface and the ground beneath it from
    // one sensor.
    sensor.SurfaceLayerMask = LayerMask::GetMask("Terrain", "Water");
    world.Step(3);
    EXPECT_TRUE(sensor.InWater());
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), CityLayout::WaterSurfaceHeight);
    EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), CityLayout::LakeBedHeight, 1e-3f);
}

TEST_F(CityTest, RaysFromAboveHitTheRoofsOfShownBuildingsAndTheGroundElsewhere) {
    std::vector<int> active = SectorManager::Instance().GetAllActiveSectors();
    int shown = 0, hidden = 0;
    for (GameObject* b : Named("Building_")) {
        Vector3 p = b->transform().position();
        engine::RaycastHit hit = Down(p.x, p.z);
        ASSERT_TRUE(hit) << b->name();
        // The sector decides which outcome is expected: in an active one the ray stops at the
        // roof, otherwise it goes on down to the pad.
        if (std::find(active.begin(), active.end(), SectorOf(*b)) != active.end()) {
            ++shown;
            EXPECT_TRUE(b->activeInHierarchy()) << b->name();
            EXPECT_EQ(hit.gameObject(), b);
            EXPECT_NEAR(hit.point.y, Top(*b), 1e-3f) << b->name();
        } else {
            ++hidden;
            EXPECT_FALSE(b->activeInHierarchy()) << b->name();
            EXPECT_NEAR(hit.point.y, CityLayout::PadHeight, 1e-3f)
                << "the stashed " << b->name() << " is not hit";
        }
    }
    // Both outcomes must have occurred, or half of the loop's checks would never have run.
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
    engine::RaycastHit street = Down(3.f, 3.f);  // the crossing beside the hero at the spawn point
    ASSERT_TRUE(street);
    EXPECT_NEAR(street.point.y, 0.f, 1e-3f);
    EXPECT_EQ(street.gameObject()->layer(), LayerMask::NameToLayer("Terrain"));
}

TEST_F(CityTest, TheSectorGridCoversTheCityAndFollowsTheViewer) {
    SectorManager& grid = SectorManager::Instance();
    const float g = CityLayout::GroundHalfExtent;
    // The grid must reach strictly beyond the ground on all four sides, so that a position at the
    // very edge still has a sector.
    EXPECT_LT(grid.StartPoint().x, -g);
    EXPECT_LT(grid.StartPoint().z, -g);
    EXPECT_GT(grid.EndPoint().x, g);
    EXPECT_GT(grid.EndPoint().z, g);
    // The game camera follows the player stand-in at the centre.
    const int centre = grid.GetSector(world.FindWithTag("Player")->transform().position());
    EXPECT_EQ(grid.ViewerSector(), centre);
    std::vector<int> active = grid.GetAllActiveSectors();
    EXPECT_EQ(active.size(), 10u);

    GameObject& viewer = world.CreateObject("Viewer");
    viewer.transform().SetPosition({g - 10.f, 30.f, g - 10.f});
    // From here on the grid measures from this object instead of the game camera, and the run that
    // follows gives it time to notice the move.
    grid.dynamicWorldCenter = &viewer.transform();
    world.RunFor(2.5f);
    const int corner = grid.GetSector(viewer.transform().position());
    ASSERT_EQ(grid.ViewerSector(), corner);
    for (GameObject* b : Named("Building_")) {
        int x = 0, z = 0;
        grid.GetSectorCoords(SectorOf(*b), x, z);
        // Both coordinates must be in the last two. With a line count of 10, a building at (8, 9)
        // should be shown and one at (9, 3) hidden.
        bool nearCorner = x >= CityLayout::SectorLineCount - 2 && z >= CityLayout::SectorLineCount - 2;
        EXPECT_EQ(b->activeInHierarchy(), nearCorner) << b->name();
    }
}

// Uses no fixture, because each city must be loaded after its own seed is set.
TEST(CityBuildTest, TheCityIsTheSameWhateverTheRunsSeed) {
    auto heights = [](std::uint64_t seed) {
        // Seeding comes before the scene is constructed, since the constructor loads the city. The
        // scene is local, so the first world is gone before the second is made.
        engine::Random::Seed(seed);
        GameScene game;
        std::vector<float> out;
        game.world.Find("City")->VisitSubtree(true, [&](const GameObject& go) {
            if (go.name().rfind("Building_", 0) == 0) out.push_back(go.transform().localScale().y);
            return true;
        });
        return out;
    };
    std::vector<float> first = heights(1);
    // Two empty lists would compare equal and prove nothing.
    EXPECT_FALSE(first.empty());
    // Compares exact heights in visiting order, so a mere reordering of the buildings fails too.
    EXPECT_EQ(first, heights(987654321));
}

/// Mean and spread of the luminance of an RGBA image.
struct Spread {
    // Both are on a scale where black is 0 and white is 1.
    double mean = 0.0, deviation = 0.0;
    int colours = 0;
};

// Expects four bytes per pixel and at least one pixel, as the sums are divided by the pixel count.
// Alpha is not read.
Spread Measure(const unsigned char* rgba, int width, int height) {
    const std::size_t n = std::size_t(width) * std::size_t(height);
    double sum = 0.0, squares = 0.0;
    std::set<unsigned> colours;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char* p = rgba + 4 * i;
        double y = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
        sum += y, squares += y * y;
        // Keeps the top four bits of each channel, so close shades count as one colour: (200, 100,
        // 50) becomes 12, 6, 3 and is packed as 0xC63.
        colours.insert(unsigned(p[0] >> 4) << 8 | unsigned(p[1] >> 4) << 4 | unsigned(p[2] >> 4));
    }
    Spread s;
    s.mean = sum / double(n);
    // The variance is the mean of the squares less the square of the mean; half black and half
    // white gives 0.5 - 0.25, a deviation of 0.5. Rounding can push a flat image slightly below
    // zero, which the clamp keeps out of the square root.
    s.deviation = std::sqrt(std::max(0.0, squares / double(n) - s.mean * s.mean));
    s.colours = int(colours.size());
    return s;
}

TEST_F(CityTest, AHeadlessScreenshotShowsTheCity) {
    engine::RenderSystem& render = engine::RenderSystem::Of(world);
    // The backend's size is where the 192 by 108 expected of the picture comes from.
    render.SetBackend(std::make_unique<engine::NullBackend>(engine::Vector2{192.f, 108.f}));
    GameObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({-60.f, 110.f, -200.f});
    // Turned only after it is placed, because the direction depends on where the eye stands.
    eye.transform().LookAt({0.f, 0.f, -40.f});
    eye.AddComponent<engine::Camera>();
    world.Step();

    testing_support::TempDir folder;
    const std::string path = folder.File("city.png");
    ASSERT_TRUE(render.Screenshot(path, 1));
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes stb return RGBA, as Measure() needs, whatever count the file
    // itself has. The pointer frees the pixels with stb's own function.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 192);
    EXPECT_EQ(height, 108);
    Spread spread = Measure(pixels.get(), width, height);
    // A blank picture would have a deviation of 0 and a single colour, so these two bounds tell a
    // drawn city from an empty frame.
    EXPECT_GT(spread.deviation, 0.08) << "mean " << spread.mean;
    EXPECT_GT(spread.colours, 12);
}

// A bot fleeing toward the city's edge used to walk off the ground into the void and fall without
// end, drifting out of the sector grid, so a normal match logged "Out of sector net".
struct EdgeCase {
    const char* name;
    Vector3 outward;  // unit, along the ground
};

// Built on CityTest, so each direction walks in a freshly loaded city.
class CityEdge : public CityTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(CityEdge, AWalkerPushingOutwardStaysOnTheGroundAndInTheSectorGrid) {
    const EdgeCase& c = GetParam();
    const float g = CityLayout::GroundHalfExtent;
    GameObject& walker = world.CreateObject("Walker");
    // Starts 8 m inside the edge and 1 m up. East begins at (g - 8, 1, 5) and West at (8 - g, 1,
    // -5); North and South have no sideways shift because their x is 0.
    walker.transform().SetPosition(c.outward * (g - 8.f) + Vector3(0.f, 1.f, 5.f * c.outward.x));
    // Upright like a character's body.
    auto& capsule = walker.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    auto& body = walker.AddComponent<engine::Rigidbody>();
    body.SetConstraints(engine::kFreezeRotation);
    testing_support::LogCapture log;
    // At 6 m/s for six seconds he could cover 36 m, far more than the 8 m to the edge, so he has
    // to be held back to pass.
    for (int step = 0; step < 300; ++step) {
        if (step % 20 == 0)
            fprintf(stderr, "DBG %d (%.2f %.2f %.2f)\n", step, walker.transform().position().x,
                    walker.transform().position().y,
                    walker.transform().position().z);  // six seconds at a run
        Vector3 v = body.velocity();
        // The outward speed is renewed each step, so a collision cannot end the push. The vertical
        // speed is kept, or gravity would be cancelled and a fall would not show.
        body.SetVelocity(c.outward * 6.f + Vector3(0.f, v.y, 0.f));
        world.Step();
        // The sector is not used; the lookup is made so that a position outside the grid leaves
        // its message in the captured log.
        SectorOf(walker);
    }
    const Vector3 at = walker.transform().position();
    EXPECT_GT(at.y, -0.5f) << "fell off the world";
    // The dot product is the distance travelled outward whichever side is tested: for West, an x
    // of -90 counts as 90.
    EXPECT_LT(glm::dot(at, c.outward), g);
    EXPECT_FALSE(log.Contains("Out of sector net"));
}

// The last argument names each case after its side; without it the cases would be numbered from 0.
INSTANTIATE_TEST_SUITE_P(Sides, CityEdge,
                         ::testing::Values(EdgeCase{"East", {1.f, 0.f, 0.f}},
                                           EdgeCase{"West", {-1.f, 0.f, 0.f}},
                                           EdgeCase{"North", {0.f, 0.f, 1.f}},
                                           EdgeCase{"South", {0.f, 0.f, -1.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
