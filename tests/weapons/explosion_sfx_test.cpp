// The explosion's particles: a pooled copy of the asked template at the point for three seconds,
// or, without one, the effect object's own emitters moved there.
#include <gtest/gtest.h>

#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"
#include "weapons/ExplosionSFX.h"

namespace explosion_sfx_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Weapons::ExplosionSFX;

struct ExplosionEffects : ::testing::Test {
    testing_support::TestWorld world;
    PoolManager& pool = content::BuildPools(world);
    GameObject& effects = world.CreateObject("ExplosionSFX");
    // Built by a lambda called on the spot because the emitter needs several steps. It is declared
    // before sfx so that the child already hangs under the effect object when the component is
    // added.
    engine::ParticleSystem& ownSmoke = [this]() -> engine::ParticleSystem& {
        GameObject& child = world.CreateObject("Smoke", &effects.transform());
        auto& particles = child.AddComponent<engine::ParticleSystem>();
        // Keeps the emitter silent by itself, so that if it plays later, Emit must have started
        // it.
        particles.playOnAwake = false;
        return particles;
    }();
    ExplosionSFX& sfx = effects.AddComponent<ExplosionSFX>();
};

TEST_F(ExplosionEffects, ATemplatesCopyPlaysAtThePointForThreeSeconds) {
    GameObject& fire = world.CreateTemplate(
        "Fireball", [](GameObject& root) { root.AddComponent<engine::ParticleSystem>(); });
    ASSERT_EQ(&ExplosionSFX::Instance(), &sfx);
    sfx.Emit({4.f, 0.f, 2.f}, &fire);

    EXPECT_EQ(sfx.ExplosionTemplate.Get(), &fire);
    // The copy is found by the name of its template with the clone suffix, which tells it apart
    // from the template.
    GameObject* copy = world.Find("Fireball(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), Vector3(4.f, 0.f, 2.f));
    // The checks at 2.9 s and 3.1 s bracket the three seconds after which the copy goes back to
    // its pool.
    world.RunFor(2.9f);
    EXPECT_EQ(pool.GetConfig(fire)->ItemsInUse(), 1);
    world.RunFor(0.2f);
    EXPECT_EQ(pool.GetConfig(fire)->ItemsInUse(), 0);
    EXPECT_FALSE(ownSmoke.isPlaying()) << "its own emitters stay quiet";
}

TEST_F(ExplosionEffects, WithoutATemplateItsOwnEmittersPlayAtThePoint) {
    sfx.Emit({-3.f, 1.f, 0.f}, nullptr);
    // The effect object itself is moved, and its child emitter goes along with it.
    EXPECT_EQ(effects.transform().position(), Vector3(-3.f, 1.f, 0.f));
    EXPECT_TRUE(ownSmoke.isPlaying());
}

}  // namespace
}  // namespace explosion_sfx_test
