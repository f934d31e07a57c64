#include "content/core/SoundClips.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace content {
namespace {

constexpr float kTwoPi = 6.2831853f;

/// How a clip is made.
enum class Shape {
    Tone,    ///< a sine from f0 gliding to f1, decaying
    Noise,   ///< a noise burst, low-passed harder for a lower f0, decaying
    Thump,   ///< a low sine drop from f0 to f1 under a short noise click
    Chime,   ///< notes rising (f1 > f0) or falling, one after another
    Klaxon,  ///< two square tones together
    Wind,    ///< slowly swelling low-passed noise, loopable
    Music,   ///< a loop of notes over a bass line; f0 is the root, f1 the tempo in notes a second
};

struct Recipe {
    const char* name;
    Shape shape;
    float seconds;
    float f0;
    float f1;
    float decay;  ///< per second; 0 for none
};

// Every clip of the game. The one-shot kinds carry their kind's name; "QwestFailed" and "Hit" are
// the names the game asks for by name.
constexpr Recipe kRecipes[] = {
    {"MenuMusic1", Shape::Music, 4.f, 220.f, 4.f, 0.f},
    {"MenuMusic2", Shape::Music, 4.f, 196.f, 3.f, 0.f},
    {"GameMusic", Shape::Music, 4.f, 165.f, 6.f, 0.f},
    {"TimeQuestMusic", Shape::Music, 2.f, 247.f, 8.f, 0.f},
    // Two steps a surface, a little apart, so a walk does not repeat one sound.
    {"Footstep_Asphalt", Shape::Noise, 0.12f, 3000.f, 0.f, 30.f},
    {"Footstep_Asphalt2", Shape::Noise, 0.11f, 2600.f, 0.f, 32.f},
    {"Footstep_Grass", Shape::Noise, 0.15f, 1200.f, 0.f, 25.f},
    {"Footstep_Grass2", Shape::Noise, 0.16f, 1000.f, 0.f, 24.f},
    {"Footstep_Metal", Shape::Tone, 0.15f, 900.f, 850.f, 25.f},
    {"Footstep_Metal2", Shape::Tone, 0.15f, 780.f, 740.f, 26.f},
    {"Footstep_Water", Shape::Noise, 0.2f, 800.f, 0.f, 15.f},
    {"Footstep_Water2", Shape::Noise, 0.22f, 650.f, 0.f, 14.f},
    {"Splash", Shape::Noise, 0.7f, 1500.f, 0.f, 5.f},
    {"Wind", Shape::Wind, 3.f, 400.f, 0.f, 0.f},
    {"Shot", Shape::Noise, 0.25f, 6000.f, 0.f, 20.f},
    {"PistolShot", Shape::Noise, 0.2f, 5000.f, 0.f, 24.f},
    {"RevolverShot", Shape::Noise, 0.4f, 2500.f, 0.f, 10.f},
    {"SMGShot", Shape::Noise, 0.1f, 6500.f, 0.f, 40.f},
    {"RifleShot", Shape::Noise, 0.22f, 4000.f, 0.f, 18.f},
    {"ShotgunShot", Shape::Noise, 0.5f, 1800.f, 0.f, 8.f},
    {"MinigunShot", Shape::Noise, 0.06f, 5000.f, 0.f, 60.f},
    {"RocketLaunch", Shape::Noise, 0.8f, 900.f, 0.f, 4.f},
    {"LaserShot", Shape::Tone, 0.25f, 2400.f, 600.f, 12.f},
    {"Reload", Shape::Chime, 0.3f, 1800.f, 2400.f, 10.f},
    {"BulletHit", Shape::Thump, 0.1f, 300.f, 150.f, 35.f},
    {"MeleeSwing", Shape::Noise, 0.25f, 900.f, 0.f, 12.f},
    {"MeleeHit", Shape::Thump, 0.2f, 160.f, 70.f, 20.f},
    {"RopeShot", Shape::Tone, 0.3f, 1400.f, 300.f, 8.f},
    {"Click", Shape::Tone, 0.04f, 2000.f, 2000.f, 80.f},
    {"Explosion", Shape::Noise, 1.2f, 400.f, 0.f, 3.f},
    {"hit", Shape::Thump, 0.15f, 180.f, 90.f, 25.f},
    {"CarHit", Shape::Thump, 0.35f, 120.f, 60.f, 10.f},
    {"CarHitHuman", Shape::Thump, 0.3f, 150.f, 70.f, 12.f},
    {"CarHitCar", Shape::Noise, 0.45f, 2500.f, 0.f, 8.f},
    {"Klaxon", Shape::Klaxon, 0.6f, 420.f, 520.f, 0.f},
    {"StrongCarHit", Shape::Noise, 0.7f, 1800.f, 0.f, 5.f},
    {"KickHumen", Shape::Thump, 0.2f, 200.f, 80.f, 18.f},
    {"KickCar", Shape::Thump, 0.3f, 140.f, 60.f, 12.f},
    {"KickObj", Shape::Thump, 0.2f, 260.f, 120.f, 18.f},
    {"NormalLanding", Shape::Thump, 0.2f, 110.f, 60.f, 18.f},
    {"HardLanding", Shape::Thump, 0.45f, 90.f, 40.f, 8.f},
    {"RopeShoot", Shape::Tone, 0.3f, 1400.f, 300.f, 8.f},
    {"Mech", Shape::Klaxon, 0.5f, 70.f, 105.f, 4.f},
    {"TransformationMain", Shape::Tone, 1.f, 200.f, 1200.f, 1.f},
    {"GetAchievment", Shape::Chime, 0.8f, 523.f, 1047.f, 0.f},
    {"GetCollectionItem", Shape::Chime, 0.4f, 880.f, 1320.f, 0.f},
    {"LevelUp", Shape::Chime, 1.f, 392.f, 1568.f, 0.f},
    {"QwestFailed", Shape::Chime, 0.9f, 440.f, 220.f, 0.f},
    {"Hit", Shape::Thump, 0.3f, 130.f, 60.f, 12.f},
    // Radio programmes: long enough that a station can be left and joined again mid-clip.
    {"Radio_Pulse_1", Shape::Music, 10.f, 262.f, 5.f, 0.f},
    {"Radio_Pulse_2", Shape::Music, 10.f, 294.f, 5.f, 0.f},
    {"Radio_Drift_1", Shape::Music, 10.f, 175.f, 2.f, 0.f},
    {"Radio_Drift_2", Shape::Music, 10.f, 156.f, 2.f, 0.f},
    {"Radio_Street_1", Shape::Music, 10.f, 330.f, 7.f, 0.f},
    {"Radio_Street_2", Shape::Music, 10.f, 349.f, 7.f, 0.f},
};

constexpr const char* kStations[][3] = {
    {"Pulse FM", "Radio_Pulse_1", "Radio_Pulse_2"},
    {"Drift", "Radio_Drift_1", "Radio_Drift_2"},
    {"Street 101", "Radio_Street_1", "Radio_Street_2"},
};

/// A small deterministic noise source, so the clips are the same on every run.
struct Noise {
    std::uint32_t state = 0x1234567u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 23) - 1.f;
    }
};

float Envelope(float t, float seconds, float decay) {
    float attack = std::min(1.f, t / 0.005f);
    float release = std::min(1.f, (seconds - t) / 0.01f);
    return attack * release * (decay > 0.f ? std::exp(-decay * t) : 1.f);
}

std::vector<float> Synthesise(const Recipe& r) {
    std::size_t count = std::size_t(r.seconds * float(kSoundRate));
    std::vector<float> out(count);
    Noise noise;
    float phase = 0.f, phase2 = 0.f, low = 0.f;
    const float dt = 1.f / float(kSoundRate);
    // Notes of a pentatonic scale, for the chimes and the music.
    constexpr float kScale[] = {1.f, 1.125f, 1.25f, 1.5f, 1.667f, 2.f};
    for (std::size_t i = 0; i < count; ++i) {
        float t = float(i) * dt;
        float u = t / r.seconds;
        float env = Envelope(t, r.seconds, r.decay);
        float v = 0.f;
        switch (r.shape) {
            case Shape::Tone:
                phase += kTwoPi * (r.f0 + (r.f1 - r.f0) * u) * dt;
                v = 0.6f * std::sin(phase);
                break;
            case Shape::Noise: {
                float alpha = std::min(1.f, r.f0 / float(kSoundRate) * kTwoPi);
                low += alpha * (noise.Next() - low);
                v = 0.8f * low / std::sqrt(alpha);
                break;
            }
            case Shape::Thump:
                phase += kTwoPi * (r.f0 + (r.f1 - r.f0) * u) * dt;
                v = 0.7f * std::sin(phase) + (t < 0.01f ? 0.3f * noise.Next() : 0.f);
                break;
            case Shape::Chime: {
                int notes = 4;
                int note = std::min(notes - 1, int(u * float(notes)));
                float f = r.f0 * std::pow(r.f1 / r.f0, float(note) / float(notes - 1));
                float tn = t - float(note) * r.seconds / float(notes);
                phase += kTwoPi * f * dt;
                v = 0.5f * std::sin(phase) * std::exp(-6.f * tn);
                break;
            }
            case Shape::Klaxon:
                phase += kTwoPi * r.f0 * dt;
                phase2 += kTwoPi * r.f1 * dt;
                v = 0.25f * ((std::sin(phase) > 0.f ? 1.f : -1.f) + (std::sin(phase2) > 0.f ? 1.f : -1.f));
                break;
            case Shape::Wind: {
                low += 0.05f * (noise.Next() - low);
                // Whole swells over the clip, so the loop joins without a step.
                v = 2.f * low * (0.6f + 0.4f * std::sin(kTwoPi * u));
                env = 1.f;
                break;
            }
            case Shape::Music: {
                float beat = t * r.f1;
                int step = int(beat);
                float inNote = beat - float(step);
                float f = r.f0 * kScale[(step * 7 + step / 3) % 6];
                phase += kTwoPi * f * dt;
                phase2 += kTwoPi * (r.f0 * 0.5f) * dt;
                v = 0.35f * std::sin(phase) * std::exp(-4.f * inNote) + 0.15f * std::sin(phase2);
                break;
            }
        }
        out[i] = v * env;
    }
    return out;
}

const Recipe* FindRecipe(const std::string& name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace

engine::ClipRef SoundClip(const std::string& name) {
    static std::map<std::string, engine::ClipRef> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    const Recipe* recipe = FindRecipe(name);
    if (!recipe) return nullptr;
    return made[name] = engine::AudioClip::FromFloats(name, Synthesise(*recipe), kSoundRate);
}

std::vector<std::string> SoundClipNames() {
    std::vector<std::string> names;
    for (const Recipe& r : kRecipes) names.emplace_back(r.name);
    return names;
}

std::vector<engine::ClipRef> MenuPlaylist() {
    return {SoundClip("MenuMusic1"), SoundClip("MenuMusic2")};
}

int RadioStationCount() {
    return int(std::size(kStations));
}

std::string RadioStationName(int index) {
    return kStations[index][0];
}

std::vector<engine::ClipRef> RadioStationClips(int index) {
    return {SoundClip(kStations[index][1]), SoundClip(kStations[index][2])};
}

engine::ClipRef AircraftEngineClip() {
    static const engine::ClipRef clip = [] {
        // Two seconds hold whole cycles of every part, so the loop joins without a click.
        constexpr float kSeconds = 2.f;
        // The drone sounds all through the flight: kept well under the guns, so that a shot heard
        // from as far away as the aircraft stands out over it.
        constexpr float kDroneLevel = 0.08f;
        std::vector<float> samples(std::size_t(kSeconds * float(kSoundRate)));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float t = float(i) / float(kSoundRate);
            const float flutter = 0.7f + 0.3f * std::sin(kTwoPi * 24.f * t);
            samples[i] = kDroneLevel * flutter *
                         (0.35f * std::sin(kTwoPi * 85.f * t) + 0.25f * std::sin(kTwoPi * 90.f * t) +
                          0.1f * std::sin(kTwoPi * 170.f * t));
        }
        return engine::AudioClip::FromFloats("AircraftEngine", samples, kSoundRate);
    }();
    return clip;
}

}  // namespace content
