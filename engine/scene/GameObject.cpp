/*
 * Builds a scene node, tears it down and walks its subtree, leaving activation, component start-up
 * and child creation to the world. The component list owns the transform as its first entry, and
 * transform_ merely points at it. Attach links a component to its object before the world receives
 * it.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::unique_ptr<Transform> transform)
    : world_(&world), name_(std::move(name)) {
    // The transform does not go through Attach, so its links are set by hand here.
    auto t = transform ? std::move(transform) : std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->transform_ = transform_;
    components_.push_back(std::move(t));
}

// The transform was added first and so goes last, keeping transform_ valid in the other
// components' destructors.
GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject.layer: " + std::to_string(layer) + " is outside 0..31 on '" + name_ + "'");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // Physics keeps a copy of the layer of static colliders; it hears of the change this way.
    transform_->NotifyWatchers();
}

void GameObject::SetActive(bool active) {
    world_->SetActive(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned hooks, int executionOrder) {
    // Taken before the move below empties the pointer.
    Component& c = *component;
    c.gameObject_ = this;
    c.transform_ = transform_;
    c.hooks_ = hooks;
    hooks_ |= hooks;
    c.executionOrder_ = executionOrder;
    components_.push_back(std::move(component));
    world_->AttachComponent(*this, c);
}

GameObject& GameObject::CreateChild(std::string name) {
    return world_->CreateObject(std::move(name), transform_);
}

void GameObject::VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    VisitImpl(includeInactive, fn);
}

bool GameObject::VisitImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    // A skipped subtree returns true, since false would also end the walk for its siblings.
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!fn(*this)) return false;
    for (Transform* child : transform_->children())
        if (!child->gameObject().VisitImpl(includeInactive, fn)) return false;
    return true;
}

}  // namespace engine
