/*
 * Builds the data an Animator plays and prepares it for playback. The Add methods append
 * parameters, layers, states, blend children, events and transitions, and return references so
 * that content can go on setting fields on what was just added. Up to that point everything refers
 * to everything else by name; Compile then runs once, fills the hash map of parameters first, and
 * walks the layers to turn names into the indices and hashes the playing side reads. An index of
 * -1 marks a reference that is absent or could not be resolved.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/base/Log.h"

namespace engine {

// The cast to an unsigned byte keeps bytes above 127 from being sign-extended into the upper bits.
// An empty name returns the start value as a signed int, -2128831035, so an untagged state's
// tagHash is that number after compiling, not 0.
int AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= std::uint8_t(c);
        h *= 16777619u;
    }
    return int(h);
}

// The reference points into a vector: finish setting up this transition before adding the next one
// to the same state, as growth may move them all.
AnimatorTransition& AnimatorState::AddTransition(std::string destinationState) {
    transitions.push_back(AnimatorTransition{});
    transitions.back().destination = std::move(destinationState);
    return transitions.back();
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string function, MessageArg argument) {
    events.push_back({normalizedTime, std::move(function), std::move(argument)});
    return *this;
}

// Zero velocity means this child adds no root motion; the longer overload does the work.
AnimatorState& AnimatorState::AddBlendChild(ClipPtr clip, float threshold) {
    return AddBlendChild(std::move(clip), threshold, Vector3(0.f));
}

AnimatorState& AnimatorState::AddBlendChild(ClipPtr clip, float threshold, Vector3 childRootVelocity,
                                            float childRootTurnRate) {
    AnimatorMotion& m = motions.emplace_back();
    m.clip = std::move(clip);
    m.threshold = threshold;
    // Mirrors the threshold on the x axis, so the child also has a direction if the tree is a 2D
    // one.
    m.position = Vector2(threshold, 0.f);
    m.rootVelocity = childRootVelocity;
    m.rootTurnRate = childRootTurnRate;
    return *this;
}

// The threshold stays 0 here, so in a 1D tree all children added this way would sit at the same
// point.
AnimatorState& AnimatorState::AddBlendChild(ClipPtr clip, Vector2 position) {
    AnimatorMotion& m = motions.emplace_back();
    m.clip = std::move(clip);
    m.position = position;
    return *this;
}

// States live in a deque, so references returned earlier stay valid as more are added. Without a
// clip the motion list stays empty, which AddBlendTree relies on: its first child must be motion
// 0.
AnimatorState& AnimatorLayer::AddState(std::string stateName, ClipPtr clip) {
    states.push_back(AnimatorState{});
    AnimatorState& s = states.back();
    s.name = std::move(stateName);
    if (clip) s.motions.emplace_back().clip = std::move(clip);
    return s;
}

AnimatorState& AnimatorLayer::AddBlendTree(std::string stateName, std::string parameter, BlendTreeType type,
                                           std::string parameterY) {
    AnimatorState& s = AddState(std::move(stateName));
    s.isBlendTree = true;
    s.blendType = type;
    s.blendParameter = std::move(parameter);
    s.blendParameterY = std::move(parameterY);
    return s;
}

AnimatorTransition& AnimatorLayer::AddAnyStateTransition(std::string destinationState) {
    anyStateTransitions.push_back(AnimatorTransition{});
    anyStateTransitions.back().destination = std::move(destinationState);
    return anyStateTransitions.back();
}

AnimatorState* AnimatorLayer::FindState(std::string_view stateName) {
    for (AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                     float defaultValue) {
    parameters_.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorLayer& AnimatorController::AddLayer(std::string name, float defaultWeight) {
    layers_.push_back(AnimatorLayer{});
    layers_.back().name = std::move(name);
    layers_.back().defaultWeight = defaultWeight;
    return layers_.back();
}

int AnimatorController::ParameterIndex(int hash) const {
    auto it = parameterByHash_.find(hash);
    return it == parameterByHash_.end() ? -1 : it->second;
}

// An empty name means no parameter was asked for and gives -1 silently; an unknown one gives -1
// too, but is logged with `where` to locate it.
int AnimatorController::ResolveParameter(const std::string& name, const std::string& where) const {
    if (name.empty()) return -1;
    int index = ParameterIndex(AnimatorHash(name));
    if (index < 0)
        Log::Error("Animator controller '" + name_ + "': " + where + " uses unknown parameter '" + name +
                   "'");
    return index;
}

void AnimatorController::CompileTransition(AnimatorLayer& layer, AnimatorTransition& t,
                                           const std::string& where) {
    // The loop runs to the end, so with duplicate state names the last one is the destination.
    t.destinationIndex = -1;
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == t.destination) t.destinationIndex = int(i);
    if (t.destinationIndex < 0)
        Log::Error("Animator controller '" + name_ + "': " + where + " leads to unknown state '" +
                   t.destination + "'");
    // A condition left at -1 makes ConditionsHold fail, so a misspelt parameter blocks the
    // transition instead of letting it through.
    for (auto& c : t.conditions) c.parameterIndex = ResolveParameter(c.parameter, where);
    if (t.conditions.empty() && !t.hasExitTime && t.destinationIndex >= 0) {  // would fire every update
        Log::Error("Animator controller '" + name_ + "': " + where + " to '" + t.destination +
                   "' has neither conditions nor exit time and is left out");
        // TryTransitions skips negative destinations, which is how the transition is left out
        // without being erased.
        t.destinationIndex = -1;
    }
}

void AnimatorController::CompileState(AnimatorLayer& layer, AnimatorState& state) {
    state.nameHash = AnimatorHash(state.name);
    state.fullPathHash = AnimatorHash(layer.name + "." + state.name);
    state.tagHash = AnimatorHash(state.tag);
    std::string where = "state '" + state.name + "'";
    state.speedIndex = ResolveParameter(state.speedParameter, where);
    state.blendIndex = state.isBlendTree ? ResolveParameter(state.blendParameter, where) : -1;
    state.blendIndexY = state.isBlendTree ? ResolveParameter(state.blendParameterY, where) : -1;
    for (auto& m : state.motions)
        if (m.clip) m.trackBone = bones_.MapClip(*m.clip);
    for (auto& t : state.transitions) CompileTransition(layer, t, where);
}

void AnimatorController::Compile() {
    if (compiled_) return;
    compiled_ = true;
    // The map must be complete before any state is compiled, because ResolveParameter looks names
    // up in it. Of two parameters whose names hash alike, the later one is found.
    parameterByHash_.clear();
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        parameterByHash_[AnimatorHash(parameters_[i].name)] = int(i);
    for (AnimatorLayer& layer : layers_) {
        for (AnimatorState& s : layer.states) CompileState(layer, s);
        for (auto& t : layer.anyStateTransitions) CompileTransition(layer, t, "any-state transition");
        // An empty or unknown default name leaves the first state as the start.
        layer.defaultIndex = 0;
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == layer.defaultState) layer.defaultIndex = int(i);
    }
}

}  // namespace engine
