// The hero holds the on-screen fire control with a gun in hand: the camera takes its aiming view
// over his shoulder, so what the crosshair points at stays in sight, and the shots reach a thug
// standing under the crosshair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CombatInCity.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/TargetManager.h"
#include "support/TestNames.h"
#include "weapons/RangedWeapon.h"

namespace content_test {
namespace {

using Game::GlobalComponent::TargetManager;

class CombatAim : public CombatInCity {
  protected:
    /// The ray from the game camera through the crosshair as it is on screen.
    engine::Ray CrosshairRay() const {
        engine::Camera& view = *camera->ViewCamera;
        return view.ScreenPointToRay(TargetManager::Instance().CurrCrosshairPosition());
    }
    /// The first thing the crosshair's ray meets, the hero's own body included.
    engine::GameObject* UnderTheCrosshair() const {
        const engine::Ray ray = CrosshairRay();
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 200.f,
                                      TargetManager::Instance().ShootingLayerMask,
                                      engine::QueryTriggerInteraction::Ignore))
            return nullptr;
        return hit.gameObject();
    }
    /// Drags the look pad with a finger of its own, as a player steers, until the crosshair's
    /// ray meets `target`'s collider at `height` metres above his feet; true when it did.
    bool AimAt(engine::Transform& target, float height, engine::Vector3 aside = engine::Vector3(0.f)) {
        engine::Camera& view = *camera->ViewCamera;
        engine::GameObject* pad = rig.world.Find(std::string(kOnFoot) + "LookPad");
        EXPECT_NE(pad, nullptr);
        if (!pad) return false;
        // Near the pad's top edge, clear of the buttons over its lower part.
        const engine::Rect area = static_cast<engine::RectTransform&>(pad->transform()).screenRect();
        engine::Vector2 finger{area.center().x, area.max().y - 40.f};
        rig.script.PressFinger(kLookFinger, finger);
        Frame();
        bool on = false;
        for (int i = 0; i < 200 && !on; ++i) {
            const engine::Vector3 goal =
                view.WorldToScreenPoint(target.position() + aside + engine::Vector3(0.f, height, 0.f));
            const engine::Vector3 aim = TargetManager::Instance().CurrCrosshairPosition();
            const engine::Vector2 error(goal.x - aim.x, goal.y - aim.y);
            on = glm::length(error) < 3.f;
            finger += error * kPadGain;
            rig.script.MoveFinger(kLookFinger, finger);
            Frame();
        }
        rig.script.ReleaseFinger(kLookFinger);
        Frame();
        return on;
    }
    static constexpr int kLookFinger = 9;
    static constexpr float kPadGain = 0.2f;
};

TEST_F(CombatAim, HoldingFireTheCrosshairSeesPastHimAndTheShotsHitTheThugUnderIt) {
    StandOnTheStreet();
    ASSERT_NE(TakeInHand(WeaponNameList::Glock), nullptr);
    HoldFire();
    Run(1.f);  // the camera blends into its aiming view

    // Whatever the crosshair shows first is out in the street, not the back of his head.
    engine::GameObject* seen = UnderTheCrosshair();
    EXPECT_TRUE(seen == nullptr || !seen->transform().IsChildOf(hero->transform()))
        << "the crosshair is covered by " << seen->name();

    // A thug 12 m ahead, a little to his left; the player drags the look pad until the crosshair
    // sits on the thug's chest.
    Human& thug = PlaceThug(hero->transform().position() + engine::Vector3{-1.5f, 0.f, 12.f});
    ASSERT_TRUE(AimAt(thug.transform(), 1.2f)) << "the look pad never brought the crosshair onto him";
    EXPECT_EQ(&thug.gameObject(), UnderTheCrosshair()) << "the thug under the crosshair is in view";

    bool hit = false;
    for (float t = 0.f; t < 3.f && !hit; t += kStep) {
        Frame();
        hit = thug.Health.Current < 100.f;
    }
    ReleaseFire();
    EXPECT_TRUE(hit) << "holding fire at him never hit him";
    EXPECT_EQ(thug.LastHitOwner.Get(), player);
}

TEST_F(CombatAim, HoldingFireTheCameraTurnsOntoTheThugTheCrosshairFound) {
    StandOnTheStreet();
    ASSERT_NE(TakeInHand(WeaponNameList::Glock), nullptr);
    Human& thug = PlaceThug(hero->transform().position() + engine::Vector3{-1.5f, 0.f, 12.f});
    thug.Health.Setup(1e6f, 1e6f);  // he stays standing under fire
    HoldFire();
    Run(1.f);
    // The crosshair on the edge of his arm, well off the point the aiming service aims at.
    const engine::Vector3 side = thug.transform().right() * 0.22f;
    ASSERT_TRUE(AimAt(thug.transform(), 1.2f, side));
    Run(0.6f);  // one search of the target under the crosshair at least
    ASSERT_EQ(&thug.transform(), TargetManager::Instance().AutoAimTarget.Get());
    const engine::Vector3 aimPoint =
        thug.transform().position() + TargetManager::Instance().TargetLocalOffset();
    const auto offAim = [&] {
        const engine::Transform& view = camera->ViewCamera->transform();
        return glm::degrees(std::acos(
            std::clamp(glm::dot(view.forward(), glm::normalize(aimPoint - view.position())), -1.f, 1.f)));
    };
    ReleaseFire();
    const float before = offAim();
    HoldFire();  // a new press turns the camera again
    Run(0.3f);
    EXPECT_LT(offAim(), before * 0.8f)
        << "the camera stayed " << offAim() << " degrees off him, from " << before;
    ReleaseFire();
}

struct HoldCase {
    std::string name;
    WeaponNameList weapon;
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class CombatHold : public CombatAim, public ::testing::WithParamInterface<HoldCase> {};

// Aiming, a gun points where he aims, right way up: its barrel along the camera's view and its
// top towards the sky, not upright beside his head or sideways across his shoulders.
TEST_P(CombatHold, AimingTheGunPointsAlongTheViewRightWayUp) {
    StandOnTheStreet();
    auto* gun = dynamic_cast<Game::Weapons::RangedWeapon*>(TakeInHand(GetParam().weapon));
    ASSERT_NE(gun, nullptr);
    HoldFire();
    Run(0.5f);
    const engine::Transform* muzzle = gun->Muzzle.Get();
    ASSERT_NE(muzzle, nullptr);
    const engine::Vector3 view = Flat(camera->ViewCamera->transform().forward());
    const float along = glm::dot(Flat(muzzle->forward()), view);
    const float pitch = glm::degrees(std::asin(std::clamp(muzzle->forward().y, -1.f, 1.f)));
    ReleaseFire();
    EXPECT_GT(along, 0.9f) << "the barrel points " << glm::degrees(std::acos(std::clamp(along, -1.f, 1.f)))
                           << " degrees off the view";
    EXPECT_LT(std::fabs(pitch), 30.f) << "the barrel is tilted " << pitch << " degrees";
    EXPECT_GT(muzzle->up().y, 0.5f) << "the gun's top faces the sky";
}

INSTANTIATE_TEST_SUITE_P(Guns, CombatHold,
                         ::testing::Values(HoldCase{"Pistol", WeaponNameList::Glock},
                                           HoldCase{"Rifle", WeaponNameList::M4A1},
                                           HoldCase{"Launcher", WeaponNameList::RPG},
                                           HoldCase{"Shotgun", WeaponNameList::Shotgun}),
                         testing_support::ByName{});

}  // namespace
}  // namespace content_test
