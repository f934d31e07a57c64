#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {
class GameObject;
}
namespace Game::Character {
class HitEntity;
}

namespace app {

/// What a match ended with, as the autoplay saw it.
struct MatchOutcome {
    bool won = false;
    int rank = 0;
    int kills = 0;
    int points = 0;
    int experience = 0;
    /// Game time when the match ended (the win sequence started or the hero died).
    float endTime = 0.f;
};

/// A scripted player for headless runs: taps through the consent gate, waits out the first-run
/// benchmark, confirms the privacy panel, picks level 1, jumps out of the drop ship over the
/// city, takes the rifle from the weapons panel, then turns the camera onto the nearest match bot with the
/// look pad, walks towards him and holds Fire once he is near, until the match is over and the game is back
/// in the menu. Everything it does follows from the game's state frame by frame, so the same seed
/// plays the same game.
class Autoplay {
  public:
    explicit Autoplay(engine::World& world) : world_(world) {}

    /// The finger's input source, to give the world's input.
    engine::ScriptedInput& source() { return finger_; }
    /// Call once before each frame.
    void BeforeFrame();
    /// The match ended and the menu is loaded again.
    bool Finished() const { return finished_; }
    bool MatchEnded() const { return matchEnded_; }
    const MatchOutcome& outcome() const { return outcome_; }

  private:
    void InMenus();
    void InMatch();
    void WatchTheMatch();
    bool TapFirst(std::initializer_list<const char*> paths);
    /// The active object at a slash path from a root, as World::Find gives it, without walking
    /// the whole world: the roots and the objects under them are remembered.
    engine::GameObject* Find(const char* path);
    /// The object at `path` under one of the remembered roots, active or not.
    engine::GameObject* Resolve(const std::string& path);
    /// Remembers every root named `name` of the loaded scenes, active or not.
    void FindRoots(const std::string& name);
    /// One of the remembered roots is still there (a scene load destroys them).
    bool AnyRootLeft() const;
    void Tap(engine::GameObject& object);
    void HoldFire(bool hold);
    /// Opens the weapons panel, then picks the rifle's slot.
    void ArmTheRifle();
    /// The bot is near enough to be fought.
    bool InReach(const Game::Character::HitEntity& bot) const;
    /// Holds the move stick pushed forward, or lets it go.
    void Walk(bool walk);
    /// The live match bot nearest the hero, or none.
    Game::Character::HitEntity* NearestBot() const;
    /// Drags the look pad to bring `bot` under the crosshair; none lifts the finger.
    void Look(Game::Character::HitEntity* bot);

    engine::World& world_;
    /// The objects found at each path and the roots they were found under, forgotten when the
    /// active scene changes.
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> found_;
    std::vector<engine::Ref<engine::GameObject>> roots_;
    std::string rootsName_;
    const engine::Scene* rootsScene_ = nullptr;
    engine::ScriptedInput finger_;
    bool fingerDown_ = false;
    bool firing_ = false;
    bool looking_ = false;
    bool armed_ = false;
    bool walking_ = false;
    bool pushed_ = false;
    engine::Vector2 lookAt_{0.f};
    bool jumped_ = false;
    bool inMatch_ = false;
    bool matchEnded_ = false;
    bool resultRead_ = false;
    bool finished_ = false;
    long frame_ = 0;
    long jumpWait_ = 0;
    MatchOutcome outcome_;
};

/// One line with the state of the running match (participants, the hero's health, live bots,
/// the zone's radius), or an empty string outside a match.
std::string MatchStateLine();
/// The line printed when an autoplayed match is over.
std::string OutcomeLine(const MatchOutcome& outcome);

}  // namespace app
