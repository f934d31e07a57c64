#pragma once
#include <concepts>
#include <stdexcept>
#include <string>

#include "engine/scene/Ref.h"

namespace Game::Core {

/// Which of two live candidates a scene singleton keeps.
enum class SingletonPolicy {
    /// Each newly created object replaces the registered one.
    NewestWins,
    /// The registered object stays until it is destroyed; later ones are not registered.
    FirstWins,
};

/// A class whose wiring error reads otherwise than ClassName + " is not initialized".
template <class T>
concept HasOwnNotInitializedText = requires {
    { T::NotInitializedText } -> std::convertible_to<const char*>;
};

/// The text of the error Instance() throws without an instance.
template <class T>
std::string NotInitializedText() {
    if constexpr (HasOwnNotInitializedText<T>)
        return T::NotInitializedText;
    else
        return std::string(T::ClassName) + " is not initialized";
}

/// The static instance of a scene component T: registered by T when it is created (T calls
/// RegisterInstance from its creation hook), cleared by T when it is destroyed, and held weakly,
/// so an instance whose object went away without unregistering reads as none. A miss is one
/// handle look-up: the world is never searched. T names itself in T::ClassName.
template <class T, SingletonPolicy Policy = SingletonPolicy::NewestWins>
class SceneSingleton {
  public:
    /// The registered instance, or null.
    static T* TryInstance() { return instance.Get(); }
    /// The registered instance; throws std::logic_error(NotInitializedText<T>()) without one.
    static T& Instance() {
        if (T* live = TryInstance()) return *live;
        throw std::logic_error(NotInitializedText<T>());
    }

  protected:
    /// Registers `self` under the policy; true when `self` is the instance afterwards.
    static bool RegisterInstance(T& self) {
        if constexpr (Policy == SingletonPolicy::FirstWins) {
            if (T* live = instance.Get(); live && live != &self) return false;
        }
        instance = &self;
        return true;
    }
    /// Clears the instance when it is `self`.
    static void UnregisterInstance(const T& self) {
        if (IsInstance(self)) instance.Reset();
    }
    static bool IsInstance(const T& self) { return instance.Get() == &self; }

  private:
    static inline engine::Ref<T> instance;
};

/// A scene singleton that is made on first use: on a miss Instance() calls T::MakeInstance(),
/// which builds a host object with a T (whose creation hook registers it) and returns that T.
template <class T>
class MadeOnFirstUse : public SceneSingleton<T, SingletonPolicy::NewestWins> {
  public:
    /// The registered instance; else a new one made by T::MakeInstance().
    static T& Instance() {
        if (T* live = SceneSingleton<T, SingletonPolicy::NewestWins>::TryInstance()) return *live;
        return T::MakeInstance();
    }
};

/// A plain (non-component) object made on first use that lives as long as the application.
template <class T>
class PlainSingleton {
  public:
    static T& Instance() {
        static T instance;
        return instance;
    }

  protected:
    PlainSingleton() = default;
};

}  // namespace Game::Core
