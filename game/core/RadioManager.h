#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The in-vehicle radio: plays stations through the persistent music source of BackgroundMusic,
/// at the music volume. A station the player comes back to goes on as if it had kept playing,
/// while the clip it was on would still be running. The named axis "Radio" changes station when
/// released (right: next, left: previous).
class RadioManager : public engine::Component, public Game::Core::SceneSingleton<RadioManager> {
  public:
    static constexpr const char* ClassName = "RadioManager";
    /// Seconds kept free at the end of a clip when choosing a start position.
    static constexpr float ClipOffset = 1.5f;

    /// One station: a programme of clips played in random order, and where it was left.
    struct RadioStation {
        std::string Name;
        std::string LogoSprite;
        std::vector<engine::ClipRef> AudioClips;
        int CurrentClipIndex = 0;
        /// The station has been played before.
        bool StationEnabled = false;
        /// Physics time when the player last switched away from it, seconds.
        float LastTime = 0.f;
        /// The playback position at that moment, seconds.
        float LastClipTime = 0.f;
    };

    /// The newest radio, or null.
    static RadioManager* Instance() { return TryInstance(); }

    /// Shown while the radio is on; optional.
    engine::Ref<engine::GameObject> RadioPanel;
    engine::Ref<engine::Image> RadioLogoImage;
    engine::Ref<engine::Text> RadioNameText;
    std::vector<RadioStation> RadioStations;
    /// While set, the radio cannot be turned on.
    bool BlockRadio = false;
    int currentRadioIndex = 0;
    bool isPlay = false;
    float prevRadioInput = 0.f;
    /// Stands in for the vehicle side until vehicles exist: true while the player sits in a
    /// vehicle that has a radio (set with PlayerGotIn / PlayerGotOut).
    bool PlayerInRadioVehicle = false;
    /// Reads the station-change axis; by default the named axis "Radio" of the virtual input.
    std::function<float()> RadioAxis;

    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    /// The player got into a vehicle (with a radio or not) or out of it.
    void PlayerGotIn(bool hasRadio);
    void PlayerGotOut();

    void EnableRadio();
    /// Turns the radio off, remembering where the current station was, so it resumes there.
    void DisableRadio();
    void NextStation();
    void PrevStation();
    void EnableStation();
    void DisableStation();
    /// A new clip at position 0 when the current one has ended.
    void NextClip();
    void TurnClipFromPlace(float timeOffset, bool isStop);
    static int GetRandomIndex(int start, int end, int exclusion);

    /// The borrowed music source while the radio is on.
    engine::AudioSource* audioSource() const { return audioSource_.Get(); }

  private:
    RadioStation* Current();
    void ShowStation(const RadioStation& station);
    static float ReadRadioAxis();

    engine::Ref<engine::AudioSource> audioSource_;
};
