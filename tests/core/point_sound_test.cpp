/*
 * Checks one-shot point sounds and ambient sound zones by what is audible and by the state of the
 * pool and the zones. For point sounds, the manager takes an object from the pool, plays a clip on
 * it at a position, and the object goes back when the clip has stopped. For ambient zones, the
 * tests move a listener and a player or walker, let time pass, and compare the volumes and the
 * measured output level. Pause and sound volume are global, so they act on both kinds.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "SoundRig.h"
#include "content/core/GameServices.h"
#include "core/AmbientSoundPoint.h"
#include "core/PlaySoundOnAnimation.h"
#include "core/PointSoundManager.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/LogCapture.h"

using sound_rig::SoundTest;
using sound_rig::Tone;

namespace {

/// A scene with a pool and a point-sound manager whose template is heard up to 30 m.
struct PointSoundTest : SoundTest {
    PointSoundManager* manager = nullptr;
    PoolManager* pool = nullptr;

    void SetUp() override {
        SoundTest::SetUp();
        BuildScene([this](engine::World& w) {
            // The pool has to be in the scene before sounds are played, since the manager takes
            // its one-shot objects from it.
            pool = &content::BuildPools(w);
            manager = &w.CreateObject("PointSoundManager").AddComponent<PointSoundManager>();
            manager->pointSound = w.CreateTemplate("PointSound", [](engine::GameObject& root) {
                auto& source = root.AddComponent<engine::AudioSource>();
                source.spatial = true;
                source.maxDistance = 30.f;
            });
        });
        world->Step();
    }
    PointSoundManager::AudioClipConfig Entry(const std::string& name, TypeOfSound type, float volume = 1.f,
                                             float seconds = 0.5f) {
        // The name is given both to the entry and to the generated clip, so a test can tell from
        // the playing source which entry was chosen.
        return {name, nullptr, Tone(seconds, 220.f, name), volume, type};
    }
    /// The source of the one-shot object the manager took last.
    engine::AudioSource* LastOneShot() {
        // The pool keeps its configuration under the template's name. It can be null, which the
        // check below treats like an empty pool.
        auto* config = pool->GetConfig("PointSound");
        if (!config || config->ItemsInUse() == 0) return nullptr;
        // This returns the first source found playing, so it stands for the latest sound just
        // while no other one is audible. The tests therefore stop each sound before they play the
        // next.
        for (auto* source : world->FindObjectsOfType<engine::AudioSource>())
            if (source->isPlaying()) return source;
        return nullptr;
    }
};

TEST_F(PointSoundTest, AOneShotPlaysAtTheEntryVolumeTimesTheManagerAndTheInGameVolume) {
    manager->Volume = 0.8f;
    manager->OnCreate();  // takes the new scale, as a scene that set it would
    manager->AudioClips = {Entry("Hit", TypeOfSound::None, 0.5f)};
    struct Step {
        const char* name;
        void (*before)();
        float expected;
    };
    // The entry's 0.5 times the manager's 0.8 times the stored volume 1 gives 0.4; with the stored
    // volume at 0.5 it gives 0.2. The steps run in this order on shared state, so the resume
    // undoes the pause of the step before it.
    const Step steps[] = {
        {"stored volume 1", [] {}, 0.4f},
        {"during a pause", [] { GameplayUtils::PauseGame(); }, 0.f},
        {"after the pause, not the product with the volume before it", [] { GameplayUtils::ResumeGame(); },
         0.4f},
        {"after a change to 0.5", [] { SoundManager::instance().SetSoundValue(0.5f); }, 0.2f},
    };
    for (const Step& step : steps) {
        step.before();
        manager->PlaySoundAtPoint({0.f, 0.f, 0.f}, "Hit");
        engine::AudioSource* source = LastOneShot();
        ASSERT_NE(source, nullptr) << step.name;
        EXPECT_NEAR(source->volume, step.expected, 1e-6f) << step.name;
        source->Stop();
        // The step after the stop lets the manager return the object to the pool before the next
        // sound.
        world->Step();
    }
}

TEST_F(PointSoundTest, ASoundBeyondAFullPoolIsSkippedWithAWarningAndTheRestPlay) {
    // Five seconds is long enough for every sound to be still playing when the pool is counted.
    manager->AudioClips = {Entry("Hit", TypeOfSound::None, 1.f, 5.f)};
    // The first sound makes the pool set up its configuration for the template, which is needed
    // before its maximum can be changed.
    manager->PlaySoundAtPoint({0.f, 0.f, 0.f}, "Hit");
    auto* config = pool->GetConfig("PointSound");
    ASSERT_NE(config, nullptr);
    // One object is already in use, so of the five sounds that follow two find a place and three
    // are skipped.
    config->MaximumCount = 3;
    testing_support::LogCapture log;
    for (int i = 0; i < 5; ++i)
        EXPECT_NO_THROW(manager->PlaySoundAtPoint({0.f, 0.f, 0.f}, "Hit")) << "a burst of hits goes on";
    EXPECT_EQ(config->ItemsInUse(), 3);
    EXPECT_TRUE(log.Contains("sound skipped"));
}

TEST_F(PointSoundTest, AKindPicksUniformlyAmongItsClipsAndANameTakesTheLastEntry) {
    manager->AudioClips = {Entry("h1", TypeOfSound::hit),         Entry("e1", TypeOfSound::Explosion),
                           Entry("h2", TypeOfSound::hit),         Entry("Hit", TypeOfSound::None),
                           Entry("h3", TypeOfSound::hit),         Entry("e2", TypeOfSound::Explosion),
                           Entry("Hit", TypeOfSound::None, 0.25f)};
    // A fixed seed makes the random picks the same in each run.
    engine::Random::Seed(7);
    std::map<std::string, int> picks;
    for (int i = 0; i < 300; ++i) {
        manager->PlaySoundAtPoint({0.f, 0.f, 0.f}, TypeOfSound::hit);
        engine::AudioSource* source = LastOneShot();
        ASSERT_NE(source, nullptr);
        ++picks[source->clip->name()];
        source->Stop();
        world->Step();
    }
    ASSERT_EQ(picks.size(), 3u);
    // With 300 draws over three clips each is expected 100 times with a standard deviation of
    // about 8, so a margin of 30 leaves room for chance but would show a clear bias.
    for (const char* name : {"h1", "h2", "h3"}) EXPECT_NEAR(picks[name], 100, 30) << name;
    manager->PlaySoundAtPoint({0.f, 0.f, 0.f}, "Hit");
    // Two entries are named "Hit"; the volume of 0.25 belongs to the later one and shows which was
    // taken.
    EXPECT_FLOAT_EQ(LastOneShot()->volume, 0.25f);
}

TEST_F(PointSoundTest, MissingClipsAreLoggedAndPlayNothing) {
    manager->AudioClips = {Entry("h1", TypeOfSound::hit),
                           {"Silent", nullptr, nullptr, 1.f, TypeOfSound::None}};
    struct Case {
        const char* name;
        std::function<void()> play;
        const char* logged;  // null: nothing logged
    };
    // The pool count below stays at 0 in each case, so a missing clip is noticed before an object
    // is taken. A null clip passed directly is ignored without a log line.
    const Case cases[] = {
        {"a kind without clips", [&] { manager->PlaySoundAtPoint({}, TypeOfSound::Klaxon); }, "Wrong type"},
        {"an unknown name", [&] { manager->PlaySoundAtPoint({}, "Nope"); }, "Wrong sound name"},
        {"a named entry without a clip", [&] { manager->PlaySoundAtPoint({}, "Silent"); },
         "Wrong sound name"},
        {"a null clip", [&] { manager->PlaySoundAtPoint({}, engine::ClipRef{}, 1.f); }, nullptr},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        c.play();
        EXPECT_EQ(pool->ItemInUseCount, 0) << c.name;
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        else
            EXPECT_TRUE(log.Lines().empty()) << c.name;
    }
}

TEST_F(PointSoundTest, AnimatorStatesPlayTheirSoundEachTimeTheyAreEnteredWhereTheAnimatorStands) {
    manager->AudioClips = {Entry("Land", TypeOfSound::NormalLanding)};
    engine::ClipRef step = Tone(0.2f, 330.f, "Step");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Next", engine::AnimatorParameterType::Trigger);
    engine::AnimatorLayer& base = controller->AddLayer("Base");
    // One trigger drives every transition, and with a duration of 0 the next state is entered
    // without a blend.
    base.AddState("Idle").AddTransition("Walk").When(engine::AnimatorConditionMode::If, "Next").Duration(0.f);
    // Walk carries a clip of its own, while Land names a kind of sound that the manager looks up
    // among its entries.
    base.AddState("Walk")
        .AddBehaviour<PlaySoundOnAnimation>(step)
        .AddTransition("Land")
        .When(engine::AnimatorConditionMode::If, "Next")
        .Duration(0.f);
    base.AddState("Land")
        .AddBehaviour<PlaySoundTypeOnAnimation>(TypeOfSound::NormalLanding)
        .AddTransition("Walk")
        .When(engine::AnimatorConditionMode::If, "Next")
        .Duration(0.f);
    engine::GameObject& body = world->CreateObject("Body");
    body.transform().SetPosition({3.f, 0.f, 4.f});
    auto& animator = body.AddComponent<engine::Animator>(controller);
    world->Step();
    EXPECT_EQ(pool->ItemInUseCount, 0) << "the first state carries no sound";
    // Walk and Land lead to each other, so the third trigger enters Walk again. Hearing "Step" a
    // second time shows that the sound belongs to each entry and not to the first alone.
    for (const char* clip : {"Step", "Land", "Step"}) {
        animator.SetTrigger("Next");
        world->Step();
        engine::AudioSource* source = LastOneShot();
        ASSERT_NE(source, nullptr) << clip;
        EXPECT_EQ(source->clip->name(), clip);
        EXPECT_EQ(source->transform().position(), engine::Vector3(3.f, 0.f, 4.f)) << clip;
        source->Stop();
        world->Step();
    }
}

TEST_F(PointSoundTest, TheObjectGoesBackWhenItsClipHasStoppedSoundingNotAfterScaledTime) {
    manager->AudioClips = {Entry("Long", TypeOfSound::None, 1.f, 1.f)};
    // At time scale 2 a return after the clip's length of game time would cut it at half.
    engine::Time::SetTimeScale(2.f);
    manager->PlaySoundAtPoint({0.f, 0.f, 1.f}, "Long");
    // One step is 0.02 s of real time. The clip lasts 1 s, so after 40 steps it has 0.2 s left,
    // although at double speed 1.6 s of game time have gone by.
    world->Step(40);  // 0.8 s of real time, 1.6 s of game time
    EXPECT_EQ(pool->ItemInUseCount, 1) << "still sounding";
    EXPECT_GT(audio().lastLevel(), 0.f);
    GameplayUtils::PauseGame();
    // Two seconds pass here, far more than the clip has left. The object must stay in use, because
    // the pause holds the clip and does not end it.
    world->Step(100);
    EXPECT_EQ(pool->ItemInUseCount, 1) << "held by the pause";
    GameplayUtils::ResumeGame();
    // These 0.24 s cover the 0.2 s that were left, so the clip ends and its object goes back.
    world->Step(12);
    EXPECT_EQ(pool->ItemInUseCount, 0);
    EXPECT_EQ(audio().lastLevel(), 0.f);
}

TEST_F(PointSoundTest, APointSoundIsLouderNearTheListenerAndSilentBeyondItsMaxDistance) {
    manager->AudioClips = {Entry("Loop", TypeOfSound::None, 1.f, 2.f)};
    ViewCamera({100.f, 0.f, 0.f});
    struct Case {
        const char* name;
        float distance;
    };
    const Case cases[] = {{"near", 2.f}, {"far", 20.f}, {"beyond 30 m", 40.f}};
    std::vector<float> levels;
    for (const Case& c : cases) {
        // The listener stands at x = 100, so the offset along z is the whole distance between it
        // and the sound.
        manager->PlaySoundAtPoint({100.f, 0.f, c.distance}, "Loop");
        levels.push_back(SettledLevel());
        LastOneShot()->Stop();
        // Each sound is stopped and returned first, so the next level measures one source alone.
        world->Step();
    }
    EXPECT_GT(levels[0], 3.f * levels[1]);
    EXPECT_GT(levels[1], 0.f);
    EXPECT_EQ(levels[2], 0.f);
}

TEST(PointSoundInstance, NoManagerIsLoggedAndTheCallerGetsNone) {
    testing_support::TestWorld world;
    testing_support::LogCapture log;
    // The two lookups differ when there is no manager: TryInstance logs and gives null, while
    // Instance throws.
    EXPECT_EQ(PointSoundManager::TryInstance(), nullptr);
    EXPECT_TRUE(log.Contains("PointSoundManager is no initialized"));
    EXPECT_THROW(PointSoundManager::Instance(), std::logic_error);
}

/// An ambient sphere zone of 10 m with one looping sound between 0.2 and 1, and a player who
/// carries the listener's camera.
struct AmbientTest : SoundTest {
    AmbientSoundPoint* zone = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* hero = nullptr;

    void SetUp() override {
        SoundTest::SetUp();
        // Camera and player start 30 m out, well beyond the 10 m zone, so the zone begins silent.
        camera = &ViewCamera({0.f, 0.f, 30.f});
        hero = &world->CreateObject("Hero");
        hero->SetTag("Player");
        hero->transform().SetPosition({0.f, 0.f, 30.f});
        BuildScene([this](engine::World& w) {
            zone = &w.CreateObject("Zone").AddComponent<AmbientSoundPoint>();
            zone->AmbiantPointPrefab = w.CreateTemplate(
                "AmbientPoint", [](engine::GameObject& root) { root.AddComponent<engine::AudioSource>(); });
            // The last two numbers are the high and the low volume between which the sound fades.
            zone->AmbientPoints.push_back({"Wind", nullptr, nullptr, 0.f, Tone(2.f), 1.f, 0.2f});
        });
        world->RunFor(0.6f);
        ASSERT_TRUE(zone->IsSetUp());
    }
    /// Moves the player and the listener to `distance` m from the zone and lets the detection see it.
    void ListenFrom(float distance) {
        // Both have to move together: the player's position decides whether the zone plays, and
        // the camera's decides how loud it is heard.
        camera->transform().SetPosition({0.f, 0.f, distance});
        hero->transform().SetPosition({0.f, 0.f, distance});
        world->RunFor(0.6f);  // one detection, every 0.5 s, is sure to fall in it
    }
};

TEST_F(AmbientTest, TheZoneFadesInAndOutAsTheListenerCrossesIt) {
    EXPECT_FALSE(zone->IsPlaing);
    EXPECT_EQ(SettledLevel(), 0.f);
    // At 9.5 m of 10 the zone plays but stays muted at the low volume of 0.2. At 8 m the muting
    // ends and the volume starts to climb.
    ListenFrom(9.5f);
    EXPECT_TRUE(zone->IsPlaing);
    EXPECT_TRUE(zone->muting) << "the rim keeps the low level";
    float rim = zone->AmbientPoints[0].CurrentVolume;
    EXPECT_NEAR(rim, 0.2f, 0.01f);
    float rimLevel = SettledLevel();
    EXPECT_GT(rimLevel, 0.f);
    ListenFrom(8.f);
    EXPECT_FALSE(zone->muting);
    // The climb is gradual, so after 4 s the test asks for more than 0.5 and not yet for the full
    // 1.
    world->RunFor(4.f);
    float inside = zone->AmbientPoints[0].CurrentVolume;
    EXPECT_GT(inside, 0.5f) << "fading up towards the high level";
    EXPECT_GT(SettledLevel(), 2.f * rimLevel);
    // Outside the radius the zone stops, and the level is already 0 after the short wait in
    // ListenFrom.
    ListenFrom(12.f);
    EXPECT_FALSE(zone->IsPlaing);
    EXPECT_EQ(SettledLevel(), 0.f);
}

TEST_F(AmbientTest, ThePauseSilencesTheZoneAndTheResumeBringsItBack) {
    ListenFrom(5.f);
    world->RunFor(1.f);
    float playing = SettledLevel();
    ASSERT_GT(playing, 0.f);
    GameplayUtils::PauseGame();
    EXPECT_EQ(SettledLevel(), 0.f);
    GameplayUtils::ResumeGame();
    EXPECT_GT(SettledLevel(), 0.f);
    // The resume must set the volume back to 1 and not multiply it once more by the sound volume.
    EXPECT_FLOAT_EQ(zone->currentVolume, 1.f) << "the sound volume, not its square";
}

/// A 10 m box zone 2 m in front of the camera at the origin, playing `points`.
AmbientSoundPoint* BoxZone(SoundTest& test, std::vector<AmbientSoundPoint::AmbientPoint> points) {
    // The camera stays at the origin throughout, so changes in level come from the zone's own
    // fading and not from the listener's distance.
    test.ViewCamera({0.f, 0.f, 0.f});
    AmbientSoundPoint* zone = nullptr;
    test.BuildScene([&](engine::World& w) {
        engine::GameObject& object = w.CreateObject("Box");
        object.transform().SetPosition({0.f, 0.f, 2.f});
        zone = &object.AddComponent<AmbientSoundPoint>();
        zone->CurrZoneType = AmbientSoundPoint::ZoneType::Box;
        zone->BoxRect = {10.f, 10.f, 10.f};
        zone->AmbiantPointPrefab = w.CreateTemplate(
            "AmbientPoint", [](engine::GameObject& root) { root.AddComponent<engine::AudioSource>(); });
        zone->AmbientPoints = std::move(points);
    });
    return zone;
}

TEST_F(SoundTest, ABoxZoneStartsOnEntryAndFadesOutSoftlyAfterTheExit) {
    AmbientSoundPoint* zone = BoxZone(*this, {{"Hum", nullptr, nullptr, 0.f, Tone(2.f), 1.f, 0.3f}});
    engine::GameObject& walker = world->CreateObject("Walker");
    walker.transform().SetPosition({0.f, 0.f, 40.f});
    // The box zone notices bodies through physics, so the walker needs a collider and a rigidbody.
    // Being kinematic, it stays where SetPosition puts it and does not fall.
    walker.AddComponent<engine::SphereCollider>();
    walker.AddComponent<engine::Rigidbody>().SetKinematic(true);
    world->RunFor(0.6f);
    ASSERT_TRUE(zone->IsSetUp());
    // The three sizes of 10 average to 10.
    EXPECT_FLOAT_EQ(zone->SwitchingDistance, 10.f) << "the mean of the box's sizes";
    EXPECT_EQ(SettledLevel(), 0.f);
    // Moving the walker into the box starts the zone, even though it has no Player tag in this
    // test.
    walker.transform().SetPosition({0.f, 0.f, 2.f});
    world->RunFor(0.6f);
    EXPECT_TRUE(zone->IsPlaing);
    world->RunFor(3.f);
    float inside = SettledLevel();
    EXPECT_GT(inside, 0.f);
    walker.transform().SetPosition({0.f, 0.f, 40.f});
    // A tenth of a second after the exit the zone no longer counts as playing, yet its source is
    // still audible. The soft stop takes place after IsPlaing has turned false.
    world->Step(5);
    EXPECT_FALSE(zone->IsPlaing);
    EXPECT_GT(SettledLevel(), 0.f) << "still fading out";
    // The fade down is slow, so it gets 30 s before silence and a stopped source are expected.
    world->RunFor(30.f);
    EXPECT_EQ(SettledLevel(), 0.f);
    EXPECT_FALSE(zone->AmbientPoints[0].AudioSource->isPlaying());
}

/// A zone of two sounds whose first is already at its only level, so it arrives at once: the
/// second must still fade to its own level, in and out.
std::vector<AmbientSoundPoint::AmbientPoint> SteadyAndSwelling() {
    // The first sound has 0.3 as both its high and its low volume and has nothing to fade. The
    // second has to travel between 0.1 and 1.
    return {{"Steady", nullptr, nullptr, 0.f, Tone(2.f, 330.f), 0.3f, 0.3f},
            {"Swell", nullptr, nullptr, 0.f, Tone(2.f), 1.f, 0.1f}};
}

TEST_F(AmbientTest, EverySoundOfTheZoneFadesUpToItsOwnLevelThoughAnotherHasArrived) {
    AmbientSoundPoint* pair = nullptr;
    BuildScene([&](engine::World& w) {
        pair = &w.CreateObject("Pair").AddComponent<AmbientSoundPoint>();
        // Placed far from the fixture's own zone at the origin, so that moving close to this one
        // leaves the other out of range.
        pair->transform().SetPosition({0.f, 0.f, 100.f});
        pair->AmbiantPointPrefab = w.CreateTemplate(
            "PairPoint", [](engine::GameObject& root) { root.AddComponent<engine::AudioSource>(); });
        pair->AmbientPoints = SteadyAndSwelling();
    });
    world->RunFor(0.6f);
    ASSERT_TRUE(pair->IsSetUp());
    // Four metres from the centre is deep enough inside for the zone to play without muting.
    camera->transform().SetPosition({0.f, 0.f, 104.f});
    hero->transform().SetPosition({0.f, 0.f, 104.f});
    world->RunFor(0.6f);
    ASSERT_TRUE(pair->IsPlaing);
    ASSERT_FALSE(pair->muting);
    float early = SettledLevel();
    world->RunFor(16.f);
    EXPECT_NEAR(pair->AmbientPoints[0].CurrentVolume, 0.3f, 0.001f);
    // If the fade ended as soon as one sound reached its level, the steady one would end it at
    // once and this volume would remain near 0.1.
    EXPECT_GT(pair->AmbientPoints[1].CurrentVolume, 0.99f) << "the swell stays at its low level";
    EXPECT_GT(SettledLevel(), 2.f * early);
}

TEST_F(SoundTest, WithoutAPlayerAZoneWaitsSilentThoughTheListenerStandsInIt) {
    // The camera stands 2 m from the zone's centre, but no object carries the Player tag. The zone
    // must finish its setup and then wait.
    ViewCamera({0.f, 0.f, 2.f});
    AmbientSoundPoint* zone = nullptr;
    BuildScene([&](engine::World& w) {
        zone = &w.CreateObject("Zone").AddComponent<AmbientSoundPoint>();
        zone->AmbiantPointPrefab = w.CreateTemplate(
            "AmbientPoint", [](engine::GameObject& root) { root.AddComponent<engine::AudioSource>(); });
        zone->AmbientPoints = SteadyAndSwelling();
    });
    world->RunFor(3.f);
    ASSERT_TRUE(zone->IsSetUp());
    EXPECT_FALSE(zone->IsPlaing);
    EXPECT_FALSE(zone->muting);
    EXPECT_EQ(SettledLevel(), 0.f);
}

TEST_F(SoundTest, ABoxZonesSoftStopFadesEverySoundDownBeforeItStops) {
    AmbientSoundPoint* zone = BoxZone(*this, SteadyAndSwelling());
    engine::GameObject& walker = world->CreateObject("Walker");
    walker.SetTag("Player");
    walker.transform().SetPosition({0.f, 0.f, 2.f});
    walker.AddComponent<engine::SphereCollider>();
    walker.AddComponent<engine::Rigidbody>().SetKinematic(true);
    world->RunFor(1.2f);
    ASSERT_TRUE(zone->IsPlaing);
    // The swell needs this time to get close to its high volume, so that the way down is long
    // enough to observe.
    world->RunFor(16.f);
    ASSERT_GT(zone->AmbientPoints[1].CurrentVolume, 0.9f);
    walker.transform().SetPosition({0.f, 0.f, 40.f});
    world->Step(5);
    EXPECT_FALSE(zone->IsPlaing);
    // The steady sound is already at its low volume when the stop begins, and its arrival must not
    // end the fade of the other.
    EXPECT_TRUE(zone->AmbientPoints[1].AudioSource->isPlaying()) << "the soft stop ended early";
    EXPECT_GT(SettledLevel(), 0.f);
    world->RunFor(10.f);
    // Ten seconds after the exit the volume is still above the low level, which shows a gradual
    // fade and not a cut.
    EXPECT_GT(zone->AmbientPoints[1].CurrentVolume, zone->AmbientPoints[1].MinVolume)
        << "still on its way down";
    // Once every sound has come down, the sources are stopped and the output falls to exactly 0.
    world->RunFor(30.f);
    EXPECT_FALSE(zone->AmbientPoints[1].AudioSource->isPlaying());
    EXPECT_EQ(SettledLevel(), 0.f);
}

}  // namespace
