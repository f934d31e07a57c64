/*
 * Pins down how the singleton bases choose, lose and report their instance. Scene-bound services
 * register themselves in OnCreate and unregister in OnDestroy, and a policy decides whether the
 * newest or the first one holds the place. TryInstance() answers null when there is none, while
 * Instance() throws std::logic_error with a fixed text, or builds a host for the made-on-first-use
 * kind. The last suite runs that throwing path for the game's real managers in an empty world.
 * Instances are static state, so the tests create their own world to start from a known scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "camera/CameraManager.h"
#include "character/FactionsManager.h"
#include "character/PlayerInfoManager.h"
#include "core/PoolManager.h"
#include "core/QualityManager.h"
#include "core/SceneSingleton.h"
#include "core/SectorManager.h"
#include "core/StashManager.h"
#include "core/WaitingPanelController.h"
#include "engine/scene/GameObject.h"
#include "hud/UIGame.h"
#include "input/MechControlPanel.h"
#include "input/TankControlPanel.h"
#include "quests/GameEventManager.h"
#include "support/TestWorld.h"
#include "weapons/BaseHitEffect.h"
#include "world/TrafficManager.h"

namespace {

using Game::Core::SingletonPolicy;
using testing_support::TestWorld;

// One component body for both policies, so the tests differ only in which registration wins. The
// base depends on the template parameter, which is why its members have to be reached through
// this->.
template <SingletonPolicy Policy>
class Service : public engine::Component, public Game::Core::SceneSingleton<Service<Policy>, Policy> {
  public:
    static constexpr const char* ClassName = "Service";
    void OnCreate() override { this->RegisterInstance(*this); }
    void OnDestroy() override { this->UnregisterInstance(*this); }
};
using NewestService = Service<SingletonPolicy::NewestWins>;
using FirstService = Service<SingletonPolicy::FirstWins>;

// Has no OnCreate and so never registers itself; it exists to show that a class can replace the
// usual "is not initialized" text with its own.
class OddlyNamed : public engine::Component, public Game::Core::SceneSingleton<OddlyNamed> {
  public:
    static constexpr const char* ClassName = "OddlyNamed";
    static constexpr const char* NotInitializedText = "Odd Manager not find";
};

/// Made on first use on a host object of its own; counts the hosts it made.
class Lazy : public engine::Component, public Game::Core::MadeOnFirstUse<Lazy> {
  public:
    static constexpr const char* ClassName = "Lazy";
    // Static, so it keeps its count across tests; a test that reads it has to reset it first.
    static inline int made = 0;
    // Called through Instance() when there is no live instance. Adding the component runs
    // OnCreate, which registers it, so the next Instance() call finds it and makes no second host.
    static Lazy& MakeInstance() {
        ++made;
        return engine::World::Current().CreateObject("LazyHost").AddComponent<Lazy>();
    }
    void OnCreate() override { RegisterInstance(*this); }
    void OnDestroy() override { UnregisterInstance(*this); }
};

struct Registry {
    int value = 0;
};
// Neither a component nor tied to a world, so no scene change ends it.
struct PlainRegistry : Registry, Game::Core::PlainSingleton<PlainRegistry> {};

TEST(SceneSingleton, TheNewestOneWinsAndItsDestroyLeavesNoneBehind) {
    TestWorld world;
    NewestService& first = world.CreateObject("First").AddComponent<NewestService>();
    // Registering the second service takes the place over from the first, which stays in the scene
    // unregistered.
    NewestService& second = world.CreateObject("Second").AddComponent<NewestService>();
    EXPECT_EQ(NewestService::TryInstance(), &second);
    world.Destroy(second.gameObject());
    world.Step();
    // The first one still lives, but it is not looked for: a miss stays a miss.
    ASSERT_NE(world.Find("First"), nullptr);
    EXPECT_EQ(NewestService::TryInstance(), nullptr);
    // By now the first service is not the instance, so its OnDestroy unregisters something that no
    // longer holds the place.
    world.Destroy(first.gameObject());
    world.Step();
}

TEST(SceneSingleton, TheFirstOneWinsUntilItIsDestroyedAndTheLaterOneIsNotFoundThen) {
    TestWorld world;
    FirstService& first = world.CreateObject("First").AddComponent<FirstService>();
    // Registers while the place is taken, so it is passed over, and nothing offers it the place
    // again once the first is gone.
    world.CreateObject("Second").AddComponent<FirstService>();
    EXPECT_EQ(&FirstService::Instance(), &first);
    world.Destroy(first.gameObject());
    EXPECT_EQ(FirstService::TryInstance(), &first) << "a destroy takes effect at the end of the frame";
    world.Step();
    ASSERT_NE(world.Find("Second"), nullptr);
    EXPECT_EQ(FirstService::TryInstance(), nullptr);
    // The same missing instance reads as null through TryInstance() but as an exception here, so
    // callers that can do without one need TryInstance().
    EXPECT_THROW(FirstService::Instance(), std::logic_error);
}

// The inner scope ends the world without an explicit Destroy, so this covers the static reference
// outliving the scene that owned the component.
TEST(SceneSingleton, AnInstanceWhoseWorldWentAwayReadsAsNone) {
    {
        TestWorld world;
        world.CreateObject("Only").AddComponent<NewestService>();
        ASSERT_NE(NewestService::TryInstance(), nullptr);
    }
    EXPECT_EQ(NewestService::TryInstance(), nullptr);
}

TEST(SceneSingleton, MadeOnFirstUseMakesOneHostAndMakesAnotherOnlyAfterItIsDestroyed) {
    TestWorld world;
    Lazy::made = 0;
    Lazy& made = Lazy::Instance();
    EXPECT_EQ(&Lazy::Instance(), &made);
    EXPECT_EQ(Lazy::made, 1);
    EXPECT_EQ(made.gameObject().name(), "LazyHost");
    // The destroy takes effect during the step below, and only then may a new host be made.
    world.Destroy(made.gameObject());
    world.Step();
    EXPECT_EQ(Lazy::TryInstance(), nullptr) << "only Instance() makes one";
    Lazy::Instance();
    EXPECT_EQ(Lazy::made, 2);
}

TEST(SceneSingleton, APlainOneIsMadeOnceForTheWholeRun) {
    // The value 7 stays for the rest of the process, since nothing resets a plain singleton.
    PlainRegistry::Instance().value = 7;
    EXPECT_EQ(PlainRegistry::Instance().value, 7);
    EXPECT_EQ(&PlainRegistry::Instance(), &PlainRegistry::Instance());
}

// The call is wrapped in a function because each class has its own Instance() type; the wrapper
// drops the result and leaves only the exception to check.
struct TextCase {
    const char* name;
    std::function<void()> instance;
    const char* text;
};

class NotInitialized : public ::testing::TestWithParam<TextCase> {};

TEST_P(NotInitialized, TheAccessorThrowsTheClassesFixedText) {
    TestWorld world;  // an empty scene: none of them registered
    try {
        GetParam().instance();
        // Reached only if the accessor returned normally. FAIL records the failure and returns
        // from the test rather than throwing, so the handler below does not see it.
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), GetParam().text);
    }
}

using namespace Game;
// The first field becomes part of the test name and must be unique and free of spaces. OwnText is
// the one case whose expected text does not follow the "ClassName is not initialized" pattern.
INSTANTIATE_TEST_SUITE_P(
    Classes, NotInitialized,
    ::testing::Values(
        TextCase{"PoolManager", [] { PoolManager::Instance(); }, "PoolManager is not initialized"},
        TextCase{"SectorManager", [] { GlobalComponent::SectorManager::Instance(); },
                 "SectorManager is not initialized"},
        TextCase{"StashManager", [] { GlobalComponent::StashManager::Instance(); },
                 "StashManager is not initialized"},
        TextCase{"FactionsManager", [] { Character::FactionsManager::Instance(); },
                 "FactionsManager is not initialized"},
        TextCase{"PlayerInfoManager", [] { Character::PlayerInfoManager::Instance(); },
                 "PlayerInfoManager is not initialized"},
        TextCase{"GameEventManager", [] { GlobalComponent::Qwest::GameEventManager::Instance(); },
                 "GameEventManager is not initialized"},
        TextCase{"TrafficManager", [] { TrafficManager::Instance(); }, "TrafficManager is not initialized"},
        TextCase{"QualityManager", [] { GlobalComponent::Quality::QualityManager::Instance(); },
                 "QualityManager is not initialized"},
        TextCase{"WaitingPanelController",
                 [] { GlobalComponent::Quality::WaitingPanelController::Instance(); },
                 "WaitingPanelController is not initialized"},
        TextCase{"TankControlPanel", [] { UI::TankControlPanel::Instance(); },
                 "TankControlPanel is not initialized"},
        TextCase{"MechControlPanel", [] { UI::MechControlPanel::Instance(); },
                 "MechControlPanel is not initialized"},
        TextCase{"UIGame", [] { UIGame::Instance(); }, "UIGame is not initialized"},
        TextCase{"BloodHitEffect", [] { Weapons::BloodHitEffect::Instance(); },
                 "BloodHitEffect is not initialized"},
        TextCase{"CameraManager", [] { Character::CameraManager::Instance(); },
                 "CameraManager is not initialized"},
        TextCase{"OwnText", [] { OddlyNamed::Instance(); }, "Odd Manager not find"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
