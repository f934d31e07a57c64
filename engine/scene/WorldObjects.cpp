/*
 * Creates, activates, moves and destroys the world's objects, and decides when their components'
 * hooks run. NewObject puts objects into objects_, which owns them; scenes, parents and templates_
 * hold plain pointers. Components enter through AttachComponent, at once or gathered between
 * BeginBuild and EndBuild, and UpdateLive then turns changes of their flags into OnEnable and
 * OnDisable. Destroy just queues: RunDelayedDestroys moves due entries to the queue that
 * ProcessDestroys empties, so a due object goes in the same frame if they run in that order.
 */
#include "engine/scene/World.h"

#include <functional>

#include "engine/scene/WorldInternal.h"

namespace engine {

using namespace world_detail;

namespace {

void RemoveFrom(std::vector<GameObject*>& list, const GameObject* object) {
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

}  // namespace

// ---------------------------------------------------------------- objects

GameObject& World::NewObject(std::string name, Transform* parent, Scene* scene,
                             std::unique_ptr<Transform> transform) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), std::move(transform)));
    GameObject& go = *owned;
    // The object's own slot in objects_, so DestroyTrees can take it out without a search; code
    // that moves an entry must update it.
    go.ownerIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    // Under a parent the scene argument is ignored: scene, template mark and active state come
    // from the parent. A null scene leaves a root outside any scene, as for a template.
    if (parent) {
        GameObject& p = parent->gameObject();
        go.isTemplate_ = p.isTemplate_;
        go.scene_ = p.scene_;
        go.transform_->parent_ = parent;
        go.transform_->root_ = parent->root_;
        parent->children_.push_back(go.transform_);
        go.activeInHierarchy_ = p.activeInHierarchy_;
    } else {
        go.scene_ = scene;
        if (scene) scene->roots_.push_back(&go);
    }
    return go;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, buildScene_ ? buildScene_ : activeScene_);
}

GameObject& World::CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    return NewObject(std::move(name), parent, buildScene_ ? buildScene_ : activeScene_, std::move(transform));
}

GameObject& World::CreateTemplate(std::string name, GameObject::Recipe recipe) {
    GameObject& root = NewObject(std::move(name), nullptr, nullptr);
    // Set before the recipe runs: AttachComponent then runs no hooks, and children created under
    // this root inherit the mark.
    root.isTemplate_ = true;
    root.recipe_ = std::make_shared<const GameObject::Recipe>(std::move(recipe));
    templates_.push_back(&root);
    try {
        if (*root.recipe_) (*root.recipe_)(root);
    } catch (const std::exception& e) {
        Log::Error("The template '" + root.name_ + "' failed while building: " + e.what());
    }
    return root;
}

// Runs the original's recipe again on a fresh object, so later changes to the original are not
// carried over, except its name, tag and layer. If the recipe throws a std::exception, the partly
// built clone is still placed and returned.
GameObject& World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    BeginBuild();
    GameObject& clone = NewObject(original.name_, nullptr, buildScene_ ? buildScene_ : activeScene_);
    clone.recipe_ = original.recipe_;
    clone.tag_ = original.tag_;
    clone.layer_ = original.layer_;
    if (clone.recipe_ && *clone.recipe_) {
        try {
            (*clone.recipe_)(clone);
        } catch (const std::exception& e) {
            Log::Error("Instantiate: the recipe of '" + original.name_ + "' failed: " + e.what());
        }
    } else if (!clone.recipe_) {
        Log::Warning("Instantiate: '" + original.name_ + "' is not a template; the copy is an empty object");
    }
    // Name, parent and place are settled before EndBuild, so OnCreate finds them in order; the
    // recipe still sees the original name.
    clone.name_ = original.name_ + "(Clone)";
    if (parent) clone.transform_->SetParent(parent, false);
    clone.transform_->SetPosition(position);
    clone.transform_->SetRotation(rotation);
    EndBuild();
    return clone;
}

void World::BeginBuild() {
    if (!build_) build_ = std::make_unique<Build>();
    ++build_->depth;
}

// Closes one level; the outermost one runs the hooks. A recipe that calls Instantiate takes depth
// from 1 to 2 and back to 1, which returns early; the outer call reaches 0 and handles the
// components of both.
void World::EndBuild() {
    if (--build_->depth > 0) return;
    std::vector<Ref<Component>> built = std::move(build_->components);
    // Dropped before the first hook, so an Instantiate inside OnCreate opens a build of its own
    // instead of adding to this one.
    build_.reset();
    for (auto& ref : built) {
        Component* c = ref.Get();
        if (!c || c->created_ || c->destroying_) continue;
        c->created_ = true;
        SafeCall(*c, "OnCreate", [c] { c->OnCreate(); });
    }
    for (auto& ref : built)
        if (Component* c = ref.Get()) UpdateLive(*c);
}

void World::AttachComponent(GameObject& object, Component& c) {
    if (object.isTemplate_) return;
    if (build_) {
        build_->components.emplace_back(&c);
        return;
    }
    c.created_ = true;
    SafeCall(c, "OnCreate", [&c] { c.OnCreate(); });
    UpdateLive(c);
}

void World::UpdateLive(Component& c) {
    const GameObject& go = c.gameObject();
    bool should = c.created_ && c.enabled_ && go.activeInHierarchy_ && !c.destroying_ && !go.isTemplate_;
    if (should == c.live_) return;
    // Set before the hook: if OnEnable deactivates its own object, the nested call sees live_ as
    // true and runs OnDisable.
    c.live_ = should;
    if (should) {
        RegisterHooks(c);
        // Switching off and on again before the start has run does not queue it twice.
        if (!c.started_ && !c.pendingStart_) {
            c.pendingStart_ = true;
            pendingStarts_.emplace_back(&c);
        }
        SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
    } else {
        UnregisterHooks(c);
        SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    RefreshHierarchy(object);
}

void World::RefreshHierarchy(GameObject& object) {
    // First settle every flag of the subtree, then run the hooks, so a hook sees a consistent tree.
    // A child's flag follows from its parent's, so an unchanged object ends the walk below it.
    std::vector<Ref<GameObject>> changed;
    std::function<void(GameObject&)> settle = [&](GameObject& go) {
        Transform* parent = go.transform_->parent_;
        // Under an inactive parent, a child whose activeSelf_ turns true still yields false, equal
        // to the old value, so nothing is recorded and no hook runs.
        bool aih = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
        if (aih == go.activeInHierarchy_) return;
        go.activeInHierarchy_ = aih;
        changed.emplace_back(&go);
        for (Transform* child : go.transform_->children_) settle(child->gameObject());
    };
    settle(object);
    // The whole changed subtree flipped one way; going inactive stops its routines in one pass.
    if (!changed.empty() && !object.activeInHierarchy_) StopRoutinesOfInactive();
    for (auto& ref : changed) {
        GameObject* go = ref.Get();
        if (!go) continue;
        std::vector<Ref<Component>> comps = RefsOf(go->components_, 1);
        for (auto& cref : comps)
            if (Component* c = cref.Get()) UpdateLive(*c);
    }
}

// Expects transform_->parent_ to hold the new parent while scene_ still names the old scene. The
// old scene's root list is corrected first, because AssignScene overwrites scene_; then activity
// is recomputed, and last the active components hear of the move.
void World::OnParentChanged(GameObject& object) {
    Transform* parent = object.transform_->parent_;
    Scene* newScene = parent ? parent->gameObject().scene_ : object.scene_;
    if (object.scene_ && !parent) {
        object.scene_->roots_.push_back(&object);
    } else if (object.scene_) {
        RemoveFrom(object.scene_->roots_, &object);
    }
    if (newScene != object.scene_) AssignScene(object, newScene);
    RefreshHierarchy(object);
    std::vector<Ref<Component>> moved;
    // Gathered as Refs before the first call, since OnAncestryChanged may reparent or destroy
    // objects in this subtree.
    std::function<void(GameObject&)> collect = [&](GameObject& go) {
        if (!go.activeInHierarchy_) return;
        for (auto& cref : RefsOf(go.components_, 1)) moved.push_back(cref);
        for (Transform* child : go.transform_->children_) collect(child->gameObject());
    };
    collect(object);
    for (auto& cref : moved)
        if (Component* c = cref.Get(); c && c->isActiveAndEnabled()) c->OnAncestryChanged();
}

// Gives 0 without a scene, and the size of the root list for an object that is not in it, such as
// a child.
int World::RootIndexOf(const GameObject& object) const {
    if (!object.scene_) return 0;
    auto& roots = object.scene_->roots_;
    return int(std::find(roots.begin(), roots.end(), &object) - roots.begin());
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform_->root().gameObject();
    if (root.isTemplate_ || root.scene_ == persistent_.get()) return;
    if (root.scene_) RemoveFrom(root.scene_->roots_, &root);
    persistent_->roots_.push_back(&root);
    AssignScene(root, persistent_.get());
}

void World::AssignScene(GameObject& object, Scene* scene) {
    object.scene_ = scene;
    for (Transform* child : object.transform_->children_) AssignScene(child->gameObject(), scene);
}

// ---------------------------------------------------------------- destroy

void World::Destroy(Object& object, float delay) {
    // Nothing is freed here. A zero or negative delay queues the object for ProcessDestroys; a
    // delay of 0.5 at game time 2.0 holds it until 2.5.
    if (delay > 0.f) {
        delayedDestroys_.push_back({Ref<Object>(&object), detail::NowGameTime() + delay});
    } else {
        pendingDestroys_.emplace_back(&object);
    }
}

void World::RunDelayedDestroys() {
    double now = Time::Current().gameTime;
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->target) {
            it = delayedDestroys_.erase(it);
        } else if (it->at <= now + kTimeEpsilon) {
            pendingDestroys_.push_back(it->target);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
}

void World::ProcessDestroys() {
    // Hooks may call Destroy, which appends to pendingDestroys_. The batch is moved out so it
    // cannot change under the inner loop, and the outer loop repeats until nothing new was queued.
    while (!pendingDestroys_.empty()) {
        std::vector<Ref<Object>> batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (auto& ref : batch)
            if (Object* o = ref.Get()) DestroyNow(*o);
    }
}

void World::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectTree(*go);
        return;
    }
    auto* c = dynamic_cast<Component*>(&object);
    if (!c || c->destroying_) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying the Transform of '" + c->gameObject().name() +
                   "' is not allowed; destroy the object");
        return;
    }
    // The mark makes UpdateLive run OnDisable if the component was live, and turns away a second
    // destroy from inside the hooks. Routines and invokes are ended after OnDestroy, and the erase
    // frees c, so nothing may use it afterwards.
    c->destroying_ = true;
    UpdateLive(*c);
    if (c->created_) SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
    StopRoutines(*c);
    CancelInvokes(*c, nullptr);
    ForgetComponent(*c);
    auto& list = c->gameObject().components_;
    list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
}

void World::DestroyObjectTree(GameObject& root) {
    DestroyTrees({&root});
}

// The roots must not contain one another: destroying_ is set after the walk, so a nested root
// would be collected twice. Memory is released last, so the hooks still find the whole batch in
// place.
void World::DestroyTrees(const std::vector<GameObject*>& roots) {
    // Every OnDisable of the batch runs before any OnDestroy, as a scene unload expects.
    std::vector<GameObject*> tree;
    for (GameObject* root : roots) {
        if (root->destroying_) continue;
        root->VisitSubtree(true, [&](const GameObject& go) {
            tree.push_back(const_cast<GameObject*>(&go));
            return true;
        });
    }
    for (GameObject* go : tree) go->destroying_ = true;
    for (GameObject* go : tree)
        for (auto& c : go->components_) {
            c->destroying_ = true;
            UpdateLive(*c);
        }
    for (GameObject* go : tree)
        for (auto& c : go->components_)
            if (c->created_) {
                Component* raw = c.get();
                SafeCall(*raw, "OnDestroy", [raw] { raw->OnDestroy(); });
            }
    // Each list is walked once for the whole batch, so a large tree leaves in linear time.
    StopRoutinesOfDestroyed();
    CancelInvokesOfDestroyed();
    std::vector<Scene*> scenes;
    std::vector<Transform*> parents;  // that stay, and lose children
    bool templates = false;
    for (GameObject* go : tree) {
        for (auto& c : go->components_) ForgetComponent(*c);
        Transform* parent = go->transform_->parent_;
        if (parent && !parent->gameObject().destroying_) {
            if (std::find(parents.begin(), parents.end(), parent) == parents.end()) parents.push_back(parent);
        } else if (!parent) {
            if (go->scene_ && std::find(scenes.begin(), scenes.end(), go->scene_) == scenes.end())
                scenes.push_back(go->scene_);
            templates |= go->isTemplate_;
        }
    }
    for (Transform* parent : parents)
        std::erase_if(parent->children_, [parent](Transform* t) {
            if (!t->gameObject().destroying_) return false;
            // The staying parent gives up what the branch contributed: with watchedBelow_ at 3,
            // its count is changed by -3.
            if (t->watchedBelow_ > 0) parent->CountWatched(-t->watchedBelow_);
            t->parent_ = nullptr;
            t->SetRootOfSubtree(*t);
            return true;
        });
    auto leaving = [](const GameObject* go) { return go->destroying_; };
    for (Scene* scene : scenes) std::erase_if(scene->roots_, leaving);
    if (templates) std::erase_if(templates_, leaving);
    // Children before parents, so no object outlives its parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        // Read now, since an earlier swap may have moved this object. To remove slot 1 of 5, the
        // last entry moves from slot 4 to slot 1, its ownerIndex_ becomes 1, and the end is
        // dropped.
        std::size_t slot = (*it)->ownerIndex_;
        if (slot != objects_.size() - 1) {
            std::swap(objects_[slot], objects_.back());
            objects_[slot]->ownerIndex_ = slot;
        }
        objects_.pop_back();
    }
}

void World::ForgetComponent(Component& c) {
    UnregisterHooks(c);
    c.pendingStart_ = false;  // its queued start reads as empty once it is gone
}

void World::DestroyAll() {
    // Routine frames go first, while the objects their local variables may refer to still exist.
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    invokes_.clear();
    std::vector<Scene*> all = loadedScenes();
    all.push_back(persistent_.get());
    for (Scene* scene : all) DestroyTrees(std::vector<GameObject*>(scene->roots_));
    // Objects parked outside any scene (templates and their children) go without hooks.
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    // Hooks run by DestroyTrees may have started routines again, hence the second sweep over the
    // list.
    routines_.clear();
    while (!objects_.empty()) objects_.pop_back();
    templates_.clear();
    scenes_.clear();
}

}  // namespace engine
