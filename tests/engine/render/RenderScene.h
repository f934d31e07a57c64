#pragma once
// Small scenes for the rendering tests: a TestWorld on a null back end of a known size, with
// helpers that place cameras and boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"

namespace render_test {

using namespace engine;

inline void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance,
                       const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, tolerance) << what;
    EXPECT_NEAR(expected.y, actual.y, tolerance) << what;
    EXPECT_NEAR(expected.z, actual.z, tolerance) << what;
}

class RenderScene : public ::testing::Test {
  protected:
    /// A camera at `at` looking along `forward`, on a 1280 x 720 screen.
    Camera& MakeCamera(const Vector3& at = Vec3::Zero, const Vector3& forward = Vec3::Forward,
                       const std::string& tag = "MainCamera") {
        GameObject& go = world.CreateObject("Camera");
        go.SetTag(tag);
        go.transform().SetPosition(at);
        go.transform().SetRotation(LookRotation(forward));
        return go.AddComponent<Camera>();
    }
    MeshRenderer& Box(const Vector3& at, const Vector3& size = Vec3::One, int layer = 0) {
        GameObject& go = world.CreateObject("Box");
        go.SetLayer(layer);
        go.transform().SetPosition(at);
        go.transform().SetLocalScale(size);
        return go.AddComponent<MeshRenderer>();
    }
    RenderSystem& system() { return RenderSystem::Of(world); }

    testing_support::TestWorld world;
};

}  // namespace render_test
