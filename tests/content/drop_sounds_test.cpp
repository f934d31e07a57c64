// The aircraft's drone on the loopback mix during the air drop, against a gunshot heard from as
// far away: the engine must not drown the guns.
#include <gtest/gtest.h>

#include <algorithm>

#include "DropInCity.h"
#include "content/core/SoundClips.h"
#include "core/AmbientSoundPoint.h"
#include "core/PoolManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "npc/SmartHumanoidWeaponController.h"

namespace content_test {
namespace {

class DropSounds : public DropInCity {
  protected:
    DropSounds() {
        // The city's ambient wind would sound under every measurement.
        if (engine::GameObject* wind = rig.world.Find("WindZone")) wind->SetActive(false);
    }
    engine::AudioSystem& Audio() { return engine::AudioSystem::Of(rig.world); }
    /// The loudest frame of the mix over `seconds`.
    float PeakLevel(float seconds) {
        float peak = 0.f;
        for (float t = 0.f; t < seconds; t += 0.02f) {
            Run(0.02f);
            peak = std::max(peak, Audio().lastLevel());
        }
        return peak;
    }
};

TEST_F(DropSounds, TheAircraftsDroneStaysBelowAGunshotFromAsFarAway) {
    Run(2.f);
    engine::GameObject* plane = rig.world.Find("DropShip/Plane");
    ASSERT_NE(plane, nullptr);
    auto* drone = plane->GetComponent<engine::AudioSource>();
    ASSERT_NE(drone, nullptr);
    ASSERT_TRUE(drone->isPlaying());
    const float droneLevel = PeakLevel(1.f);
    ASSERT_GT(droneLevel, 0.f) << "the drone is heard during the flight";

    // Silenced, not stopped: the propellers start their sound again whenever it stops.
    drone->volume = 0.f;
    PeakLevel(0.3f);  // the mixer ramps a gain change over a few frames
    ASSERT_EQ(PeakLevel(0.2f), 0.f);
    const engine::ListenerPose& ear = Audio().listener();
    const float distance = glm::distance(ear.position, plane->transform().position());
    const engine::Vector3 toPlane = glm::normalize(plane->transform().position() - ear.position);
    engine::GameObject& brain = PoolManager::Instance().GetFromPoolNotInitable(
        "NpcCombatBrain", ear.position + toPlane * distance, engine::Identity());
    auto* weapons = brain.GetComponent<Game::Enemy::SmartHumanoidWeaponController>();
    ASSERT_NE(weapons, nullptr);
    engine::AudioSource* gun = weapons->WeaponAudio.Get();
    ASSERT_NE(gun, nullptr);
    gun->clip = content::SoundClip("PistolShot");
    gun->Play();
    const float shot = PeakLevel(0.3f);
    EXPECT_LT(droneLevel, 0.5f * shot) << "the drone at " << distance << " m drowns a gunshot from there";
}

using DropWind = DropInCity;

TEST_F(DropWind, TheCitysWindZoneListensFromTheHeroThoughHeRidesHiddenInTheHold) {
    ASSERT_FALSE(hero->activeInHierarchy()) << "he rides in the hold";
    Run(1.f);  // past the zone's set-up
    engine::GameObject* wind = rig.world.Find("WindZone");
    ASSERT_NE(wind, nullptr);
    auto* zone = wind->GetComponent<AmbientSoundPoint>();
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->IsSetUp());
    EXPECT_EQ(zone->player.Get(), &hero->transform());
}

}  // namespace
}  // namespace content_test
