// What happens to the hero's body in the city: a fall from a roof, the lake, death and revival.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "HeroInCity.h"
#include "camera/modes/CameraMode.h"
#include "content/player/HeroAnimator.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::DamageType;
using CameraType = Game::Character::Modes::Type;

/// A building's roof: its centre on top and its half extents.
struct Roof {
    Vector3 center;
    Vector3 half;
};

/// The building nearest the city's centre whose roof is between `low` and `high` metres up.
/// Near the centre, so that the city's sectors around the spawn point have it shown and solid.
std::optional<Roof> FindRoof(engine::World& world, float low, float high) {
    GameObject* blocks = world.Find("City/Blocks");
    if (!blocks) return std::nullopt;
    std::optional<Roof> nearest;
    for (engine::Transform* block : blocks->transform().children())
        for (engine::Transform* part : block->children()) {
            if (part->gameObject().name().rfind("Building_", 0) != 0) continue;
            const Vector3 size = part->localScale();
            const Vector3 top = part->position() + Vector3(0.f, size.y / 2.f, 0.f);
            if (top.y < low || top.y > high) continue;
            if (!nearest || glm::length(top) < glm::length(nearest->center)) nearest = Roof{top, size / 2.f};
        }
    return nearest;
}

CameraType CameraModeOf(Game::Character::CameraManager& camera) {
    Game::Character::Modes::CameraMode* mode = camera.GetCurrentCameraMode();
    return mode ? mode->Type() : CameraType::None;
}

TEST_F(HeroInCity, WalkingOffARoofHeLandsHurtAsARagdollAndGetsUpToWalkOn) {
    const std::optional<Roof> roof = FindRoof(rig.world, 14.f, 20.f);
    ASSERT_TRUE(roof) << "the city has a building of that height";
    // He stands a metre from the roof's east edge, facing it.
    Place(roof->center + Vector3(roof->half.x - 1.f, 0.05f, 0.f), {1.f, 0.f, 0.f});
    Run(1.f);
    ASSERT_TRUE(driver->AnimOnGround) << "standing on the roof";
    const float healthBefore = Health();

    HoldStickToward({1.f, 0.f, 0.f});
    // The driver hands the landing the speed sampled within the last five steps: keep those.
    std::vector<float> fallSpeeds;
    int steps = 0;
    for (; steps < 400 && hero->activeSelf(); ++steps) {
        fallSpeeds.push_back(-body->velocity().y);
        Frame();
    }
    ReleaseStick();
    ASSERT_FALSE(hero->activeSelf()) << "he fell as a ragdoll";
    ASSERT_GE(fallSpeeds.size(), 5u);
    float slowest = 1e9f, fastest = 0.f;
    for (std::size_t i = fallSpeeds.size() - 5; i < fallSpeeds.size(); ++i) {
        slowest = std::min(slowest, fallSpeeds[i]);
        fastest = std::max(fastest, fallSpeeds[i]);
    }
    ASSERT_GT(slowest, Game::Character::Player::FallVelocityTreshhold) << "a hurting fall";
    const float mass = body->mass();
    auto damage = [mass](float v) { return (v - 10.f) * (v - 10.f) * mass / 75.f; };
    const float taken = healthBefore - player->Health.Current;
    EXPECT_GE(taken, damage(slowest) - 1.f) << "landing between " << slowest << " and " << fastest << " m/s";
    EXPECT_LE(taken, damage(fastest) + 1.f) << "landing between " << slowest << " and " << fastest << " m/s";
    EXPECT_FALSE(player->Dead);

    GameObject* ragdoll = player->CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->activeInHierarchy());
    engine::Transform* hips = player->GetRagdollHips();
    EXPECT_EQ(camera->CameraTarget.Get(), hips) << "the camera follows his ragdoll";
    EXPECT_LT(hips->position().y, roof->center.y - 5.f) << "down on the street";

    // Lying still, he gets up where his ragdoll lies. His ragdoll, thrown up by the blow, takes
    // its own knocks when it comes down: he keeps the health he lay with at the end.
    int waited = 0;
    float lyingHealth = player->Health.Current;
    for (; waited < 500 && !hero->activeSelf(); ++waited) {
        lyingHealth = player->Health.Current;
        Frame();
    }
    ASSERT_TRUE(hero->activeSelf()) << "he got up";
    EXPECT_EQ(player->CurrentRagdoll(), nullptr);
    EXPECT_FALSE(ragdoll->activeSelf());
    EXPECT_EQ(camera->CameraTarget.Get(), &hero->transform());
    EXPECT_LT(FlatDistance(Position(), hips->position()), 1.5f);
    EXPECT_NEAR(player->Health.Current, lyingHealth, 0.5f) << "the health he lay with";
    EXPECT_LE(player->Health.Current, healthBefore - taken + 0.5f + 0.02f * float(waited))
        << "never healed by lying";
    EXPECT_GT(glm::dot(hero->transform().up(), Vector3(0.f, 1.f, 0.f)), 0.99f) << "upright";

    Run(1.f);
    const Vector3 from = Position();
    HoldStick({0.f, 1.f});
    Run(2.f);
    ReleaseStick();
    EXPECT_GT(FlatDistance(Position(), from), 4.f) << "he walks again";
    EXPECT_TRUE(driver->AnimOnGround);
}

/// The lake's middle, on its surface.
Vector3 LakeMiddle(engine::World& world) {
    return world.Find("City/Lake")->transform().position();
}

// Knocked down in the middle of a glide, his hidden body kept the glide's spread arms and its
// state; the get-up clip ends standing, so he must take over standing too, not glide, fall and
// land on the spot with his arms out.
TEST_F(HeroInCity, GettingUpFromHisRagdollHeStandsInHisIdlePoseFromTheFirstFrame) {
    const std::optional<Roof> roof = FindRoof(rig.world, 14.f, 20.f);
    ASSERT_TRUE(roof) << "the city has a building of that height";
    Place(roof->center + Vector3(roof->half.x - 1.f, 0.05f, 0.f), {1.f, 0.f, 0.f});
    Run(1.f);
    HoldStickToward({1.f, 0.f, 0.f});
    for (int steps = 0; steps < 400 && hero->activeSelf(); ++steps) Frame();
    ReleaseStick();
    ASSERT_FALSE(hero->activeSelf()) << "he fell as a ragdoll";
    for (int waited = 0; waited < 500 && !hero->activeSelf(); ++waited) Frame();
    ASSERT_TRUE(hero->activeSelf()) << "he got up";

    engine::Transform& model = animator->transform();
    auto handsDown = [&model] {
        const float shoulder = engine::FindBone(model, "shoulder.L")->position().y;
        return std::min(shoulder - engine::FindBone(model, "hand.L")->position().y,
                        shoulder - engine::FindBone(model, "hand.R")->position().y);
    };
    // The standing clip bends his elbows a little; the model's rest pose has them straight.
    auto elbowBend = [&model] {
        const Vector3 shoulder = engine::FindBone(model, "upper_arm.L")->position();
        const Vector3 elbow = engine::FindBone(model, "forearm.L")->position();
        const Vector3 wrist = engine::FindBone(model, "hand.L")->position();
        return glm::degrees(std::acos(std::clamp(
            glm::dot(glm::normalize(elbow - shoulder), glm::normalize(wrist - elbow)), -1.f, 1.f)));
    };
    // A window's frames come at the display's rate: some run no physics step at all.
    for (int frame = 0; frame < 60; ++frame) {
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        ASSERT_TRUE(state.IsName(content::HeroStates::Grounded)) << "frame " << frame << ": standing";
        ASSERT_GT(handsDown(), 0.4f) << "frame " << frame << ": his hands hang down, not out in a T";
        ASSERT_GT(elbowBend(), 5.f) << "frame " << frame << ": posed by the standing clip, not at rest";
        rig.world.Step(1, frame % 6 == 0 ? 0.005f : 1.f / 60.f);
    }
    EXPECT_TRUE(driver->AnimOnGround);
}

TEST_F(HeroInCity, InTheLakeHeSwimsAtTheSurfaceOnHisStaminaAndDrownsWithoutIt) {
    const Vector3 lake = LakeMiddle(rig.world);
    Place(lake);
    Run(2.f);
    ASSERT_TRUE(player->IsSwiming);
    EXPECT_FALSE(player->IsDrowning);
    EXPECT_NEAR(Position().y, lake.y + player->SwimOffset, 0.03f) << "held at the surface";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(content::HeroStates::Swimming));

    const float staminaFrom = Stamina(), healthFrom = Health();
    Run(2.f);
    EXPECT_NEAR(staminaFrom - Stamina(), player->StaminaPerSwim * 2.f, 0.02f);
    EXPECT_GE(Health(), healthFrom) << "a swimmer with stamina does not drown";
    EXPECT_NEAR(Position().y, lake.y + player->SwimOffset, 0.03f);

    player->stats.stamina.Set(0.f);
    Frame();
    EXPECT_TRUE(player->IsDrowning);
    DeclineHelpOffer();
    const float drowningFrom = Health();
    Run(2.f);
    const float regained = player->Health.RegenPerSecond * 2.f;
    EXPECT_NEAR(drowningFrom - Health(), player->DamagePerDrow * 2.f - regained, 0.1f);

    int steps = 0;
    for (; steps < 1000 && !player->Dead; ++steps) Frame();
    EXPECT_TRUE(player->Dead) << "he drowned";
    EXPECT_FALSE(hero->activeSelf());
    ASSERT_NE(player->CurrentRagdoll(), nullptr);
    EXPECT_TRUE(player->CurrentRagdoll()->activeInHierarchy());
    EXPECT_EQ(CameraModeOf(*camera), CameraType::Dead);
}

TEST_F(HeroInCity, KilledHeLiesAsARagdollUntilRevivedStandingWithEverythingFull) {
    const Vector3 stood = Position();
    player->stats.stamina.Set(20.f);
    player->OnHit(DamageType::Bullet, nullptr, 1000.f, stood, Vector3(0.f, 0.f, 1.f), 0.f);
    Frame();
    ASSERT_TRUE(player->Dead);
    EXPECT_FALSE(hero->activeSelf());
    GameObject* ragdoll = player->CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->activeInHierarchy());
    EXPECT_EQ(CameraModeOf(*camera), CameraType::Dead);
    Run(5.f);
    EXPECT_FALSE(hero->activeSelf()) << "a dead hero does not get up";
    EXPECT_TRUE(player->Dead);

    player->Resurrect();
    Run(1.f);
    EXPECT_FALSE(player->Dead);
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_FALSE(ragdoll->activeSelf());
    EXPECT_EQ(player->CurrentRagdoll(), nullptr);
    EXPECT_FLOAT_EQ(Health(), player->Health.Max);
    EXPECT_FLOAT_EQ(Stamina(), player->stats.stamina.Max);
    EXPECT_EQ(CameraModeOf(*camera), CameraType::ThirdPerson);
    EXPECT_EQ(camera->CameraTarget.Get(), &hero->transform());
    EXPECT_LT(FlatDistance(Position(), stood), 0.5f) << "where he fell";
    EXPECT_NEAR(Position().y, 0.f, 0.1f) << "standing on the street";
    EXPECT_TRUE(driver->AnimOnGround);
    EXPECT_GT(glm::dot(hero->transform().up(), Vector3(0.f, 1.f, 0.f)), 0.99f);
}

TEST_F(HeroInCity, TheResetButtonOnALivingHeroBringsBackOnlyHisCamera) {
    player->OnHit(DamageType::Bullet, nullptr, 40.f, Position(), Vector3(0.f, 0.f, 1.f), 0.f);
    const float hurt = Health();
    camera->SetMode(CameraType::Dead);
    Press(kReset);
    Release(kReset);
    EXPECT_EQ(CameraModeOf(*camera), CameraType::ThirdPerson);
    EXPECT_EQ(camera->CameraTarget.Get(), &hero->transform());
    EXPECT_NEAR(Health(), hurt, 0.1f) << "a living hero is not healed";
    EXPECT_FALSE(player->Dead);
}

}  // namespace
}  // namespace content_test
