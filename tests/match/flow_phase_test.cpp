// Where the match stands: the phases a whole match goes through, and the match's own fields
// agreeing with the phase at every frame of it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FlowRig.h"
#include "support/TestNames.h"

namespace flow_test {

using Game::GlobalComponent::MatchPhase;

// The switch has no default, so a compiler that checks enums can point out a phase added without a
// name. A value outside the enum falls through to the question mark.
static const char* NameOf(MatchPhase phase) {
    switch (phase) {
        case MatchPhase::Boarding:
            return "Boarding";
        case MatchPhase::Dropping:
            return "Dropping";
        case MatchPhase::StartPause:
            return "StartPause";
        case MatchPhase::Fighting:
            return "Fighting";
        case MatchPhase::WinSequence:
            return "WinSequence";
        case MatchPhase::Result:
            return "Result";
    }
    return "?";
}

}  // namespace flow_test

namespace Game::GlobalComponent {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// enum. Failed comparisons then print a phase's name.
inline void PrintTo(MatchPhase phase, std::ostream* out) {
    *out << flow_test::NameOf(phase);
}
}  // namespace Game::GlobalComponent

namespace flow_test {
namespace {

std::string Names(const std::vector<MatchPhase>& phases) {
    std::string text;
    // The space goes before each name except the first, so two phases read "Boarding Dropping".
    for (MatchPhase phase : phases) text += std::string(text.empty() ? "" : " ") + NameOf(phase);
    return text;
}

/// How the hero's match ends once the fight is on.
enum class Ending { Win, Death };

struct MatchRow {
    const char* name;
    PlayerRespawnOptions mode;
    bool withShip;
    Ending ending;
    // The phases expected in order, each listed once when it is entered and not once per frame.
    std::vector<MatchPhase> phases;
};

// Adds a death manager and its screen to the flow rig. The manager is declared first because the
// screen is built from it.
struct PhaseRig : FlowRig {
    PlayerDieManager& deaths = world.CreateObject("Deaths").AddComponent<PlayerDieManager>();
    DeathScreen screen = MakeDeathScreen(deaths);

    PhaseRig() {
        // These times decide how long the death sequence lasts, and it has to fit in the frames
        // the whole-match test allows.
        deaths.BlackScreenLevel = 0.5f;
        deaths.FadeSpeed = 0.1f;
        deaths.TextTypingDelay = 0.02f;
        deaths.WaitingTime = 0.5f;
    }

    /// What the match's fields say against the phase; empty when they agree.
    std::string Disagreement() const {
        // Taken once for the phases before the end, where neither sign of an ended match may be
        // set.
        const bool ended = match->gameEnd || match->ResultTaken();
        switch (match->Phase()) {
            case MatchPhase::Boarding:
                if (!ship->CarriesPlayer() || ship->Landed()) return "the hero is not in the hold";
                // An exact comparison works because the waiting clock keeps the value it was given
                // and has nothing added to it.
                if (match->sessionTime != -match->PauseAtStart) return "the clock runs in the hold";
                return ended ? "the match ended in the hold" : "";
            case MatchPhase::Dropping:
                if (ship->CarriesPlayer() || ship->Landed()) return "the hero is not under his parachute";
                if (match->sessionTime != -match->PauseAtStart) return "the clock runs before the landing";
                return ended ? "the match ended in the air" : "";
            case MatchPhase::StartPause:
                // Written as a negation so that a clock that is not a number is reported too.
                if (!(match->sessionTime < 0.f)) return "the start pause is over by the clock";
                if (zone->IsActive) return "the zone runs in the start pause";
                return ended ? "the match ended in the start pause" : "";
            case MatchPhase::Fighting:
                if (match->sessionTime < 0.f) return "the clock is still in the start pause";
                if (!zone->IsActive) return "no zone in the fight";
                return ended ? "the match ended in the fight" : "";
            case MatchPhase::WinSequence:
                // A win sets both flags. The result phase below asks for the taken result alone,
                // because a death reaches it with gameEnd still false.
                if (!match->gameEnd || !match->ResultTaken()) return "the win plays without its result";
                return match->AlivePlayers <= 1 ? "" : "the win plays with others alive";
            case MatchPhase::Result:
                return match->ResultTaken() ? "" : "no result is taken";
        }
        // Reached if the phase is none of the listed values, so an unexpected one fails the test
        // and does not pass as agreement.
        return "an unknown phase";
    }

    /// Moves the match on as a player and the others would from where it stands.
    void Act(Ending ending) {
        switch (match->Phase()) {
            case MatchPhase::Boarding:
                ship->Drop();  // the Jump button
                return;
            case MatchPhase::Dropping:
                hero->IsInWater = true;  // he comes down in the lake
                return;
            case MatchPhase::Fighting:
                if (ending == Ending::Win) {
                    // With two left, the hero's one kill leaves him alone, and that ends the match
                    // as a win.
                    match->AlivePlayers = 2;
                    match->PlayerKillEnemy();
                } else {
                    // The test plays both parts of a death: the flag on the hero and the call that
                    // tells the death manager.
                    hero->Dead = true;
                    deaths.OnPlayerDie();
                }
                return;
            // These phases move on, or stay, with time alone; there is nothing for the player to
            // do.
            case MatchPhase::StartPause:
            case MatchPhase::WinSequence:
            case MatchPhase::Result:
                return;
        }
    }
};

class WholeMatch : public PhaseRig, public ::testing::WithParamInterface<MatchRow> {};

// Each phase gets some frames of its own before the hero moves the match on; the phases seen
// are those a match goes through, in order, and at no frame do the fields tell otherwise.
TEST_P(WholeMatch, GoesThroughItsPhasesInTurnWithTheFieldsAgreeingAtEveryFrame) {
    const MatchRow& row = GetParam();
    MakeMatch(row.mode);
    // Removed before the first frame, so the match finds no ship when it starts.
    if (!row.withShip) match->DropShip = {};
    world.Step();
    std::vector<MatchPhase> seen{match->Phase()};
    int framesInPhase = 0;
    // Stops after the result has held for more than 20 frames, long enough to see that nothing
    // follows it. A match that gets stuck runs into the frame limit and fails on the shorter list
    // of phases.
    for (int frame = 0; frame < 3000 && !(seen.back() == MatchPhase::Result && framesInPhase > 20); ++frame) {
        // Equality makes the hero act once in each phase, on its tenth frame; the counter starts
        // again when the phase changes.
        if (++framesInPhase == 10) Act(row.ending);
        world.Step();
        const std::string disagreement = Disagreement();
        // Checked before the new phase is recorded, so the very frame of a change is covered as
        // well.
        ASSERT_EQ(disagreement, "") << "at frame " << frame << " in " << NameOf(match->Phase());
        if (match->Phase() != seen.back()) {
            seen.push_back(match->Phase());
            framesInPhase = 0;
        }
    }
    EXPECT_EQ(Names(seen), Names(row.phases));
}

// Without a ship the air drop goes straight to the start pause, and the modes without a flight
// begin in the fight. A death leads from the fight to the result with no win sequence between.
INSTANTIATE_TEST_SUITE_P(
    Matches, WholeMatch,
    ::testing::Values(MatchRow{"WonAfterTheAirDrop",
                               PlayerRespawnOptions::AirDrop,
                               true,
                               Ending::Win,
                               {MatchPhase::Boarding, MatchPhase::Dropping, MatchPhase::StartPause,
                                MatchPhase::Fighting, MatchPhase::WinSequence, MatchPhase::Result}},
                      MatchRow{"LostAfterTheAirDrop",
                               PlayerRespawnOptions::AirDrop,
                               true,
                               Ending::Death,
                               {MatchPhase::Boarding, MatchPhase::Dropping, MatchPhase::StartPause,
                                MatchPhase::Fighting, MatchPhase::Result}},
                      MatchRow{"AirDropWithoutAShip",
                               PlayerRespawnOptions::AirDrop,
                               false,
                               Ending::Win,
                               {MatchPhase::StartPause, MatchPhase::Fighting, MatchPhase::WinSequence,
                                MatchPhase::Result}},
                      MatchRow{"WonWithoutAFlight",
                               PlayerRespawnOptions::Classic,
                               true,
                               Ending::Win,
                               {MatchPhase::Fighting, MatchPhase::WinSequence, MatchPhase::Result}},
                      MatchRow{"LostWithoutAFlight",
                               PlayerRespawnOptions::Random,
                               true,
                               Ending::Death,
                               {MatchPhase::Fighting, MatchPhase::Result}}),
    testing_support::ByName());

TEST_F(PhaseRig, TheWinsScreensEndInTheResultWithTheNextSceneOnItsWay) {
    MakeMatch(PlayerRespawnOptions::Classic);
    world.Step();
    // Set after the first frame, which fills in the starting count. No kill is reported, so the
    // match has to notice on its next frame that one participant is left.
    match->AlivePlayers = 1;
    world.Step();
    ASSERT_EQ(match->Phase(), MatchPhase::WinSequence);
    // The two checks enclose the end of the win screens: still playing after 7 s, finished after
    // 10 s in all. The loader's pending call must appear in the second stretch, not before.
    world.RunFor(7.f);
    EXPECT_EQ(match->Phase(), MatchPhase::WinSequence) << "the screens still play";
    EXPECT_FALSE(screen.loader->IsInvoking("DelayLoad"));
    world.RunFor(3.f);
    EXPECT_EQ(match->Phase(), MatchPhase::Result);
    EXPECT_TRUE(screen.loader->IsInvoking("DelayLoad"));
}

// A death on the way down ends the hero's match; the clock still waits for the landing, and then
// runs on to the zone behind the death screen.
TEST_F(PhaseRig, ADeathInTheAirTakesTheResultAndTheClockStillWaitsForTheLanding) {
    MakeMatch(PlayerRespawnOptions::AirDrop);
    world.Step();
    ship->Drop();
    world.Step();
    ASSERT_EQ(match->Phase(), MatchPhase::Dropping);
    hero->Dead = true;
    deaths.OnPlayerDie();
    world.Step(20);
    EXPECT_EQ(match->Phase(), MatchPhase::Result);
    // The hero's death takes the result without marking a win, so the result phase rests on the
    // taken result.
    EXPECT_FALSE(match->gameEnd);
    EXPECT_EQ(match->sessionTime, -match->PauseAtStart);

    hero->IsInWater = true;
    // The landing releases the clock from minus the pause, and the extra half second takes it past
    // zero. The zone starts, yet the phase stays at the result, which takes precedence over what
    // the clock says.
    world.RunFor(match->PauseAtStart + 0.5f);
    EXPECT_EQ(match->Phase(), MatchPhase::Result);
    EXPECT_TRUE(zone->IsActive);
}

}  // namespace
}  // namespace flow_test
