#include <gtest/gtest.h>

#include "HeroRope.h"
#include "player/TargetManager.h"

namespace content_test {
namespace {

using Game::GlobalComponent::CastResult;
using Game::GlobalComponent::TargetManager;
using Game::GlobalComponent::TargetType;

class AimingInCity : public HeroRope {
  protected:
    /// A shot of the hero from the game camera through a world point.
    CastResult& ShootThrough(engine::Vector3 point) {
        const engine::Vector3 from = camera->ViewCamera->transform().position();
        return TargetManager::Instance().CastWithRay(player, {from, point - from}, 0.f);
    }
};

TEST_F(AimingInCity, TheGameCameraHitsABuildingAndACrateAsPlainTargets) {
    const Wall wall = WallAcrossTheStreet();
    ASSERT_NE(nullptr, wall.building);
    StandBefore(wall);
    const CastResult& atWall = ShootThrough({wall.x + 3.f, wall.height * 0.5f, wall.face});
    EXPECT_EQ(wall.building, atWall.TargetObject.Get());
    EXPECT_EQ(TargetType::Default, atWall.TargetType);
    EXPECT_EQ(nullptr, atWall.HitEntity.Get());
    EXPECT_NEAR(wall.face, atWall.HitPosition.z, 0.05f);

    engine::GameObject* crate = Crate(0);
    ASSERT_NE(nullptr, crate);
    // Beside the line from the camera, so his own body does not stand in the way.
    Place(crate->transform().position() + engine::Vector3(-2.f, 0.f, -6.f));
    Run(1.f);
    const CastResult& atCrate = ShootThrough(crate->transform().position());
    EXPECT_EQ(crate, atCrate.TargetObject.Get());
    EXPECT_EQ(TargetType::Default, atCrate.TargetType);
}

}  // namespace
}  // namespace content_test
