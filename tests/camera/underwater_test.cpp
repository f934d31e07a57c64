/*
 * Moves a camera through a water surface and checks the fog and clear settings that the underwater
 * effect writes for the world. For a frame, a test places the camera, reports the surface height
 * as the sensor would, steps the world and reads the shared render settings. Going under replaces
 * the day's look, while coming out or switching the effect off must restore the colour and leave
 * fog on or off as the quality level says.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CameraRig.h"
#include "camera/UnderwaterEffect.h"
#include "core/QualityManager.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "support/Profile.h"
#include "support/TestNames.h"

namespace camera_test {
namespace {

using Game::Character::UnderwaterEffect;
using Game::GlobalComponent::Quality::QualityManager;

/// The camera rig with the underwater effect, a surface at height 10 and a clear day's fog.
class Underwater : public ::testing::Test {
  protected:
    static constexpr float kSurface = 10.f;
    static inline const engine::Color kDayFog{0.6f, 0.7f, 0.9f, 1.f};

    // Declared first, so it is built before the rig and destroyed after it.
    testing_support::Profile profile;
    CameraRig rig;
    // Must stay above the effect, because AddEffect writes to this reference while the fixture is
    // being built.
    engine::RenderSettings& look = engine::RenderSystem::Of(rig.world).settings();
    UnderwaterEffect& effect = AddEffect();

    UnderwaterEffect& AddEffect() {
        // Set before the effect exists, so the day's colour is already in place when it first
        // runs. The tests expect this colour back afterwards.
        look.fogColor = kDayFog;
        auto& made = rig.world.CreateObject("Underwater").AddComponent<UnderwaterEffect>();
        made.FogColor = {0.1f, 0.4f, 0.4f, 1.f};
        made.FogStartDistance = 20.f;
        return made;
    }
    /// One frame with the camera at `height` and the sensor reporting the surface.
    void FrameAt(float height) {
        // Position and depth go in before the step, so the effect judges both in the same frame.
        rig.camera.transform().SetPosition({0.f, height, 0.f});
        effect.SetDepth(kSurface);
        rig.world.Step(1, 0.02f);
    }
};

struct HeightCase {
    std::string name;
    float cameraHeight;
    bool under;
    friend void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }
};

class UnderwaterHeights : public Underwater, public ::testing::WithParamInterface<HeightCase> {};

// With the surface at 10, a camera at 9.8 is 0.2 below and counts as under. At 9.95 it is just
// 0.05 below and still counts as out.
TEST_P(UnderwaterHeights, TheFogIsUnderwaterOnlyATenthOfAMetreBelowTheSurface) {
    FrameAt(GetParam().cameraHeight);
    EXPECT_EQ(effect.EffectEnabled(), GetParam().under);
    // Out of the water the depth is dropped, even though the sensor reported it in this very
    // frame.
    EXPECT_EQ(effect.Depth(), GetParam().under ? kSurface : UnderwaterEffect::NoDepth);
    EXPECT_EQ(look.fog, GetParam().under) << "fog is off by quality at the lowest level";
}

INSTANTIATE_TEST_SUITE_P(Camera, UnderwaterHeights,
                         ::testing::Values(HeightCase{"Deep", 2.f, true}, HeightCase{"JustUnder", 9.8f, true},
                                           HeightCase{"AtTheSkin", 9.95f, false},
                                           HeightCase{"Above", 12.f, false}),
                         testing_support::ByName{});

TEST_F(Underwater, UnderTheSurfaceTheFogClosesInAndTheCameraClearsToTheFogColour) {
    FrameAt(9.8f);
    EXPECT_TRUE(look.fog);
    EXPECT_EQ(look.fogMode, engine::FogMode::Linear);
    // The effect's FogStartDistance of 20 ends up as the end distance of the linear fog.
    EXPECT_EQ(look.fogEndDistance, 20.f);
    EXPECT_EQ(look.fogStartDistance, 5.f);
    EXPECT_EQ(look.fogColor, effect.FogColor);
    EXPECT_EQ(rig.camera.clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(rig.camera.backgroundColor, effect.FogColor);
}

struct QualityCase {
    std::string name;
    int level;
    bool fogAfter;
    friend void PrintTo(const QualityCase& c, std::ostream* os) { *os << c.name; }
};

class LeavingTheWater : public Underwater, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(LeavingTheWater, HandsTheFogBackToTheQualitySettings) {
    QualityManager::SetQualityLevel(GetParam().level);
    // Comes back as the fog's end distance once the camera is out, at the level that has fog.
    QualityManager::SetFarClipPlane(200);
    FrameAt(9.8f);
    FrameAt(9.95f);
    EXPECT_FALSE(effect.EffectEnabled());
    EXPECT_EQ(effect.Depth(), UnderwaterEffect::NoDepth);
    EXPECT_EQ(look.fog, GetParam().fogAfter);
    if (GetParam().fogAfter) {
        EXPECT_EQ(look.fogEndDistance, 200.f);
    }
    EXPECT_EQ(look.fogColor, kDayFog);
    EXPECT_EQ(rig.camera.clearFlags, engine::CameraClearFlags::Skybox);
}

INSTANTIATE_TEST_SUITE_P(Quality, LeavingTheWater,
                         ::testing::Values(QualityCase{"Low", QualityManager::LowQualityLevelIndex, false},
                                           QualityCase{"High", QualityManager::HighQualityLevelIndex, true}),
                         testing_support::ByName{});

TEST_F(Underwater, WithoutAReportTheDepthStaysResetAndTheFogStaysNormal) {
    FrameAt(12.f);
    // Well below the surface, but the frame above reset the depth, so position alone must not
    // bring the effect back.
    rig.camera.transform().SetPosition({0.f, 2.f, 0.f});
    rig.world.Step(3, 0.02f);  // the sensor left the water and reports nothing
    EXPECT_FALSE(effect.EffectEnabled());
    EXPECT_EQ(effect.Depth(), UnderwaterEffect::NoDepth);
}

TEST_F(Underwater, UnderwaterTheReportedDepthIsKept) {
    FrameAt(5.f);
    // No new report arrives in these frames, and the depth of 10 from the first one must survive.
    rig.world.Step(3, 0.02f);
    EXPECT_TRUE(effect.EffectEnabled());
    EXPECT_EQ(effect.Depth(), kSurface);
}

TEST_F(Underwater, SwitchingTheEffectOffUnderwaterGivesTheFogBack) {
    FrameAt(5.f);
    effect.SetEnabled(false);
    // No frame is stepped after the switch, so the fog has to be given back within the call
    // itself.
    EXPECT_FALSE(effect.EffectEnabled());
    EXPECT_FALSE(look.fog);
    EXPECT_EQ(look.fogColor, kDayFog);
}

}  // namespace
}  // namespace camera_test
