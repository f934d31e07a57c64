#pragma once
// The real "Game" scene at the start of the air drop: the match has started the flight, and the
// aircraft flies its chord across the city with the hero in the hold.
#include <gtest/gtest.h>

#include <cstdint>

#include "MatchPartsScene.h"
#include "engine/base/Random.h"
#include "engine/ui/EventSystem.h"
#include "match/DropShip.h"
#include "player/Player.h"
#include "support/GameScene.h"
#include "support/Taps.h"

namespace content_test {

class DropInCity : public ::testing::Test {
  protected:
    static constexpr std::uint64_t kChordSeed = 7;
    testing_support::GameScene rig;
    engine::EventSystem events{rig.world, rig.input};
    engine::GameObject* hero = nullptr;
    Game::GlobalComponent::DropShip* ship = nullptr;

    DropInCity() {
        // The chord is drawn at random: the same one in every test, whatever ran before.
        engine::Random::Seed(kChordSeed);
        RegisterGameWithZoneAndDrop(rig.world.sceneRegistry());
        rig.world.LoadSceneNow("Game");
        hero = rig.world.FindWithTag("Player");
        ship = rig.world.Find("DropShip")->GetComponent<Game::GlobalComponent::DropShip>();
        Run(0.2f);
    }
    void Run(float seconds) { rig.world.RunFor(seconds, 0.02f); }
    /// A finger's tap on the jump button shown during the flight.
    void TapJump() {
        ASSERT_TRUE(testing_support::TapPath(rig.world, rig.script, "UI/Canvas/Game/ParachuteButton"));
    }
    /// Under the canopy he falls at about 10 m/s: some 12 s from the flight altitude.
    void FallUntilLanded(float seconds = 20.f) {
        for (float t = 0.f; t < seconds && !ship->Landed(); t += 0.5f) Run(0.5f);
    }
};

}  // namespace content_test
