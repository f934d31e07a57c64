// A match fight drawn in a real window through the game camera: match bots close in on the hero
// and on each other on the street, inside a small safe zone whose see-through wall stands across
// the street ahead. Set STREETFALL_PICTURES_DIR to keep "match-fight.png" there.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "NpcInCity.h"
#include "PictureWindow.h"
#include "core/QualityManager.h"
#include "engine/base/Random.h"
#include "engine/render/PixelImage.h"
#include "match/BotSpawnManager.h"
#include "match/GameplayFlowManager.h"
#include "match/Zone.h"
#include "npc/BotHumanoidController.h"

namespace content_test {
namespace {

using engine::Color;
using engine::Vector3;
using Game::GlobalComponent::BotSpawnManager;
using Game::GlobalComponent::GameplayFlowManager;
using Game::GlobalComponent::Zone;

// The shirts of the bodies the weaker bots draw from, as the lit street shows them (the third
// body's orange is left out: the hero's jacket is orange too).
bool IsYellowShirt(const Color& c) {
    return c.r > 0.5f && c.g > 0.45f && c.b < c.g * 0.45f && c.r - c.g < 0.25f;
}
bool IsCyanShirt(const Color& c) {
    return c.g > 0.35f && c.b > 0.35f && c.r < c.g * 0.45f && std::abs(c.g - c.b) < 0.2f;
}
bool IsPurpleShirt(const Color& c) {
    return c.r > 0.3f && c.b > 0.35f && c.g < c.r * 0.45f && c.g < c.b * 0.45f;
}
struct Shirt {
    const char* body;
    bool (*look)(const Color&);
};
constexpr Shirt kShirts[] = {{"Bot1", IsYellowShirt}, {"Bot2", IsCyanShirt}, {"Bot4", IsPurpleShirt}};

/// The zone's light blue veil over what lies behind it: bluer, less red than without it.
bool ShowsWall(const Color& without, const Color& with) {
    return (with.b - without.b) - (with.r - without.r) > 0.05f;
}

int Count(const engine::PixelImage& image, bool (*look)(const Color&)) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) count += look(image.At(x, y));
    return count;
}

class MatchFightPicture : public InAWindow<NpcInCity> {
  protected:
    /// The match's zone and spawner without its flow: the zone a small circle round the hero that
    /// stays in its pause, the spawner's pools up.
    void StartZoneAndSpawner() {
        auto* spawner = rig.world.FindObjectOfType<BotSpawnManager>(true);
        ASSERT_NE(spawner, nullptr);
        spawner->gameObject().SetActive(true);
        zone = Zone::Instance();
        ASSERT_NE(zone, nullptr);
        zone->gameObject().SetActive(true);
        zone->StartZoneCenter = kHeroAt + kZoneOffset;
        zone->StartZoneRadius = kZoneRadius;
        zone->speedOfZoneReduction = 0.f;
        zone->Activate();
        zone->Restart();
        Frame();
    }
    std::optional<engine::PixelImage> Picture(const std::string& name) {
        std::string path = folder.File(name);
        if (const char* keep = std::getenv("STREETFALL_PICTURES_DIR"))
            path = (std::filesystem::path(keep) / name).string();
        EXPECT_TRUE(engine::RenderSystem::Of(rig.world).Screenshot(path, 1)) << path;
        return engine::PixelImage::ReadPng(path);
    }
    static const std::vector<engine::Ref<Game::Character::HitEntity>>& Bots() {
        return GameplayFlowManager::TryInstance()->HitEntities;
    }
    static const engine::GameObject& BodyOf(const Game::Character::HitEntity& bot) {
        return dynamic_cast<const HumanoidStatusNPC&>(bot).BaseNPC->gameObject();
    }
    /// Live match bots whose brain chases someone.
    int BotsFighting() const {
        int fighting = 0;
        for (const auto& ref : Bots()) {
            const auto* status = dynamic_cast<const HumanoidStatusNPC*>(ref.Get());
            if (!status || status->Dead) continue;
            const auto* body = dynamic_cast<const HumanoidNPC*>(status->BaseNPC.Get());
            const auto* brain =
                body ? dynamic_cast<const Game::Enemy::BotHumanoidController*>(body->CurrentController())
                     : nullptr;
            fighting += brain && brain->EnemyTarget();
        }
        return fighting;
    }

    // The circle's centre a little ahead of the hero: its far side crosses the street in view.
    static constexpr Vector3 kZoneOffset{0.f, 0.3f, 4.f};
    static constexpr float kZoneRadius = 22.f;
    Zone* zone = nullptr;
};

TEST_F(MatchFightPicture, BotsFightTheHeroAndEachOtherInsideTheSafeZoneWithItsWallInView) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    // The same bodies and weapons in every run, whatever ran before.
    engine::Random::Seed(5);
    Game::GlobalComponent::Quality::QualityManager::Instance().ChangeCameraCliping(
        float(Game::GlobalComponent::Quality::QualityManager::HighQualityClipPlane));
    StandOnTheStreet(kHeroAt);
    player->Immortal = true;
    StartZoneAndSpawner();
    ASSERT_TRUE(zone->ZoneModel && zone->ZoneModel->activeSelf()) << "the wall shows";
    BotSpawnManager& spawner = BotSpawnManager::Instance();
    // Ahead of him along the street and a little to each side, of the two weakest levels.
    const struct {
        Vector3 offset;
        int level;
    } spawns[] = {
        {{-2.5f, 0.f, 6.f}, 0}, {{2.5f, 0.f, 8.f}, 1}, {{-1.f, 0.f, 11.f}, 0}, {{3.5f, 0.f, 5.f}, 1}};
    for (const auto& spawn : spawns) spawner.Spawn(kHeroAt + spawn.offset, spawn.level);
    std::vector<std::string> bodies;
    for (const auto& ref : Bots()) {
        const engine::GameObject* body = Pools().PrefabOf(&BodyOf(*ref));
        ASSERT_NE(body, nullptr) << "a bot not taken from its pool";
        bodies.push_back(body->name());
    }
    ASSERT_EQ(bodies.size(), 4u);
    Run(2.f);
    EXPECT_GE(BotsFighting(), 2) << "the bots found no one to fight";
    for (const auto& ref : Bots()) {
        if (ref) {
            EXPECT_TRUE(zone->ArePointInCircle(ref->transform().position())) << "a bot left the zone";
        }
    }
    EXPECT_FALSE(player->IsDead());

    const auto picture = Picture("match-fight.png");
    zone->ZoneModel->SetActive(false);
    const auto withoutWall = Picture("match-fight-without-wall.png");
    ASSERT_TRUE(picture && withoutWall);
    int shown = 0;
    for (const Shirt& shirt : kShirts)
        if (std::find(bodies.begin(), bodies.end(), shirt.body) != bodies.end()) {
            ++shown;
            EXPECT_GT(Count(*picture, shirt.look), 150) << "the shirt of " << shirt.body;
        }
    EXPECT_GT(shown, 0) << "no bot of a body whose shirt the picture can tell";
    int wall = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) wall += ShowsWall(withoutWall->At(x, y), picture->At(x, y));
    EXPECT_GT(wall, 20000) << "the zone's wall across the street";
}

}  // namespace
}  // namespace content_test
