#pragma once
#include <stdexcept>
#include <string>

#include "engine/scene/Ref.h"

namespace Game::UI {

/// The static instance of a component that registers itself when created (the newest wins) and
/// is cleared when it is destroyed. T names itself in T::ClassName for the wiring error.
template <class T>
class RegisteredInstance {
  public:
    /// The registered instance, or null.
    static T* TryInstance() { return instance.Get(); }
    /// The registered instance; throws std::logic_error(ClassName + " is not initialized").
    static T& Instance() {
        if (T* found = TryInstance()) return *found;
        throw std::logic_error(std::string(T::ClassName) + " is not initialized");
    }

  protected:
    static void RegisterInstance(T& self) { instance = &self; }
    static void UnregisterInstance(const T& self) {
        if (instance.Get() == &self) instance.Reset();
    }
    static void RememberInstance(T* self) { instance = self; }

  private:
    static inline engine::Ref<T> instance;
};

}  // namespace Game::UI
