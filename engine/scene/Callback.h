#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/scene/Ref.h"

namespace engine {

template <class Signature>
class Callback;

/// A callable that never reaches a destroyed engine object. Made from (target, method) it holds
/// the target weakly when the target is an engine Object (a GameObject or a component, or an
/// interface implemented by one); made with an explicit owner it runs only while the owner lives.
/// A call through a dead callback does nothing and reports false.
///
/// Identity: callbacks made from the same (target, method) are equal; one made from a plain
/// function object is equal only to its own copies.
template <class... Args>
class Callback<void(Args...)> {
  public:
    using Function = std::function<void(Args...)>;
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    Callback() = default;
    /// A plain function object, held as it is.
    explicit Callback(Function function) : function_(std::move(function)), serial_(NextSerial()) {}
    /// Runs `function` while `owner` lives.
    Callback(const Object& owner, Function function) : Callback(std::move(function)) { SetOwner(&owner); }
    /// target->method.
    template <class T>
    Callback(T* target, void (T::*method)(Args...))
        : function_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }),
          target_(target),
          method_(KeyOf(method)) {
        SetOwner(ObjectOf(target));
    }
    /// target->method, run while `owner` lives.
    template <class T>
    Callback(const Object& owner, T* target, void (T::*method)(Args...)) : Callback(target, method) {
        SetOwner(&owner);
    }

    /// Set, and its owner (if it has one) not destroyed.
    bool alive() const { return function_ && (!weak_ || owner_.Get() != nullptr); }
    /// Calls it when alive; returns whether it ran.
    bool operator()(Args... args) const {
        if (!alive()) return false;
        function_(std::forward<Args>(args)...);
        return true;
    }

    bool operator==(const Callback& other) const {
        return serial_ == other.serial_ && target_ == other.target_ && method_ == other.method_;
    }
    /// Made from this (target, method).
    bool Is(const void* target, const MethodKey& method) const {
        return serial_ == 0 && target_ == target && method_ == method;
    }
    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

  private:
    template <class T>
    static const Object* ObjectOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const Object*>(target);
        } else {
            return nullptr;
        }
    }
    void SetOwner(const Object* owner) {
        weak_ = owner != nullptr;
        owner_.Reset(const_cast<Object*>(owner));
    }
    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }

    Function function_;
    Ref<Object> owner_;
    bool weak_ = false;
    const void* target_ = nullptr;
    MethodKey method_{};
    std::uint64_t serial_ = 0;  // 0 for the (target, method) form
};

}  // namespace engine
