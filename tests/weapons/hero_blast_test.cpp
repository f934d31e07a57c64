// The hero's own blasts: the ground smash and the superhero landing's shock wave hurt what
// stands around him and spare him.
#include <gtest/gtest.h>

#include "support/HeroRig.h"
#include "support/TestNames.h"
#include "weapons/BlastRig.h"

namespace hero_blast_test {
namespace {

using blast_rig::RecordingEntity;
using engine::GameObject;
using engine::Vector3;
using testing_support::HeroRig;

// Picks the branch of the test that sets the blast off. Both kinds share the same set-up and the
// same expectations.
enum class HeroBlast { Smash, Landing };

struct HeroBlastCase {
    const char* name;
    HeroBlast blast;
};

class HeroBlasts : public ::testing::TestWithParam<HeroBlastCase> {};

TEST_P(HeroBlasts, HurtTheBystanderAndSpareTheHero) {
    HeroRig rig;
    GameObject& blastTemplate = rig.world.CreateTemplate("HeroBlast", [](GameObject& root) {
        // The bystander stands 2 m to the side and 0.5 m up, about 2.06 m from the hero's
        // position, so a range of 4 m covers him comfortably.
        root.AddComponent<Game::Weapons::Explosion>().ExplosionRange = 4.f;
    });
    GameObject& near = rig.world.CreateObject("Bystander");
    near.transform().SetPosition(rig.hero->transform().position() + Vector3(2.f, 0.5f, 0.f));
    near.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    auto& bystander = near.AddComponent<RecordingEntity>();
    rig.world.RunFor(2.2f);
    // Read only after the warm-up run, so that whatever happens to the hero in those 2.2 s cannot
    // be taken for damage from his own blast.
    const float health = rig.player->Health.Current;

    if (GetParam().blast == HeroBlast::Smash) {
        rig.driver->SmashPrefab = blastTemplate;
        rig.driver->Smash();
    } else {
        rig.player->LandingExplosionPrefab = blastTemplate;
        rig.player->UseSuperLandingExplosion = true;
        rig.player->OnFallImpactSuperhero({0.f, -30.f, 0.f});
    }

    // No time passes between the blast and these checks: the hit must land, and the explosion must
    // be back in its pool, within the call itself.
    ASSERT_EQ(bystander.hits.size(), 1u);
    EXPECT_EQ(bystander.hits[0].owner, rig.player) << "credited to the hero";
    EXPECT_GT(bystander.hits[0].damage, 0.f);
    EXPECT_FLOAT_EQ(rig.player->Health.Current, health);
    PoolManager::PoolConfig* config = PoolManager::Instance().GetConfig(blastTemplate);
    // The config is dereferenced below, so a template that never reached the pool stops the test
    // here.
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->ItemsInUse(), 0) << "the blast went back to its pool";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeroBlasts,
                         ::testing::Values(HeroBlastCase{"GroundSmash", HeroBlast::Smash},
                                           HeroBlastCase{"LandingShockWave", HeroBlast::Landing}),
                         testing_support::ByName());

}  // namespace
}  // namespace hero_blast_test
