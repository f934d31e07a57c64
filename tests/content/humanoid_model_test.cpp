/*
 * Builds a humanoid under an empty object in a test world and checks the result from outside: bone
 * paths, size, facing, colours, layers and drawn parts. Each test calls the builder itself, then
 * looks up bones and parts through the fixture, which wraps the engine's bone search. The path
 * table below is the expected skeleton, and its order matters because it is compared index by
 * index with the builder's own bone table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "content/character/HumanoidModel.h"
#include "engine/anim/Pose.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The skeleton as the pose copy, the weapons and the animation data address it.
constexpr const char* kBonePaths[] = {
    "metarig",
    "metarig/hips",
    "metarig/hips/spine",
    "metarig/hips/spine/chest",
    "metarig/hips/spine/chest/neck",
    "metarig/hips/spine/chest/neck/head",
    "metarig/hips/spine/chest/shoulder.L",
    "metarig/hips/spine/chest/shoulder.L/upper_arm.L",
    "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L",
    "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L",
    "metarig/hips/spine/chest/shoulder.R",
    "metarig/hips/spine/chest/shoulder.R/upper_arm.R",
    "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R",
    "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R",
    "metarig/hips/thigh.L",
    "metarig/hips/thigh.L/shin.L",
    "metarig/hips/thigh.L/shin.L/foot.L",
    "metarig/hips/thigh.R",
    "metarig/hips/thigh.R/shin.R",
    "metarig/hips/thigh.R/shin.R/foot.R",
};

// Kept apart from the bone paths because these points must exist in the model but have no entry in
// the bone table, whose size is checked against the bone paths alone.
constexpr const char* kPlaceholders[] = {
    "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/WeaponsPlaceholder",
    "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/HookPlaceholder",
    "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L/LeftWeaponsPlaceholder",
};

// GoogleTest makes a new fixture for each test, so the model starts unbuilt every time. The world
// must stay declared before the model, whose initializer uses it.
struct ModelTest : ::testing::Test {
    testing_support::TestWorld world;
    GameObject& model = world.CreateObject("Model");

    // Takes a full path from the model or a bare bone name; the tests use both forms.
    engine::Transform* At(const std::string& path) { return engine::FindBone(model.transform(), path); }
    /// A drawn part, by its name under its bone.
    GameObject& Part(const std::string& bone, const std::string& part) {
        engine::Transform* b = At(bone);
        engine::Transform* found = b ? engine::FindBone(*b, part) : nullptr;
        // A reference cannot report a missing part, so this throws, which GoogleTest records as a
        // failure of the running test.
        if (!found) throw std::runtime_error("no " + part + " under " + bone);
        return found->gameObject();
    }
    /// The box around every drawn part.
    std::pair<Vector3, Vector3> Extent() {
        // The box starts inside out so that the first part sets both corners. With no drawn parts
        // it stays that way, and the ground and height checks fail.
        Vector3 lo(1e9f), hi(-1e9f);
        for (auto* r : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            lo = glm::min(lo, r->bounds().min());
            hi = glm::max(hi, r->bounds().max());
        }
        return {lo, hi};
    }
};

TEST_F(ModelTest, EveryBoneAndWeaponPointIsAtItsPathAndTheBoneTableMatches) {
    content::BuildHumanoidModel(model);
    for (const char* path : kBonePaths) EXPECT_NE(At(path), nullptr) << path;
    for (const char* path : kPlaceholders) EXPECT_NE(At(path), nullptr) << path;
    const auto bones = content::HumanoidBones();
    // Stops the test on a size mismatch, since the loops below index both tables with the same
    // number.
    ASSERT_EQ(bones.size(), std::size(kBonePaths));
    for (std::size_t i = 0; i < bones.size(); ++i)
        EXPECT_STREQ(content::HumanoidBonePath(int(i)), kBonePaths[i]);
    // Bare bone names are unique below the model, so a search by name finds the bone itself.
    for (std::size_t i = 0; i < bones.size(); ++i)
        EXPECT_EQ(At(bones[i].name), At(kBonePaths[i])) << bones[i].name;
}

TEST_F(ModelTest, StandsAManHighOnTheGroundFacingForwardWithHisRightOnPlusX) {
    content::BuildHumanoidModel(model);
    auto [lo, hi] = Extent();
    EXPECT_NEAR(lo.y, 0.f, 0.01f) << "soles on the ground";
    EXPECT_NEAR(hi.y, 1.8f, 0.05f) << "the top of the head";
    // With the hands more than 0.15 out on either side, this upper limit rules out arms spread
    // sideways.
    EXPECT_LT(hi.x - lo.x, 0.7f);
    EXPECT_GT(At("hand.R")->position().x, 0.15f);
    EXPECT_LT(At("hand.L")->position().x, -0.15f);
    EXPECT_GT(Part("head", "eyes_Mesh").transform().position().z, At("head")->position().z + 0.05f)
        << "the face looks ahead";
    EXPECT_GT(Part("foot.R", "foot.R_Mesh").transform().position().z, At("foot.R")->position().z)
        << "toes ahead";
    EXPECT_LT(At("hand.R")->position().y, 1.f) << "the arms hang at rest";
}

TEST_F(ModelTest, PartsTakeTheLooksColoursAndEveryObjectTheParentsLayer) {
    // Set before the build, so that the new objects have to take the layer from the model.
    model.SetLayer(8);
    content::HumanoidLook look;
    // Only shirt and trousers are changed; skin and shoes are compared with the look's defaults.
    look.shirt = {0.1f, 0.9f, 0.2f, 1.f};
    look.trousers = {0.3f, 0.1f, 0.7f, 1.f};
    content::BuildHumanoidModel(model, look);
    auto colour = [&](const char* bone, const char* part) {
        return Part(bone, part).GetComponent<engine::MeshRenderer>()->sharedMaterial()->color;
    };
    EXPECT_EQ(colour("chest", "chest_Mesh"), look.shirt);
    EXPECT_EQ(colour("thigh.L", "thigh.L_Mesh"), look.trousers);
    EXPECT_EQ(colour("head", "head_Mesh"), look.skin);
    EXPECT_EQ(colour("foot.R", "foot.R_Mesh"), look.shoes);
    int objects = 0;
    model.VisitSubtree(true, [&](const GameObject& go) {
        EXPECT_EQ(go.layer(), 8) << go.name();
        ++objects;
        return true;
    });
    // The 20 bones, 3 weapon points and one part for each of 19 bones already make 42. A low count
    // would mean that the layer check saw too little.
    EXPECT_GT(objects, 40);
    // Every bone but the root and the shoulders' joints is drawn.
    std::set<std::string> drawn;
    // A part hangs directly under its bone, so its parent's name tells which bone is drawn.
    for (auto* r : model.GetComponentsInChildren<engine::MeshRenderer>(true))
        drawn.insert(r->transform().parent()->gameObject().name());
    for (const content::HumanoidBone& b : content::HumanoidBones())
        if (std::string_view(b.name) != "metarig") {
            // Only metarig is skipped, so shoulder.L and shoulder.R need a part as well.
            EXPECT_TRUE(drawn.count(b.name)) << b.name;
        }
}

}  // namespace
}  // namespace content_test
