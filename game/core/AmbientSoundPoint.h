#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class AudioMixerGroup;
class BoxCollider;
class Transform;
}  // namespace engine
class PoolManager;

/// An ambient sound zone, a sphere or a box, with looping sources that start when the player comes
/// near, fade between a low and a high level, and (a box) fade out softly when the player leaves.
/// The player is the current player model (the object tagged "Player" in a scene without a player
/// registry); while there is none the zone waits silent.
/// The sources are in-game sounds: they follow the in-game sound volume and hold during a pause.
class AmbientSoundPoint : public engine::Component {
  public:
    enum class ZoneType { Sphere = 0, Box = 1 };

    /// One of the zone's sounds.
    struct AmbientPoint {
        std::string Name;
        engine::Ref<engine::AudioSource> AudioSource;
        engine::AudioMixerGroup* AudioMixer = nullptr;
        float CurrentVolume = 0.f;
        engine::ClipRef AmbientSound;
        float MaxVolume = 1.f;
        float MinVolume = 0.f;
    };

    static constexpr const char* AmbiantSoundLayerName = "AmbiantSound";
    static constexpr const char* PointsParetName = "AudioSorses";
    static constexpr float MuteLerpSpeed = 0.5f;
    static constexpr float DetectTimeOut = 0.5f;
    static constexpr float MuteLerpSensitivity = 0.9f;
    static constexpr float SwithOfset = 20.f;

    /// The layer named "AmbiantSound", looked up when a zone starts; -1 before.
    static inline int ambiantSoundLayer = -1;
    /// Debug drawing of every zone instead of the selected one.
    static inline bool AllGizmos = false;

    ZoneType CurrZoneType = ZoneType::Sphere;
    engine::Ref<engine::BoxCollider> BoxTrigger;
    /// Sphere radius, metres; a box replaces it by the mean of its sizes. Default 10.
    float SwitchingDistance = 10.f;
    engine::Vector3 BoxRect{1.f, 1.f, 1.f};
    /// Template of one looping source.
    engine::Ref<const engine::GameObject> AmbiantPointPrefab;
    std::vector<AmbientPoint> AmbientPoints;
    bool IsPlaing = false;
    engine::Color GizmosColor{0.f, 1.f, 1.f, 1.f};
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> pointsParent;
    bool muting = false;
    std::vector<engine::Ref<AmbientSoundPoint>> ambientSoundPoints;
    /// The zone's scale from the in-game sound volume (0 while paused).
    float currentVolume = 1.f;

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// The zone's sources are set up (0.5 s after it started).
    bool IsSetUp() const { return setUp_; }

  private:
    engine::Routine Run();
    engine::Routine SoftStop();
    void SetUp();
    void Detect();
    /// The current player model's transform, or null.
    static engine::Transform* CurrentPlayer();
    void PlayAll();
    void StopAll();
    /// One fade pass of every sound towards its low (true) or high level; true once all arrived.
    bool FadePass(bool towardsMin);
    bool OtherZonePlaying() const;

    bool setUp_ = false;
    bool softStopping_ = false;
};

/// Gives a trigger an ongoing-contact handler (that does nothing), so its contacts are kept.
class ActivateOnTriggerStayHack : public engine::Component {
  public:
    void OnTriggerStay(engine::Collider&) override {}
};
