/*
 * Drives the camera mode for a dead hero through a full hero rig. One test measures the orbit's
 * speed, pitch and distance from the view transform, and the other checks that the hero's death
 * selects the mode. Table values are set before the mode is activated, and the rig is given frames
 * to settle before anything is measured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/config/DeadConfig.h"
#include "camera/modes/DeadCameraMode.h"
#include "engine/render/Camera.h"
#include "support/HeroRig.h"

namespace camera_test {
namespace {

using Game::Character::Modes::Type;
using testing_support::HeroRig;

struct OrbitCase {
    const char* name;
    bool collision;
};

class DeadCameraOrbit : public ::testing::TestWithParam<OrbitCase> {};

TEST_P(DeadCameraOrbit, CirclesTheBodyAtTheTablesSpeedAndPitch) {
    const OrbitCase& c = GetParam();
    HeroRig rig;
    auto& mode = rig.camera->GetCameraModeByType(Type::Dead);
    auto* table = mode.gameObject().GetComponent<Game::Character::Config::DeadConfig>();
    ASSERT_NE(table, nullptr);
    table->SetFloat("Default", "RotationSpeed", 0.5f);
    table->SetFloat("Default", "Angle", 30.f);
    table->SetBool("Default", "Collision", c.collision);

    rig.Frames(20);
    engine::Transform& view = rig.camera->ViewCamera->transform();
    // Measured before SetMode, because without collision the orbit keeps the distance it finds at
    // its activation.
    const float startDistance = glm::length(view.position() - rig.hero->transform().position());
    rig.camera->SetMode(Type::Dead);
    rig.Frames(150);  // past the blend; the distance has settled

    auto heading = [&] { return std::atan2(view.forward().x, view.forward().z); };
    const float before = heading();
    // Fifty frames make one second, so a RotationSpeed of 0.5 should turn the view by 0.5 radians.
    rig.Frames(50);
    float turned = heading() - before;
    // atan2 jumps from pi to -pi. A turn from 3.0 to -2.78 gives -5.78, and adding 2 pi brings it
    // back to about 0.5.
    if (turned < 0.f) turned += 2.f * 3.14159265f;
    EXPECT_NEAR(turned, 0.5f, 0.02f) << "radians in one second";
    // The y of a unit forward vector is the sine of its pitch, so looking down by 30 degrees gives
    // y = -0.5.
    const float pitch = glm::degrees(std::asin(view.forward().y));
    EXPECT_NEAR(pitch, -30.f, 0.1f) << "looking down";
    const float distance = glm::length(view.position() - rig.hero->transform().position());
    if (c.collision)
        EXPECT_NEAR(distance, table->GetFloat("Default", "Distance"), 0.05f)
            << "eased toward the free distance";
    else
        EXPECT_NEAR(distance, startDistance, 0.05f) << "kept from the activation";
}

INSTANTIATE_TEST_SUITE_P(Cases, DeadCameraOrbit,
                         ::testing::Values(OrbitCase{"KeepsItsDistance", false},
                                           OrbitCase{"EasesToTheFreeDistance", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeadCamera, ADyingHeroSwitchesTheCameraToIt) {
    HeroRig rig;
    rig.descriptor->RagdollTemplate = nullptr;  // he stays where he fell
    rig.player->Die();
    rig.Frames(2);
    ASSERT_NE(rig.camera->GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(rig.camera->GetCurrentCameraMode()->Type(), Type::Dead);
}

}  // namespace
}  // namespace camera_test
