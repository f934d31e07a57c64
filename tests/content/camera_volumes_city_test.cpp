// The camera's places in the city: the lake's underwater fog and the park's closer camera.
#include "HeroInCity.h"
#include "camera/CameraEvent.h"
#include "camera/UnderwaterEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace content_test {
namespace {

using Game::Character::UnderwaterEffect;

// The references bind while the fixture is constructed, after HeroInCity's own part, so the effect
// and the camera must exist by then. Later reads through them show the current state.
class HeroInLake : public HeroInCity {
  protected:
    UnderwaterEffect& effect = *UnderwaterEffect::TryInstance();
    engine::RenderSettings& look = engine::RenderSystem::Of(rig.world).settings();
    engine::Camera& view = *camera->ViewCamera;

    float CameraHeight() const { return view.transform().position().y; }
    // Works out from the camera's height alone what the effect should report, so the test compares
    // two separate answers. A camera exactly SurfaceMargin below the surface already counts as
    // under.
    bool CameraUnderWater() const {
        return content::CityLayout::WaterSurfaceHeight >= CameraHeight() + UnderwaterEffect::SurfaceMargin;
    }
};

TEST_F(HeroInLake, TheCameraBelowTheSurfaceSeesUnderwaterFogAndBackOnTheStreetTheSky) {
    // Taken before he goes in: the fog colour has to change under water and come back to this
    // value.
    const engine::Color dayFog = look.fogColor;
    const engine::Vector3 lake = rig.world.Find("City/Lake")->transform().position();
    // On the lake's bed: he rises to the surface, and the camera behind him comes up with him.
    Place({lake.x, content::CityLayout::LakeBedHeight + 0.2f, lake.z});

    int framesUnder = 0;
    for (int frame = 0; frame < 150; ++frame) {
        Frame();
        // Compared after each frame, so the effect may not lag even one frame behind the camera
        // crossing the surface.
        ASSERT_EQ(effect.EffectEnabled(), CameraUnderWater())
            << "camera at " << CameraHeight() << " after " << frame << " frames";
        if (!CameraUnderWater()) continue;
        ++framesUnder;
        EXPECT_TRUE(look.fog);
        EXPECT_EQ(look.fogColor, effect.FogColor);
        EXPECT_EQ(view.clearFlags, engine::CameraClearFlags::SolidColor);
    }
    // Without this the loop could pass with its fog checks skipped on every frame.
    EXPECT_GT(framesUnder, 0) << "the camera never followed him under water";
    ASSERT_TRUE(player->IsSwiming);
    EXPECT_FALSE(effect.EffectEnabled()) << "swimming at the surface, the camera sees the lake from above";

    Place({0.f, 0.f, 0.f});
    Run(1.f);
    EXPECT_FALSE(CameraUnderWater());
    EXPECT_FALSE(effect.EffectEnabled());
    EXPECT_EQ(effect.Depth(), UnderwaterEffect::NoDepth);
    EXPECT_FALSE(look.fog) << "a fresh profile's lowest quality has no fog";
    EXPECT_EQ(look.fogColor, dayFog);
    EXPECT_EQ(view.clearFlags, engine::CameraClearFlags::Skybox);
}

TEST_F(HeroInCity, AmongTheParksTreesTheCameraEasesCloserAndBackOnLeaving) {
    const engine::Vector3 lawn = rig.world.Find("City/Park")->transform().position();
    Game::Character::Config::Config& table = *camera->GetCurrentCameraMode()->Configuration();
    const std::string set = table.GetCurrentMode();
    // Read while he is still on the street, because the same table entry is expected to change
    // once he is in the park.
    const float street = table.GetFloat(set, "Distance");
    const float amongTrees = rig.world.Find("CameraVolumes/ParkCamera")
                                 ->GetComponent<Game::Character::CameraEvent>()
                                 ->ConfigParamFloat;

    Place(lawn + engine::Vector3(15.f, 0.5f, 0.f));  // between two trees
    Run(1.f);
    // Exact equality: the easing has to land on the volume's value within the second, not just
    // come near it.
    EXPECT_EQ(table.GetFloat(set, "Distance"), amongTrees);
    EXPECT_LT(amongTrees, street);
    Place({0.f, 0.f, 0.f});
    Run(1.f);
    EXPECT_EQ(table.GetFloat(set, "Distance"), street);
}

}  // namespace
}  // namespace content_test
