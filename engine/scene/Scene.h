#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;
class Scene;

enum class LoadSceneMode { Single, Additive };

/// A loaded scene: its root objects in order.
class Scene {
  public:
    const std::string& name() const { return name_; }
    /// Unique per load; the persistent scene of surviving objects is -1.
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& roots() const { return roots_; }

  private:
    friend class World;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

/// Builds a scene's objects; runs with the hooks held back until the whole scene is built.
using SceneRecipe = std::function<void(World& world, Scene& scene)>;

/// Scene recipes by name.
class SceneRegistry {
  public:
    /// Registers or replaces the recipe of a scene.
    void Add(const std::string& name, SceneRecipe recipe) { recipes_[name] = std::move(recipe); }
    const SceneRecipe* Find(const std::string& name) const {
        auto it = recipes_.find(name);
        return it == recipes_.end() ? nullptr : &it->second;
    }
    bool Has(const std::string& name) const { return recipes_.count(name) != 0; }

  private:
    std::map<std::string, SceneRecipe> recipes_;
};

/// Progress of an asynchronous scene load.
class AsyncOperation {
  public:
    /// 0 when asked, 0.9 once prepared, 1 when the scene is loaded.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// While false the load stops at 0.9 and the scene is not activated.
    bool allowSceneActivation = true;

  private:
    friend class World;
    float progress_ = 0.f;
    bool done_ = false;
};

}  // namespace engine
