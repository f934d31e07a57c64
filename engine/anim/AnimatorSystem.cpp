/*
 * Keeps a world's live animated components in two lists, one per update mode, and advances one
 * list per frame phase. Enabling a component adds it, while disabling, destruction or a mode
 * change takes it out; its back pointer tells whether it is registered. A removal during a pass
 * only blanks the slot, and the list is closed up when no pass is running.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

AnimatedComponent::~AnimatedComponent() {
    if (system_) system_->Remove(*this);
}

void AnimatedComponent::SetUpdateMode(AnimatorUpdateMode mode) {
    if (mode == updateMode_) return;
    // Remove clears system_, so the pointer is kept here for Add. The removal must precede the
    // mode change, because Remove picks the list by the current mode.
    AnimatorSystem* system = system_;
    if (system) system->Remove(*this);
    updateMode_ = mode;
    if (system) system->Add(*this);
}

void AnimatedComponent::OnEnable() {
    AnimatorSystem::Of(world()).Add(*this);
}

void AnimatedComponent::OnDisable() {
    if (system_) system_->Remove(*this);
}

AnimatorSystem& AnimatorSystem::Of(World& world) {
    if (auto* found = world.FindSystem<AnimatorSystem>()) return *found;
    return world.AdoptSystem(std::make_unique<AnimatorSystem>(),
                             {FramePhase::PhysicsAnimation, FramePhase::Animation});
}

void AnimatorSystem::Add(AnimatedComponent& c) {
    if (c.system_) return;
    c.system_ = this;
    lists_[int(c.updateMode_)].push_back(&c);
}

void AnimatorSystem::Remove(AnimatedComponent& c) {
    auto& list = lists_[int(c.updateMode_)];
    auto it = std::find(list.begin(), list.end(), &c);
    // Blanked rather than erased, so a running pass neither skips the next component nor indexes
    // past the end.
    if (it != list.end()) *it = nullptr;
    c.system_ = nullptr;
    if (running_ == 0) Compact(list);
}

void AnimatorSystem::Compact(std::vector<AnimatedComponent*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

std::size_t AnimatorSystem::count() const {
    return std::size_t(std::count_if(lists_[0].begin(), lists_[0].end(), [](auto* c) { return c; }) +
                       std::count_if(lists_[1].begin(), lists_[1].end(), [](auto* c) { return c; }));
}

// A fault in one animated object (a behaviour, an event receiver) is logged and the rest go on.
void AnimatorSystem::AdvanceOne(AnimatedComponent& c, float dt) {
    try {
        c.Advance(dt);
    } catch (const std::exception& e) {
        Log::Error("Animation of '" + c.gameObject().name() + "' failed: " + e.what());
    }
}

void AnimatorSystem::RunPhase(FramePhase phase) {
    auto& list = lists_[phase == FramePhase::PhysicsAnimation ? 1 : 0];
    float dt = Time::DeltaTime();
    ++running_;
    // Components that become live during the pass wait for the next one.
    for (std::size_t i = 0, n = list.size(); i < n; ++i)
        if (AnimatedComponent* c = list[i]) AdvanceOne(*c, dt);
    --running_;
    // Closes up this list only; nulls left meanwhile in the other one wait for its own pass or a
    // later removal from it.
    if (running_ == 0) Compact(list);
}

}  // namespace engine
