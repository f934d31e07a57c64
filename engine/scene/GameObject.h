#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

/// A node of the scene: name, tag, layer, its own active flag, a Transform and components.
/// Made through World (CreateObject, CreateChild, Instantiate, scene and template recipes) and
/// owned by it; removed with Destroy at the end of the frame.
class GameObject : public Object {
  public:
    /// Builds a template's object tree (components, fields, children) into a fresh root.
    using Recipe = std::function<void(GameObject& root)>;

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index, 0..31.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    /// The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Changes the own flag; the enable or disable hooks of the whole subtree run inside the call.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    /// The scene the object belongs to; null for templates.
    Scene* scene() const { return scene_; }
    /// A dormant object built by a recipe, never stepped; Instantiate makes live copies.
    bool isTemplate() const { return isTemplate_; }

    /// Adds a component of type T; outside a build its OnCreate (and OnEnable when live) run
    /// inside this call.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), detail::HooksOf<T>(), detail::ExecutionOrderOf<T>());
        return ref;
    }
    /// First component of type T (derived types and interfaces match), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First match on this object or its descendants in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        auto find = [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        };
        Walk(includeInactive, find);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        auto collect = [&](const GameObject& go) {
            for (const auto& c : go.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        };
        Walk(includeInactive, collect);
        return out;
    }
    /// First match on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Makes a child object (in the same scene, or dormant under a template).
    GameObject& CreateChild(std::string name);

    /// Calls `fn` on this object and its descendants in hierarchy order, skipping inactive
    /// subtrees unless includeInactive; `fn` returns false to stop.
    void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;
    /// As VisitSubtree with the callable inlined into the walk; returns false when `fn` stopped it.
    template <class F>
    bool Walk(bool includeInactive, F& fn) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!fn(*this)) return false;
        for (const Transform* child : transform_->children())
            if (!child->gameObject().Walk(includeInactive, fn)) return false;
        return true;
    }

    /// True when a component ever added to the object overrides a hook of `hooks` (a StepHook
    /// mask); lets the physics skip objects that listen to no trigger or contact at all.
    bool MayOverride(unsigned hooks) const { return (hooks_ & hooks) != 0; }

  private:
    friend class World;
    GameObject(World& world, std::string name, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component, unsigned hooks, int executionOrder);
    bool VisitImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    unsigned hooks_ = 0;  // union of the hooks of every component ever added
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    bool destroying_ = false;
    std::size_t ownerIndex_ = 0;  // slot in World::objects_
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const Recipe> recipe_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
