#pragma once
#include <stdexcept>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

/// The remembered instance of a scene singleton that is found in the scene when none has
/// registered: the first T of the current world, remembered until it is destroyed. Null when
/// there is none.
template <class T>
T* FindAndRemember(engine::Ref<T>& instance) {
    if (!instance) {
        if (engine::World* world = engine::World::TryCurrent()) instance = world->FindObjectOfType<T>();
    }
    return instance.Get();
}

/// Access to a scene singleton T that registers when created (the first one wins) and is
/// otherwise found in the scene. T names itself in T::ClassName for the wiring error.
template <class T>
class FoundSceneSingleton {
  public:
    /// The registered or found instance; null when the scene has none.
    static T* TryInstance() { return FindAndRemember(instance); }
    /// As TryInstance; throws std::logic_error(ClassName + " is not initialized") when none.
    static T& Instance() {
        if (T* found = TryInstance()) return *found;
        throw std::logic_error(std::string(T::ClassName) + " is not initialized");
    }

  protected:
    static void RegisterInstance(T& self) {
        if (!instance) instance = &self;
    }
    static void UnregisterInstance(const T& self) {
        if (instance.Get() == &self) instance.Reset();
    }

  private:
    static inline engine::Ref<T> instance;
};
