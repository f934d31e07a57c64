#include "Autoplay.h"

#include <cstdio>
#include <limits>

#include "camera/CameraManager.h"
#include "character/HitEntity.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "match/GameplayFlowManager.h"
#include "match/Zone.h"
#include "player/PlayerInteractionsManager.h"
#include "player/TargetManager.h"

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
constexpr const char* kFireButton = "UI/Canvas/Game/Controls/Character/OnFoot/FireButton";
// A help offer's Yes: the offer pauses the match until it is answered.
constexpr const char* kHelpYesButton = "UI/Canvas/UniversalYesNoPanel/Content/Box/YesButton";
// The weapons panel's button and the slot a player picks there: the rifle, which reaches
// furthest of the guns he starts with.
constexpr const char* kWeaponsButton = "UI/Canvas/Game/Controls/Character/OnFoot/WeaponsButton";
constexpr const char* kRifleSlot = "UI/Canvas/Game/WeaponChoicePanel/WeaponSlot3";
// The look pad of the hero on foot, which turns the camera and so the crosshair.
constexpr const char* kLookPad = "UI/Canvas/Game/Controls/Character/OnFoot/LookPad";
// The finger rests this far below the look pad's top edge, clear of the buttons over the pad's
// lower part, and comes back there when a drag has taken it to the pad's border.
constexpr float kLookFingerInset = 40.f;
// Pixels the finger moves for each pixel between the crosshair and the bot on screen: enough to
// bring him under the crosshair within a few frames without overshooting.
constexpr float kLookGain = 0.2f;
// The point aimed at on a bot: his chest, metres above his feet.
constexpr float kChestHeight = 1.2f;
// Menus are searched for buttons every few frames only: they move on their own in between
// (panel animations, the benchmark, scene loads).
constexpr long kMenuLookPeriod = 15;
// Frames the jump button is up before the hero jumps: about the middle of the flight's chord,
// which crosses the city near its centre.
constexpr long kFramesBeforeJump = 150;
// A match bot within this many metres is fought; one further away is walked towards.
constexpr float kFightDistance = 30.f;
constexpr std::int64_t kTapFinger = 1;
constexpr std::int64_t kFireFinger = 2;
constexpr std::int64_t kLookFinger = 3;
constexpr std::int64_t kMoveFinger = 4;
// The move stick and how far above its centre the finger walks him: short of the run.
constexpr const char* kMoveStick = "UI/Canvas/Game/Controls/Character/OnFoot/MoveJoystick";
constexpr float kWalkPush = 60.f;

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
    Look(nullptr);
    Walk(false);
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
        engine::GameObject* object = Find(path);
        if (Tappable(object)) {
            Tap(*object);
            return true;
        }
    }
    return false;
}

engine::GameObject* Autoplay::Find(const char* path) {
    const std::string full = path;
    const std::size_t slash = full.find('/');
    if (slash == std::string::npos) return world_.Find(full);
    const std::string rootName = full.substr(0, slash);
    if (world_.activeScene() != rootsScene_ || rootName != rootsName_ || !AnyRootLeft()) FindRoots(rootName);
    engine::GameObject* object = Resolve(full);
    return object && object->activeInHierarchy() ? object : nullptr;
}

engine::GameObject* Autoplay::Resolve(const std::string& path) {
    auto known = found_.find(path);
    if (known != found_.end()) {
        if (engine::GameObject* object = known->second.Get()) return object;
        found_.erase(known);
    }
    const std::string below = path.substr(path.find('/') + 1);
    engine::GameObject* inactive = nullptr;
    for (const auto& ref : roots_) {
        engine::GameObject* root = ref.Get();
        engine::Transform* at = root ? root->transform().Find(below) : nullptr;
        if (!at) continue;
        // The first active one wins, as for World::Find; an inactive one is kept for later frames.
        if (at->gameObject().activeInHierarchy()) {
            found_[path] = &at->gameObject();
            return &at->gameObject();
        }
        if (!inactive) inactive = &at->gameObject();
    }
    if (inactive) found_[path] = inactive;
    return inactive;
}

bool Autoplay::AnyRootLeft() const {
    for (const auto& root : roots_)
        if (root) return true;
    return false;
}

void Autoplay::FindRoots(const std::string& name) {
    found_.clear();
    roots_.clear();
    rootsName_ = name;
    rootsScene_ = world_.activeScene();
    for (engine::Transform* t : world_.FindObjectsOfType<engine::Transform>(true))
        if (!t->parent() && t->gameObject().name() == name) roots_.emplace_back(&t->gameObject());
}

void Autoplay::Tap(engine::GameObject& object) {
    finger_.PressFinger(kTapFinger, Centre(object));
    fingerDown_ = true;
}

void Autoplay::InMatch() {
    WatchTheMatch();
    if (matchEnded_) {
        HoldFire(false);
        Look(nullptr);
        Walk(false);
        return;
    }
    if (TapFirst({kHelpYesButton})) return;
    if (!jumped_) {
        engine::GameObject* jump = nullptr;
        for (const char* path : kJumpButtons)
            if (!jump && Tappable(Find(path))) jump = Find(path);
        if (jump) {
            if (++jumpWait_ >= kFramesBeforeJump) {
                Tap(*jump);
                jumped_ = true;
            }
            return;
        }
    }
    if (!armed_) {
        ArmTheRifle();
        return;
    }
    Game::Character::HitEntity* bot = NearestBot();
    const bool near = bot && InReach(*bot);
    Look(bot);
    Walk(bot && !near);
    HoldFire(near);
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
    engine::GameObject* fire = Find(kFireButton);
    if (hold && !Tappable(fire)) return;
    if (hold)
        finger_.PressFinger(kFireFinger, Centre(*fire));
    else
        finger_.ReleaseFinger(kFireFinger);
    firing_ = hold;
}

bool Autoplay::InReach(const Game::Character::HitEntity& bot) const {
    Game::Character::HitEntity* hero = Hero();
    return hero && glm::distance(bot.transform().position(), hero->transform().position()) < kFightDistance;
}

// The camera looks at the bot he walks to, so the stick pushed straight up takes him there.
void Autoplay::Walk(bool walk) {
    engine::GameObject* stick = Find(kMoveStick);
    walk = walk && stick && stick->activeInHierarchy();
    if (!walk) {
        if (walking_) finger_.ReleaseFinger(kMoveFinger);
        walking_ = pushed_ = false;
        return;
    }
    // Down on the stick's centre first, pushed up a frame later: a finger that lands already
    // pushed would only move the stick's centre there.
    const engine::Vector2 centre = Centre(*stick);
    if (!walking_) {
        finger_.PressFinger(kMoveFinger, centre);
        walking_ = true;
    } else if (!pushed_) {
        finger_.MoveFinger(kMoveFinger, centre + engine::Vector2(0.f, kWalkPush));
        pushed_ = true;
    }
}

// Once he stands on his feet the player opens the weapons panel and takes the rifle in hand.
void Autoplay::ArmTheRifle() {
    if (engine::GameObject* rifle = Find(kRifleSlot); Tappable(rifle)) {
        Tap(*rifle);
        armed_ = true;
    } else if (engine::GameObject* weapons = Find(kWeaponsButton); Tappable(weapons)) {
        Tap(*weapons);
    }
}

Game::Character::HitEntity* Autoplay::NearestBot() const {
    GameplayFlowManager* flow = GameplayFlowManager::TryInstance();
    Game::Character::HitEntity* hero = Hero();
    if (!flow || !hero) return nullptr;
    const engine::Vector3 at = hero->transform().position();
    Game::Character::HitEntity* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& bot : flow->HitEntities) {
        if (!bot || bot->IsDead()) continue;
        const float distance = glm::distance(bot->transform().position(), at);
        if (distance < best) best = distance, nearest = bot.Get();
    }
    return nearest;
}

// A player aims by dragging the look pad until the bot sits under the crosshair: the finger
// moves by the distance on screen between the two, and lifts when there is nothing to aim at.
void Autoplay::Look(Game::Character::HitEntity* bot) {
    engine::GameObject* pad = Find(kLookPad);
    auto* cameras = Game::Character::CameraManager::TryInstance();
    engine::Camera* view = cameras ? cameras->ViewCamera.Get() : nullptr;
    auto* aiming = Game::GlobalComponent::TargetManager::TryInstance();
    if (!bot || !view || !aiming || !pad || !pad->activeInHierarchy()) {
        if (looking_) finger_.ReleaseFinger(kLookFinger);
        looking_ = false;
        return;
    }
    const engine::Rect area = static_cast<engine::RectTransform&>(pad->transform()).screenRect();
    const engine::Vector2 rest{area.center().x, area.max().y - kLookFingerInset};
    if (!looking_ || !area.Contains(lookAt_)) {
        if (looking_) finger_.ReleaseFinger(kLookFinger);
        lookAt_ = rest;
        finger_.PressFinger(kLookFinger, lookAt_);
        looking_ = true;
        return;
    }
    const engine::Vector3 chest = bot->transform().position() + engine::Vector3(0.f, kChestHeight, 0.f);
    const engine::Vector3 goal = view->WorldToScreenPoint(chest);
    const engine::Vector3 crosshair = aiming->CurrCrosshairPosition();
    // Behind the camera the projection mirrors: turn the long way round, sideways.
    const engine::Vector2 error = goal.z > 0.f ? engine::Vector2(goal.x - crosshair.x, goal.y - crosshair.y)
                                               : engine::Vector2(area.width() * 0.5f, 0.f);
    lookAt_ += error * kLookGain;
    finger_.MoveFinger(kLookFinger, lookAt_);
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
