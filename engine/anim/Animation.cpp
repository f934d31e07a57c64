/*
 * Plays named clips by blending them onto bones. Play, CrossFade and Stop only set each state's
 * time, weight and target weight; Advance then moves these on, mixes the enabled clips and writes
 * the result to the transforms. Adding a clip marks the bones unbound, and the next Advance binds
 * them again before it samples.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Replacing a clip keeps the state's time, weight and speed, so a playing name carries on with the
// new clip. A new name may move the vector's storage, so pointers from GetState must not be kept
// across this call.
void Animation::AddClip(ClipPtr newClip, std::string name) {
    if (!newClip) return;
    AnimationState* s = Find(name, false);
    if (!s) {
        states_.emplace_back();
        s = &states_.back();
        s->name = std::move(name);
    }
    s->clip = std::move(newClip);
    s->trackBone = bones_.MapClip(*s->clip);
    // Mapping the clip may bring in bones that have no transform bound yet.
    bonesBound_ = false;
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
}

AnimationState* Animation::GetState(std::string_view name) {
    return Find(name, false);
}

AnimationState* Animation::Find(std::string_view name, bool log) {
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    if (log)
        Log::Warning("Animation on '" + gameObject().name() + "' has no clip '" + std::string(name) + "'");
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    // If a state already has the default clip's name, that state plays with whatever clip it
    // holds.
    if (!Find(clip->name(), false)) AddClip(clip, clip->name());
    return Play(clip->name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = Find(name, true);
    if (!target) return false;
    // Every state is cleared, the target included, so playing a running clip again restarts it.
    for (AnimationState& s : states_) s.enabled = false, s.weight = s.targetWeight = 0.f;
    target->enabled = true;
    target->time = 0.f;
    target->weight = target->targetWeight = 1.f;
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* target = Find(name, true);
    if (!target) return false;
    if (fadeLength <= 0.f) return Play(name);
    // The rate is for a full 0 to 1 change: a 0.5 s fade moves 2 per second, so a clip already at
    // weight 0.25 is full after 0.375 s.
    float rate = 1.f / fadeLength;
    for (AnimationState& s : states_) {
        s.targetWeight = 0.f;
        s.fadeRate = rate;
    }
    // A clip still running, even one fading out, keeps its time and weight, so the fade turns
    // round without a jump.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0.f;
        target->weight = 0.f;
    }
    target->targetWeight = 1.f;
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : states_) s.enabled = false, s.time = 0.f, s.weight = s.targetWeight = 0.f;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = Find(name, false))
        s->enabled = false, s->time = 0.f, s->weight = s->targetWeight = 0.f;
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

void Animation::OnStart() {
    if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::Bind() {
    // Set even when bones are missing, so the warning comes once per binding and not on every
    // Advance.
    bonesBound_ = true;
    int missing = bound_.Bind(transform(), bones_);
    if (missing > 0)
        Log::Warning("Animation on '" + gameObject().name() + "': " + std::to_string(missing) +
                     " bones not found");
}

float Animation::WrappedTime(const AnimationState& s, WrapMode mode) const {
    float length = s.length();
    // Also keeps fmod below from dividing by zero.
    if (length <= 0.f) return 0.f;
    switch (mode) {
        case WrapMode::Loop:
            return std::fmod(s.time, length);
        case WrapMode::PingPong: {
            // One cycle is there and back: with length 2, time 3 gives 4 - 3 = 1, on the way back.
            float t = std::fmod(s.time, 2.f * length);
            return t <= length ? t : 2.f * length - t;
        }
        default:
            return std::clamp(s.time, 0.f, length);
    }
}

void Animation::Advance(float deltaSeconds) {
    if (!bonesBound_) Bind();
    mixer_.Reset(bones_.size());
    for (AnimationState& s : states_) {
        if (!s.enabled || !s.clip) continue;
        s.time += deltaSeconds * s.speed;
        if (s.weight != s.targetWeight)
            s.weight = MoveTowards(s.weight, s.targetWeight, s.fadeRate * deltaSeconds);
        WrapMode mode = s.wrapMode == WrapMode::Default ? wrapMode : s.wrapMode;
        mixer_.AddClip(*s.clip, s.trackBone, WrappedTime(s, mode), s.weight, bound_);
        // Tested after the clip is mixed, so a Once clip still contributes its last pose in the
        // step that ends it. The target weight is checked too, so a clip about to fade in from 0
        // is not switched off.
        bool ended = mode == WrapMode::Once && s.time >= s.length();
        if (ended || (s.weight <= 0.f && s.targetWeight <= 0.f)) s.enabled = false, s.time = 0.f;
    }
    for (std::size_t b = 0; b < bones_.size(); ++b) {
        Transform* bone = bound_.bone(b);
        if (!bone) continue;
        // Bones that got no weight keep their transform, so a finished clip's last pose stays
        // until something else moves them.
        if (mixer_.rotationWeight(b) > 0.f) bone->SetLocalRotation(mixer_.Rotation(b));
        if (mixer_.positionWeight(b) > 0.f) bone->SetLocalPosition(mixer_.Position(b));
    }
}

}  // namespace engine
