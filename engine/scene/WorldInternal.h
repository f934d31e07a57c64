#pragma once
// Shared by the World's source files (the frame, objects, routines, scenes); not for other code.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace engine::world_detail {

// Frame times are floats summed in double; a due moment within this margin counts as reached,
// so five frames of 0.02 s satisfy a 0.1 s wait.
inline constexpr double kTimeEpsilon = 1e-5;

inline std::string Describe(const Component& c) {
    return "'" + c.gameObject().name() + "' (" + TypeName(c) + ")";
}

inline std::vector<Ref<Component>> RefsOf(const std::vector<std::unique_ptr<Component>>& components,
                                          size_t from = 0) {
    std::vector<Ref<Component>> out;
    out.reserve(components.size());
    for (size_t i = from; i < components.size(); ++i) out.emplace_back(components[i].get());
    return out;
}

}  // namespace engine::world_detail

namespace engine {

struct World::RoutineEntry {
    std::uint64_t id;
    Routine::Handle handle;
    Ref<Component> owner;
    const GameObject* object;
    bool running = false;
    bool stopped = false;
    std::int64_t suspendFrame = 0;
    std::uint64_t suspendPass = 0;
};

struct World::InvokeEntry {
    Ref<Component> owner;
    std::string name;
    double next;
    float period;  // <= 0: once
    bool cancelled = false;
};

struct World::DelayedDestroy {
    Ref<Object> target;
    double at;
};

struct World::PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for an immediate load
    bool unload = false;
};

struct World::Build {
    int depth = 0;
    std::vector<Ref<Component>> components;  // in build order
};

template <class F>
void World::SafeCall(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of " + world_detail::Describe(c) + ": " +
                   e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + hook + " of " + world_detail::Describe(c));
    }
}

}  // namespace engine
