#pragma once
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// The one persistent music source: plays the menu playlist (once the first-run benchmark has
/// run), the looping clip of a timed quest, and lends its source to the in-vehicle radio. The
/// first copy lives for the whole run; later copies remove themselves.
class BackgroundMusic
    : public engine::Component,
      public Game::Core::SceneSingleton<BackgroundMusic, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "BackgroundMusic";
    /// The live instance, or null.
    static BackgroundMusic* instance() { return TryInstance(); }

    /// The menu playlist.
    std::vector<engine::ClipRef> Clips;
    /// The loop played during a timed quest.
    engine::ClipRef TimeQuestClip;
    /// Scale applied to music volume changes; default 0.5.
    float MusicVolumeFactor = 0.5f;
    /// The playlist runs in the current scene: "Menu", after the first-run benchmark.
    bool playClips = false;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    /// The music source.
    engine::AudioSource* GetAudioSource() const;
    /// Turns the radio off and blocks it, then loops the timed quest's clip.
    void PlayTimeQuestClip();
    /// Unblocks the radio, stops the quest's loop and turns the radio on again when the player
    /// sits in a vehicle with one.
    void StopTimeQuestClip();
    /// A random playlist clip other than the current one (the same one only for a playlist of
    /// one); nothing for an empty playlist.
    void PlayOther();

  private:
    static bool PlaylistScene();
    void OnSceneLoaded();

    engine::Ref<engine::AudioSource> _thisAudio;
    int sceneLoadedToken_ = 0;
};
