#pragma once
#include "core/TypeOfSound.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/audio/AudioClip.h"

/// Plays its clip once at the animator's position whenever the state it sits on is entered, at
/// the point-sound manager's volume with its default one-shot template.
class PlaySoundOnAnimation : public engine::StateMachineBehaviour {
  public:
    explicit PlaySoundOnAnimation(engine::ClipRef clip = nullptr) : sound(std::move(clip)) {}
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    engine::ClipRef sound;
};

/// Plays a random clip of its kind at the animator's position whenever its state is entered.
class PlaySoundTypeOnAnimation : public engine::StateMachineBehaviour {
  public:
    explicit PlaySoundTypeOnAnimation(TypeOfSound type = TypeOfSound::None) : soundType(type) {}
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    TypeOfSound soundType;
};
