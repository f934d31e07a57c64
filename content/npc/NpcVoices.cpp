#include "content/npc/NpcVoices.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "content/core/SoundClips.h"

namespace content {
namespace {

using Game::Enemy::PhraseType;

constexpr float kTwoPi = 6.2831853f;

constexpr PhraseType kTypes[] = {PhraseType::Greeting, PhraseType::Alarm, PhraseType::RunOut,
                                 PhraseType::Attack};

const char* TypeName(PhraseType type) {
    switch (type) {
        case PhraseType::Greeting:
            return "Greeting";
        case PhraseType::Alarm:
            return "Alarm";
        case PhraseType::RunOut:
            return "RunOut";
        case PhraseType::Attack:
            return "Attack";
    }
    return "Greeting";
}

/// The pitch a kind speaks at, Hz: a passer-by's lighter voice, the gangs' deeper ones.
float VoicePitch(NpcKind kind) {
    switch (kind) {
        case NpcKind::Citizen:
            return 185.f;
        case NpcKind::Thug:
            return 105.f;
        case NpcKind::Gunman:
            return 130.f;
    }
    return 150.f;
}

/// How a phrase sounds: its syllables, each with a pitch glide (as factors of the voice's pitch),
/// and how loud and how long each is.
struct Syllable {
    float from, to, seconds, loudness;
};
struct Utterance {
    std::vector<Syllable> syllables;
    /// Pause after each syllable, seconds.
    float gap;
    /// The vowel's two formants, Hz.
    float formant1, formant2;
};

/// Two utterances of each kind of phrase, so a voice does not repeat itself word for word.
Utterance Shape(PhraseType type, int variant) {
    const bool second = variant == 1;
    switch (type) {
        case PhraseType::Greeting:
            return {{{1.f, 1.25f, 0.18f, 0.7f}, {1.2f, 0.9f, 0.28f, 0.8f}},
                    second ? 0.05f : 0.08f,
                    second ? 500.f : 650.f,
                    1100.f};
        case PhraseType::Alarm:
            return {{{1.3f, 1.5f, 0.12f, 0.9f}, {1.4f, 1.6f, 0.12f, 0.9f}, {1.5f, 1.8f, 0.2f, 1.f}},
                    0.06f,
                    750.f,
                    second ? 1300.f : 1200.f};
        case PhraseType::RunOut:
            return {{{second ? 2.f : 2.2f, 1.3f, 0.7f, 1.f}}, 0.f, 800.f, 1250.f};
        case PhraseType::Attack:
            return {
                {{0.9f, 0.7f, 0.15f, 1.f}, {0.85f, 0.6f, second ? 0.3f : 0.22f, 1.f}}, 0.04f, 600.f, 1000.f};
    }
    return {};
}

/// A voiced buzz through two resonances: a rough, wordless voice.
std::vector<float> Speak(const Utterance& u, float pitch) {
    const float dt = 1.f / float(kSoundRate);
    std::vector<float> out;
    float phase = 0.f;
    for (const Syllable& s : u.syllables) {
        const std::size_t count = std::size_t(s.seconds * float(kSoundRate));
        // Two band-passes as resonators, state per syllable.
        float b1 = 0.f, b1v = 0.f, b2 = 0.f, b2v = 0.f;
        const float w1 = kTwoPi * u.formant1 * dt, w2 = kTwoPi * u.formant2 * dt;
        for (std::size_t i = 0; i < count; ++i) {
            const float t = float(i) * dt, x = t / s.seconds;
            const float f = pitch * (s.from + (s.to - s.from) * x);
            phase += f * dt;
            phase -= std::floor(phase);
            const float buzz = 2.f * phase - 1.f;
            b1v += w1 * (buzz - b1) - 0.15f * b1v;
            b1 += w1 * b1v;
            b2v += w2 * (buzz - b2) - 0.2f * b2v;
            b2 += w2 * b2v;
            const float envelope = std::sin(3.1415927f * x) * s.loudness;
            out.push_back(0.5f * envelope * (0.7f * b1 + 0.4f * b2 + 0.15f * buzz));
        }
        out.insert(out.end(), std::size_t(u.gap * float(kSoundRate)), 0.f);
    }
    return out;
}

constexpr int kVariants = 2;

}  // namespace

std::span<const PhraseType> NpcPhraseTypes() {
    return kTypes;
}

std::vector<engine::ClipRef> NpcPhraseClips(NpcKind kind, PhraseType type) {
    static std::map<std::pair<int, int>, std::vector<engine::ClipRef>> made;
    auto& clips = made[{int(kind), int(type)}];
    if (!clips.empty()) return clips;
    for (int v = 0; v < kVariants; ++v) {
        const std::string name =
            std::string(NpcTemplateName(kind)) + "_" + TypeName(type) + "_" + std::to_string(v + 1);
        // The second take is spoken a little higher, as people do when they repeat themselves.
        const float pitch = VoicePitch(kind) * (v == 0 ? 1.f : 1.08f);
        clips.push_back(engine::AudioClip::FromFloats(name, Speak(Shape(type, v), pitch), kSoundRate));
    }
    return clips;
}

std::vector<Game::Enemy::TalkingObject::Phrase> NpcPhrases(NpcKind kind) {
    // Shouts in a fight come often; a hello only now and then, so a crowd is not a choir.
    constexpr std::pair<PhraseType, float> kChances[] = {{PhraseType::Greeting, 0.5f},
                                                         {PhraseType::Alarm, 0.6f},
                                                         {PhraseType::RunOut, 0.9f},
                                                         {PhraseType::Attack, 0.4f}};
    std::vector<Game::Enemy::TalkingObject::Phrase> phrases;
    for (const auto& [type, chance] : kChances) {
        Game::Enemy::TalkingObject::Phrase phrase;
        phrase.Type = type;
        phrase.Clips = NpcPhraseClips(kind, type);
        phrase.ChanceToProc = chance;
        phrases.push_back(std::move(phrase));
    }
    return phrases;
}

}  // namespace content
