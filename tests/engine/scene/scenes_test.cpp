/*
 * Loads and unloads small registered scenes in a test world and compares the order of the
 * callbacks that follow. The builders in the fixture attach Recorder components, and the scene
 * events write to the same Journal, so component hooks and scene notifications form one ordered
 * list. Loads queued with LoadScene take effect during Step, while LoadSceneNow serves where a
 * test needs the scene at once. The Journal is shared, so SetUp empties it, and some tests empty
 * it again after their preparation to compare just the steps under test.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;
using scene_test::Journal;
using scene_test::Recorder;
using testing_support::TestWorld;

namespace {

struct ScenesTest : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        Journal().clear();
        world.sceneRegistry().Add("Menu", [](World& w, Scene&) {
            w.CreateObject("A").AddComponent<Recorder>();
            GameObject& b = w.CreateObject("B");
            b.AddComponent<Recorder>();
            // B is switched off while the scene is still being built, so it gets OnCreate but no
            // OnEnable, and later OnDestroy but no OnDisable.
            b.SetActive(false);
            w.CreateObject("C").AddComponent<Recorder>();
        });
        world.sceneRegistry().Add("Game",
                                  [](World& w, Scene&) { w.CreateObject("G").AddComponent<Recorder>(); });
        world.sceneRegistry().Add("Shop",
                                  [](World& w, Scene&) { w.CreateObject("S").AddComponent<Recorder>(); });
        world.sceneLoaded.Add([](Scene& s, LoadSceneMode) { Journal().push_back("loaded " + s.name()); });
        world.sceneUnloaded.Add([](Scene& s) { Journal().push_back("unloaded " + s.name()); });
    }
};

TEST_F(ScenesTest, LoadBuildsEverythingThenCreatesThenEnablesThenNotifies) {
    world.LoadScene("Menu");
    EXPECT_TRUE(Journal().empty()) << "a load takes effect at the end of the frame";
    world.Step();
    // The first entry comes from the scene the world held before the load. OnStart is absent
    // because it arrives only with the next step.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"unloaded Untitled", "A.OnCreate", "B.OnCreate",
                                                   "C.OnCreate", "A.OnEnable", "C.OnEnable", "loaded Menu"}));
    EXPECT_EQ(world.activeScene()->name(), "Menu");
    world.Step();
    EXPECT_EQ(Journal().back(), "C.OnStart");
}

TEST_F(ScenesTest, SingleLoadUnloadsTheOldSceneFirstAndKeepsSurvivors) {
    world.LoadSceneNow("Menu");
    GameObject& keeper = world.CreateObject("Keeper");
    keeper.AddComponent<Recorder>();
    keeper.CreateChild("KeeperChild");
    world.DontDestroyOnLoad(keeper);
    Ref<GameObject> a(world.Find("A"));
    Ref<GameObject> keeperRef(keeper);
    // This step lets the pending start hooks run, so that they do not turn up in the journal after
    // it is cleared.
    world.Step();
    Journal().clear();

    world.LoadScene("Game");
    world.Step();
    // Keeper has no entry at all: the survivor is neither disabled nor enabled again by the change
    // of scene.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnDisable", "C.OnDisable", "A.OnDestroy", "B.OnDestroy",
                                                   "C.OnDestroy", "unloaded Menu", "G.OnCreate", "G.OnEnable",
                                                   "loaded Game"}));
    EXPECT_FALSE(a);
    ASSERT_TRUE(keeperRef);
    EXPECT_EQ(keeper.scene()->name(), "DontDestroyOnLoad");
    EXPECT_NE(world.Find("Keeper/KeeperChild"), nullptr);
    EXPECT_EQ(Time::TimeSinceLevelLoad(), 0.f);
}

TEST_F(ScenesTest, AdditiveLoadKeepsTheActiveSceneAndUnloadsAlone) {
    world.LoadSceneNow("Game");
    world.LoadScene("Shop", LoadSceneMode::Additive);
    world.Step();
    EXPECT_EQ(world.loadedScenes().size(), 2u);
    EXPECT_EQ(world.activeScene()->name(), "Game");
    world.Step();
    Journal().clear();
    world.UnloadScene("Shop");
    world.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"S.OnDisable", "S.OnDestroy", "unloaded Shop"}));
    EXPECT_NE(world.Find("G"), nullptr);
}

TEST_F(ScenesTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    auto op = world.LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    // With activation held back, progress stands at 0.9 after three steps and G does not exist
    // yet; allowing it lets a single step finish the load.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.f);
    world.Step(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.Find("G"), nullptr);
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_NE(world.Find("G"), nullptr);
}

TEST_F(ScenesTest, UnknownScenesAreLoggedAndNothingChanges) {
    world.LoadSceneNow("Game");
    testing_support::LogCapture log;
    world.LoadScene("Nowhere");
    EXPECT_EQ(world.LoadSceneAsync("Nowhere"), nullptr);
    world.Step();
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' cannot be loaded"));
    EXPECT_EQ(world.activeScene()->name(), "Game");
}

TEST_F(ScenesTest, ObjectsMadeDuringTheSceneHooksLandInTheNewScene) {
    class Spawner : public Component {
      public:
        // CreateObject is given no scene here, so the object lands in whichever one the world
        // holds current while the hooks run. That must already be the scene being loaded.
        void OnCreate() override { world().CreateObject("Spawned"); }
    };
    world.sceneRegistry().Add("Spawn",
                              [](World& w, Scene&) { w.CreateObject("Host").AddComponent<Spawner>(); });
    world.LoadSceneNow("Spawn");
    GameObject* spawned = world.Find("Spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->scene()->name(), "Spawn");
}

}  // namespace
