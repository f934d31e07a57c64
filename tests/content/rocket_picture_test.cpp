// The hero fires the rocket launcher down a street, drawn in a real window through the game
// camera: the rocket shows in flight with its flame and smoke, and its blast shows where it
// lands. Set STREETFALL_PICTURES_DIR to keep the PNGs there.
#include <optional>

#include "CombatInCity.h"
#include "PictureWindow.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "weapons/BallisticProjectile.h"
#include "weapons/Explosion.h"

namespace content_test {
namespace {

using engine::Color;
using engine::PixelImage;

/// The blast's fire: orange to yellow.
bool IsFire(const Color& c) {
    return c.r > 0.8f && c.g > 0.35f && c.b < 0.45f && c.r > c.b * 2.f;
}
/// The rocket's flame and its glowing trail: yellow, unlike the hero's orange jacket, the grey
/// controls and the street.
bool IsFlame(const Color& c) {
    return c.r > 0.85f && c.g > 0.65f && c.b < 0.6f && c.b < c.r * 0.7f;
}

class RocketPicture : public InAWindow<CombatInCity> {
  protected:
    Game::Weapons::BallisticProjectile* RocketInFlight() const {
        for (auto* rocket : rig.world.FindObjectsOfType<Game::Weapons::BallisticProjectile>())
            if (rocket->gameObject().activeInHierarchy()) return rocket;
        return nullptr;
    }
    /// Flame pixels within `radius` pixels of where the camera sees `point`.
    int FlameAround(const PixelImage& picture, engine::Vector3 point, int radius) const {
        const engine::Vector3 screen = camera->ViewCamera->WorldToScreenPoint(point);
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = int(screen.x) + dx, y = picture.height - 1 - (int(screen.y) + dy);
                if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
                    count += IsFlame(picture.At(x, y));
            }
        return count;
    }
};

TEST_F(RocketPicture, TheRocketShowsInFlightAndItsBlastWhereItLands) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    StandOnTheStreet();
    // A wall across the street 25 m ahead for the rocket to strike.
    engine::GameObject& wall = rig.world.CreateObject("Wall");
    wall.transform().SetPosition(hero->transform().position() + engine::Vector3{0.f, 3.f, 25.f});
    wall.AddComponent<engine::BoxCollider>().SetSize({30.f, 6.f, 1.f});
    ASSERT_NE(TakeInHand(WeaponNameList::RPG), nullptr);
    const auto before = Picture("rocket-before.png");
    ASSERT_TRUE(before);

    HoldFire();
    Game::Weapons::BallisticProjectile* rocket = nullptr;
    const engine::Vector3 from = hero->transform().position();
    for (float t = 0.f; t < 2.f; t += kStep) {
        Frame();
        rocket = RocketInFlight();
        if (rocket && glm::distance(rocket->transform().position(), from) > 8.f) break;
    }
    ASSERT_NE(rocket, nullptr) << "no rocket left the launcher";
    const engine::Vector3 inFlight = rocket->transform().position();
    const auto flying = Picture("rocket-flight.png");
    ASSERT_TRUE(flying);
    EXPECT_GT(FlameAround(*flying, inFlight, 40), 30) << "the rocket's flame where it flies";
    EXPECT_GT(NewPixels(*before, *flying, IsFlame), 60) << "the rocket and its trail in the picture";

    // It flies on down the street, the fire control still held (one rocket to a load), until it strikes
    // something and blows up.
    bool blown = false;
    for (float t = 0.f; t < 3.f && !blown; t += kStep) {
        Frame();
        blown = !rocket->gameObject().activeInHierarchy();
    }
    ASSERT_TRUE(blown) << "the rocket never struck";
    Run(0.1f);
    const auto blast = Picture("rocket-blast.png");
    ReleaseFire();  // held on so the camera keeps its aiming view over his shoulder
    ASSERT_TRUE(blast);
    EXPECT_GT(NewPixels(*before, *blast, IsFire), 400) << "the blast's fire";
}

}  // namespace
}  // namespace content_test
