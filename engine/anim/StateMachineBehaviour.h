#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

/// Code attached to a state of an animator controller; every animator playing the controller
/// gets its own instance (see AnimatorState::AddBehaviour). Enter runs when the state starts
/// (the start of a transition into it, every time it is entered again), update on every animator
/// update while it plays, exit when it stops (the end of a transition out of it).
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

}  // namespace engine
