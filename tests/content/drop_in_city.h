#pragma once
// The real "Game" scene at the start of the air drop: the aircraft flies its chord across the
// city with the hero in the hold.
#include <gtest/gtest.h>

#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "match/DropShip.h"
#include "match_parts_scene.h"
#include "player/Player.h"
#include "support/InputRig.h"

namespace content_test {

/// The profile outlives the world, whose managers may store on the way out.
struct DropProfile {
    engine::MemoryPreferenceStore store;
    DropProfile() { engine::PlayerPrefs::SetStore(&store); }
    ~DropProfile() { engine::PlayerPrefs::SetStore(nullptr); }
};

class DropInCity : public ::testing::Test {
  protected:
    DropProfile profile;
    testing_support::InputRig rig;
    engine::GameObject* hero = nullptr;
    Game::GlobalComponent::DropShip* ship = nullptr;

    DropInCity() {
        RegisterGameWithZoneAndDrop(rig.world.sceneRegistry());
        rig.world.LoadSceneNow("Game");
        hero = rig.world.FindWithTag("Player");
        ship = rig.world.Find("DropShip")->GetComponent<Game::GlobalComponent::DropShip>();
        Run(0.2f);
        // Until the match flow starts the flight itself, the test starts it over the chord.
        if (hero->activeSelf())
            ship->StartDropFlight(*hero->GetComponent<Game::Character::Player>(), {-150.f, 0.f, 26.f},
                                  {150.f, 0.f, 26.f});
    }
    void Run(float seconds) { rig.world.RunFor(seconds, 0.02f); }
};

}  // namespace content_test
