// A whole match in the running game, as a player plays it: through the consent gate and the menu
// into the "Game" scene, the drop, the bots, the zone, the end, the result and back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuickMatch.h"
#include "character/HitEntity.h"
#include "character/PlayerInfoManager.h"
#include "content/Scenes.h"
#include "core/BaseProfile.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/Time.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "match/BotSpawnManager.h"
#include "match/DropShip.h"
#include "match/GameplayFlowManager.h"
#include "match/MApplication.h"
#include "match/ResultPanel.h"
#include "match/Zone.h"
#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/SmartHumanoidController.h"
#include "player/PlayerInteractionsManager.h"
#include "support/Profile.h"
#include "support/Taps.h"
#include "support/TestWorld.h"

namespace {

using Game::GlobalComponent::BotSpawnManager;
using Game::GlobalComponent::GameplayFlowManager;
using Game::GlobalComponent::Zone;

constexpr float kStep = 0.02f;
// A weapon's one-flag profile key: the soft reset deletes every one of them.
constexpr const char* kClearedBySoftReset = "Ak74";
// The buttons on the way to a match, in the order a player meets them.
const std::vector<std::string> kMenuButtons = {
    "UI/Canvas/Consent/AcceptButton", "UI/Canvas/PrivacyPanel/ConfirmButton",
    "UI/Canvas/LevelsPanel/Levels/Level1/Button", "UI/Canvas/MainMenu/PlayButton"};

/// What one match came to, as the test saw it at its end.
struct MatchRecord {
    /// What of the match is not in the game yet, when something is missing.
    std::string missing;
    bool reachedMatch = false;
    bool landed = false;
    bool zoneShrank = false;
    bool heroHurtOutside = false;
    int heroFramesOutside = 0;
    bool botHurtOutside = false;
    bool botHuntedHero = false;
    bool botHitBot = false;
    int mostBotsLive = 0;
    bool ended = false;
    bool won = false;
    int alive = 0;
    int kills = 0;
    int startPlayers = 0;
    int pointsBeforeResult = 0;
    int pointsAfterResult = 0;
    /// The counters on the match's last frame, long after the end.
    int aliveAtLeave = 0;
    int killsAtLeave = 0;
    /// The result panel's lines on the match's last frame.
    std::string title, rankLine, killLine, scoreLine;
    int experienceBefore = 0;
    int levelBefore = 0;
    int experienceAfter = 0;
    int levelAfter = 0;
    bool backInMenu = false;
    /// The scenes loaded from the match's start on, in order.
    std::vector<std::string> loadsAfterStart;
    /// A key the soft reset clears was still stored after the match.
    bool profileKeptMatchState = true;
    float endTime = 0.f;
};

class MatchFlowTest : public ::testing::Test {
  protected:
    testing_support::Profile profile;
    std::unique_ptr<testing_support::TestWorld> world;
    std::unique_ptr<engine::ScriptedInput> finger;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::VirtualInput> virtuals;
    std::unique_ptr<engine::EventSystem> events;

    void TearDown() override { Close(); }
    void Close() {
        events.reset();
        virtuals.reset();
        input.reset();
        finger.reset();
        world.reset();
    }
    void Open(std::uint64_t seed) {
        Close();
        profile.store = engine::MemoryPreferenceStore();
        engine::Random::Seed(seed);
        world = std::make_unique<testing_support::TestWorld>();
        finger = std::make_unique<engine::ScriptedInput>();
        input = std::make_unique<engine::Input>(*world, *finger);
        virtuals = std::make_unique<engine::VirtualInput>();
        events = std::make_unique<engine::EventSystem>(*world, *input);
        content::RegisterScenes(world->sceneRegistry());
        world->LoadSceneNow(content::kPrivacyPolicyScene);
    }
    std::string Scene() const { return world->activeScene() ? world->activeScene()->name() : ""; }

    bool TapMenuButton() {
        for (const std::string& path : kMenuButtons) {
            engine::GameObject* object = world->Find(path);
            auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
            if (object && object->activeInHierarchy() && button && button->IsInteractable()) {
                testing_support::Tap(*world, *finger, *object);
                return true;
            }
        }
        return false;
    }

    /// Taps through the gate and the menu until the "Game" scene runs its match.
    bool ReachMatch() {
        for (int frame = 0; frame < 3000; ++frame) {
            if (Scene() == "Game" && GameplayFlowManager::TryInstance()) return true;
            if (frame % 15 == 0) TapMenuButton();
            world->Frame(kStep);
        }
        return false;
    }

    // The match's scene values made quicker so a whole match fits a test under the sanitizers:
    // from the first second a bot appears at one roll in two and an unseen participant drops out
    // at every roll, the start pause is a second, and the zone pauses shortly and shrinks fast.
    // The menu's participant count is its least, 50.
    /// The result panel's lines as the player reads them.
    static void ReadResult(const GameplayFlowManager& flow, MatchRecord& record) {
        const Game::UI::ResultPanel* panel = flow.ResultPanel.Get();
        if (!panel) return;
        auto line = [](const engine::Ref<engine::Text>& text) { return text ? text->text : std::string(); };
        record.title = line(panel->TitleText);
        record.rankLine = line(panel->RankText);
        record.killLine = line(panel->KillText);
        record.scoreLine = line(panel->ScoreText);
    }

    /// Whom the bots chase, and who hurt them this frame: another bot, or the zone outside it.
    static void WatchFights(const GameplayFlowManager& flow, const Zone& zone,
                            const Game::Character::HitEntity& hero, std::map<const void*, float>& lastHealth,
                            MatchRecord& record) {
        std::map<const void*, float> health;
        for (const engine::Ref<Game::Character::HitEntity>& ref : flow.HitEntities) {
            const Game::Character::HitEntity* bot = ref.Get();
            if (!bot || bot->Dead) continue;
            health[bot] = bot->Health.Current;
            const auto* status = dynamic_cast<const Game::Enemy::BaseStatusNPC*>(bot);
            const Game::Enemy::BaseNPC* body = status ? status->BaseNPC.Get() : nullptr;
            const auto* brain =
                body ? dynamic_cast<const Game::Enemy::SmartHumanoidController*>(body->CurrentController())
                     : nullptr;
            if (brain && brain->EnemyTarget() == &hero) record.botHuntedHero = true;
            const Game::Character::HitEntity* owner = bot->LastHitOwner.Get();
            if (owner && owner != bot && flow.IsParticipant(*owner)) record.botHitBot = true;
            auto before = lastHealth.find(bot);
            const bool hurt = before != lastHealth.end() && bot->Health.Current < before->second;
            if (hurt && !owner && !zone.ArePointInCircle(bot->transform().position()))
                record.botHurtOutside = true;
        }
        lastHealth = std::move(health);
    }

    MatchRecord PlayOneMatch(std::uint64_t seed) {
        MatchRecord record;
        Open(seed);
        record.reachedMatch = ReachMatch();
        if (!record.reachedMatch) return record;
        GameplayFlowManager& flow = *GameplayFlowManager::TryInstance();
        if (!Zone::Instance() || !flow.Zone) {
            record.missing = "the match has no safe zone";
            return record;
        }
        Zone& zone = *flow.Zone;
        content_test::QuickenMatch(flow, zone);
        world->Step(2);
        if (flow.playersAtStartOfThisSession == 0) {
            record.missing = "the match never starts";
            return record;
        }
        world->sceneLoaded.Add([&record](engine::Scene& scene, engine::LoadSceneMode) {
            record.loadsAfterStart.push_back(scene.name());
        });
        // The soft reset at the end clears what a match left in the profile, the weapons among it.
        BaseProfile::StoreValue<std::string>("marker", kClearedBySoftReset);
        record.experienceBefore = Game::Character::PlayerInfoManager::Experience();
        record.levelBefore = Game::Character::PlayerInfoManager::Level();
        float firstRadius = -1.f;
        std::map<const void*, float> botHealth;
        for (int frame = 0; frame < 60000 && Scene() == "Game"; ++frame) {
            GameplayFlowManager* now = GameplayFlowManager::TryInstance();
            auto* hero = Game::GlobalComponent::PlayerInteractionsManager::CurrentPlayer();
            if (!now || !hero) break;
            if (now->DropShip && now->DropShip->Landed()) record.landed = true;
            if (zone.IsActive) {
                if (firstRadius < 0.f) firstRadius = zone.CurrentZoneRadius;
                if (zone.CurrentZoneRadius < firstRadius) record.zoneShrank = true;
                if (!zone.ArePointInCircle(hero->transform().position())) {
                    ++record.heroFramesOutside;
                    if (hero->Health.Current < hero->Health.Max) record.heroHurtOutside = true;
                }
            }
            record.mostBotsLive = std::max(record.mostBotsLive, int(now->HitEntities.size()));
            WatchFights(*now, zone, *hero, botHealth, record);
            const bool over = now->gameEnd || hero->IsDead();
            if (over && !record.ended) {
                record.ended = true;
                record.won = !hero->IsDead();
                record.endTime = engine::Time::GameTime();
                record.alive = now->AlivePlayers;
                record.kills = now->killedByPlayer;
                record.startPlayers = now->playersAtStartOfThisSession;
            }
            if (!record.ended)
                record.pointsBeforeResult = now->playerPoints;
            else
                record.pointsAfterResult = now->playerPoints;
            record.aliveAtLeave = now->AlivePlayers;
            record.killsAtLeave = now->killedByPlayer;
            ReadResult(*now, record);
            world->Frame(kStep);
        }
        for (int frame = 0; frame < 500 && Scene() != "Menu"; ++frame) world->Frame(kStep);
        // A load requested twice at the end would show as a second menu some frames later.
        world->Step(100);
        record.backInMenu = Scene() == "Menu";
        record.profileKeptMatchState =
            BaseProfile::ResolveValue<std::string>(kClearedBySoftReset, std::string()) == "marker";
        record.experienceAfter = Game::Character::PlayerInfoManager::Experience();
        record.levelAfter = Game::Character::PlayerInfoManager::Level();
        return record;
    }
};

TEST_F(MatchFlowTest, APlayerGoesFromTheConsentGateThroughAWholeMatchBackToTheMenu) {
    const MatchRecord match = PlayOneMatch(7);
    ASSERT_TRUE(match.missing.empty()) << match.missing;
    ASSERT_TRUE(match.reachedMatch) << "the gate and the menu never led into the match";
    EXPECT_EQ(Game::MApplication::CurrentLevel(), 1);
    EXPECT_TRUE(match.landed);
    EXPECT_GT(match.mostBotsLive, 0) << "no bot appeared near the hero";
    EXPECT_TRUE(match.botHuntedHero) << "no bot hunted the hero";
    EXPECT_TRUE(match.botHitBot) << "no bot fought another";
    EXPECT_TRUE(match.botHurtOutside) << "the zone hurt no bot outside it";
    EXPECT_TRUE(match.zoneShrank);
    // Out of the zone for more than its one-second damage tick, the hero is hurt.
    if (match.heroFramesOutside > 100) {
        EXPECT_TRUE(match.heroHurtOutside);
    }
    ASSERT_TRUE(match.ended);
    // Rank is the participants alive when the hero fell, himself included; what happens behind the
    // death screen moves none of his counters.
    const int rank = std::max(match.alive, 1);
    if (match.won) {
        EXPECT_EQ(rank, 1);
    }
    EXPECT_EQ(match.aliveAtLeave, match.alive) << "the participant count moved after the result";
    EXPECT_EQ(match.killsAtLeave, match.kills);
    const int rankPoints = (match.startPlayers - rank) * 20;
    const int total = rankPoints + match.pointsBeforeResult;
    EXPECT_EQ(match.pointsAfterResult, total);
    EXPECT_EQ(match.title, match.won ? "胜利!" : "你被淘汰了");
    EXPECT_EQ(match.rankLine, "等级 #" + std::to_string(rank));
    EXPECT_EQ(match.killLine, "击败 " + std::to_string(match.kills));
    EXPECT_EQ(match.scoreLine, "分数 " + std::to_string(total) + " pts.");
    EXPECT_TRUE(match.experienceAfter > match.experienceBefore || match.levelAfter > match.levelBefore)
        << "no experience was granted";
    EXPECT_FALSE(match.profileKeptMatchState) << "the profile's soft reset did not run";
    EXPECT_TRUE(match.backInMenu);
    EXPECT_EQ(match.loadsAfterStart, std::vector<std::string>{"Menu"}) << "the end loads the menu once";
}

TEST_F(MatchFlowTest, TheSameSeedPlaysTheSameMatch) {
    const MatchRecord first = PlayOneMatch(11);
    ASSERT_TRUE(first.missing.empty()) << first.missing;
    const MatchRecord second = PlayOneMatch(11);
    ASSERT_TRUE(first.ended);
    EXPECT_EQ(first.won, second.won);
    EXPECT_EQ(first.alive, second.alive);
    EXPECT_EQ(first.kills, second.kills);
    EXPECT_EQ(first.pointsAfterResult, second.pointsAfterResult);
    EXPECT_FLOAT_EQ(first.endTime, second.endTime);
}

}  // namespace
