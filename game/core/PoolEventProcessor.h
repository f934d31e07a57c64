#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// One-shot callbacks that run just before a pooled object goes back to its pool. Used only by
/// the pool manager.
class PoolEventProcessor {
public:
    /// A before-return callback, given the pooled object. Two callbacks are equal when they were
    /// made from the same target and method; a callback made from a plain function object is
    /// equal only to its own copies.
    class PoolEvent {
    public:
        using Function = std::function<void(engine::GameObject&)>;

        /// target->method. A target that is a scene object or component is held weakly: once
        /// it is destroyed the call is skipped.
        template <class T>
        PoolEvent(T* target, void (T::*method)(engine::GameObject&)) : target(target) {
            static_assert(sizeof(method) <= sizeof(MethodKey));
            std::memcpy(this->method.data(), &method, sizeof(method));
            if constexpr (std::is_base_of_v<engine::Object, T>) {
                call = [ref = engine::Ref<T>(target), method](engine::GameObject& object) {
                    if (T* alive = ref.Get()) (alive->*method)(object);
                };
            } else {
                call = [target, method](engine::GameObject& object) { (target->*method)(object); };
            }
        }
        /// Any callable (a lambda, a free function); it gets an identity of its own.
        explicit PoolEvent(Function function);

        void operator()(engine::GameObject& object) const { call(object); }
        bool operator==(const PoolEvent& other) const {
            return serial == other.serial && target == other.target && method == other.method;
        }

    private:
        using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
        Function call;
        const void* target = nullptr;
        MethodKey method{};
        std::uint64_t serial = 0;  ///< 0 for the (target, method) form
    };

    /// Adds the callback to the object's list unless an equal one is already there.
    void AddBeforeReturnToPoolEvent(const engine::GameObject& object, PoolEvent poolEvent);
    /// Runs the object's callbacks newest first, then empties its list. A callback that throws
    /// is logged as an error (its message, a line break and the exception's type) and the next
    /// one still runs.
    void InvokeBeforeReturnToPoolEvents(engine::GameObject& object);

private:
    std::unordered_map<std::uint64_t, std::vector<PoolEvent>> beforeReturnToPoolEvent;
};
