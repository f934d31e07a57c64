// The state machine side of the Animator: time, events, transitions and behaviours.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Start of the interval an advance covers: a fresh state's start point is inside it.
float IntervalStart(float previous, bool fresh) {
    // Crossings leaves out the lower end of its interval, so a fresh state's start is moved down
    // by one float step; otherwise an event at time 0 would be missed on entry.
    return fresh ? std::nextafter(previous, -1e9f) : previous;
}

// How many points n + t (n whole) lie in (lo, hi].
int Crossings(float lo, float hi, float t) {
    // For lo = 0.9, hi = 2.1 and t = 0 this is 2 - 0 = 2, the points 1 and 2. The open lower end
    // keeps a point on the border of two updates from counting twice.
    return int(std::floor(hi - t) - std::floor(lo - t));
}

// One frame that jumps over many passes of a very short state still fires a bounded number of times.
constexpr int kMaxEventPassesPerUpdate = 16;

}  // namespace

// Advances one layer by a step. Time moves first, as events and exit times are judged on the
// interval just covered. A finished fade is closed before new transitions are tried, so the next
// one can start in the same step; while a fade is still running none is tried, so it cannot be
// interrupted.
void Animator::StepLayer(int layer, float dt) {
    LayerRun& run = layers_[std::size_t(layer)];
    if (run.current.state < 0) return;
    if (run.pendingEnter) {
        run.pendingEnter = false;
        RaiseEnter(layer, run.current);
    }
    AdvancePlaying(layer, run.current, dt);
    if (run.transition) {
        AdvancePlaying(layer, run.next, dt);
        run.elapsed += dt;
    }
    FireEvents(layer, run.current);
    if (run.transition) FireEvents(layer, run.next);
    if (run.transition && run.elapsed >= run.transition->duration) FinishTransition(layer);
    if (!run.transition) TryTransitions(layer);
    // Runs after the transitions, so a state entered in this step gets its first update now,
    // before its time has advanced.
    RaiseUpdate(layer, run.current);
    if (run.transition) RaiseUpdate(layer, run.next);
}

void Animator::AdvancePlaying(int layer, Playing& p, float dt) {
    const AnimatorState& s = StateOf(layer, p.state);
    p.previous = p.time;
    // True for the first advance after entry only; it tells the interval tests to include the
    // start point.
    p.fresh = !p.advanced;
    p.advanced = true;
    // Time counts passes, not seconds: 0.1 s at speed 2 in a state 0.5 s long adds 0.4.
    p.time += dt * StateSpeed(s) / StateLength(s);
}

void Animator::FireEvents(int layer, const Playing& p) {
    const AnimatorState& s = StateOf(layer, p.state);
    // Nothing fires while time runs backwards, as with a negative speed.
    if (s.events.empty() || p.time < p.previous) return;
    float lo = IntervalStart(p.previous, p.fresh);
    for (const AnimatorEvent& e : s.events) {
        // A looping state may pass an event several times in one long step; a non-looping one
        // passes it at most once.
        int count = s.loop ? Crossings(lo, p.time, e.normalizedTime)
                           : (lo < e.normalizedTime && e.normalizedTime <= p.time);
        count = std::min(count, kMaxEventPassesPerUpdate);
        for (int i = 0; i < count; ++i) world().SendMessage(gameObject(), e.function, e.argument);
    }
}

// An empty condition list holds, leaving the decision to the exit time. Triggers are just read
// here, so one stays set while its transition still waits for another condition or its exit time.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameterIndex < 0) return false;
        float v = values_[std::size_t(c.parameterIndex)];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
            case AnimatorConditionMode::If:
                holds = v != 0.f;
                break;
            case AnimatorConditionMode::IfNot:
                holds = v == 0.f;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, int layer, const Playing& p) const {
    if (!t.hasExitTime) return true;
    // Needs the point to be passed in this very step. With exit time 0.9, a condition that becomes
    // true at 0.95 waits until 1.9.
    if (StateOf(layer, p.state).loop && t.exitTime < 1.f)
        return Crossings(IntervalStart(p.previous, p.fresh), p.time, t.exitTime) > 0;
    // Total time is compared here, so on a looping state an exit time of 2 means after two full
    // passes, and it stays reached from then on.
    return p.time >= t.exitTime;
}

bool Animator::TryTransitions(int layer) {
    LayerRun& run = layers_[std::size_t(layer)];
    const AnimatorLayer& data = controller_->layer(std::size_t(layer));
    auto ready = [&](const AnimatorTransition& t) {
        return t.destinationIndex >= 0 && ConditionsHold(t) && ExitTimeReached(t, layer, run.current);
    };
    const AnimatorTransition* chosen = nullptr;
    // Any-state transitions come before the state's own, and within each list the first one that
    // is ready wins, so the order of adding is the priority.
    for (const AnimatorTransition& t : data.anyStateTransitions)
        if ((t.canTransitionToSelf || t.destinationIndex != run.current.state) && ready(t)) {
            chosen = &t;
            break;
        }
    if (!chosen)
        for (const AnimatorTransition& t : data.states[std::size_t(run.current.state)].transitions)
            if (ready(t)) {
                chosen = &t;
                break;
            }
    if (!chosen) return false;
    StartTransition(layer, *chosen);
    return true;
}

void Animator::StartTransition(int layer, const AnimatorTransition& t) {
    // Triggers are consumed as the transition is taken, so one setting does not drive a second
    // transition. The values are shared by the layers, so a layer stepped later sees the trigger
    // cleared too.
    for (const AnimatorCondition& c : t.conditions)
        if (c.parameterIndex >= 0 &&
            controller_->parameters()[std::size_t(c.parameterIndex)].type == AnimatorParameterType::Trigger)
            values_[std::size_t(c.parameterIndex)] = 0.f;
    LayerRun& run = layers_[std::size_t(layer)];
    // Time and previous time both start at the offset and the state counts as not yet advanced, so
    // an event exactly at the offset still fires on its first step.
    run.next = Playing{t.destinationIndex, t.offset, t.offset, false, false};
    // Points into the controller's own lists, so those must not be changed while the fade runs.
    run.transition = &t;
    run.elapsed = 0.f;
    if (t.duration <= 0.f) {  // a switch: the old state is left before the new one starts
        FinishTransition(layer);
        RaiseEnter(layer, run.current);
        return;
    }
    RaiseEnter(layer, run.next);
}

void Animator::FinishTransition(int layer) {
    LayerRun& run = layers_[std::size_t(layer)];
    // Exit is raised while `current` still describes the old state. The next state then takes over
    // with the time it gathered during the fade; its enter call is left to StartTransition.
    RaiseExit(layer, run.current);
    run.current = run.next;
    run.next = Playing{};
    run.transition = nullptr;
    run.elapsed = 0.f;
}

void Animator::RaiseEnter(int layer, const Playing& p) {
    auto& list = behaviours_[std::size_t(layer)][std::size_t(p.state)];
    if (list.empty()) return;
    // Taken once, before the loop, so the behaviours of the state are all handed the same info.
    AnimatorStateInfo info = InfoOf(layer, p);
    for (auto& b : list) b->OnStateEnter(*this, info, layer);
}

void Animator::RaiseExit(int layer, const Playing& p) {
    auto& list = behaviours_[std::size_t(layer)][std::size_t(p.state)];
    if (list.empty()) return;
    AnimatorStateInfo info = InfoOf(layer, p);
    for (auto& b : list) b->OnStateExit(*this, info, layer);
}

void Animator::RaiseUpdate(int layer, const Playing& p) {
    auto& list = behaviours_[std::size_t(layer)][std::size_t(p.state)];
    if (list.empty()) return;
    AnimatorStateInfo info = InfoOf(layer, p);
    for (auto& b : list) b->OnStateUpdate(*this, info, layer);
}

}  // namespace engine
