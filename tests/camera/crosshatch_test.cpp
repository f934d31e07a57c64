#include <gtest/gtest.h>

#include <memory>

#include "camera/effects/PostEffectDrawingCrosshatch.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"

using Game::PostEffect::PostEffectDrawingCrosshatch;
using testing_support::TestWorld;

namespace {

/// A back end that shows frames but draws nothing, so image effects count as supported.
class ShownScreen : public engine::RenderBackend {
  public:
    engine::Vector2 size() const override { return {640.f, 360.f}; }
    void Draw(const engine::RenderFrame&) override {}
    engine::PixelImage Capture(const engine::RenderFrame&) override { return {}; }
    const char* name() const override { return "shown"; }
};

TEST(CrosshatchTest, HeadlessTheEffectSwitchesItselfOffAtStart) {
    TestWorld world;
    auto& effect = world.CreateObject("Camera").AddComponent<PostEffectDrawingCrosshatch>();
    effect.Width = 3.f;
    // The first step starts the effect, which copies its Width of 3 into the shared ChangeWidth.
    world.Step();
    EXPECT_FALSE(effect.enabled());
    EXPECT_EQ(PostEffectDrawingCrosshatch::ChangeWidth, 3.f);
}

TEST(CrosshatchTest, WithoutItsShaderTheImageGoesOnUnchangedAndTheWidthFollowsTheSharedOne) {
    TestWorld world;
    engine::RenderSystem::Of(world).SetBackend(std::make_unique<ShownScreen>());
    auto& effect = world.CreateObject("Camera").AddComponent<PostEffectDrawingCrosshatch>();
    world.Step();
    ASSERT_TRUE(effect.enabled());
    EXPECT_TRUE(effect.ScShader.empty());

    PostEffectDrawingCrosshatch::ChangeWidth = 5.f;
    // After the start the copying goes the other way: a step takes 5 from ChangeWidth into Width.
    world.Step();
    EXPECT_EQ(effect.Width, 5.f);

    engine::PixelImage source(2, 2);
    // One red pixel tells a real copy from a blank image of the same size.
    source.Set(1, 0, {1.f, 0.f, 0.f, 1.f});
    engine::PixelImage destination;
    effect.OnRenderImage(source, destination);
    EXPECT_EQ(destination.width, 2);
    EXPECT_EQ(destination.pixels, source.pixels);
    EXPECT_EQ(effect.scMaterial, nullptr) << "no material without a shader";
}

}  // namespace
