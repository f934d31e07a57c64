// Blasts and burning patches in the city: a rocket from the RPG hurts the thugs around its blast
// less the farther they stand, knocks the nearest down into his ragdoll and throws a bench of
// the park; the Blaster's acid pool burns a thug standing in it until he leaves it or dies.
#include <gtest/gtest.h>

#include "CombatInCity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "world/PseudoDynamicObject.h"

namespace content_test {
namespace {

using Game::Character::DamageType;

class CombatBlast : public CombatInCity {
  protected:
    /// A thug who lives through whatever this test throws at him, so his loss can be read.
    Human& ToughThug(engine::Vector3 at) {
        Human& thug = PlaceThug(at);
        thug.Health.Setup(1000.f, 1000.f);
        return thug;
    }
    static float Lost(const Human& thug) { return thug.Health.Max - thug.Health.Current; }
};

// The park's crates are plain bodies, which a blast leaves alone; what it throws is a city prop,
// so a bench stands near the target.
TEST_F(CombatBlast, ARocketHurtsTheNearThugMoreThanTheFarOneKnocksTheTargetDownAndThrowsABench) {
    engine::GameObject* crate = rig.world.Find("Crate_0");
    ASSERT_NE(crate, nullptr) << "the park has crates";
    const engine::Vector3 c = crate->transform().position();
    Place({c.x, 0.f, c.z - 10.f}, {0.f, 0.f, 1.f});
    Run(0.5f);
    Human& target = ToughThug({c.x, c.y - 0.5f, c.z - 1.5f});
    Human& near = ToughThug({c.x + 1.5f, c.y - 0.5f, c.z - 1.5f});
    Human& far = ToughThug({c.x - 4.f, c.y - 0.5f, c.z - 1.5f});
    engine::GameObject& bench = rig.world.CreateObject("Bench");
    bench.SetLayer(engine::LayerMask::NameToLayer("BigDynamic"));
    // Clear of the crates: one shoved at the start would knock a thug before the rocket came.
    bench.transform().SetPosition({c.x + 1.5f, c.y - 0.2f, c.z - 3.f});
    bench.AddComponent<engine::BoxCollider>().SetSize({1.6f, 0.5f, 0.5f});
    auto& prop = bench.AddComponent<PseudoDynamicObject>();
    const engine::Vector3 benchAt = bench.transform().position();
    Run(0.2f);
    ASSERT_NE(TakeInHand(WeaponNameList::RPG), nullptr);

    ASSERT_TRUE(FireUntil([&] { return Lost(target) > 0.f; }, 3.f)) << "the rocket never arrived";
    Run(0.3f);

    EXPECT_GT(Lost(near), 0.f) << "the blast reached the thug beside the target";
    EXPECT_GT(Lost(far), 0.f) << "and the one farther off";
    EXPECT_GT(Lost(near), Lost(far)) << "the damage falls off with distance";
    EXPECT_EQ(far.LastDamageType, DamageType::Explosion);
    EXPECT_EQ(far.LastHitOwner.Get(), player) << "the hero is credited with the blast";
    EXPECT_NE(target.CurrentRagdoll(), nullptr) << "the target lies in his ragdoll";
    ASSERT_NE(prop.body(), nullptr) << "the blast loosened the bench";
    EXPECT_GT(FlatDistance(bench.transform().position(), benchAt), 0.2f) << "and threw it";
}

TEST_F(CombatBlast, TheAcidPoolBurnsTheThugStandingInItUntilHeLeavesIt) {
    Human& thug = FaceAThug(6.f);
    thug.Health.Setup(1000.f, 1000.f);
    ASSERT_NE(TakeInHand(WeaponNameList::Blaster), nullptr);
    ASSERT_TRUE(FireUntil([&] { return Lost(thug) > 0.f; }, 3.f)) << "the glob never landed";
    Run(0.1f);
    const float splash = Lost(thug);

    Run(1.6f);
    const float burnt = Lost(thug) - splash;
    EXPECT_GT(burnt, 0.f) << "the pool burns him while he stands in it";
    EXPECT_EQ(thug.LastDamageType, DamageType::Energy);
    EXPECT_EQ(thug.LastHitOwner.Get(), player);

    thug.GetComponent<engine::Rigidbody>()->SetPosition(thug.transform().position() +
                                                        engine::Vector3{15.f, 0.f, 0.f});
    Run(0.2f);
    const float left = Lost(thug);
    Run(1.5f);
    EXPECT_FLOAT_EQ(Lost(thug), left) << "out of the pool, he burns no more";
}

TEST_F(CombatBlast, AThugWhoDiesInTheAcidPoolIsNoLongerBurnt) {
    Human& thug = FaceAThug(6.f);
    thug.Health.Setup(100.f, 100.f);
    ASSERT_NE(TakeInHand(WeaponNameList::Blaster), nullptr);
    ASSERT_TRUE(FireUntil([&] { return thug.Health.Current < 100.f; }, 3.f)) << "the glob never landed";
    ASSERT_TRUE(RunUntil([&] { return thug.IsDead(); }, 6.f)) << "the pool should burn him to death";
    int hits = 0;
    thug.OnHitEvent.Add([&hits](Game::Character::HitEntity*) { ++hits; });
    Run(1.5f);
    EXPECT_EQ(hits, 0) << "the dead are not burnt";
}

}  // namespace
}  // namespace content_test
