#pragma once
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "core/TypeOfSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class PoolManager;

/// The scene's one-shot sounds at world positions: takes a copy of an audio-source template from
/// the pool, places it, plays the clip once and gives the copy back when the clip has stopped
/// sounding (not after a stretch of game time, which a slow-motion or a pause would make wrong).
/// One-shots are in-game sounds: they follow the in-game sound volume and hold during a pause.
/// The first manager created is the instance.
class PointSoundManager
    : public engine::Component,
      public Game::Core::SceneSingleton<PointSoundManager, Game::Core::SingletonPolicy::FirstWins> {
    using Singleton = Game::Core::SceneSingleton<PointSoundManager, Game::Core::SingletonPolicy::FirstWins>;

  public:
    static constexpr const char* ClassName = "PointSoundManager";
    static constexpr const char* NotInitializedText = "PointSoundManager is no initialized";
    /// One entry of the clip table.
    struct AudioClipConfig {
        std::string name;
        /// Template to play it with instead of pointSound; optional.
        engine::Ref<const engine::GameObject> specificPointSound;
        engine::ClipRef clip;
        float volume = 1.f;
        TypeOfSound type = TypeOfSound::None;
    };

    /// The live manager; null (with the error "PointSoundManager is no initialized" logged) when
    /// there is none, so a caller must test it before calling on it.
    static PointSoundManager* TryInstance();
    /// The live manager; throws std::logic_error("PointSoundManager is no initialized") when none.
    static PointSoundManager& Instance() { return Singleton::Instance(); }

    /// Default template: an object with an audio source.
    engine::Ref<const engine::GameObject> pointSound;
    /// Template of Play3DSoundOnPoint.
    engine::Ref<const engine::GameObject> SamplePointSound3D;
    /// The manager's own volume scale; default 1.
    float Volume = 1.f;
    std::vector<AudioClipConfig> AudioClips;
    /// What every one-shot is scaled by: Volume x the in-game sound volume (0 while paused).
    float currentVolume = 1.f;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// A random clip of the kind ("Wrong type" logged when the table has none).
    void PlaySoundAtPoint(const engine::Vector3& position, TypeOfSound type);
    /// The last entry of that name ("Wrong sound name" logged when none, or it has no clip).
    void PlaySoundAtPoint(const engine::Vector3& position, const std::string& soundName);
    void PlaySoundAtPoint(const engine::Vector3& position, const engine::ClipRef& clip, float soundVolume);
    void PlayCustomClipAtPoint(const engine::Vector3& position, const engine::ClipRef& clip,
                               const engine::GameObject* specificPointSound);
    void Play3DSoundOnPoint(const engine::Vector3& position, const engine::ClipRef& clip);
    /// The core of the others: nothing for a null clip; the template is pointSound unless given.
    void PlaySound(const engine::ClipRef& clip, const engine::Vector3& position, float volume,
                   const engine::GameObject* specificPointSound);

    /// One-shot objects taken and not yet given back.
    std::size_t PlayingCount() const { return playing_.size(); }

  private:
    struct Playing {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::AudioSource> source;
        bool pooled = false;
    };
    void PlayEntry(const engine::Vector3& position, const AudioClipConfig& entry);
    engine::GameObject& Take(const engine::GameObject& prefab, const engine::Vector3& position, bool& pooled);
    void GiveBack(Playing& playing);

    engine::Ref<PoolManager> pool_;
    std::vector<Playing> playing_;
};
