/*
 * Checks when a voice speaks and how long it then keeps silent. A call asks for a type of phrase,
 * the first record of that type is rolled against its chance, and the outcome sets the time before
 * which further calls are ignored. Playing costs twice the clip's length, a lost roll costs it
 * once, and a request with nothing to play costs nothing. Greetings take the same path but start
 * from the hero's sensor touching an NPC, which must be on the simple brain.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QuietFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Time.h"
#include "player/CharacterSensor.h"
#include "support/TestNames.h"

using namespace quiet_fixture;
using PhraseType = TalkingObject::PhraseType;

namespace {

// At 1000 samples a second the sample count gives the length, so 1.5 s is 1500 samples and 0 s
// gives a clip with none.
engine::ClipRef Clip(float seconds) {
    return engine::AudioClip::FromFloats("Phrase", std::vector<float>(std::size_t(seconds * 1000.f), 0.1f),
                                         1000);
}

// The records a voice owns, the type asked of it, and what one call must lead to.
struct VoiceCase {
    const char* name;
    std::vector<TalkingObject::Phrase> phrases;
    PhraseType asked;
    bool plays;
    /// Seconds of silence after the call; 0 when nothing changed.
    float silence;
};

struct TalkTest : ::testing::TestWithParam<VoiceCase>, QuietWorld {};

TEST_P(TalkTest, APhraseIsSaidWithItsChanceAndSilencesTheVoice) {
    // A fixed seed keeps the rolls repeatable. The rows use chances of 0 or less and 1 or more, so
    // no result hangs on the number drawn.
    engine::Random::Seed(3);
    Body body = MakeBody({0.f, 0.f, 0.f});
    body.voice->Phrases = GetParam().phrases;
    // Moves the clock away from zero, so that an untouched talk time of 0 cannot be mistaken for
    // one set from the current time.
    world.RunFor(2.f);
    float now = engine::Time::GameTime();
    body.voice->TalkPhraseOfType(GetParam().asked);
    auto* source = body.voice->GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->isPlaying(), GetParam().plays);
    // Zero is a mark for no change and is a written constant in the rows, so comparing it exactly
    // is sound.
    if (GetParam().silence == 0.f)
        EXPECT_EQ(body.voice->NextAvaibleTalkTime(), 0.f);
    else
        EXPECT_NEAR(body.voice->NextAvaibleTalkTime(), now + GetParam().silence, 1e-4f);
}

using P = TalkingObject::Phrase;
// A played clip of 1.5 s silences for 3 s and a lost roll for 1.5 s. With two records of one type
// the first wins: 3 s, not the 8 s its 4 s clip would give. Twice a length of zero would be no
// silence at all, so there the minimum cooldown applies.
INSTANTIATE_TEST_SUITE_P(Phrases, TalkTest,
                         ::testing::Values(VoiceCase{"PlayedIsSilentTwiceItsLength",
                                                     {P{PhraseType::Greeting, {Clip(1.5f)}, 1.f}},
                                                     PhraseType::Greeting,
                                                     true,
                                                     3.f},
                                           VoiceCase{"LostRollIsSilentItsLength",
                                                     {P{PhraseType::Greeting, {Clip(1.5f)}, 0.f}},
                                                     PhraseType::Greeting,
                                                     false,
                                                     1.5f},
                                           VoiceCase{"ChanceBelowZeroNeverPlays",
                                                     {P{PhraseType::Alarm, {Clip(1.5f)}, -0.5f}},
                                                     PhraseType::Alarm,
                                                     false,
                                                     1.5f},
                                           VoiceCase{"ChanceAboveOneAlwaysPlays",
                                                     {P{PhraseType::Alarm, {Clip(1.5f)}, 3.f}},
                                                     PhraseType::Alarm,
                                                     true,
                                                     3.f},
                                           VoiceCase{"FirstRecordOfTheTypeCounts",
                                                     {P{PhraseType::Attack, {Clip(2.f)}, 0.f},
                                                      P{PhraseType::RunOut, {Clip(1.5f)}, 1.f},
                                                      P{PhraseType::RunOut, {Clip(4.f)}, 1.f}},
                                                     PhraseType::RunOut,
                                                     true,
                                                     3.f},
                                           VoiceCase{"TypeWithoutRecordChangesNothing",
                                                     {P{PhraseType::Alarm, {Clip(1.5f)}, 1.f}},
                                                     PhraseType::Greeting,
                                                     false,
                                                     0.f},
                                           VoiceCase{"RecordWithoutClipsChangesNothing",
                                                     {P{PhraseType::Greeting, {}, 1.f}},
                                                     PhraseType::Greeting,
                                                     false,
                                                     0.f},
                                           VoiceCase{"NullClipChangesNothing",
                                                     {P{PhraseType::Greeting, {nullptr}, 1.f}},
                                                     PhraseType::Greeting,
                                                     false,
                                                     0.f},
                                           VoiceCase{"ClipOfNoLengthStillSilencesIt",
                                                     {P{PhraseType::Greeting, {Clip(0.f)}, 1.f}},
                                                     PhraseType::Greeting,
                                                     true,
                                                     TalkingObject::MinimumCooldown}),
                         testing_support::ByName{});

TEST(TalkingObjectTest, WhileSilentItSaysNothingAndAfterwardsSpeaksAgain) {
    QuietWorld quiet;
    Body body = quiet.MakeBody({0.f, 0.f, 0.f});
    body.voice->Phrases = {{PhraseType::Greeting, {Clip(1.5f)}, 1.f}};
    quiet.world.Step(1);
    body.voice->TalkPhraseOfType(PhraseType::Greeting);
    // The phrase lasts 1.5 s, so this lies 3 s after the call.
    float until = body.voice->NextAvaibleTalkTime();
    auto* source = body.voice->GetComponent<engine::AudioSource>();
    // Stopped by hand, so that a source found playing later can only mean a new phrase.
    source->Stop();
    quiet.world.RunFor(2.9f);
    body.voice->TalkPhraseOfType(PhraseType::Greeting);
    EXPECT_FALSE(source->isPlaying());
    // A refused call must not push the time further; otherwise a voice asked often enough would
    // never speak again.
    EXPECT_EQ(body.voice->NextAvaibleTalkTime(), until);
    // Brings the wait to 3.1 s, just past the silence.
    quiet.world.RunFor(0.2f);
    body.voice->TalkPhraseOfType(PhraseType::Greeting);
    EXPECT_TRUE(source->isPlaying());
}

// ---- Greetings ----

struct GreetCase {
    const char* name;
    NPCControllerType brain;
    // Used for both the question whether a greeting is possible and the sound that follows the
    // touch, so the two have to agree.
    bool greets;
};

struct GreetTest : ::testing::TestWithParam<GreetCase>, QuietWorld {};

TEST_P(GreetTest, OnlyACalmNpcOnTheSimpleBrainGreetsTheHeroWhoTouchesIt) {
    Body body = MakeBody({0.f, 0.f, 0.f}, GetParam().brain);
    // With a chance of 1 the roll cannot be lost, which leaves the brain to decide.
    body.voice->Phrases = {{PhraseType::Greeting, {Clip(1.f)}, 1.f}};
    auto& npcCollider = body.npc->gameObject().AddComponent<engine::SphereCollider>();
    GameObject& hero = world.CreateObject("Hero");
    auto& sensor = hero.AddComponent<Game::Character::CharacterSensor>();
    world.Step(1);
    EXPECT_EQ(body.voice->IsGreetingAvaible(), GetParam().greets);

    // Called directly with the NPC's collider, so the two need not really overlap in the world.
    sensor.OnTriggerEnter(npcCollider);

    EXPECT_EQ(body.voice->GetComponent<engine::AudioSource>()->isPlaying(), GetParam().greets);
}

INSTANTIATE_TEST_SUITE_P(Brains, GreetTest,
                         ::testing::Values(GreetCase{"Simple", NPCControllerType::Simple, true},
                                           GreetCase{"Pedestrian", NPCControllerType::Pedestrian, false},
                                           GreetCase{"Smart", NPCControllerType::Smart, false}),
                         testing_support::ByName{});

// The object has a sound source but no NPC, so the question has to be answered with no rather than
// by reaching for a missing body.
TEST(GreetingTest, AVoiceWithoutABodyNeverGreets) {
    QuietWorld quiet;
    GameObject& loose = quiet.world.CreateObject("Radio");
    loose.AddComponent<engine::AudioSource>();
    auto& voice = loose.AddComponent<TalkingObject>();
    EXPECT_FALSE(voice.IsGreetingAvaible());
}

TEST(GreetingTest, TheHeroInAVehicleGreetsNobody) {
    QuietWorld quiet;
    Body body = quiet.MakeBody({0.f, 0.f, 0.f});
    body.voice->Phrases = {{PhraseType::Greeting, {Clip(1.f)}, 1.f}};
    auto& npcCollider = body.npc->gameObject().AddComponent<engine::SphereCollider>();
    auto& sensor = quiet.world.CreateObject("Hero").AddComponent<Game::Character::CharacterSensor>();
    // A disabled sensor stands for the hero sitting in a vehicle. Being called by hand, the
    // handler still runs and has to notice this itself.
    sensor.SetEnabled(false);
    sensor.OnTriggerEnter(npcCollider);
    // The talk time tells more than the sound would: even a lost roll moves it, so 0 means that no
    // phrase was tried.
    EXPECT_EQ(body.voice->NextAvaibleTalkTime(), 0.f);
}

}  // namespace
