// A city prop turns into a physics body of its own mass when first struck, once, and never
// flies faster than its clamp.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"
#include "world/PseudoDynamicObject.h"

namespace pseudo_dynamic_test {
namespace {

using engine::Vector3;

class CityProp : public ::testing::Test {
  protected:
    CityProp() {
        // Placed above the origin, so that a prop falling under gravity would show up as a changed
        // position.
        prop.transform().SetPosition({0.f, 5.f, 0.f});
        prop.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.f));
        pseudo.mass = 40.f;
    }
    testing_support::TestWorld world;
    // Declared after the world that creates it; the component below is in turn added to this
    // object.
    engine::GameObject& prop = world.CreateObject("Bench");
    PseudoDynamicObject& pseudo = prop.AddComponent<PseudoDynamicObject>();
};

TEST_F(CityProp, StaysStaticUntilStruck) {
    world.Step(5);
    EXPECT_EQ(nullptr, prop.GetComponent<engine::Rigidbody>());
    EXPECT_EQ(Vector3(0.f, 5.f, 0.f), prop.transform().position());
}

TEST_F(CityProp, FirstStrikeMakesABodyOfItsMassAndPushesIt) {
    pseudo.ReplaceOnDynamic({0.f, 0.f, 80.f}, {0.f, 0.f, 1.f});
    auto* body = prop.GetComponent<engine::Rigidbody>();
    ASSERT_NE(nullptr, body);
    EXPECT_EQ(body, pseudo.body());
    EXPECT_FLOAT_EQ(40.f, body->mass());
    EXPECT_NEAR(2.f, body->velocity().z, 1e-4f) << "80 N s on 40 kg";
    EXPECT_GT(glm::length(body->angularVelocity()), 0.f) << "and it tumbles";

    // The same push on the existing body adds another 2 to its speed, giving 4. A replaced body
    // would start from rest.
    pseudo.ReplaceOnDynamic({0.f, 0.f, 80.f}, {0.f, 0.f, 1.f});
    EXPECT_EQ(1u, prop.GetComponents<engine::Rigidbody>().size()) << "one body, however often it is struck";
    EXPECT_NEAR(4.f, body->velocity().z, 1e-3f);
}

TEST_F(CityProp, NeverFliesFasterThanItsClamp) {
    // An impulse of 4000 on 40 kg would give a speed of 100 without the clamp.
    pseudo.ReplaceOnDynamic({0.f, 0.f, 40.f * 100.f}, {0.f, 0.f, 1.f});
    // The clamp is checked after the physics has stepped, not right after the strike, and the
    // comparison leaves 0.2 of slack.
    world.Step(2);
    EXPECT_LE(glm::length(pseudo.body()->velocity()), pseudo.MaxSpeed + 0.2f);
}

}  // namespace
}  // namespace pseudo_dynamic_test
