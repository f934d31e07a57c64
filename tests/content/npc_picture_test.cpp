// The townspeople drawn in a real window through the game camera: a passer-by, a thug and a
// gunman standing in the street ahead of the hero, and a thug knocked down lying there as a
// ragdoll. Set STREETFALL_PICTURES_DIR to keep the PNGs there.
#include <functional>
#include <optional>

#include "HeroInCity.h"
#include "PictureWindow.h"
#include "content/npc/Npcs.h"
#include "engine/render/PixelImage.h"
#include "npc/HumanoidNPC.h"
#include "npc/HumanoidStatusNPC.h"
#include "weapons/PickUpManager.h"

namespace content_test {
namespace {

using engine::Color;
using engine::PixelImage;
using engine::Vector3;

// The kinds' clothes as the lit street shows them.
bool IsCitizenShirt(const Color& c) {
    return c.r > 0.55f && c.g > 0.5f && c.b > 0.4f && c.r >= c.g && c.g > c.b * 1.04f && c.r - c.b < 0.35f;
}
bool IsThugShirt(const Color& c) {
    return c.g > 0.2f && c.g > c.r * 1.8f && c.g > c.b * 1.6f;
}
bool IsGunmanShirt(const Color& c) {
    return c.r > 0.3f && c.r > c.g * 3.f && c.r > c.b * 3.f;
}

class NpcPicture : public InAWindow<HeroInCity> {
  protected:
    /// The hero on the street facing north, the camera settled behind him.
    void StandTheHero() {
        Place(kHeroAt, {0.f, 0.f, 1.f});
        Run(1.f);
    }
    static constexpr Vector3 kHeroAt{0.f, 0.f, 20.f};
};

TEST_F(NpcPicture, APasserByAThugAndAGunmanStandInTheStreetAheadOfTheHeroInTheirOwnClothes) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    StandTheHero();
    const auto before = Picture("npcs-empty-street.png");
    // Side by side a few steps ahead, turned toward the hero, clear of his back in the view.
    const Vector3 toHero{0.f, 0.f, -1.f};
    content::SpawnNpc(rig.world, content::NpcKind::Citizen, kHeroAt + Vector3{-2.f, 0.f, 7.f}, toHero);
    content::SpawnNpc(rig.world, content::NpcKind::Thug, kHeroAt + Vector3{1.5f, 0.f, 7.5f}, toHero);
    content::SpawnNpc(rig.world, content::NpcKind::Gunman, kHeroAt + Vector3{3.5f, 0.f, 7.f}, toHero);
    Run(1.f);
    const auto after = Picture("npcs-street.png");
    ASSERT_TRUE(before && after);
    EXPECT_GT(NewPixels(*before, *after, IsCitizenShirt), 150) << "the passer-by's light shirt";
    EXPECT_GT(NewPixels(*before, *after, IsThugShirt), 150) << "the thug's green";
    EXPECT_GT(NewPixels(*before, *after, IsGunmanShirt), 150) << "the gunman's red";
}

TEST_F(NpcPicture, AKnockedDownThugLiesInTheStreetAsARagdollInHisClothes) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    StandTheHero();
    const auto before = Picture("npc-ragdoll-empty-street.png");
    Game::Enemy::HumanoidNPC& thug = content::SpawnNpc(rig.world, content::NpcKind::Thug,
                                                       kHeroAt + Vector3{2.f, 0.f, 4.5f}, {0.f, 0.f, -1.f});
    Run(0.5f);
    auto* status = dynamic_cast<Game::Enemy::HumanoidStatusNPC*>(thug.StatusNpc.Get());
    ASSERT_NE(status, nullptr);
    // A shove from the front throws him on his back, able to get up again.
    status->ReplaceOnRagdoll(true, Vector3{0.f, 30.f, 150.f});
    ASSERT_NE(status->CurrentRagdoll(), nullptr);
    EXPECT_FALSE(thug.gameObject().activeInHierarchy()) << "the animated body is hidden";
    Run(1.5f);
    engine::Transform* hips = status->GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    EXPECT_LT(hips->position().y, 0.45f) << "lying, not standing";
    EXPECT_GT(hips->position().y, 0.f) << "on the street, not through it";
    const auto after = Picture("npc-ragdoll.png");
    ASSERT_TRUE(before && after);
    EXPECT_GT(NewPixels(*before, *after, IsThugShirt), 80) << "his green shirt on the ground";
}

TEST_F(NpcPicture, WhatTheDeadDropLiesInTheStreetAsBoxesInTheColoursOfTheirKinds) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    StandTheHero();
    const auto before = Picture("pickups-empty-street.png");
    auto& pickups = Game::PickUps::PickUpManager::Instance();
    pickups.GenerateBulletsOnPoint(kHeroAt + Vector3{-1.5f, 0.f, 5.f}, Game::Weapons::AmmoTypes::mm9);
    pickups.GenerateWeaponOnPoint(kHeroAt + Vector3{1.f, 0.f, 5.f}, WeaponNameList::Glock);
    pickups.GenerateHealthPackOnPoint(kHeroAt + Vector3{2.5f, 0.f, 5.f},
                                      Game::PickUps::PickUpManager::HealthPackType::Large);
    Run(0.2f);
    const auto after = Picture("pickups-street.png");
    ASSERT_TRUE(before && after);
    const auto ammo = [](const Color& c) { return c.r > 0.45f && c.g > c.r * 0.65f && c.b < c.g * 0.45f; };
    const auto gun = [](const Color& c) { return c.b > 0.4f && c.b > c.r * 2.5f && c.b > c.g * 1.4f; };
    const auto health = [](const Color& c) { return c.r > 0.4f && c.r > c.g * 3.f && c.r > c.b * 3.f; };
    EXPECT_GT(NewPixels(*before, *after, ammo), 40) << "the ammunition's yellow";
    EXPECT_GT(NewPixels(*before, *after, gun), 40) << "the gun's blue";
    EXPECT_GT(NewPixels(*before, *after, health), 40) << "the health pack's red";
}

}  // namespace
}  // namespace content_test
