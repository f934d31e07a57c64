#include "Autoplay.h"

#include <cstdio>

#include "character/HitEntity.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "match/GameplayFlowManager.h"
#include "match/Zone.h"
#include "player/PlayerInteractionsManager.h"

namespace app {
namespace {

using Game::GlobalComponent::GameplayFlowManager;

// The buttons a player taps on the way to a match, first the one that must come first: the consent
// gate's accept, the privacy panel's confirmation, the level list's first level, the main menu's
// play (which opens the level list).
constexpr std::initializer_list<const char*> kMenuButtons = {
    "UI/Canvas/Consent/AcceptButton", "UI/Canvas/PrivacyPanel/ConfirmButton",
    "UI/Canvas/LevelsPanel/Levels/Level1/Button", "UI/Canvas/MainMenu/PlayButton"};
// The drop ship's jump: the HUD's parachute button, else the drop-ship controls' own.
constexpr std::initializer_list<const char*> kJumpButtons = {"UI/Canvas/Game/ParachuteButton",
                                                             "UI/Canvas/Game/Controls/DropShip/Jump"};
constexpr const char* kFireButton = "UI/Canvas/Game/Controls/Character/OnFoot/Fire";
// A help offer's Yes: the offer pauses the match until it is answered.
constexpr const char* kHelpYesButton = "UI/Canvas/UniversalYesNoPanel/Content/Box/YesButton";
// Menus are searched for buttons every few frames only: they move on their own in between
// (panel animations, the benchmark, scene loads).
constexpr long kMenuLookPeriod = 15;
// Frames the jump button is up before the hero jumps: about the middle of the flight's chord,
// which crosses the city near its centre.
constexpr long kFramesBeforeJump = 150;
// A match bot within this many metres is fought.
constexpr float kFightDistance = 30.f;
constexpr std::int64_t kTapFinger = 1;
constexpr std::int64_t kFireFinger = 2;

engine::Vector2 Centre(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.transform()).screenRect().center();
}

bool Tappable(const engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    const auto* button = object->GetComponent<engine::Button>();
    return !button || button->IsInteractable();
}

Game::Character::HitEntity* Hero() {
    return Game::GlobalComponent::PlayerInteractionsManager::CurrentPlayer();
}

}  // namespace

void Autoplay::BeforeFrame() {
    ++frame_;
    if (fingerDown_) {
        finger_.ReleaseFinger(kTapFinger);
        fingerDown_ = false;
        return;
    }
    const engine::Scene* scene = world_.activeScene();
    const bool game = scene && scene->name() == "Game" && GameplayFlowManager::TryInstance();
    if (game) {
        inMatch_ = true;
        InMatch();
        return;
    }
    HoldFire(false);
    if (inMatch_ && scene && scene->name() == "Menu") {
        finished_ = true;
        return;
    }
    if (!inMatch_) InMenus();
}

void Autoplay::InMenus() {
    if (frame_ % kMenuLookPeriod == 0) TapFirst(kMenuButtons);
}

bool Autoplay::TapFirst(std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        engine::GameObject* object = world_.Find(path);
        if (Tappable(object)) {
            Tap(*object);
            return true;
        }
    }
    return false;
}

void Autoplay::Tap(engine::GameObject& object) {
    finger_.PressFinger(kTapFinger, Centre(object));
    fingerDown_ = true;
}

void Autoplay::InMatch() {
    WatchTheMatch();
    if (matchEnded_) {
        HoldFire(false);
        return;
    }
    if (TapFirst({kHelpYesButton})) return;
    if (!jumped_) {
        engine::GameObject* jump = nullptr;
        for (const char* path : kJumpButtons)
            if (!jump && Tappable(world_.Find(path))) jump = world_.Find(path);
        if (jump) {
            if (++jumpWait_ >= kFramesBeforeJump) {
                Tap(*jump);
                jumped_ = true;
            }
            return;
        }
    }
    HoldFire(BotNear());
}

void Autoplay::WatchTheMatch() {
    GameplayFlowManager* flow = GameplayFlowManager::TryInstance();
    Game::Character::HitEntity* hero = Hero();
    const bool heroDead = hero && hero->IsDead();
    if (!flow || (!flow->gameEnd && !heroDead)) return;
    if (!matchEnded_) {
        matchEnded_ = true;
        outcome_.endTime = engine::Time::GameTime();
        outcome_.won = !heroDead;
    }
    // The end sequence computes the result once; read its figures as it left them, before later
    // frames of the sequence move the counts on.
    if (resultRead_ || !flow->ResultTaken()) return;
    resultRead_ = true;
    outcome_.rank = flow->AlivePlayers;
    outcome_.kills = flow->killedByPlayer;
    outcome_.points = flow->playerPoints;
    outcome_.experience = flow->grantedExperience;
}

void Autoplay::HoldFire(bool hold) {
    if (hold == firing_) return;
    engine::GameObject* fire = world_.Find(kFireButton);
    if (hold && !Tappable(fire)) return;
    if (hold)
        finger_.PressFinger(kFireFinger, Centre(*fire));
    else
        finger_.ReleaseFinger(kFireFinger);
    firing_ = hold;
}

bool Autoplay::BotNear() const {
    GameplayFlowManager* flow = GameplayFlowManager::TryInstance();
    Game::Character::HitEntity* hero = Hero();
    if (!flow || !hero) return false;
    const engine::Vector3 at = hero->transform().position();
    for (const auto& bot : flow->HitEntities)
        if (bot && !bot->IsDead() && glm::distance(bot->transform().position(), at) < kFightDistance)
            return true;
    return false;
}

std::string MatchStateLine() {
    GameplayFlowManager* flow = GameplayFlowManager::TryInstance();
    if (!flow) return {};
    Game::Character::HitEntity* hero = Hero();
    const Game::GlobalComponent::Zone* zone = flow->Zone.Get();
    char line[256];
    std::snprintf(
        line, sizeof line,
        "streetfall: match: %d alive, hero health %.2f, %zu bots live, zone radius %.2f m, clock %.2f s",
        flow->AlivePlayers, hero ? double(hero->Health.Current) : 0.0, flow->HitEntities.size(),
        zone ? double(zone->CurrentZoneRadius) : 0.0, double(flow->sessionTime));
    return line;
}

std::string OutcomeLine(const MatchOutcome& outcome) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "streetfall: match %s, rank %d, %d kills, %d points, %d experience, ended at %.2f s",
                  outcome.won ? "won" : "lost", outcome.rank, outcome.kills, outcome.points,
                  outcome.experience, double(outcome.endTime));
    return line;
}

}  // namespace app
