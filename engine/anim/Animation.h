#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Pose.h"

namespace engine {

/// What a clip of the legacy player does at its end.
enum class WrapMode : std::uint8_t {
    Default,       ///< the player's wrap mode (on a clip state only)
    Once,          ///< stops and rewinds
    Loop,          ///< starts over
    PingPong,      ///< plays backwards, then forwards again
    ClampForever,  ///< holds the last pose and keeps playing
};

/// One named clip of an Animation and its playback.
struct AnimationState {
    std::string name;
    ClipPtr clip;
    /// Seconds played (keeps growing on loops).
    float time = 0.f;
    float speed = 1.f;
    /// Share of the pose; fades in and out with CrossFade.
    float weight = 0.f;
    WrapMode wrapMode = WrapMode::Default;
    bool enabled = false;

    float length() const { return clip ? clip->length() : 0.f; }
    float normalizedTime() const { return length() > 0.f ? time / length() : 0.f; }

  private:
    friend class Animation;
    float targetWeight = 0.f;
    float fadeRate = 0.f;  // weight per second toward targetWeight
    std::vector<int> trackBone;
};

/// The legacy clip player: named clips played directly on the bones under its object, without a
/// state machine. Play starts one clip alone, CrossFade fades one in while the others fade out.
class Animation : public AnimatedComponent {
  public:
    /// The clip played by Play() and, with playAutomatically, when the component starts.
    ClipPtr clip;
    bool playAutomatically = true;
    /// End behaviour of clips whose own mode is Default.
    WrapMode wrapMode = WrapMode::Once;

    /// Adds (or replaces) the clip under `name`.
    void AddClip(ClipPtr clip, std::string name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return int(states_.size()); }
    /// The playback of the named clip, or null.
    AnimationState* GetState(std::string_view name);

    /// Plays the default clip (added under its own name when new); false without one.
    bool Play();
    /// Plays the named clip from its start, stopping every other; an unknown name is logged and
    /// false.
    bool Play(std::string_view name);
    /// Fades the named clip in over `fadeLength` seconds (from its start when it was not playing)
    /// and every other out, stopping them once faded.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    void OnStart() override;
    void Advance(float deltaSeconds) override;

  private:
    AnimationState* Find(std::string_view name, bool log);
    float WrappedTime(const AnimationState& s, WrapMode mode) const;
    void Bind();

    std::vector<AnimationState> states_;
    BoneTable bones_;
    BoundBones bound_;
    PoseMixer mixer_;
    bool bonesBound_ = false;
};

}  // namespace engine
