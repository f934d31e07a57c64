#pragma once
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
