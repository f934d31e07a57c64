/*
 * Checks a vehicle radio that plays its stations through the one audio source of the background
 * music. Getting in starts a station, getting out silences it, and a station that is left keeps
 * running on paper: coming back picks up its clip at the place it would have reached, or another
 * clip if that one would be over. The quest music uses the same source and blocks the radio
 * meanwhile. Stations have to be added before the player gets in.
 */
#include <gtest/gtest.h>

#include "SoundRig.h"
#include "core/BackgroundMusic.h"
#include "core/RadioManager.h"
#include "engine/base/Random.h"
#include "engine/ui/Text.h"

using sound_rig::SoundTest;
using sound_rig::Tone;

namespace {

/// A radio next to the persistent music source; stations of 60 s clips.
struct RadioTest : SoundTest {
    // Both pointers are set while SetUp builds the scene and are null before that.
    RadioManager* radio = nullptr;
    engine::GameObject* panel = nullptr;
    // The radio polls this through its RadioAxis function, so a test works the control by
    // assigning to it.
    float axis = 0.f;

    void SetUp() override {
        SoundTest::SetUp();
        // A fixed seed makes the random choices the same on every run.
        engine::Random::Seed(3);
        BuildScene([this](engine::World& w) {
            engine::GameObject& music = w.CreateObject("BackgroundMusic");
            music.AddComponent<engine::AudioSource>();
            music.AddComponent<BackgroundMusic>();
            panel = &w.CreateObject("RadioPanel");
            radio = &w.CreateObject("RadioManager").AddComponent<RadioManager>();
            radio->RadioPanel = panel;
            radio->RadioAxis = [this] { return axis; };
        });
        // Hidden at first, so that a visible panel later proves the radio opened it.
        panel->SetActive(false);
    }
    // Each number is a station's clip count: {3, 3} makes clips Station0_0 to Station0_2 and
    // Station1_0 to Station1_2, and 0 makes a station without clips. The unique names let the
    // tests tell which clip is playing.
    void Stations(std::initializer_list<int> clipCounts) {
        int n = 0;
        for (int count : clipCounts) {
            RadioManager::RadioStation station;
            station.Name = "Station" + std::to_string(n);
            for (int i = 0; i < count; ++i)
                station.AudioClips.push_back(
                    Tone(60.f, 200.f + 50.f * float(i), station.Name + "_" + std::to_string(i)));
            radio->RadioStations.push_back(std::move(station));
            ++n;
        }
    }
    engine::AudioSource& Source() { return *BackgroundMusic::instance()->GetAudioSource(); }
    void Run(float seconds) { world->RunFor(seconds, 0.05f); }
};

// The clip was left at 10 s and 20 s pass on the other station, so it resumes near 30 s. With two
// stations, one step forward and one back returns to the first.
TEST_F(RadioTest, AStationResumesWhereItWouldBeWhenComingBackSoon) {
    Stations({3, 3});
    radio->PlayerGotIn(true);
    ASSERT_TRUE(Source().isPlaying());
    EXPECT_TRUE(panel->activeSelf());
    int first = radio->currentRadioIndex;
    Source().SetTime(10.f);
    const std::string clip = Source().clip->name();
    radio->NextStation();
    Run(20.f);
    radio->PrevStation();
    ASSERT_EQ(radio->currentRadioIndex, first);
    EXPECT_EQ(Source().clip->name(), clip);
    EXPECT_NEAR(Source().time(), 30.f, 0.1f);
    EXPECT_GT(SettledLevel(), 0.05f);
}

// Left at 10 s, the 60 s clip has 50 s to go, and 49 + 1.5 = 50.5 is past that. In the test above
// 20 + 1.5 = 21.5 was still below it.
TEST_F(RadioTest, AStationWhoseClipWouldHaveEndedStartsAnotherClip) {
    Stations({3, 3});
    radio->PlayerGotIn(true);
    int first = radio->currentRadioIndex;
    Source().SetTime(10.f);
    const std::string clip = Source().clip->name();
    radio->NextStation();
    Run(49.f);  // 49 + 1.5 is not below the 50 s that were left
    radio->PrevStation();
    ASSERT_EQ(radio->currentRadioIndex, first);
    EXPECT_NE(Source().clip->name(), clip);
}

// Time with the radio off counts like time on another station: 10 s plus 5 s outside gives 15 s.
TEST_F(RadioTest, TurningTheRadioOffAndOnResumesTheStation) {
    Stations({2});
    radio->PlayerGotIn(true);
    Source().SetTime(10.f);
    const std::string clip = Source().clip->name();
    radio->PlayerGotOut();
    EXPECT_FALSE(Source().isPlaying());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(SettledLevel(), 0.f);
    Run(5.f);
    radio->PlayerGotIn(true);
    EXPECT_EQ(Source().clip->name(), clip);
    EXPECT_NEAR(Source().time(), 15.f, 0.2f);
}

// Holding the control for ten frames changes nothing, and releasing it moves one station even
// though three frames follow. A partial push of -0.7 is enough to go back.
TEST_F(RadioTest, TheStationChangesOnceWhenTheControlIsReleased) {
    Stations({1, 1, 1});
    radio->PlayerGotIn(true);
    int start = radio->currentRadioIndex;
    axis = 1.f;
    world->Step(10);
    EXPECT_EQ(radio->currentRadioIndex, start) << "held: nothing yet";
    axis = 0.f;
    world->Step(3);
    EXPECT_EQ(radio->currentRadioIndex, (start + 1) % 3);
    axis = -0.7f;
    world->Step(2);
    axis = 0.f;
    world->Step();
    EXPECT_EQ(radio->currentRadioIndex, start);
}

// Starting at 59 s, 1.2 s of play runs past the end at 60 s; a time below 0.3 s shows that the
// only clip began again.
TEST_F(RadioTest, AOneClipStationStartsItsClipAgainFromTheStart) {
    Stations({1});
    radio->PlayerGotIn(true);
    Source().SetTime(59.f);
    Run(1.2f);
    EXPECT_TRUE(Source().isPlaying());
    EXPECT_EQ(Source().clip->name(), "Station0_0");
    EXPECT_LT(Source().time(), 0.3f);
}

TEST_F(RadioTest, ABlockedRadioShowsNothingAndPlaysNothing) {
    Stations({2});
    radio->BlockRadio = true;
    radio->PlayerGotIn(true);
    EXPECT_FALSE(radio->isPlay);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(Source().isPlaying());
}

TEST_F(RadioTest, AStationWithoutClipsShowsItselfAndStaysSilent) {
    Stations({0});
    engine::GameObject& name = world->CreateObject("RadioName");
    // Assigned before the player gets in, because that is when the station's name is written to
    // it.
    radio->RadioNameText = &name.AddComponent<engine::Text>();
    radio->PlayerGotIn(true);
    EXPECT_EQ(radio->RadioNameText->text, "Station0");
    EXPECT_FALSE(Source().isPlaying());
    EXPECT_EQ(SettledLevel(), 0.f);
}

// The quest clip lasts 3 s and therefore loops. Stopping it lifts the block and starts the radio
// again without another PlayerGotIn, since the player never got out.
TEST_F(RadioTest, ATimedQuestsMusicBlocksTheRadioUntilItStops) {
    Stations({2});
    BackgroundMusic::instance()->TimeQuestClip = Tone(3.f, 500.f, "Quest");
    radio->PlayerGotIn(true);
    BackgroundMusic::instance()->PlayTimeQuestClip();
    EXPECT_FALSE(radio->isPlay);
    EXPECT_TRUE(radio->BlockRadio);
    EXPECT_EQ(Source().clip->name(), "Quest");
    EXPECT_TRUE(Source().loop);
    BackgroundMusic::instance()->StopTimeQuestClip();
    EXPECT_FALSE(radio->BlockRadio);
    EXPECT_TRUE(radio->isPlay) << "the player still sits in a vehicle with a radio";
    EXPECT_NE(Source().clip->name(), "Quest");
}

}  // namespace
