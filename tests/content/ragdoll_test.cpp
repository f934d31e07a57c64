/*
 * Checks the hero's ragdoll in two ways: its build against the humanoid model and the RagdollParts
 * table, and its fall onto a floor from several starts. The fixture makes one template for each
 * test, and the tests pose questions to instances of it, looking bones up by name. The fall test
 * lays the floor, drops a copy, runs six simulated seconds and only then measures rest, height,
 * joint gaps and bend angles, so its limits describe the settled body and not the flight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/character/HumanoidModel.h"
#include "content/character/Ragdoll.h"
#include "engine/anim/Pose.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

struct RagdollTest : ::testing::Test {
    testing_support::TestWorld world;
    // Initialised from `world`, so it must stay declared after it: members are constructed in
    // declaration order.
    GameObject& ragdollTemplate = content::CreateHeroRagdollTemplate(world);

    void Floor() {
        GameObject& floor = world.CreateObject("Floor");
        floor.SetLayer(engine::LayerMask::NameToLayer("Terrain"));
        // The box is 1 high and centred at -0.5, so its top lies at y = 0. The height limits in
        // the fall test count from there.
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<engine::BoxCollider>().SetSize({20.f, 1.f, 20.f});
    }
    // Each body gets the same velocity, so the ragdoll sets off as a whole, with no part moving
    // against another at the start.
    GameObject& Drop(const Vector3& at, const Vector3& velocity) {
        GameObject& ragdoll = world.Instantiate(ragdollTemplate, at);
        for (Rigidbody* b : ragdoll.GetComponentsInChildren<Rigidbody>()) b->SetVelocity(velocity);
        return ragdoll;
    }
    // The result of the lookup is dereferenced at once, so `name` must be a bone that exists under
    // `root`.
    static engine::Transform& Bone(GameObject& root, const char* name) {
        return *engine::FindBone(root.transform(), name);
    }
};

TEST_F(RagdollTest, HasTheModelsBonesAndABodyWithACollidersOnEachMainBone) {
    GameObject& ragdoll = world.Instantiate(ragdollTemplate);
    GameObject& model = world.CreateObject("Model");
    content::BuildHumanoidModel(model);
    std::set<std::string> ragdollNames, modelNames;
    // The comma drops what insert returns, so the visitor's answer is true for each object, even
    // when a name is already in the set.
    ragdoll.VisitSubtree(true, [&](const GameObject& go) { return ragdollNames.insert(go.name()), true; });
    model.VisitSubtree(true, [&](const GameObject& go) { return modelNames.insert(go.name()), true; });
    // The two roots carry different names of their own, so they are taken out before the sets are
    // compared.
    ragdollNames.erase(ragdoll.name());
    modelNames.erase("Model");
    EXPECT_EQ(ragdollNames, modelNames) << "the pose copy matches every part by name";
    ASSERT_NE(engine::FindBone(ragdoll.transform(), "metarig/hips"), nullptr);

    const int character = engine::LayerMask::NameToLayer("Character");
    int bodies = 0;
    for (const content::RagdollPart& part : content::RagdollParts()) {
        GameObject& bone = Bone(ragdoll, part.bone).gameObject();
        auto* body = bone.GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << part.bone;
        EXPECT_FLOAT_EQ(body->mass(), part.mass);
        EXPECT_NE(bone.GetComponent<engine::Collider>(), nullptr) << part.bone;
        EXPECT_EQ(bone.layer(), character) << part.bone;
        ++bodies;
        engine::Joint* joint = bone.GetComponent<engine::Joint>();
        // A part without a joint has nothing to be connected to, so the checks below are skipped
        // for it.
        if (part.joint == content::RagdollPart::Joint::None) {
            EXPECT_EQ(joint, nullptr) << part.bone;
            continue;
        }
        ASSERT_NE(joint, nullptr) << part.bone;
        // Both ends are looked up in the instance, so a copy whose joint still pointed at the
        // template's body would fail here.
        EXPECT_EQ(joint->connectedBody().Get(),
                  Bone(ragdoll, part.connectedTo).gameObject().GetComponent<Rigidbody>());
        if (part.joint == content::RagdollPart::Joint::Hinge) {
            EXPECT_NE(dynamic_cast<engine::HingeJoint*>(joint), nullptr) << part.bone;
        } else {
            EXPECT_NE(dynamic_cast<engine::ConeTwistJoint*>(joint), nullptr) << part.bone;
        }
    }
    EXPECT_EQ(bodies, 11);
    // The loop counts only bodies listed in the table; this count also catches a body on a bone
    // the table doesn't name.
    EXPECT_EQ(ragdoll.GetComponentsInChildren<Rigidbody>().size(), 11u);
}

// One start of a fall: where the ragdoll is placed and the velocity given to its bodies. `name`
// becomes the test's suffix.
struct Fall {
    const char* name;
    Vector3 from;
    Vector3 velocity;
};

class RagdollFallTest : public RagdollTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(RagdollFallTest, LiesStillOnTheGroundWithinAFewSecondsWithItsJointsInTheirLimits) {
    Floor();
    GameObject& ragdoll = Drop(GetParam().from, GetParam().velocity);
    world.RunFor(6.f);

    for (Rigidbody* b : ragdoll.GetComponentsInChildren<Rigidbody>()) {
        const std::string& name = b->gameObject().name();
        // A body may stay awake and still pass, provided it creeps at less than 5 cm/s.
        EXPECT_TRUE(b->IsSleeping() || glm::length(b->velocity()) < 0.05f)
            << name << " still moves at " << glm::length(b->velocity()) << " m/s, turning "
            << glm::length(b->angularVelocity());
        EXPECT_GT(b->position().y, -0.05f) << name << " sank into the floor";
    }
    EXPECT_LT(Bone(ragdoll, "hips").position().y, 0.35f) << "lying, not standing";
    EXPECT_LT(Bone(ragdoll, "head").position().y, 0.4f);
    // The limbs keep together: each joint's ends stay where the bones meet.
    for (const content::RagdollPart& part : content::RagdollParts()) {
        if (!part.connectedTo) continue;
        // The bone's offset from its parent in the untouched template gives the normal gap. With a
        // rest length of 0.4, the two bones may be up to 0.75 apart.
        const Vector3 rest = engine::FindBone(ragdollTemplate.transform(), part.bone)->localPosition();
        const float apart =
            glm::length(Bone(ragdoll, part.bone).position() - Bone(ragdoll, part.connectedTo).position());
        EXPECT_LT(apart, glm::length(rest) + 0.35f) << part.bone << " came off";
    }
    // Knees and elbows bend only their own way: a shin never points ahead of its thigh's line
    // by more than the hinge allows, a forearm never behind.
    for (const char* side : {"L", "R"}) {
        // Turns the lower bone's down axis into the upper bone's frame and measures its angle in
        // the y-z plane. A straight limb gives (0, -1, 0), so atan2(0, 1) = 0 degrees; one swung
        // to (0, 0, -1) gives 90, and to (0, 0, 1) gives -90. Sideways lean in x is ignored.
        auto bend = [&](const std::string& upper, const std::string& lower) {
            engine::Transform& a = Bone(ragdoll, (upper + "." + side).c_str());
            engine::Transform& b = Bone(ragdoll, (lower + "." + side).c_str());
            const Vector3 local = glm::inverse(a.rotation()) * (b.rotation() * engine::Vec3::Down);
            return glm::degrees(std::atan2(-local.z, -local.y));  // > 0: the lower part swung back
        };
        // Knees bend towards positive angles and elbows towards negative ones, hence the opposite
        // comparisons. Each has 15 degrees of slack the wrong way.
        EXPECT_GT(bend("thigh", "shin"), -15.f) << side << " knee bent forward";
        EXPECT_LT(bend("upper_arm", "forearm"), 15.f) << side << " elbow bent backward";
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, RagdollFallTest,
                         ::testing::Values(Fall{"Standing", {0.f, 0.05f, 0.f}, Vector3(0.f)},
                                           Fall{"FromAMetre", {0.f, 1.f, 0.f}, Vector3(0.f)},
                                           Fall{"ThrownForward", {0.f, 0.5f, 0.f}, {0.f, 2.f, 4.f}},
                                           Fall{"KnockedSideways", {1.f, 0.3f, 0.f}, {-5.f, 1.f, 0.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_test
