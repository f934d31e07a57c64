// The "Game" scene drawn in a real window through the game camera: the hero running along the
// street, and his ragdoll lying in it. Set STREETFALL_PICTURES_DIR to keep the PNGs there.
#include "HeroInCity.h"
#include "PictureWindow.h"

namespace content_test {
namespace {

using engine::Vector3;

class HeroInCityPicture : public InAWindow<HeroInCity> {};

TEST_F(HeroInCityPicture, TheGameCameraShowsHimRunningAndThenHisRagdollInTheStreet) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    HoldStick({0.f, 1.f});
    Run(1.5f);
    ASSERT_GT(driver->GetForwardAmount(), 0.5f);
    EXPECT_GT(Shoot("hero-stride.png"), 500) << "his jacket fills part of the view";
    ReleaseStick();

    player->OnHit(Game::Character::DamageType::Bullet, nullptr, 1000.f, Position(), Vector3(0.f, 0.f, 1.f),
                  0.f);
    Run(3.f);
    ASSERT_TRUE(player->Dead);
    EXPECT_GT(Shoot("hero-ragdoll.png"), 100) << "the dead camera shows his ragdoll";
}

}  // namespace
}  // namespace content_test
