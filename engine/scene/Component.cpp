/*
 * Forwards routines, delayed calls and enabled changes to the world that owns the component's
 * object, passing itself as the owner. The component itself keeps only its enabled flag and a
 * table of methods callable by name. It must be attached to an object before any call that needs
 * the world.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const {
    return gameObject_->world();
}

void Component::SetEnabled(bool on) {
    // Setting the same value again does not notify the world.
    if (enabled_ == on) return;
    enabled_ = on;
    world().UpdateLive(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    world().StopRoutine(*this, handle);
}
void Component::StopAllRoutines() {
    world().StopRoutines(*this);
}

void Component::Invoke(const std::string& name, float delay) {
    // The negative period marks a single call; InvokeRepeating accepts only periods above 0, so
    // the two cannot be confused.
    world().ScheduleInvoke(*this, name, delay, -1.f);
}

void Component::InvokeRepeating(const std::string& name, float delay, float period) {
    // Written as a negation so that NaN is refused too, which period <= 0 would let through.
    if (!(period > 0.f)) {
        Log::Error("InvokeRepeating: the period of '" + name + "' must be greater than 0");
        return;
    }
    world().ScheduleInvoke(*this, name, delay, period);
}

void Component::CancelInvoke(const std::string& name) {
    world().CancelInvokes(*this, &name);
}
void Component::CancelInvoke() {
    // A null name stands for every name.
    world().CancelInvokes(*this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
    return world().HasInvoke(*this, &name);
}
bool Component::IsInvoking() const {
    return world().HasInvoke(*this, nullptr);
}

Component::CallableMap& Component::Callables() {
    // Made on first use, so components without named methods carry no map.
    if (!callables_) callables_ = std::make_unique<CallableMap>();
    return *callables_;
}

bool Component::HasCallable(const std::string& name) const {
    return callables_ && callables_->count(name);
}

bool Component::CallByName(const std::string& name, const MessageArg& arg) {
    if (!callables_) return false;
    auto it = callables_->find(name);
    if (it == callables_->end()) return false;
    // Copy: the method may register or replace callables while it runs.
    auto method = it->second;
    method(arg);
    return true;
}

}  // namespace engine
