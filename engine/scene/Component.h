#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Contact;
class World;

/// The argument of a call by name (SendMessage, animation events, the host's answers).
using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;

/// The hooks a component class overrides; computed when the component is added, so the world
/// steps only the components that have work in a hook, and physics hands trigger and contact
/// callbacks only to the components that take them.
enum StepHook : unsigned {
    kPhysicsStepHook = 1,
    kFrameHook = 2,
    kLateFrameHook = 4,
    kGuiHook = 8,
    kTriggerHooks = 16,
    kContactHooks = 32,
};

/// Behaviour attached to a GameObject. A class whose place among the others matters declares
/// `static constexpr int ExecutionOrder = N;` (lower runs earlier in every step hook, default 0;
/// equal keys run in the order they became live). Hooks are called by the world:
/// OnCreate once when built, OnEnable/OnDisable as the component becomes live (created, enabled
/// and its object active in the hierarchy) or stops being live, OnStart once before the
/// component's first step of either kind, then the steps while live, OnDestroy last.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    World& world() const;

    /// The component's own switch; a disabled component gets no steps.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled, created and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    /// The class overrides a hook of `hooks` (a StepHook mask).
    bool Overrides(unsigned hooks) const { return (hooks_ & hooks) != 0; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The object or one of its parents was given a new parent; runs on live components only.
    virtual void OnAncestryChanged() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactExit(const Contact&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Lookups on this component's object (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Starts a routine owned by this component; it runs at once up to its first co_await.
    /// Routines stop when the object is deactivated or destroyed, not when only the component
    /// is disabled.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this component; safe from inside that routine (it ends at its next
    /// co_await).
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Calls this component's method registered under `name` after `delay` seconds of game time.
    void Invoke(const std::string& name, float delay);
    /// As Invoke, then again every `period` seconds until cancelled.
    void InvokeRepeating(const std::string& name, float delay, float period);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    /// Runs the method registered under `name` with the argument; false when none is registered.
    bool CallByName(const std::string& name, const MessageArg& arg = {});
    bool HasCallable(const std::string& name) const;

  protected:
    /// Allows `name` to be called by Invoke, SendMessage, animation events and host answers.
    /// `method` takes no argument or a const MessageArg&.
    template <class F>
    void ExposeMethod(const std::string& name, F method) {
        if constexpr (std::is_invocable_v<F>) {
            Callables()[name] = [method](const MessageArg&) { method(); };
        } else {
            Callables()[name] = [method](const MessageArg& arg) { method(arg); };
        }
    }

  private:
    friend class GameObject;
    friend class World;
    using CallableMap = std::unordered_map<std::string, std::function<void(const MessageArg&)>>;
    CallableMap& Callables();

    GameObject* gameObject_ = nullptr;
    // The object's transform, kept here since nearly every step reads it; it never changes.
    Transform* transform_ = nullptr;
    std::unique_ptr<CallableMap> callables_;
    unsigned hooks_ = 0;
    int executionOrder_ = 0;
    int hookSlot_[4] = {-1, -1, -1, -1};
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroying_ = false;
};

namespace detail {
/// Which step hooks T overrides: a hook T does not declare has Component's member type.
template <class T>
unsigned HooksOf() {
    unsigned mask = 0;
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) mask |= kPhysicsStepHook;
    if (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= kFrameHook;
    if (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) mask |= kLateFrameHook;
    if (!std::is_same_v<decltype(&T::OnGui), void (Component::*)()>) mask |= kGuiHook;
    using TriggerHook = void (Component::*)(Collider&);
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
        !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
        !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
        mask |= kTriggerHooks;
    using ContactHook = void (Component::*)(const Contact&);
    if (!std::is_same_v<decltype(&T::OnContactEnter), ContactHook> ||
        !std::is_same_v<decltype(&T::OnContactStay), ContactHook> ||
        !std::is_same_v<decltype(&T::OnContactExit), ContactHook>)
        mask |= kContactHooks;
    return mask;
}

/// The class's execution order: `static constexpr int ExecutionOrder = ...;` when it declares one
/// (or inherits it), else 0. Within each step hook lower keys run first.
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; }) {
        return int(T::ExecutionOrder);
    } else {
        return 0;
    }
}
}  // namespace detail

}  // namespace engine
