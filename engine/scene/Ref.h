#pragma once
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

/// Weak handle to a game object or component: reads as empty once its target is destroyed
/// (destroys take effect at the end of the frame). Objects hold each other only through Refs.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    /// The target, or null when it is gone.
    T* Get() const {
        Object* o = Object::Lookup(index_, generation_);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(o);
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset(T* target = nullptr) {
        const Object* o = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            o = target;
        } else {
            o = dynamic_cast<const Object*>(target);
        }
        index_ = o ? o->HandleIndex() : 0;
        generation_ = o ? o->HandleGeneration() : 0;
    }

  private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
