/*
 * Checks how experience turns into levels, upgrade points, game events, sounds and a visual
 * effect, by building a small game scene over stored progress and reading the results back.
 * Progress values written with Store go in before Start, which loads the scene and refills the raw
 * pointers the tests use; a second Start replaces the world but keeps the stored values, which is
 * how a restart is imitated. Experience then comes in through AddExperience, through LevelUp
 * directly, or through a killing hit on a victim. PlayerInfoManager, the recorder and the playing
 * sounds show the outcome.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "character/LevelManager.h"
#include "character/OnLevelUpEffectEnabler.h"
#include "character/PlayerInfoManager.h"
#include "content/core/GameServices.h"
#include "core/BaseProfile.h"
#include "core/GameManager.h"
#include "core/PointSoundManager.h"
#include "core/PoolManager.h"
#include "engine/audio/AudioClip.h"
#include "hud/UIGame.h"
#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "quests/GameEventManager.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"
#include "weapons/BaseHitEffect.h"

using namespace Game::Character;
using Game::GlobalComponent::PlayerInteractionsManager;
using Game::GlobalComponent::PlayerManager;
using testing_support::TestWorld;

namespace {

/// Hears the level game events.
struct LevelRecorder : Game::GlobalComponent::Qwest::IEvent {
    std::vector<int> levels;
    void GetLevelEvent(int level) override { levels.push_back(level); }
};

/// A game scene over an in-memory profile that outlives the world: the progress values, the
/// level curve, the one-shot sounds (with a "LevelUp" clip) and a player standing at (1, 2, 3).
struct LevelTest : ::testing::Test {
    testing_support::Profile profile;
    std::unique_ptr<TestWorld> world;
    // These pointers belong to objects in the world, so each Start leaves earlier copies dangling
    // and assigns new ones while the scene loads.
    LevelManager* levels = nullptr;
    PointSoundManager* sounds = nullptr;
    Game::Character::Player* player = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
    // Copied into the level manager during Start, so a test that wants another value must set it
    // first.
    int expForFirstLevel = 1000;
    // Lives in the fixture, not in the world, so what it heard before a restart stays in its list.
    LevelRecorder recorder;

    // Members are destroyed in reverse order, so without this the recorder would go before the
    // world it is registered in. Ending the world here keeps both the recorder and the profile
    // alive until it is gone.
    void TearDown() override { world.reset(); }
    /// Starts the game (again) over the same profile; `extra` adds objects after the level curve.
    void Start(std::function<void(engine::World&)> extra = {}) {
        // The old world must be gone before the new one is built; a plain assignment would
        // construct the second while the first still existed.
        world.reset();
        world = std::make_unique<TestWorld>();
        // The builder only runs when the scene is loaded below. It holds its own copy of `extra`,
        // but reaches the fixture through `this`.
        world->sceneRegistry().Add("Game", [this, extra](engine::World& w, engine::Scene&) {
            w.CreateObject("UI").AddComponent<UIGame>();
            w.CreateObject("PlayerInfoManager").AddComponent<PlayerInfoManager>();
            levels = &w.CreateObject("LevelManager").AddComponent<LevelManager>();
            levels->expForFirstLevel = expForFirstLevel;
            content::BuildPools(w);
            sounds = &w.CreateObject("PointSoundManager").AddComponent<PointSoundManager>();
            sounds->pointSound = w.CreateTemplate(
                "PointSound", [](engine::GameObject& root) { root.AddComponent<engine::AudioSource>(); });
            // 11025 samples at 22050 per second last half a second, so a clip started by a
            // level-up is still playing when a test counts it right afterwards.
            std::vector<float> samples(11025, 0.25f);
            sounds->AudioClips = {
                {"LevelUp", nullptr, engine::AudioClip::FromFloats("LevelUp", samples, 22050)}};
            engine::GameObject& hero = w.CreateObject("Player");
            hero.transform().SetPosition({1.f, 2.f, 3.f});
            player = &hero.AddComponent<Game::Character::Player>();
            engine::GameObject& services = w.CreateObject("Services");
            services.AddComponent<PlayerManager>().Player = player;
            interactions = &services.AddComponent<PlayerInteractionsManager>();
            services.AddComponent<Game::GlobalComponent::Qwest::GameEventManager>().AddReceiver(recorder);
            // Runs last, so the added objects can rely on the managers, the player and the
            // services being in the scene already.
            if (extra) extra(w);
        });
        world->LoadSceneNow("Game", engine::LoadSceneMode::Single);
        world->Step();
    }
    // Writes straight to the profile under the key PlayerInfoManager uses. Call it before Start,
    // so that the scene comes up with the value in place.
    static void Store(PlayerInfoType type, int value) {
        BaseProfile::StoreValue<int>(value, PlayerInfoManager::KeyOf(type));
    }
};

// ---------------------------------------------------------------- the curve

struct CurveRow {
    int level;
    int expected;
};

class LevelCurve : public ::testing::TestWithParam<CurveRow> {};

// The fraction is dropped at each level, not once at the end: 1728 * 1.2 = 2073.6 gives 2073, and
// 2073 * 1.2 = 2487.6 gives 2487. Raising 1000 five times and truncating only once would give
// 2488, so a closed formula would fail the row for level 5.
TEST_P(LevelCurve, GrowsByAFifthTruncatingInSinglePrecision) {
    EXPECT_EQ(LevelManager::CalculateExpForLvl(GetParam().level, 1000), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, LevelCurve,
                         ::testing::Values(CurveRow{0, 1000}, CurveRow{1, 1200}, CurveRow{2, 1440},
                                           CurveRow{3, 1728}, CurveRow{4, 2073}, CurveRow{5, 2487},
                                           CurveRow{6, 2984}, CurveRow{10, 6186},
                                           // a negative level (bad data) needs the first amount
                                           CurveRow{-3, 1000},
                                           // far levels stop at the cap instead of overflowing
                                           CurveRow{200, LevelManager::MaxExpForLevel}),
                         [](const auto& info) {
                             return "Level" + testing_support::NamePart(info.param.level);
                         });

// ---------------------------------------------------------------- earning experience

struct GrantCase {
    // The first group of fields is the stored state and the grant, the expected ones are what must
    // be found afterwards. The name becomes part of the test name, so it has to be unique and made
    // of letters, digits or underscores.
    const char* name;
    int level;
    int experience;
    int vipLevel;
    int grant;
    bool useVip;
    int expectedLevel;
    int expectedExperience;
    int expectedLevelUps;
    // The whole amount the reached level asks for, not what is still missing: 1200 at level 1 even
    // with 1199 already earned.
    int expectedExpForNextLevel;
};

// LevelTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Grants : public LevelTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(Grants, RaiseLevelsGrantPointsAndCarryTheExcess) {
    const GrantCase& c = GetParam();
    Store(PlayerInfoType::LvL, c.level);
    Store(PlayerInfoType::Experience, c.experience);
    Store(PlayerInfoType::VipLvL, c.vipLevel);
    Start();
    int callbacks = 0;
    std::vector<int> eventsHeardByCallbacks;
    levels->OnLevelUpAction.Add([&] {
        ++callbacks;
        // Notes how many game events had gone out by the time of this callback, which makes the
        // order of the two visible.
        eventsHeardByCallbacks.push_back(int(recorder.levels.size()));
    });

    levels->AddExperience(c.grant, c.useVip);

    // From level 1 to 3 the events must be {2, 3} and the counts seen by the callbacks {1, 2}. Had
    // the callbacks run first, the counts would be {0, 1}. Without a level-up both lists stay
    // empty.
    std::vector<int> raised, heard;
    for (int level = c.level + 1; level <= c.expectedLevel; ++level) raised.push_back(level);
    for (int i = 1; i <= c.expectedLevelUps; ++i) heard.push_back(i);
    EXPECT_EQ(recorder.levels, raised);
    EXPECT_EQ(eventsHeardByCallbacks, heard);  // each game event goes out before the callbacks

    EXPECT_EQ(PlayerInfoManager::Level(), c.expectedLevel);
    EXPECT_EQ(PlayerInfoManager::Experience(), c.expectedExperience);
    // No points are stored beforehand, so the total equals the number of level-ups, one point for
    // each.
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), c.expectedLevelUps);
    EXPECT_EQ(callbacks, c.expectedLevelUps);
    // The world is not stepped after the grant, so the sounds of two level-ups in one call are
    // both still counted.
    EXPECT_EQ(sounds->PlayingCount(), std::size_t(c.expectedLevelUps));
    EXPECT_EQ(levels->ExpForNextLevel, c.expectedExpForNextLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Grants,
    ::testing::Values(GrantCase{"BelowTheNextLevel", 1, 0, 0, 1199, false, 1, 1199, 0, 1200},
                      GrantCase{"ExactlyTheNextLevel", 1, 0, 0, 1200, false, 2, 0, 1, 1440},
                      GrantCase{"CrossingOneLevelKeepsTheExcess", 1, 1100, 0, 400, false, 2, 300, 1, 1440},
                      // 1200 then 1440 used, 360 left
                      GrantCase{"OneGrantCrossingTwoLevels", 1, 0, 0, 3000, false, 3, 360, 2, 1728},
                      // 1500 raised by 20 % to 1800; the 600 carried over is not raised again
                      GrantCase{"TheVipBonusAppliesToTheGrantOnly", 1, 0, 1, 1500, true, 2, 600, 1, 1440},
                      GrantCase{"TheVipBonusOnlyWhenAsked", 1, 0, 1, 1500, false, 2, 300, 1, 1440}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, TheLevelUpSoundPlaysAtThePlayer) {
    Start();
    levels->AddExperience(1200, false);
    // With exactly one sound playing, the search below cannot pick the wrong source; pooled
    // sources that are idle are skipped.
    ASSERT_EQ(sounds->PlayingCount(), 1u);
    engine::AudioSource* playing = nullptr;
    for (auto* source : world->FindObjectsOfType<engine::AudioSource>())
        if (source->isPlaying()) playing = source;
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->transform().position(), engine::Vector3(1.f, 2.f, 3.f));
}

TEST_F(LevelTest, WithDebugLogsALevelUpLogsTheNewLevel) {
    Start();
    testing_support::LogCapture log;
    // The flag is static and outlives this test's world, so it is switched back before the check
    // to keep the logging out of later tests.
    GameManager::ShowDebugs = true;
    levels->LevelUp();
    GameManager::ShowDebugs = false;
    EXPECT_TRUE(log.Contains("new lvl: 2"));
}

TEST_F(LevelTest, ACurveStartingAtZeroIsLoggedAndTheDefaultUsedSoAGrantEnds) {
    // The capture has to exist before Start, because the message is logged while the scene comes
    // up.
    testing_support::LogCapture log;
    expForFirstLevel = 0;
    Start();
    EXPECT_TRUE(log.Contains("expForFirstLevel"));
    // 1200 is what level 1 needs on a curve starting at 1000, which shows that the default
    // replaced the zero.
    EXPECT_EQ(levels->ExpForNextLevel, 1200);
    levels->AddExperience(5000, false);  // would never end with a curve of zeros
    EXPECT_EQ(PlayerInfoManager::Level(), 4);
    // 5000 - 1200 - 1440 - 1728 leaves 632, less than the 2073 that level 4 asks for, so the grant
    // stops there.
    EXPECT_EQ(PlayerInfoManager::Experience(), 5000 - 1200 - 1440 - 1728);
}

TEST_F(LevelTest, TheCurveFollowsTheStoredLevelAfterARestart) {
    Start();
    levels->AddExperience(3000, false);
    // The second Start reads level 3 from the profile; the amount must be worked out from it
    // again, not begin at 1200 as for a new player.
    Start();
    EXPECT_EQ(PlayerInfoManager::Level(), 3);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
    EXPECT_EQ(levels->ExpForNextLevel, 1728);
}

// Level, remaining experience and points must be stored together. If the level were saved but the
// experience still stood at 1500, the restarted game could spend the same 1200 again.
TEST_F(LevelTest, ALevelUpIsStoredWholeSoARestartWithoutAQuitCannotRepeatIt) {
    Start();
    levels->AddExperience(1500, false);
    Start();
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    EXPECT_EQ(PlayerInfoManager::Experience(), 300);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 1);
}

// ---------------------------------------------------------------- the level-up effect

TEST_F(LevelTest, TheEffectShowsAtALevelUpUnlessThePlayerDrives) {
    engine::GameObject* effect = nullptr;
    Start([&](engine::World& w) {
        effect = &w.CreateObject("LevelUpEffect");
        w.CreateObject("EffectEnabler").AddComponent<OnLevelUpEffectEnabler>().Effect = effect;
    });
    // Nothing in the test switches the effect off, so the enabler has to hide it when the scene
    // starts.
    EXPECT_FALSE(effect->activeSelf());

    // Changed after the scene has started, so the enabler must look at the flag at each level-up
    // and not remember an earlier value.
    interactions->inVehicle = true;
    levels->LevelUp();
    EXPECT_FALSE(effect->activeSelf());

    interactions->inVehicle = false;
    levels->LevelUp();
    EXPECT_TRUE(effect->activeSelf());
}

TEST_F(LevelTest, ADestroyedEffectEnablerIsNoLongerCalled) {
    engine::GameObject* effect = nullptr;
    engine::GameObject* enabler = nullptr;
    Start([&](engine::World& w) {
        effect = &w.CreateObject("LevelUpEffect");
        enabler = &w.CreateObject("EffectEnabler");
        enabler->AddComponent<OnLevelUpEffectEnabler>().Effect = effect;
    });
    engine::Destroy(*enabler);
    // Lets the destruction take effect before the level-up. The effect is an object of its own, so
    // its pointer stays valid and it must remain hidden.
    world->Step();
    levels->LevelUp();
    EXPECT_FALSE(effect->activeSelf());
}

// ---------------------------------------------------------------- kill experience

struct KillExperienceTest : LevelTest {
    HitEntity* victim = nullptr;
    FactionsManager* factions = nullptr;

    void StartWithVictim() {
        Start([this](engine::World& w) {
            w.CreateObject("Events").AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
            w.CreateObject("Blood").AddComponent<Game::Weapons::BloodHitEffect>();
            w.CreateObject("Sparks").AddComponent<Game::Weapons::SparksHitEffect>();
            factions = &w.CreateObject("Factions").AddComponent<FactionsManager>();
            victim = &w.CreateObject("Victim").AddComponent<HitEntity>();
            victim->Faction = Faction::Gang;
            victim->ExperienceForAKill = 150.f;
        });
        // The factions of both sides are set before Initialization is called on them.
        player->Faction = Faction::Player;
        player->Initialization(true);
        victim->Initialization(true);
    }
    // The player is passed as the one who deals the damage, which is what lets the kill count as
    // theirs.
    void HitVictim(float damage) {
        victim->OnHit(DamageType::Bullet, player, damage, engine::Vector3(0.f),
                      engine::Vector3(0.f, 0.f, 1.f), 0.f);
    }
};

TEST_F(KillExperienceTest, EachKillByThePlayerGrantsItsExperienceOnce) {
    StartWithVictim();
    HitVictim(40.f);
    // The victim survives 40 damage, and a hit that does not kill pays nothing.
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
    HitVictim(100.f);
    EXPECT_EQ(PlayerInfoManager::Experience(), 150);
    // Paying again for the same victim would make the total 300.
    HitVictim(100.f);  // the dead ignore hits
    EXPECT_EQ(PlayerInfoManager::Experience(), 150);
}

TEST_F(KillExperienceTest, AKillOfAFriendGrantsNothing) {
    StartWithVictim();
    // Changed once the game is running, so the relation must be looked up at the time of the kill.
    factions->ChangePlayerRelations(Faction::Gang, Relations::Friendly);
    HitVictim(100.f);
    EXPECT_EQ(PlayerInfoManager::Experience(), 0);
}

}  // namespace
