#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended routine waits for.
enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, NextPhysicsStep, Until };

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double until = 0.0;  ///< game or real time at which a timed wait ends
    std::function<bool()> predicate;
};

/// A coroutine owned by a component: write a member function returning Routine and start it
/// with Component::StartRoutine. It runs at once up to its first co_await.
class Routine {
  public:
    struct promise_type {
        WaitSpec wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine over to its scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

/// Identifies a started routine for StopRoutine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct Awaiter {
    WaitSpec request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
double NowGameTime();
double NowRealTime();
}  // namespace detail

/// Resumes once `seconds` of scaled game time have passed (never in the same frame); stalls at
/// time scale 0.
inline detail::Awaiter Wait(float seconds) {
    return {WaitSpec{WaitKind::Seconds, detail::NowGameTime() + seconds, {}}};
}
/// Resumes once `seconds` of real time have passed, whatever the time scale.
inline detail::Awaiter WaitRealtime(float seconds) {
    return {WaitSpec{WaitKind::Realtime, detail::NowRealTime() + seconds, {}}};
}
/// Resumes in the next frame, after the components' OnFrame.
inline detail::Awaiter NextFrame() {
    return {WaitSpec{WaitKind::NextFrame, 0.0, {}}};
}
/// Resumes after this frame's rendering and GUI.
inline detail::Awaiter EndOfFrame() {
    return {WaitSpec{WaitKind::EndOfFrame, 0.0, {}}};
}
/// Resumes after the next physics step's simulation and callbacks.
inline detail::Awaiter NextPhysicsStep() {
    return {WaitSpec{WaitKind::NextPhysicsStep, 0.0, {}}};
}
/// Resumes in the first frame (checked after OnFrame) in which the predicate holds.
inline detail::Awaiter Until(std::function<bool()> predicate) {
    return {WaitSpec{WaitKind::Until, 0.0, std::move(predicate)}};
}

}  // namespace engine
