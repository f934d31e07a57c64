// The hero shoots a thug in the street with the laser gun, drawn in a real window through the game
// camera at the moment the beam and the blood of its hit are in the air. Set
// STREETFALL_PICTURES_DIR to keep the PNGs there.
#include <functional>
#include <optional>

#include "CombatInCity.h"
#include "PictureWindow.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "player/TargetManager.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/LaserTracer.h"

namespace content_test {
namespace {

using engine::Color;
using engine::PixelImage;

bool IsBeam(const Color& c) {
    return c.b > 0.75f && c.g > 0.45f && c.b > c.r * 1.6f;
}
bool IsBlood(const Color& c) {
    return c.r > 0.25f && c.r > c.g * 4.f && c.r > c.b * 4.f;
}

class CombatPicture : public InAWindow<CombatInCity> {
  protected:
    /// The hero on a street with a thug ahead of him and a little to his right, facing him: the
    /// camera looks over the hero at the crosshair's rest point, so a thug straight ahead would
    /// stand hidden behind the hero's back.
    Human& FaceAThug() {
        const engine::Vector3 at{0.f, 0.f, 20.f};
        Place(at, {0.f, 0.f, 1.f});
        Run(0.5f);
        return PlaceThug(at + engine::Vector3{2.5f, 0.f, 8.f}, {-0.3f, 0.f, -1.f});
    }
    /// Puts the crosshair, and its rest point, on a world point as the game camera sees it now.
    void AimAt(engine::Vector3 point) {
        const engine::Vector3 screen = camera->ViewCamera->WorldToScreenPoint(point);
        auto& aiming = Game::GlobalComponent::TargetManager::Instance();
        const engine::Vector3 at{screen.x, screen.y, 0.f};
        if (engine::Transform* rest = aiming.CrosshairStart.Get()) rest->SetPosition(at);
        aiming.crosshairImagePosition = at;
        aiming.RopeAimPosition = at;
    }
};

TEST_F(CombatPicture, TheLaserBeamAndTheBloodOfItsHitShowInTheGameCamera) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    Human& thug = FaceAThug();
    Weapon* gun = TakeInHand(WeaponNameList::Lasergun);
    ASSERT_NE(gun, nullptr);
    AimAt(thug.transform().position() + engine::Vector3{0.f, 1.3f, 0.f});
    Run(0.6f);  // the crosshair settles on him
    auto* tracer = gun->GetComponent<Game::Weapons::LaserTracer>();
    ASSERT_NE(tracer, nullptr);
    const auto before = Picture("tracer-before.png");
    ASSERT_TRUE(before);

    const Game::Weapons::BloodHitEffect& blood = Game::Weapons::BloodHitEffect::Instance();
    const int splashes = blood.EmitCount();
    int bledFrames = 0;
    auto onScreen = [&] {
        const engine::LineRenderer* beam = tracer->currentLaser.Get();
        // A frame after the hit the splash's drops are out of the wound and on screen.
        if (blood.EmitCount() > splashes) ++bledFrames;
        return thug.LastHitOwner.Get() == player && beam && beam->positionCount() >= 2 && bledFrames >= 2;
    };
    HoldFire();
    bool came = false;
    for (float t = 0.f; t < 2.f && !came; t += kStep) {
        Frame();
        came = onScreen();
    }
    ASSERT_TRUE(came) << "the beam never reached him with blood in the air";
    const auto after = Picture("tracer-hit.png");
    ReleaseFire();
    ASSERT_TRUE(after);

    EXPECT_GT(NewPixels(*before, *after, IsBeam), 300) << "the beam from his gun to the thug";
    EXPECT_GT(NewPixels(*before, *after, IsBlood), 8) << "blood where the beam hit";
}

}  // namespace
}  // namespace content_test
