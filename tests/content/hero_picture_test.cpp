// Pictures of the hero as a player sees him: walking mid-stride and fallen as a ragdoll. Set
// STREETFALL_PICTURES_DIR to keep the PNGs there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "JacketPicture.h"
#include "content/character/HumanoidModel.h"
#include "content/character/Ragdoll.h"
#include "content/player/Hero.h"
#include "content/player/HeroAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Pose.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Poses the hero's model in a bare test world and renders it to a PNG, judging the result by how
// many pixels show his orange jacket. Each test first brings the body into the wanted pose and
// checks it by bone positions. Only then does it call Stage, which adds light, ground and camera
// around the pose, and Shoot, which draws it.
struct PictureTest : ::testing::Test {
    testing_support::TempDir folder;

    static void Stage(engine::World& world, const Vector3& eye, const Vector3& target) {
        engine::RenderSystem& render = engine::RenderSystem::Of(world);
        render.SetBackend(std::make_unique<engine::NullBackend>(engine::Vector2{480.f, 360.f}));
        render.settings().ambientLight = {0.45f, 0.45f, 0.5f, 1.f};
        GameObject& sun = world.CreateObject("Sun");
        sun.transform().SetEulerAngles({50.f, -30.f, 0.f});
        sun.AddComponent<engine::Light>();
        GameObject& ground = world.CreateObject("Ground");
        // The slab is 0.1 thick, so a centre at -0.05 puts its top at y = 0, level with the soles.
        ground.transform().SetPosition({0.f, -0.05f, 0.f});
        ground.transform().SetLocalScale({12.f, 0.1f, 12.f});
        ground.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube)
            .SetSharedMaterial(engine::Material::Create("Asphalt", {0.35f, 0.36f, 0.38f, 1.f}));
        GameObject& eyeObject = world.CreateObject("Main Camera");
        eyeObject.SetTag("MainCamera");
        eyeObject.transform().SetPosition(eye);
        eyeObject.transform().LookAt(target);
        auto& camera = eyeObject.AddComponent<engine::Camera>();
        camera.clearFlags = engine::CameraClearFlags::SolidColor;
        camera.backgroundColor = {0.62f, 0.74f, 0.88f, 1.f};
    }
    /// Writes the picture and counts the pixels of the hero's orange jacket.
    int Shoot(engine::World& world, const std::string& name) {
        return ShootCountingJacket(world, folder, name);
    }
};

TEST_F(PictureTest, TheHeroMidStrideShowsHisJacketAndTheLegsApart) {
    testing_support::TestWorld world;
    GameObject& model = world.CreateObject("Model");
    content::BuildHumanoidModel(model, content::HeroLook());
    auto& animator = model.AddComponent<engine::Animator>(content::HeroAnimatorController());
    animator.SetFloat("Forward", 0.8f);
    // Signed on purpose: positive only while the right foot is ahead along z, so the left foot
    // leading does not count.
    auto spread = [&] {
        return engine::FindBone(model.transform(), "foot.R")->position().z -
               engine::FindBone(model.transform(), "foot.L")->position().z;
    };
    world.RunFor(0.5f);
    // The stride swings, so the loop stops at the first step where the right foot leads by half a
    // metre; the cap of 60 steps keeps a clip that never does from hanging the test.
    for (int i = 0; i < 60 && spread() < 0.5f; ++i) world.Step();
    ASSERT_GE(spread(), 0.5f) << "the feet never part";
    // The camera stands off to the side on x, so feet parted along z show apart instead of hiding
    // one another.
    Stage(world, {3.2f, 1.3f, 0.6f}, {0.f, 0.9f, 0.f});
    EXPECT_GT(Shoot(world, "hero_stride.png"), 500);
}

TEST_F(PictureTest, TheRagdollLiesOnTheGroundInTheHerosColours) {
    testing_support::TestWorld world;
    GameObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({0.f, -0.5f, 0.f});
    // One metre high around y = -0.5, the collider's top is at y = 0, the same level as the ground
    // that Stage draws later.
    floor.AddComponent<engine::BoxCollider>().SetSize({20.f, 1.f, 20.f});
    GameObject& ragdoll =
        world.Instantiate(content::CreateHeroRagdollTemplate(world, content::HeroLook()), {0.f, 0.4f, 0.f});
    // Each body gets the same velocity, so the ragdoll is thrown backwards as a whole instead of
    // being pulled apart at its joints.
    for (auto* b : ragdoll.GetComponentsInChildren<engine::Rigidbody>()) b->SetVelocity({0.f, 1.f, -2.5f});
    world.RunFor(6.f);
    const Vector3 hips = engine::FindBone(ragdoll.transform(), "hips")->position();
    ASSERT_LT(hips.y, 0.35f);
    // The ragdoll may slide as it falls, so the camera is placed relative to where the hips came
    // to rest.
    Stage(world, hips + Vector3(2.2f, 2.2f, 1.2f), hips);
    EXPECT_GT(Shoot(world, "ragdoll_lying.png"), 500);
}

}  // namespace
}  // namespace content_test
