/*
 * Checks the speed factors and `Utils::CopyTransforms`, which copies local position, rotation and
 * scale from one hierarchy onto another. Each copying test builds a template under `ethalon` and a
 * differently arranged `subject`, copies once, then compares the nodes that should have been
 * paired and looks for untouched ones at the origin.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/Utils.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;
using Game::GlobalComponent::Utils;

namespace {

TEST(UtilsTest, SpeedFactorsAreInverseInSinglePrecision) {
    // Compared exactly, so the second factor has to be the float quotient and not a rounded
    // decimal.
    EXPECT_EQ(Utils::MsecToKmh, 3.6f);
    EXPECT_EQ(Utils::KmhToMsec, 1.f / 3.6f);
}

/// A template hierarchy and a subject to copy it onto; every template node gets its own
/// placement, every subject node starts at the origin.
struct CopyTransformsTest : ::testing::Test {
    testing_support::TestWorld world;
    GameObject& ethalon = world.CreateObject("Car");
    // The roots have different names and are paired all the same; only children are matched by
    // name.
    GameObject& subject = world.CreateObject("Car(Clone)");
    int placed = 0;

    GameObject& Template(GameObject& parent, const std::string& name) {
        GameObject& child = parent.CreateChild(name);
        ++placed;
        // The running count makes every placement distinct, so a wrong pairing shows up. The third
        // node gets position (3, 6, 0), a turn of 30 degrees and scale 4.
        child.transform().SetLocalPosition({float(placed), 2.f * float(placed), 0.f});
        child.transform().SetLocalEulerAngles({0.f, 10.f * float(placed), 0.f});
        child.transform().SetLocalScale(Vector3(1.f + float(placed)));
        return child;
    }
    static void ExpectSamePlacement(const GameObject& a, const GameObject& b) {
        const engine::Transform& x = a.transform();
        const engine::Transform& y = b.transform();
        EXPECT_EQ(x.localPosition(), y.localPosition()) << b.name();
        EXPECT_NEAR(glm::dot(x.localRotation(), y.localRotation()), 1.f, 1e-6f) << b.name();
        EXPECT_EQ(x.localScale(), y.localScale()) << b.name();
    }
    static bool AtOrigin(const GameObject& go) { return go.transform().localPosition() == Vector3(0.f); }
};

TEST_F(CopyTransformsTest, ChildrenInAnotherOrderArePairedByName) {
    ethalon.transform().SetLocalPosition({5.f, 0.f, 1.f});
    GameObject& doorL = Template(ethalon, "DoorL");
    GameObject& doorR = Template(ethalon, "DoorR");
    GameObject& hinge = Template(doorR, "Hinge");
    // The doors are created in the reverse order, so pairing by index would swap them. "Hinge"
    // lies one level deeper and shows that the copy descends into matched children.
    GameObject& copyR = subject.CreateChild("DoorR");
    GameObject& copyHinge = copyR.CreateChild("Hinge");
    GameObject& copyL = subject.CreateChild("DoorL");

    Utils::CopyTransforms(ethalon.transform(), subject.transform());

    ExpectSamePlacement(ethalon, subject);
    ExpectSamePlacement(doorL, copyL);
    ExpectSamePlacement(doorR, copyR);
    ExpectSamePlacement(hinge, copyHinge);
}

TEST_F(CopyTransformsTest, UnmatchedTemplateChildrenAreSkippedAndExtraOnesFoundByName) {
    Template(ethalon, "Hood");
    Template(ethalon, "Trunk");
    GameObject& wheel = Template(ethalon, "Wheel");
    GameObject& copyWheel = subject.CreateChild("Wheel");  // fewer children: index 0 only
    // Sits at index 1, the same as "Trunk" in the template, and still has to stay at the origin
    // because of its lower-case letter.
    GameObject& lower = subject.CreateChild("trunk");      // names match case-sensitively

    Utils::CopyTransforms(ethalon.transform(), subject.transform());

    ExpectSamePlacement(wheel, copyWheel);
    EXPECT_TRUE(AtOrigin(lower));
}

TEST_F(CopyTransformsTest, AChildAtTheSameIndexWithAnotherNameIsNotTaken) {
    GameObject& door = Template(ethalon, "Door");
    // Takes index 0, where the template has "Door"; the matching child is at index 1 and has to be
    // found by name.
    GameObject& other = subject.CreateChild("Window");
    GameObject& copyDoor = subject.CreateChild("Door");

    Utils::CopyTransforms(ethalon.transform(), subject.transform());

    EXPECT_TRUE(AtOrigin(other));
    ExpectSamePlacement(door, copyDoor);
}

}  // namespace
