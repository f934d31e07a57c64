/*
 * Moves a small sphere through water volumes and over ground boxes, and checks what the sensors on
 * it report. Entering and leaving a trigger volume changes a count that decides InWater, while a
 * downward ray finds ground or water below the body. Both update a remembered height that is kept
 * when nothing is found. The character sensor builds on this to drown a bound entity and place a
 * splash. Results are read after the world has stepped, since the sensors learn of a move only
 * then.
 */
#include <gtest/gtest.h>

#include "character/CharacterWaterSensor.h"
#include "character/HitEntity.h"
#include "character/SurfaceSensor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

using namespace Game::Character;
using engine::Vector3;

namespace {

/// A small world: water volumes (triggers on "Water" with their origin at the surface), solid
/// boxes as ground, and a sensor body that the test moves by hand.
class SensorFixture : public ::testing::Test {
  protected:
    // The box is 10 high and centred 5 below the origin, so its top face is at surface and the
    // volume reaches 10 down and 5 to each side of x.
    engine::GameObject& Water(const char* name, float surface, float x = 0.f) {
        engine::GameObject& go = world.CreateObject(name);
        go.SetLayer(engine::LayerMask::NameToLayer("Water"));
        go.transform().SetPosition({x, surface, 0.f});
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({10.f, 10.f, 10.f});
        box.SetCenter({0.f, -5.f, 0.f});
        return go;
    }
    engine::GameObject& Ground(const char* name, float top, float x = 0.f) {
        engine::GameObject& go = world.CreateObject(name);
        go.transform().SetPosition({x, top - 0.5f, 0.f});
        go.AddComponent<engine::BoxCollider>().SetSize({4.f, 1.f, 4.f});
        return go;
    }
    // The body is kinematic, so gravity does not pull it away from the place a test picked. MoveTo
    // acts on the body made last.
    template <class Sensor>
    Sensor& Body(Vector3 at) {
        engine::GameObject& go = world.CreateObject("Body");
        go.transform().SetPosition(at);
        go.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        go.AddComponent<engine::Rigidbody>().SetKinematic(true);
        body = &go;
        return go.AddComponent<Sensor>();
    }
    void MoveTo(Vector3 at) {
        body->GetComponent<engine::Rigidbody>()->MovePosition(at);
        world.Step(2);
    }

    testing_support::TestWorld world;
    engine::GameObject* body = nullptr;
};

TEST_F(SensorFixture, OverlappingVolumesCountAndTheLastEnteredGivesTheHeight) {
    Water("Pool", 4.f);
    Water("Pond", 3.f, 6.f);  // overlaps the pool for 4 < x < 5
    WaterSensor& sensor = Body<WaterSensor>({-3.f, 20.f, 0.f});
    world.Step(2);
    EXPECT_FALSE(sensor.InWater());
    EXPECT_EQ(sensor.CurrWaterSurfaceHeight(), WaterSensor::defaultSurfaceHeight);

    // The pool spans x from -5 to 5 and the pond 1 to 11, so with radius 0.3 the body is in the
    // pool alone at 0, in both at 4.5 and in the pond alone at 8.
    MoveTo({0.f, 1.f, 0.f});
    EXPECT_TRUE(sensor.InWater());
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 4.f);
    MoveTo({4.5f, 1.f, 0.f});
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 3.f) << "entered last";
    MoveTo({8.f, 1.f, 0.f});  // left the pool, still in the pond
    EXPECT_TRUE(sensor.InWater());
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 3.f);
    MoveTo({8.f, 20.f, 0.f});
    EXPECT_FALSE(sensor.InWater());
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 3.f) << "the height is kept after leaving";
}

TEST_F(SensorFixture, LeavingAfterAResetKeepsTheCountAtZero) {
    Water("Pool", 4.f);
    WaterSensor& sensor = Body<WaterSensor>({0.f, 1.f, 0.f});
    world.Step(2);
    ASSERT_TRUE(sensor.InWater());
    // Reset forgets the entry while the body is still inside. Without a floor at 0, the exit that
    // follows would take the count to -1 and the next entry only to 0, which reads as dry.
    sensor.Reset();
    MoveTo({0.f, 20.f, 0.f});
    MoveTo({0.f, 1.f, 0.f});
    EXPECT_TRUE(sensor.InWater()) << "one entry after the reset counts as one";
    MoveTo({0.f, 20.f, 0.f});
    EXPECT_FALSE(sensor.InWater());
}

TEST_F(SensorFixture, TheGroundRayKeepsTheHighestHitAndTheLastHeightWhenNothingIsHit) {
    Ground("Platform", 2.f);
    Ground("Floor", 0.5f);
    Ground("FarFloor", 0.5f, 20.f);
    SurfaceSensor& sensor = Body<SurfaceSensor>({0.f, 3.f, 0.f});
    sensor.SurfaceLayerMask = engine::Physics::kAllLayers & ~engine::LayerMask::GetMask("Character");
    sensor.CheckingRayLenght = 10.f;
    body->transform().SetPosition({0.f, 3.f, 0.f});
    // The body's own sphere must not count as ground: put it on the character layer.
    body->SetLayer(engine::LayerMask::NameToLayer("Character"));
    world.Step(2);
    EXPECT_TRUE(sensor.AboveGround());
    // The ray from y = 3 meets the platform at 2 with the floor at 0.5 below it; the higher one is
    // the ground.
    EXPECT_FLOAT_EQ(sensor.CurrGroundSurfaceHeight(), 2.f);

    MoveTo({20.f, 3.f, 0.f});
    EXPECT_FLOAT_EQ(sensor.CurrGroundSurfaceHeight(), 0.5f);
    MoveTo({50.f, 3.f, 0.f});
    EXPECT_FALSE(sensor.AboveGround());
    EXPECT_FLOAT_EQ(sensor.CurrGroundSurfaceHeight(), 0.5f);
}

TEST_F(SensorFixture, AboveWaterUntilInsideTheVolume) {
    Water("Lake", 4.f);
    SurfaceSensor& sensor = Body<SurfaceSensor>({0.f, 6.f, 0.f});
    body->SetLayer(engine::LayerMask::NameToLayer("Character"));
    sensor.SurfaceLayerMask = engine::LayerMask::GetMask("Water", "Default");
    world.Step(2);
    EXPECT_TRUE(sensor.AboveWater());
    EXPECT_FALSE(sensor.InWater());
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 4.f);

    // At 2 the body is inside the volume, which reaches from 4 down to -6. Being inside rules out
    // being above, and the surface height is the same either way.
    MoveTo({0.f, 2.f, 0.f});
    EXPECT_TRUE(sensor.InWater());
    EXPECT_FALSE(sensor.AboveWater());
    EXPECT_FLOAT_EQ(sensor.CurrWaterSurfaceHeight(), 4.f);
}

/// Records drowning calls instead of hurting anyone.
class Swimmer : public HitEntity {
  public:
    void Drowning(float waterHeight, float counter) override {
        ++drownings;
        lastDepthArgument = waterHeight;
        lastCounter = counter;
        IsInWater = true;
    }
    int drownings = 0;
    float lastDepthArgument = 0.f;
    float lastCounter = 0.f;
};

struct DepthCase {
    // Positive downwards: the sea is at 0, so the body is placed at the negative of this.
    float belowSurface;
    bool drowns;
    bool splash;
};

class Drowning : public SensorFixture, public ::testing::WithParamInterface<DepthCase> {};

// Drowning starts at 1.6 and includes it: 1.5 does not drown, 1.6 does. The splash needs some
// depth too, shown at 0.25 but not at 0.1, and it stays on at the drowning depth.
TEST_P(Drowning, TheEntityDrownsAtTheSetDepthAndSplashesNearTheSurface) {
    const DepthCase& c = GetParam();
    Water("Sea", 0.f);
    engine::GameObject& splash = world.CreateObject("Splash");
    CharacterWaterSensor& sensor = Body<CharacterWaterSensor>({0.f, -c.belowSurface, 0.f});
    Swimmer& swimmer = body->AddComponent<Swimmer>();
    sensor.WaterEffect = &splash;
    sensor.Init(&swimmer);
    world.Step(20);  // the first timed run comes before the entry is known; the next a quarter second later
    EXPECT_EQ(swimmer.drownings > 0, c.drowns);
    if (c.drowns) {
        // The sea is at 0, so this first argument is not the surface height.
        EXPECT_FLOAT_EQ(swimmer.lastDepthArgument, -1.6f);
        EXPECT_FLOAT_EQ(swimmer.lastCounter, 1.f);
    } else {
        EXPECT_FALSE(swimmer.IsInWater);
    }
    EXPECT_EQ(splash.activeSelf(), c.splash);
    if (c.splash) {
        EXPECT_FLOAT_EQ(splash.transform().position().y, 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(All, Drowning,
                         ::testing::Values(DepthCase{1.5f, false, true}, DepthCase{1.6f, true, true},
                                           DepthCase{0.25f, false, true}, DepthCase{0.1f, false, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // decimal point of a depth cannot go in as it is.
                             return "Depth" + testing_support::NamePart(info.param.belowSurface);
                         });

TEST_F(SensorFixture, AnUnboundCharacterSensorDrownsNobody) {
    Water("Sea", 0.f);
    CharacterWaterSensor& sensor = Body<CharacterWaterSensor>({0.f, -5.f, 0.f});
    // A depth of 5 is far past the drowning depth of 1.6, but Init was not called, so there is no
    // entity to drown. Entries into the water are still counted.
    world.Step(20);
    EXPECT_TRUE(sensor.InWater());
}

}  // namespace
