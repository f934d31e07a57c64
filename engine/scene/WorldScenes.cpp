/*
 * Searches the live object trees by name or tag, and loads and unloads scenes. The lookups share
 * one walk, VisitObjects, which ends as soon as a callback returns false. Load and unload requests
 * collect in pendingLoads_ until ProcessSceneLoads carries them out in order, while LoadSceneNow
 * skips that queue. Both ways of loading end in DoLoad, which builds a scene from its registered
 * recipe; UnloadNow is its counterpart.
 */
#include "engine/scene/World.h"

#include "engine/scene/WorldInternal.h"

namespace engine {

using namespace world_detail;

// ---------------------------------------------------------------- lookups

void World::VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    // Shared by both loops and the inner callback: one false from fn ends the roots, the scenes
    // and the persistent scene alike.
    bool go_on = true;
    auto visitScene = [&](const Scene& scene) {
        for (size_t i = 0; go_on && i < scene.roots_.size(); ++i) {
            scene.roots_[i]->VisitSubtree(includeInactive, [&](const GameObject& go) {
                go_on = fn(go);
                return go_on;
            });
        }
    };
    // Loaded scenes in load order, then the surviving objects; no list is built for the walk.
    for (size_t s = 0; go_on && s < scenes_.size(); ++s) visitScene(*scenes_[s]);
    if (go_on) visitScene(*persistent_);
}

GameObject* World::Find(const std::string& nameOrPath) const {
    // For "Door/Handle", first is "Door" and the rest is "Handle". Without a slash, find gives
    // npos and substr keeps the whole name.
    size_t slash = nameOrPath.find('/');
    std::string first = nameOrPath.substr(0, slash);
    GameObject* found = nullptr;
    VisitObjects(false, [&](const GameObject& go) {
        if (go.name() != first) return true;
        if (slash == std::string::npos) {
            found = const_cast<GameObject*>(&go);
        } else if (go.transform().parent() == nullptr) {
            Transform* t = go.transform().Find(nameOrPath.substr(slash + 1));
            // The walk filters only the objects it visits itself, so the one reached through
            // Transform::Find needs its own activity test.
            if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
        }
        return found == nullptr;
    });
    return found;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    VisitObjects(false, [&](const GameObject& go) {
        if (go.CompareTag(tag)) found = const_cast<GameObject*>(&go);
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    VisitObjects(false, [&](const GameObject& go) {
        if (go.CompareTag(tag)) out.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    return out;
}

// ---------------------------------------------------------------- scenes

Scene* World::GetSceneByName(const std::string& name) const {
    // Names may repeat after additive loads; the scene loaded earliest wins, also when unloading
    // by name.
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
    // The list is a snapshot of borrowed pointers. DoLoad loops over it while UnloadNow erases
    // from scenes_, which would break a loop over scenes_ itself.
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    pendingLoads_.push_back({name, mode, nullptr, false});
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!registry_.Has(name)) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({name, mode, op, false});
    return op;
}

void World::UnloadScene(const std::string& name) {
    pendingLoads_.push_back({name, LoadSceneMode::Single, nullptr, true});
}

void World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    DoLoad(name, mode, nullptr);
    ProcessDestroys();
}

void World::ProcessSceneLoads() {
    // The queue is emptied first, so requests made by recipes or event handlers during the loop
    // wait for the next call.
    std::vector<PendingLoad> batch = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (PendingLoad& load : batch) {
        if (load.unload) {
            if (Scene* s = GetSceneByName(load.name)) {
                UnloadNow(*s);
            } else {
                Log::Error("Scene '" + load.name + "' cannot be unloaded: it is not loaded");
            }
        } else if (!load.op) {
            DoLoad(load.name, load.mode, nullptr);
        } else if (load.op->progress_ < 0.9f || !load.op->allowSceneActivation) {
            // Prepared this frame; activated at the end of a later one.
            load.op->progress_ = 0.9f;
            // An operation below 0.9 is raised and queued again; the next call activates it if
            // allowSceneActivation is true, otherwise it goes round again.
            pendingLoads_.push_back(std::move(load));
        } else {
            DoLoad(load.name, load.mode, load.op.get());
        }
    }
}

void World::DoLoad(const std::string& name, LoadSceneMode mode, AsyncOperation* op) {
    // Looked up before anything is unloaded, so an unknown name leaves the current scenes in
    // place.
    const SceneRecipe* recipe = registry_.Find(name);
    if (!recipe) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        // The failed operation is also marked done, so code polling it does not wait forever.
        if (op) op->done_ = true;
        return;
    }
    if (mode == LoadSceneMode::Single)
        for (Scene* s : loadedScenes()) UnloadNow(*s);

    auto owned = std::make_unique<Scene>();
    Scene& scene = *owned;
    scene.name_ = name;
    scene.handle_ = nextSceneHandle_++;
    // Listed before the recipe runs, so lookups made while building can find the new scene.
    scenes_.push_back(std::move(owned));
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = &scene;

    // Restored after the recipe, so a recipe that loads another scene continues building into its
    // own.
    Scene* outer = buildScene_;
    buildScene_ = &scene;
    BeginBuild();
    try {
        (*recipe)(*this, scene);
    } catch (const std::exception& e) {
        // The scene stays loaded with whatever was built, and the steps below still run, EndBuild
        // included.
        Log::Error("Scene '" + name + "' failed while building: " + e.what());
    }
    buildScene_ = outer;
    EndBuild();
    scene.loaded_ = true;
    if (mode == LoadSceneMode::Single) Time::Current().levelLoadTime = Time::Current().gameTime;
    if (op) {
        op->progress_ = 1.f;
        op->done_ = true;
    }
    sceneLoaded.Invoke(scene, mode);
}

void World::UnloadNow(Scene& scene) {
    DestroyTrees(std::vector<GameObject*>(scene.roots_));
    scene.loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // Ownership leaves the list before the erase, keeping the scene alive until the sceneUnloaded
    // handlers have returned.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    // The earliest remaining scene takes over. In a Single load this ends at null, and DoLoad then
    // activates the new scene.
    if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    sceneUnloaded.Invoke(scene);
}

}  // namespace engine
