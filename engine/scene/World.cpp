#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"

namespace engine {
namespace {

World* g_current = nullptr;

constexpr unsigned kHooks[4] = {kPhysicsStepHook, kFrameHook, kLateFrameHook, kGuiHook};
constexpr const char* kHookNames[4] = {"OnPhysicsStep", "OnFrame", "OnLateFrame", "OnGui"};

// Frame times are floats summed in double; a due moment within this margin counts as reached,
// so five frames of 0.02 s satisfy a 0.1 s wait.
constexpr double kTimeEpsilon = 1e-5;

int HookIndex(unsigned hook) {
    for (int i = 0; i < 4; ++i)
        if (kHooks[i] == hook) return i;
    return 0;
}

std::string Describe(const Component& c) { return "'" + c.gameObject().name() + "' (" + TypeName(c) + ")"; }

std::vector<Ref<Component>> RefsOf(const std::vector<std::unique_ptr<Component>>& components, size_t from = 0) {
    std::vector<Ref<Component>> out;
    out.reserve(components.size());
    for (size_t i = from; i < components.size(); ++i) out.emplace_back(components[i].get());
    return out;
}

void RemoveFrom(std::vector<GameObject*>& list, const GameObject* object) {
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

}  // namespace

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

// A pass counter so a routine never resumes in the pass that suspended it.
static std::uint64_t g_pass = 1;

World::World() {
    previous_ = g_current;
    g_current = this;
    Time::Current() = Time::State{};
    persistent_ = std::make_unique<Scene>();
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->handle_ = -1;
    persistent_->loaded_ = true;
    auto untitled = std::make_unique<Scene>();
    untitled->name_ = "Untitled";
    untitled->handle_ = nextSceneHandle_++;
    untitled->loaded_ = true;
    activeScene_ = untitled.get();
    scenes_.push_back(std::move(untitled));
}

World::~World() {
    DestroyAll();
    // Adopted systems go after every object, whose last hooks may still reach them.
    systems_.clear();
    ownedSystems_.clear();
    if (g_current == this) g_current = previous_;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("World is not initialized");
    return *g_current;
}

World* World::TryCurrent() { return g_current; }

// ---------------------------------------------------------------- objects

GameObject& World::NewObject(std::string name, Transform* parent, Scene* scene,
                             std::unique_ptr<Transform> transform) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), std::move(transform)));
    GameObject& go = *owned;
    go.ownerIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        GameObject& p = parent->gameObject();
        go.isTemplate_ = p.isTemplate_;
        go.scene_ = p.scene_;
        go.transform_->parent_ = parent;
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

GameObject& World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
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

void World::EndBuild() {
    if (--build_->depth > 0) return;
    std::vector<Ref<Component>> built = std::move(build_->components);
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
    c.live_ = should;
    if (should) {
        RegisterHooks(c);
        if (!c.started_ && !c.pendingStart_) {
            c.pendingStart_ = true;
            pendingStarts_.push_back(&c);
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
        bool aih = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
        if (aih == go.activeInHierarchy_) return;
        go.activeInHierarchy_ = aih;
        changed.emplace_back(&go);
        for (Transform* child : go.transform_->children_) settle(child->gameObject());
    };
    settle(object);
    for (auto& ref : changed) {
        GameObject* go = ref.Get();
        if (!go) continue;
        if (!go->activeInHierarchy_) StopRoutinesOf(*go);
        std::vector<Ref<Component>> comps = RefsOf(go->components_, 1);
        for (auto& cref : comps)
            if (Component* c = cref.Get()) UpdateLive(*c);
    }
}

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
}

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
        Log::Error("Destroying the Transform of '" + c->gameObject().name() + "' is not allowed; destroy the object");
        return;
    }
    c->destroying_ = true;
    UpdateLive(*c);
    if (c->created_) SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
    StopRoutines(*c);
    CancelInvokes(*c, nullptr);
    ForgetComponent(*c);
    auto& list = c->gameObject().components_;
    list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
}

void World::DestroyObjectTree(GameObject& root) { DestroyTrees({&root}); }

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
    for (GameObject* go : tree) {
        StopRoutinesOf(*go);
        for (auto& c : go->components_) {
            CancelInvokes(*c, nullptr);
            ForgetComponent(*c);
        }
        if (!go->transform_->parent_ || !go->transform_->parent_->gameObject().destroying_) {
            go->transform_->DetachFromParent();
            if (go->scene_) RemoveFrom(go->scene_->roots_, go);
            if (go->isTemplate_) RemoveFrom(templates_, go);
        }
    }
    // Children before parents, so no object outlives its parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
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
    if (c.pendingStart_) {
        pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), &c), pendingStarts_.end());
        c.pendingStart_ = false;
    }
}

void World::DestroyAll() {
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
    routines_.clear();
    while (!objects_.empty()) objects_.pop_back();
    templates_.clear();
    scenes_.clear();
}

// ---------------------------------------------------------------- hooks

template <class F>
void World::SafeCall(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of " + Describe(c) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + hook + " of " + Describe(c));
    }
}

void World::RegisterHooks(Component& c) {
    for (int i = 0; i < 4; ++i)
        if (c.hooks_ & kHooks[i]) {
            c.hookSlot_[i] = int(hookLists_[i].size());
            hookLists_[i].push_back(&c);
        }
}

void World::UnregisterHooks(Component& c) {
    for (int i = 0; i < 4; ++i)
        if (c.hookSlot_[i] >= 0) {
            hookLists_[i][size_t(c.hookSlot_[i])] = nullptr;
            c.hookSlot_[i] = -1;
            hookListsDirty_ = true;
        }
}

void World::CompactHookLists() {
    if (!hookListsDirty_ || iteratingHooks_ > 0) return;
    for (int i = 0; i < 4; ++i) {
        auto& list = hookLists_[i];
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        for (size_t k = 0; k < list.size(); ++k) list[k]->hookSlot_[i] = int(k);
    }
    hookListsDirty_ = false;
}

void World::RunStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        std::vector<Ref<Component>> refs(batch.begin(), batch.end());
        for (Component* c : batch) c->pendingStart_ = false;
        for (auto& ref : refs) {
            Component* c = ref.Get();
            if (!c || !c->live_ || c->started_) continue;
            c->started_ = true;
            SafeCall(*c, "OnStart", [c] { c->OnStart(); });
        }
    }
}

void World::RunHook(unsigned hook) {
    int index = HookIndex(hook);
    auto& list = hookLists_[index];
    ++iteratingHooks_;
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        switch (hook) {
            case kPhysicsStepHook: SafeCall(*c, kHookNames[index], [c] { c->OnPhysicsStep(); }); break;
            case kFrameHook: SafeCall(*c, kHookNames[index], [c] { c->OnFrame(); }); break;
            case kLateFrameHook: SafeCall(*c, kHookNames[index], [c] { c->OnLateFrame(); }); break;
            default: SafeCall(*c, kHookNames[index], [c] { c->OnGui(); }); break;
        }
    }
    --iteratingHooks_;
    CompactHookLists();
}

// ---------------------------------------------------------------- the frame

void World::Frame(float realDeltaSeconds) {
    Time::State& t = Time::Current();
    float real = std::max(realDeltaSeconds, 0.f);
    ++t.frameCount;
    t.unscaledDeltaTime = real;
    t.realTime += real;
    t.deltaTime = std::min(real, t.maximumDeltaTime) * t.timeScale;
    t.gameTime += t.deltaTime;

    for (WorldSystem* s : systems_) s->PollInput();

    if (t.timeScale > 0.f) {
        accumulator_ += t.deltaTime;
        int steps = 0;
        const double step = t.fixedDeltaTime;
        while (accumulator_ + 1e-7 >= step && steps < maxPhysicsStepsPerFrame) {
            accumulator_ -= step;
            PhysicsStep();
            ++steps;
        }
        if (accumulator_ >= step) accumulator_ = std::fmod(accumulator_, step);
        if (accumulator_ < 0.0) accumulator_ = 0.0;
    }

    RunStarts();
    RunHook(kFrameHook);
    ResumeRoutines(WaitKind::NextFrame);
    RunInvokes();
    RunDelayedDestroys();
    RunHook(kLateFrameHook);
    for (WorldSystem* s : systems_) s->Render();
    RunHook(kGuiHook);
    for (WorldSystem* s : systems_) s->PresentFrame();
    ResumeRoutines(WaitKind::EndOfFrame);
    ProcessDestroys();
    ProcessSceneLoads();
    ProcessDestroys();
}

void World::PhysicsStep() {
    Time::State& t = Time::Current();
    t.inPhysicsStep = true;
    t.fixedTime += t.fixedDeltaTime;
    RunStarts();
    RunHook(kPhysicsStepHook);
    for (WorldSystem* s : systems_) s->Simulate(t.fixedDeltaTime);
    ResumeRoutines(WaitKind::NextPhysicsStep);
    t.inPhysicsStep = false;
}

void World::RemoveSystem(WorldSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void World::ApplicationPause(bool paused) {
    for (Component* c : FindObjectsOfType<Component>())
        if (c->created_) SafeCall(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void World::ApplicationQuit() {
    for (Component* c : FindObjectsOfType<Component>())
        if (c->created_) SafeCall(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.gameObject().activeInHierarchy_ || owner.destroying_) {
        Log::Warning("A routine could not be started on " + Describe(owner) + ": the object is inactive");
        h.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->handle = h;
    entry->owner = Ref<Component>(&owner);
    entry->object = &owner.gameObject();
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    RoutineHandle result{e->id};
    // Runs at once up to its first co_await. Entries live on the heap, so e stays valid while
    // routines started inside grow the list.
    e->running = true;
    h.resume();
    e->running = false;
    e->suspendFrame = Time::Current().frameCount;
    e->suspendPass = g_pass;
    if (h.done() || e->stopped) {
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Log::Error("Exception in a routine of " + Describe(owner) + ": " + ex.what());
            } catch (...) {
                Log::Error("Exception in a routine of " + Describe(owner));
            }
        }
        h.destroy();
        e->handle = {};
        return h.done() ? RoutineHandle{} : result;
    }
    return result;
}

void World::ResumeRoutines(WaitKind phase) {
    std::uint64_t pass = ++g_pass;
    const Time::State& t = Time::Current();
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e->handle || e->running || e->suspendPass >= pass) continue;
        WaitSpec& w = e->handle.promise().wait;
        bool due = false;
        bool frameWait = phase == WaitKind::NextFrame;
        if (frameWait && e->suspendFrame < t.frameCount) {
            switch (w.kind) {
                case WaitKind::None:
                case WaitKind::NextFrame: due = true; break;
                case WaitKind::Seconds: due = t.gameTime + kTimeEpsilon >= w.until; break;
                case WaitKind::Realtime: due = t.realTime + kTimeEpsilon >= w.until; break;
                case WaitKind::Until: {
                    Component* owner = e->owner.Get();
                    try {
                        due = !w.predicate || w.predicate();
                    } catch (const std::exception& ex) {
                        Log::Error("Exception in a routine's wait condition of " +
                                   (owner ? Describe(*owner) : std::string("a destroyed component")) + ": " + ex.what());
                        e->stopped = true;
                    }
                    break;
                }
                default: break;
            }
        } else if (!frameWait) {
            due = w.kind == phase;
        }
        if (e->stopped && !e->running) {
            e->handle.destroy();
            e->handle = {};
            continue;
        }
        if (!due) continue;
        Ref<Component> owner = e->owner;
        Routine::Handle h = e->handle;
        e->running = true;
        h.resume();
        e->running = false;
        e->suspendFrame = t.frameCount;
        e->suspendPass = pass;
        if (h.done() || e->stopped) {
            if (h.promise().error) {
                Component* c = owner.Get();
                std::string who = c ? Describe(*c) : std::string("a destroyed component");
                try {
                    std::rethrow_exception(h.promise().error);
                } catch (const std::exception& ex) {
                    Log::Error("Exception in a routine of " + who + ": " + ex.what());
                } catch (...) {
                    Log::Error("Exception in a routine of " + who);
                }
            }
            h.destroy();
            e->handle = {};
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->handle; }),
                    routines_.end());
}

void World::StopRoutine(Component& owner, RoutineHandle handle) {
    for (auto& r : routines_) {
        if (r->id != handle.id || r->owner.Get() != &owner || !r->handle) continue;
        r->stopped = true;
        if (!r->running) {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

void World::StopRoutines(Component& owner) {
    for (auto& r : routines_) {
        if (r->owner.Get() != &owner || !r->handle) continue;
        r->stopped = true;
        if (!r->running) {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

void World::StopRoutinesOf(const GameObject& object) {
    for (auto& r : routines_) {
        if (r->object != &object || !r->handle) continue;
        r->stopped = true;
        if (!r->running) {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

// ---------------------------------------------------------------- calls by name

void World::ScheduleInvoke(Component& owner, const std::string& name, float delay, float period) {
    if (!owner.HasCallable(name)) {
        Log::Warning("Invoke: '" + name + "' is not a method " + Describe(owner) + " allows to be called by name");
        return;
    }
    auto e = std::make_unique<InvokeEntry>();
    e->owner = Ref<Component>(&owner);
    e->name = name;
    e->next = Time::Current().gameTime + std::max(delay, 0.f);
    e->period = period;
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(Component& owner, const std::string* name) {
    for (auto& e : invokes_)
        if (e->owner.Get() == &owner && (!name || e->name == *name)) e->cancelled = true;
}

bool World::HasInvoke(const Component& owner, const std::string* name) const {
    for (auto& e : invokes_)
        if (!e->cancelled && e->owner.Get() == &owner && (!name || e->name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    const double now = Time::Current().gameTime;
    size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry* e = invokes_[i].get();
        Component* c = e->owner.Get();
        if (!c) e->cancelled = true;
        if (e->cancelled || now + kTimeEpsilon < e->next || !c->gameObject().activeInHierarchy_) continue;
        if (e->period > 0.f) {
            e->next += e->period;
        } else {
            e->cancelled = true;
        }
        std::string name = e->name;
        SafeCall(*c, "Invoke", [c, &name] { c->CallByName(name); });
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& e) { return e->cancelled; }),
                   invokes_.end());
}

int World::SendMessage(GameObject& target, const std::string& name, const MessageArg& arg) {
    std::vector<Ref<Component>> comps = RefsOf(target.components_);
    int receivers = 0;
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c || !c->HasCallable(name)) continue;
        ++receivers;
        SafeCall(*c, "SendMessage", [c, &name, &arg] { c->CallByName(name, arg); });
    }
    if (receivers == 0) Log::Warning("SendMessage '" + name + "' has no receiver on '" + target.name() + "'");
    return receivers;
}

// ---------------------------------------------------------------- lookups

void World::VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    std::vector<Scene*> scenes = loadedScenes();
    scenes.push_back(persistent_.get());
    bool go_on = true;
    for (Scene* scene : scenes) {
        for (size_t i = 0; go_on && i < scene->roots_.size(); ++i) {
            scene->roots_[i]->VisitSubtree(includeInactive, [&](const GameObject& go) {
                go_on = fn(go);
                return go_on;
            });
        }
        if (!go_on) return;
    }
}

GameObject* World::Find(const std::string& nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string first = nameOrPath.substr(0, slash);
    GameObject* found = nullptr;
    VisitObjects(false, [&](const GameObject& go) {
        if (go.name() != first) return true;
        if (slash == std::string::npos) {
            found = const_cast<GameObject*>(&go);
        } else if (go.transform().parent() == nullptr) {
            Transform* t = go.transform().Find(nameOrPath.substr(slash + 1));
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
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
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

void World::UnloadScene(const std::string& name) { pendingLoads_.push_back({name, LoadSceneMode::Single, nullptr, true}); }

void World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    DoLoad(name, mode, nullptr);
    ProcessDestroys();
}

void World::ProcessSceneLoads() {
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
            pendingLoads_.push_back(std::move(load));
        } else {
            DoLoad(load.name, load.mode, load.op.get());
        }
    }
}

void World::DoLoad(const std::string& name, LoadSceneMode mode, AsyncOperation* op) {
    const SceneRecipe* recipe = registry_.Find(name);
    if (!recipe) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        if (op) op->done_ = true;
        return;
    }
    if (mode == LoadSceneMode::Single)
        for (Scene* s : loadedScenes()) UnloadNow(*s);

    auto owned = std::make_unique<Scene>();
    Scene& scene = *owned;
    scene.name_ = name;
    scene.handle_ = nextSceneHandle_++;
    scenes_.push_back(std::move(owned));
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = &scene;

    Scene* outer = buildScene_;
    buildScene_ = &scene;
    BeginBuild();
    try {
        (*recipe)(*this, scene);
    } catch (const std::exception& e) {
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
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    sceneUnloaded.Invoke(scene);
}

}  // namespace engine
