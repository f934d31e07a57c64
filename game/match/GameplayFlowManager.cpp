/*
 * Drives a match through its phases, from the flight or straight from the street to the win or the
 * hero's result. Physics steps advance sessionTime, while frames look for the win and start and
 * watch the zone; both call FollowTheStart first, so a landing is noticed by whichever comes next.
 * AlivePlayers is the central count: kills, other deaths and random drop-outs lower it, and
 * reaching 1 starts the win. UpdateStatPanel sets resultTaken, after which those changes are
 * refused. OnCreate has to run before the physics steps, because it builds the slowUpdate they
 * dereference.
 */
#include "match/GameplayFlowManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "camera/CameraManager.h"
#include "character/HitEntity.h"
#include "character/LevelManager.h"
#include "core/BaseProfile.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/DangerIndicator.h"
#include "match/BlackScreenFade.h"
#include "match/BotSpawnManager.h"
#include "match/DropShip.h"
#include "match/LoadSceneController.h"
#include "match/ResultPanel.h"
#include "match/StartQuantityEnemiesSlider.h"
#include "match/Zone.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerInteractionsManager.h"

namespace Game::GlobalComponent {

// ---------------------------------------------------------------- participants and points

int GameplayFlowManager::StartQuantityPlayers() {
    // The bounds 50 and 150 are repeated in SetStartQuantityPlayers; change both together.
    return BaseProfile::ResolveBoundedValue<int>("StartQuantityPlayers", 100, 50, 150);
}

void GameplayFlowManager::SetStartQuantityPlayers(int value) {
    BaseProfile::StoreValue<int>(std::clamp(value, 50, 150), "StartQuantityPlayers");
    UI::StartQuantityEnemiesSlider::UpdateValue();
}

void GameplayFlowManager::PlayerHitEnemy(float damage) {
    if (resultTaken) return;
    // Bounded first: a float beyond the int range, or not a number, has no integer part to take
    // (and std::clamp lets a NaN through).
    if (std::isnan(damage)) return;
    // The fraction is cut before the division: 47.9 becomes 47 and adds 4 points, and a hit below
    // 10 adds none.
    playerPoints += int(std::clamp(damage, -2.0e9f, 2.0e9f)) / 10;
}

void GameplayFlowManager::PlayerKillEnemy() {
    if (resultTaken) return;
    ++killedByPlayer;
    // UpdateStatPanel takes killedByPlayer * 100 back out of the points to show the remainder, so
    // this 100 must match the one there.
    playerPoints += 100;
    --AlivePlayers;
    UpdatePlayerStat();
}

void GameplayFlowManager::BotKilledBySomething() {
    if (resultTaken) return;
    --AlivePlayers;
    UpdatePlayerStat();
}

bool GameplayFlowManager::IsParticipant(const Character::HitEntity& entity) const {
    // Compares addresses, so a dead bot still counts as a participant for as long as it stays in
    // the list.
    return std::any_of(HitEntities.begin(), HitEntities.end(),
                       [&](const engine::Ref<Character::HitEntity>& bot) { return bot.Get() == &entity; });
}

int GameplayFlowManager::LiveBots() const {
    return int(std::count_if(HitEntities.begin(), HitEntities.end(),
                             [](const engine::Ref<Character::HitEntity>& bot) { return bot && !bot->Dead; }));
}

void GameplayFlowManager::RandomEnemyDeath() {
    // The participants besides the player number AlivePlayers - 1, and those not in the world are
    // the unseen ones. With 10 alive and 9 live bots nobody is unseen and nothing happens; with 8
    // live bots one is, and the count drops to 9.
    if (resultTaken || LiveBots() >= AlivePlayers - 1) return;
    --AlivePlayers;
    UpdatePlayerStat();
}

void GameplayFlowManager::UpdatePlayerStat() {
    if (engine::Text* line = PlayerStat.Get())
        line->text = "击败: " + std::to_string(killedByPlayer) + "  剩余: " + std::to_string(AlivePlayers);
}

void GameplayFlowManager::UpdateStatPanel(int& experiencePoints) {
    // The hero's match is over with his result: what the others do behind the death screen no
    // longer moves his rank, kills or points, so the screen and the counters keep agreeing.
    resultTaken = true;
    // The win takes its result as its screens begin; any other result ends the hero's match here.
    if (phase != MatchPhase::WinSequence) EnterPhase(MatchPhase::Result);
    const int points = playerPoints;
    if (AlivePlayers == 0) AlivePlayers = 1;
    // The rank earns its own points; the match points are added once, beside them.
    const int rankPoints = (playersAtStartOfThisSession - AlivePlayers) * 20;
    // With 100 at the start, 1 left, 5 kills and 540 match points, the rank earns 99 * 20 = 1980
    // and the total is 2520. Experience is half of that, 1260, and the panel gets 500 for kills
    // and 40 for the rest. An odd total loses its half point.
    const int total = rankPoints + points;
    playerPoints = total;
    experiencePoints = total / 2;
    const int killPoints = killedByPlayer * 100;
    if (UI::ResultPanel* panel = ResultPanel.Get())
        panel->SetResult(AlivePlayers, killedByPlayer, total, rankPoints, killPoints, points - killPoints,
                         experiencePoints);
    else
        engine::Log::Error("GameplayFlowManager: no result panel is set to show the result on");
}

void GameplayFlowManager::GrantMatchResult() {
    if (resultTaken) return;
    // The call sets resultTaken itself, which is what turns a second grant away, and writes the
    // experience straight into the field that others can read.
    UpdateStatPanel(grantedExperience);
    if (grantedExperience > 0)
        if (auto* levels = Character::LevelManager::TryInstance())
            levels->AddExperience(grantedExperience, false);
}

void GameplayFlowManager::RessurectPlayer() {
    Character::Player* hero = CurrentPlayer();
    if (!hero) return;
    // The vehicle is left first, so the hero is no longer tied to it when he is resurrected.
    if (auto* interactions = PlayerInteractionsManager::TryInstance();
        interactions && interactions->inVehicle)
        interactions->InstantExitVehicle(false);
    hero->Resurrect();
}

// ---------------------------------------------------------------- creation and start

void GameplayFlowManager::OnCreate() {
    RegisterInstance(*this);
    if (!Zone) Zone = gameObject().GetComponent<GlobalComponent::Zone>();
    // Called only to fill the cached player; if none can be found yet, later calls try again.
    CurrentPlayer();
    // The lambda calls the virtual SlowUpdate, so a subclass's override is the one that runs.
    slowUpdate = std::make_unique<::SlowUpdateProc>([this] { SlowUpdate(); }, 1.f);
    HitEntities.clear();
}

void GameplayFlowManager::OnStart() {
    Restart();
}

void GameplayFlowManager::Restart() {
    resultTaken = false;
    grantedExperience = 0;
    AlivePlayers = playersAtStartOfThisSession = StartQuantityPlayers();
    killedByPlayer = 0;
    playerPoints = 0;
    if (GlobalComponent::Zone* zone = ActiveZone()) {
        // StartZoneWhenDue skips a zone that is already active, so one left active here would
        // never get its restart from the match clock.
        zone->Deactivate();
        ScaleZoneToParticipants();
    } else {
        engine::Log::Error("GameplayFlowManager: the match has no zone");
    }
    // Cleared before Boarding is entered, since that entry reads the flag to tell whether
    // ReadyToDrop got a flight going.
    dropFlightStarted = false;
    if (PlayerRespawn == PlayerRespawnOptions::AirDrop) {
        EnterPhase(MatchPhase::Boarding);
    } else {
        // Without the flight the player is in the street at once, and so is the camera; the
        // clock starts past the pause, so the zone starts on the first frame.
        if (auto* camera = Character::CameraManager::TryInstance()) camera->OuterTrigger();
        sessionTime = PauseAtStart;
        EnterPhase(MatchPhase::Fighting);
    }
    UpdatePlayerStat();
}

// ---------------------------------------------------------------- the phases

void GameplayFlowManager::EnterPhase(MatchPhase next) {
    // Stored before the entry work, because that work can enter a further phase: Boarding without
    // a flight moves on to StartPause inside this call. For the same reason nothing may write
    // phase after the switch.
    phase = next;
    switch (next) {
        case MatchPhase::Boarding:
            ReadyToDrop();
            // Set before the fallback below, so that StartPause has the full pause to count
            // through: with 15 seconds the clock runs from -15 to 0.
            sessionTime = -PauseAtStart;
            // A flight that could not start brings no landing to wait for.
            if (!dropFlightStarted) EnterPhase(MatchPhase::StartPause);
            return;
        case MatchPhase::WinSequence:
            gameEnd = true;
            if (Character::Player* hero = CurrentPlayer()) hero->Immortal = true;
            // By now phase is WinSequence, which keeps UpdateStatPanel from moving the match on to
            // Result before the screens have played.
            GrantMatchResult();
            StartRoutine(WinSequence());
            return;
        case MatchPhase::Dropping:
        case MatchPhase::StartPause:
        case MatchPhase::Fighting:
        case MatchPhase::Result:
            return;
    }
}

void GameplayFlowManager::FollowTheStart() {
    const GlobalComponent::DropShip* ship = DropShip.Get();
    // The three checks stand in phase order, so one call can pass through several phases, for
    // instance when the ship is gone and the clock has already reached 0. The ship is dereferenced
    // only after FlightHoldsTheClock has found it present.
    if (phase == MatchPhase::Boarding && !(FlightHoldsTheClock() && ship->CarriesPlayer()))
        EnterPhase(MatchPhase::Dropping);
    if (phase == MatchPhase::Dropping && !FlightHoldsTheClock()) EnterPhase(MatchPhase::StartPause);
    if (phase == MatchPhase::StartPause && sessionTime >= 0.f) EnterPhase(MatchPhase::Fighting);
}

bool GameplayFlowManager::FlightHoldsTheClock() const {
    // A flight that never started (or a ship that is gone) lands never: the clock runs, so the
    // zone and the bots still come.
    const GlobalComponent::DropShip* ship = DropShip.Get();
    return PlayerRespawn == PlayerRespawnOptions::AirDrop && dropFlightStarted && ship && !ship->Landed();
}

void GameplayFlowManager::ScaleZoneToParticipants() {
    // More participants than a full match: the zone waits longer and shrinks more slowly.
    const float x = float(AlivePlayers) / 100.f;
    // 100 participants or fewer keep the scene's settings. 150 give x = 1.5: the pause grows by
    // half and the speed falls to two thirds. The fields are changed in place, so each further
    // call would scale them again, and the caller must have checked that a zone exists.
    if (!(x > 1.f)) return;
    GlobalComponent::Zone& zone = *ActiveZone();
    zone.DefaultPauseTime = x * zone.DefaultPauseTime;
    zone.speedOfZoneReduction = (1.f / x) * zone.speedOfZoneReduction;
}

void GameplayFlowManager::ReadyToDrop() {
    GlobalComponent::DropShip* ship = DropShip.Get();
    GlobalComponent::Zone* zone = ActiveZone();
    Character::Player* hero = CurrentPlayer();
    if (!ship || !zone || !hero) {
        engine::Log::Error("GameplayFlowManager: the air drop needs a drop ship, a zone and a player");
        return;
    }
    constexpr float pi = std::numbers::pi_v<float>;
    // A random angle over the full circle, 0 to 2 pi, places the start at 0.7 of the zone's
    // radius.
    const float a = engine::Random::Range(0.f, 2.f) * pi;
    const float radius = 0.7f * zone->StartZoneRadius;
    const engine::Vector3 centre = zone->StartZoneCenter;
    const engine::Vector3 start{centre.x + radius * std::sin(a), centre.y, centre.z + radius * std::cos(a)};
    // The end lies opposite the start, up to 18 degrees (0.1 pi) to either side. For a zone radius
    // of 100 both points are 70 from the centre and the chord is between about 138 and 140 long.
    const float b = a + pi + engine::Random::Range(-0.1f, 0.1f) * pi;
    const engine::Vector3 end{centre.x + radius * std::sin(b), centre.y, centre.z + radius * std::cos(b)};
    ship->gameObject().SetActive(true);
    if (auto* camera = Character::CameraManager::TryInstance()) {
        camera->transform().SetPosition(ship->transform().position());
        camera->OuterTrigger();
    }
    ship->StartDropFlight(*hero, start, end);
    // Set only once the flight is under way; the early return above leaves it false, and the clock
    // then waits for no landing.
    dropFlightStarted = true;
}

// ---------------------------------------------------------------- the frame and the clock

void GameplayFlowManager::OnFrame() {
    FollowTheStart();
    // Tested in every phase, so a match can be won even during the flight. gameEnd, set on
    // entering WinSequence, keeps the sequence from starting twice.
    if (AlivePlayers <= 1 && !gameEnd && PlayerStillInMatch()) EnterPhase(MatchPhase::WinSequence);
    switch (phase) {
        case MatchPhase::Boarding:
        case MatchPhase::Dropping:
        case MatchPhase::StartPause:
            return;
        case MatchPhase::Fighting:
            RunTheZone();
            return;
        case MatchPhase::WinSequence:
        case MatchPhase::Result:
            // The city goes on behind the end screens, and a match can end before the start
            // pause is over: the zone keeps to the clock.
            if (sessionTime >= 0.f) RunTheZone();
            return;
    }
}

void GameplayFlowManager::RunTheZone() {
    // Started before the warning is worked out, so the hero is measured against a zone that has
    // had its restart.
    StartZoneWhenDue();
    UpdateZoneWarning();
}

void GameplayFlowManager::StartZoneWhenDue() {
    GlobalComponent::Zone* zone = ActiveZone();
    // The clock must be past 0, not just at it: when a step lands exactly on 0 the phase is
    // already Fighting, but the zone waits for the next step.
    if (!zone || !(sessionTime > 0.f) || zone->IsActive) return;
    zone->Activate();
    zone->Restart();
    // The spawn odds and bot levels grow with this clock, so they count from the zone's start.
    // Without the flight it stood at PauseAtStart, and those seconds would otherwise count as
    // match time.
    sessionTime = 0.f;
}

void GameplayFlowManager::UpdateZoneWarning() {
    GlobalComponent::Zone* zone = ActiveZone();
    UI::DangerIndicator* indicator = UI::DangerIndicator::TryInstance();
    Character::Player* hero = CurrentPlayer();
    if (!zone || !indicator || !hero) return;
    // The indicator is touched only when its state disagrees with the hero's position, so the
    // warning is not raised anew on every frame he spends outside.
    const bool inside = zone->ArePointInCircle(hero->transform().position());
    if (!inside && !indicator->IsActive())
        indicator->Activate(OutsideZoneWarning);
    else if (inside && indicator->IsActive())
        indicator->Deactivate();
}

void GameplayFlowManager::OnPhysicsStep() {
    // Picks up a landing seen since the last update, so this very step already counts towards the
    // pause; the call at the end reacts to the clock just advanced.
    FollowTheStart();
    slowUpdate->ProceedOnFixedUpdate();
    switch (phase) {
        case MatchPhase::Boarding:
        case MatchPhase::Dropping:
            // In an air drop the start pause begins on landing.
            break;
        case MatchPhase::StartPause:
        case MatchPhase::Fighting:
            sessionTime += engine::Time::FixedDeltaTime();
            break;
        case MatchPhase::WinSequence:
        case MatchPhase::Result:
            // A match can end before the landing: the clock still waits for it then.
            if (!FlightHoldsTheClock()) sessionTime += engine::Time::FixedDeltaTime();
            break;
    }
    FollowTheStart();
}

void GameplayFlowManager::SlowUpdate() {
    if (phase != MatchPhase::Fighting) return;
    // With the default settings, 100 seconds give a 10 percent spawn chance, a 20 percent drop-out
    // chance and bot level 2. From 200 seconds on the chances stay at 20 and 40 percent, while the
    // level keeps rising by one every 40 seconds.
    probabilityOfEnemySpawn = std::min(ProbabilityOfSpawnMultiplier * sessionTime, MaxProbabilityOfSpawn);
    probabilityOfEnemyDeath = 2.f * probabilityOfEnemySpawn;
    maxLevelOfBots = int(sessionTime / 40.f);
    if (LiveBots() >= AlivePlayers - 1) probabilityOfEnemySpawn = probabilityOfEnemyDeath = 0.f;
    if (engine::Random::Range(0.f, 100.f) <= probabilityOfEnemySpawn) {
        BotSpawnManager* spawner = BotSpawnManager::TryInstance();
        // A spawn that cannot be made costs an unseen participant instead, so the match still
        // shrinks. The roll below is separate, and one run can therefore remove two.
        if (!spawner || !spawner->SpawnCall(maxLevelOfBots)) RandomEnemyDeath();
    }
    if (engine::Random::Range(0.f, 100.f) <= probabilityOfEnemyDeath) RandomEnemyDeath();
}

// ---------------------------------------------------------------- the win

bool GameplayFlowManager::PlayerStillInMatch() const {
    // A missing death manager or player does not count as a death, so neither blocks the win.
    const PlayerDieManager* deaths = PlayerDieManager::TryInstance();
    const Character::Player* hero = player.Get();
    return !(deaths && deaths->deadEventTriggered) && !(hero && hero->Dead);
}

engine::Routine GameplayFlowManager::WinSequence() {
    // Held as a Ref and tested again after the waits, since the manager may be destroyed while the
    // routine is suspended.
    engine::Ref<PlayerDieManager> deaths(PlayerDieManager::TryInstance());
    if (!deaths) {
        engine::Log::Error("GameplayFlowManager: no death manager to show the win and load the next scene");
        EnterPhase(MatchPhase::Result);
        co_return;
    }
    deaths->OpenDeadPanel();
    // At the default 0.01 per frame a screen that starts clear takes about 80 frames to reach 0.8;
    // the second, at 0.02, needs about 50 to become opaque.
    UI::BlackScreenFade first(deaths->Links.BlackScreen.Get(), BlackScreenLevel, FadeSpeed);
    while (first.Step()) co_await engine::EndOfFrame();
    co_await engine::Wait(7.f);
    if (deaths) {
        UI::BlackScreenFade second(deaths->Links.BlackScreen2.Get(), 1.f, 2.f * FadeSpeed);
        while (second.Step()) co_await engine::EndOfFrame();
    }
    if (deaths) deaths->ResetProfileAndLoad();
    EnterPhase(MatchPhase::Result);
}

// ---------------------------------------------------------------- links

Character::Player* GameplayFlowManager::CurrentPlayer() {
    // Looked up again whenever the reference is empty, so a player who appears after this manager
    // was created is still found.
    if (!player)
        if (auto* interactions = PlayerInteractionsManager::TryInstance()) player = interactions->Player();
    return player.Get();
}

GlobalComponent::Zone* GameplayFlowManager::ActiveZone() const {
    // The zone set in the scene or found on this object has precedence; the shared instance is the
    // fallback and may be null, so callers check the result.
    return Zone ? Zone.Get() : GlobalComponent::Zone::Instance();
}

void GameplayFlowManager::OnDestroy() {
    UnregisterInstance(*this);
}

}  // namespace Game::GlobalComponent
