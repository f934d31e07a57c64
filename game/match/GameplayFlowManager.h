#pragma once
#include <memory>
#include <vector>

#include "core/SceneSingleton.h"
#include "core/SlowUpdateProc.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Text;
}

namespace Game::Character {
class HitEntity;
class Player;
}  // namespace Game::Character

namespace Game::UI {
class ResultPanel;
}

namespace Game::GlobalComponent {

class DropShip;
class Zone;

/// How the player enters the match: the drop-ship flight, a random resurrection point of the
/// death manager (the player moves itself there when it starts), or where the scene put him.
enum class PlayerRespawnOptions { Classic = 0, Random = 1, AirDrop = 2 };

/// Where the match stands, in the order a match goes through it. The hooks switch on it, and the
/// HUD, the quests and the shop read it (GameplayFlowManager::Phase). A match without the flight
/// starts in Fighting; the hero's death takes him to Result from any phase.
enum class MatchPhase {
    /// The hero rides in the drop ship's hold; the clock stands at -PauseAtStart.
    Boarding = 0,
    /// He is out of the hold under his parachute; the clock stands until the ship sees him land.
    Dropping = 1,
    /// He is in the street (or came without a flight that could start): the clock counts up to 0.
    StartPause = 2,
    /// The clock runs from 0: the zone starts and warns, bots appear, participants drop out.
    Fighting = 3,
    /// The last participant standing: the win's result is taken and its screens play.
    WinSequence = 4,
    /// The hero's result stands (his death, or the win's screens are over): the counters stand
    /// still until the next scene's load.
    Result = 5,
};

/// One last-player-standing match of the "Game" scene: the participants still alive, the match
/// clock with its start pause, the odds that a bot appears near the player or that an unseen
/// participant drops out, the player's kills and points, the live match bots, the air drop, the
/// zone's start, the warning to go back into the safe area, the win and the result.
/// TryInstance() is the manager of the loaded scene (the first wins); null outside a match.
/// The match ends with a scene load, never by resetting the manager in place.
class GameplayFlowManager
    : public engine::Component,
      public Game::Core::SceneSingleton<GameplayFlowManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "GameplayFlowManager";

    // ---- Scene settings ----
    /// Percent of spawn chance per second of match time.
    float ProbabilityOfSpawnMultiplier = 0.1f;
    /// Cap of the spawn chance, percent.
    float MaxProbabilityOfSpawn = 20.f;
    engine::Ref<Game::UI::ResultPanel> ResultPanel;
    /// The HUD line with kills and participants left.
    engine::Ref<engine::Text> PlayerStat;
    /// Opacity the first black screen fades to in the win sequence.
    float BlackScreenLevel = 0.8f;
    engine::Ref<GlobalComponent::DropShip> DropShip;
    PlayerRespawnOptions PlayerRespawn = PlayerRespawnOptions::AirDrop;
    /// Opacity added per frame to the first black screen; the second gets twice as much.
    float FadeSpeed = 0.01f;
    /// Taken from this object at creation when not set.
    engine::Ref<GlobalComponent::Zone> Zone;
    /// Seconds between landing and the zone start.
    float PauseAtStart = 15.f;

    // ---- Run-time ----
    /// Participants still alive, the player included; the match start sets it.
    int AlivePlayers = 100;
    /// The match bots now alive, from their spawn until their pool takes them back.
    std::vector<engine::Ref<Character::HitEntity>> HitEntities;
    /// Negative during the start pause; 0 when the zone starts.
    float sessionTime = 0.f;
    float probabilityOfEnemySpawn = 0.f;
    float probabilityOfEnemyDeath = 0.f;
    int maxLevelOfBots = 0;
    /// Participants the player killed.
    int killedByPlayer = 0;
    /// The player's match points.
    int playerPoints = 0;
    int playersAtStartOfThisSession = 0;
    /// The win sequence has started.
    bool gameEnd = false;
    /// The experience the result granted (GrantMatchResult); 0 until then.
    int grantedExperience = 0;
    /// The hero's result is computed (at his death or his win): from then on the counters stand
    /// still and no bot appears or drops out.
    bool ResultTaken() const { return resultTaken; }
    /// Where the match stands; Boarding until the match starts.
    MatchPhase Phase() const { return phase; }

    /// The participant count chosen in the menu: the profile's "StartQuantityPlayers", 100 when
    /// none is stored.
    static int StartQuantityPlayers();
    /// Stores `value` clamped to 50..150 under "StartQuantityPlayers", then shows it on the
    /// menu's participant slider when there is one.
    static void SetStartQuantityPlayers(int value);

    /// Adds the damage, truncated to an integer, divided by 10 (integer division) to the points;
    /// a damage that is not a number adds nothing.
    void PlayerHitEnemy(float damage);
    /// The player killed a participant: one kill, 100 points, one participant fewer.
    void PlayerKillEnemy();
    /// A participant died by another cause: one participant fewer.
    void BotKilledBySomething();
    /// Computes the result, fills the result panel and returns the experience to grant.
    void UpdateStatPanel(int& experiencePoints);
    /// The end of the player's match, won or lost: the result (UpdateStatPanel) and its
    /// experience granted, once per match; later calls change nothing.
    void GrantMatchResult();
    /// Gets the player out of his vehicle and resurrects him.
    void RessurectPlayer();
    /// True for every entity of HitEntities: the deaths that count in the match. The player is
    /// no participant here: his own death ends his match without lowering the count, so his rank
    /// is the number alive when he fell, himself included.
    bool IsParticipant(const Character::HitEntity& entity) const;
    /// The match bots in the world still alive (a dead bot waits in HitEntities for its pool).
    int LiveBots() const;
    /// An unseen participant drops out, unless every participant besides the player is a bot in
    /// the world.
    void RandomEnemyDeath();
    /// Starts the air drop: a flight on a chord nearly across the zone's start circle. Without a
    /// drop ship, a zone or a player no flight starts: the error is logged and the clock runs.
    void ReadyToDrop();
    /// The warning shown while the player is outside the safe area.
    static constexpr const char* OutsideZoneWarning = "到安全区里去！";

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

  protected:
    virtual void SlowUpdate();

  private:
    /// The one place a phase begins, with that phase's own entry work.
    void EnterPhase(MatchPhase next);
    /// Moves on from the flight and the start pause as the ship and the clock have.
    void FollowTheStart();
    /// The air drop holds the clock: a flight started and the ship has not seen the hero land.
    bool FlightHoldsTheClock() const;
    void RunTheZone();
    void Restart();
    void ScaleZoneToParticipants();
    void StartZoneWhenDue();
    void UpdateZoneWarning();
    void UpdatePlayerStat();
    /// A win counts only while the player lives and no death sequence runs.
    bool PlayerStillInMatch() const;
    Character::Player* CurrentPlayer();
    GlobalComponent::Zone* ActiveZone() const;
    engine::Routine WinSequence();

    std::unique_ptr<::SlowUpdateProc> slowUpdate;
    engine::Ref<Character::Player> player;
    /// ReadyToDrop started a flight: only then does the clock wait for the landing.
    bool dropFlightStarted = false;
    bool resultTaken = false;
    MatchPhase phase = MatchPhase::Boarding;
};

}  // namespace Game::GlobalComponent
