// What a player hears of the hero in the "Game" city, measured on the loopback mix: his own
// source follows the effects volume and the pause, his steps sound like the ground under him,
// landings, the lake and his flight are heard, and a gunshot carries over the thuds of impacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "BuildingWall.h"
#include "CombatInCity.h"
#include "content/core/SoundClips.h"
#include "core/GameplayUtils.h"
#include "core/PointSoundManager.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "weapons/RangedWeapon.h"

namespace content_test {
namespace {

class HeroSounds : public CombatInCity {
  protected:
    static constexpr Button kFlyOnFoot{5, {780.f, 400.f}};

    HeroSounds() {
        // The city's ambient wind would sound under every measurement.
        if (engine::GameObject* wind = rig.world.Find("WindZone")) wind->SetActive(false);
        source = hero->GetComponent<engine::AudioSource>();
    }
    ~HeroSounds() override {
        if (GameplayUtils::OnPause()) GameplayUtils::ResumeGame();
    }

    engine::AudioSystem& Audio() { return engine::AudioSystem::Of(rig.world); }
    /// The loudest frame of the mix over `seconds`.
    float PeakLevel(float seconds) {
        float peak = 0.f;
        for (float t = 0.f; t < seconds; t += kStep) {
            Frame();
            peak = std::max(peak, Audio().lastLevel());
        }
        return peak;
    }
    /// The level of the mix once the mixer's ramp after a change has passed.
    float SettledLevel() {
        Run(0.3f);
        return Audio().lastLevel();
    }
    /// Names of the clips the world's sources play over `seconds` of frames.
    std::set<std::string> ClipsHeard(float seconds) {
        std::set<std::string> heard;
        for (float t = 0.f; t < seconds; t += kStep) {
            Frame();
            for (auto* s : rig.world.FindObjectsOfType<engine::AudioSource>())
                if (s->isPlaying() && s->clip) heard.insert(s->clip->name());
        }
        return heard;
    }
    static bool Contains(const std::set<std::string>& heard, const std::string& name) {
        return heard.count(name) > 0;
    }
    /// A clip played once at `distance` metres in front of the listener through the impact sound's
    /// template: its loudest frame.
    float ImpactAt(float distance) {
        const engine::ListenerPose& ear = Audio().listener();
        PointSoundManager::Instance().Play3DSoundOnPoint(ear.position + ear.forward * distance,
                                                         content::SoundClip("BulletHit"));
        return PeakLevel(0.3f);
    }

    engine::AudioSource* source = nullptr;
};

TEST_F(HeroSounds, HisOwnSourceFollowsTheEffectsVolumeAndHoldsInThePause) {
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(PeakLevel(0.5f), 0.f) << "the city is silent before he makes a sound";
    // A steady tone, so that every frame of the mix is as loud as the next.
    std::vector<float> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(float(i) * 0.0627f);
    source->clip = engine::AudioClip::FromFloats("Tone", tone, 22050);
    source->loop = true;
    source->Play();
    const float full = SettledLevel();
    ASSERT_GT(full, 0.f);
    SoundManager::instance().SetSoundValue(0.25f);
    EXPECT_NEAR(SettledLevel(), 0.25f * full, 0.05f * full);
    SoundManager::instance().SetSoundValue(1.f);
    GameplayUtils::PauseGame();
    EXPECT_EQ(SettledLevel(), 0.f) << "a sound of his plays through the pause";
    GameplayUtils::ResumeGame();
    EXPECT_NEAR(SettledLevel(), full, 0.05f * full);
}

TEST_F(HeroSounds, ImpactsFadeWithDistanceAndABotsShotCarriesOverThem) {
    StandOnTheStreet();
    const float near = ImpactAt(5.f);
    const float far = ImpactAt(100.f);
    ASSERT_GT(near, 0.f);
    EXPECT_LT(far, 0.05f * near) << "an impact 100 m away is nearly as loud as one at 5 m";
    EXPECT_LT(ImpactAt(25.f), 0.5f * near);

    // A fighting brain from its pool, 10 m in front of the listener, fires a pistol.
    const engine::ListenerPose& ear = Audio().listener();
    engine::GameObject& brain = PoolManager::Instance().GetFromPoolNotInitable(
        "NpcCombatBrain", ear.position + ear.forward * 10.f, engine::Identity());
    auto* weapons = brain.GetComponent<Game::Enemy::SmartHumanoidWeaponController>();
    ASSERT_NE(weapons, nullptr);
    engine::AudioSource* gun = weapons->WeaponAudio.Get();
    ASSERT_NE(gun, nullptr);
    gun->clip = content::SoundClip("PistolShot");
    gun->Play();
    const float shot = PeakLevel(0.3f);
    EXPECT_GT(shot, near) << "a shot at 10 m is quieter than a bullet's thud at 5 m";
    EXPECT_GT(shot, 0.05f) << "a shot at 10 m is barely audible";
}

TEST_F(HeroSounds, ABotsReloadAndTheShotsAfterItKeepTheEffectsVolume) {
    StandOnTheStreet();
    SoundManager::instance().SetSoundValue(0.25f);
    const engine::ListenerPose& ear = Audio().listener();
    engine::GameObject& brain = PoolManager::Instance().GetFromPoolNotInitable(
        "NpcCombatBrain", ear.position + ear.forward * 5.f, engine::Identity());
    auto* weapons = brain.GetComponent<Game::Enemy::SmartHumanoidWeaponController>();
    ASSERT_NE(weapons, nullptr);
    engine::AudioSource* gun = weapons->WeaponAudio.Get();
    ASSERT_NE(gun, nullptr);
    Weapon* held = TemplateOf(WeaponNameList::Glock);
    ASSERT_NE(held, nullptr);
    auto* pistol = rig.world.Instantiate(held->gameObject()).GetComponent<Game::Weapons::RangedWeapon>();
    ASSERT_NE(pistol, nullptr);
    ASSERT_TRUE(pistol->RechargeSound);
    weapons->InitWeapon(*pistol);
    gun->clip = pistol->RechargeSound;
    gun->Play();
    const float reloadAtSetting = PeakLevel(0.3f);
    ASSERT_GT(reloadAtSetting, 0.f);
    pistol->RechargeStartedEvent.Invoke(pistol);
    EXPECT_NEAR(PeakLevel(0.3f), reloadAtSetting, 0.1f * reloadAtSetting) << "the reload ignores the setting";
    EXPECT_FLOAT_EQ(gun->volume, 0.25f) << "and so does every shot after it";
    SoundManager::instance().SetSoundValue(1.f);
}

TEST_F(HeroSounds, HisFlightPlaysTheWind) {
    Run(0.5f);  // the fly buttons rest for their cooldown from the start
    Press(kFlyOnFoot);
    Frame();
    Release(kFlyOnFoot);
    HoldStick({0.f, 1.f});
    ASSERT_TRUE(driver->IsSuperFlying());
    EXPECT_TRUE(Contains(ClipsHeard(1.f), "Wind"));
    EXPECT_GT(PeakLevel(0.5f), 0.f);
}

/// How the hero comes down, and the clip that must be heard when he does.
struct Fall {
    const char* name;
    const char* clip;
};

class HeroFalls : public HeroSounds, public ::testing::WithParamInterface<Fall> {};

TEST_P(HeroFalls, AreHeardWhenHeComesDown) {
    StandOnTheStreet();
    const std::string how = GetParam().name;
    if (how == "Jump") {
        Press(kJump);
        Release(kJump);
    } else if (how == "FromHigh") {
        Place(Position() + engine::Vector3{0.f, 25.f, 0.f});
    } else {
        const engine::GameObject* lake = rig.world.Find("City/Lake");
        ASSERT_NE(lake, nullptr);
        Place(lake->transform().position() + engine::Vector3{0.f, 6.f, 0.f});
    }
    EXPECT_TRUE(Contains(ClipsHeard(3.f), GetParam().clip));
}

INSTANTIATE_TEST_SUITE_P(Ways, HeroFalls,
                         ::testing::Values(Fall{"Jump", "NormalLanding"}, Fall{"FromHigh", "HardLanding"},
                                           Fall{"IntoTheLake", "Splash"}),
                         [](const ::testing::TestParamInfo<Fall>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HeroSounds, TheFistsSwingWithASound) {
    StandOnTheStreet();
    ASSERT_EQ(Weapons().CurrentWeapon(), Weapons().Fists());
    HoldFire();
    const std::set<std::string> heard = ClipsHeard(1.f);
    ReleaseFire();
    EXPECT_TRUE(Contains(heard, "MeleeSwing"));
}

/// Where the hero walks, and the footstep clips he must be heard with there.
struct Ground {
    const char* name;
    const char* clips;  ///< the clip name both steps of the surface begin with
};

class HeroFootstepsOn : public HeroSounds, public ::testing::WithParamInterface<Ground> {
  protected:
    /// A point of the ground named by the case, a little above it.
    engine::Vector3 Where(const std::string& ground) {
        if (ground == "Street") return {0.f, 0.1f, 20.f};
        if (ground == "Lawn")
            return rig.world.Find("City/Park")->transform().position() + engine::Vector3{8.f, 0.3f, 8.f};
        if (ground == "Lake") return rig.world.Find("City/Lake")->transform().position();
        const BuildingWall wall = NearestBuildingWall(rig.world);
        const engine::Vector3 roof = wall.building->transform().position();
        return {roof.x, wall.top + 0.1f, roof.z};
    }
};

TEST_P(HeroFootstepsOn, TheGroundChoosesTheClips) {
    Place(Where(GetParam().name));
    Run(1.f);
    HoldStick({0.f, 0.7f});
    const std::set<std::string> heard = ClipsHeard(2.f);
    ReleaseStick();
    std::set<std::string> steps;
    for (const std::string& name : heard)
        if (name.rfind("Footstep_", 0) == 0) steps.insert(name);
    ASSERT_FALSE(steps.empty()) << "no footsteps";
    for (const std::string& name : steps) EXPECT_EQ(name.rfind(GetParam().clips, 0), 0u) << name;
    EXPECT_EQ(steps.size(), 2u) << "both steps of the surface, in turn";
}

INSTANTIATE_TEST_SUITE_P(Grounds, HeroFootstepsOn,
                         ::testing::Values(Ground{"Street", "Footstep_Asphalt"},
                                           Ground{"Lawn", "Footstep_Grass"}, Ground{"Roof", "Footstep_Metal"},
                                           Ground{"Lake", "Footstep_Water"}),
                         [](const ::testing::TestParamInfo<Ground>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace content_test
