#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

/// The running game: every object, the scenes, the frame and its clocks. One World is current
/// at a time (the newest alive); the static helpers below and Time reach it.
///
/// The frame, in order (engine systems run in the FramePhase named in brackets):
///  1. [Input] devices are read; [InterfaceEvents] pointers become interface events.
///  2. Physics steps, 0..n (fixed step, an accumulator, at most maxPhysicsStepsPerFrame; none at
///     time scale 0). Each: OnStart of new components, OnPhysicsStep, [PhysicsAnimation],
///     [PhysicsSimulation] with its trigger and contact callbacks, routines waiting for the step.
///  3. OnStart of new components, OnFrame, routines waiting for the next frame or a time, calls
///     by name, delayed destroys that fell due.
///  4. [Navigation], [Animation], OnLateFrame, [Audio].
///  5. [Render], OnGui, [Present].
///  6. Routines waiting for the end of the frame, then destroys and scene loads.
/// Within one hook, components run by their class's ExecutionOrder (lower first, default 0),
/// equal keys in the order they became live.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world; throws std::logic_error when there is none.
    static World& Current();
    static World* TryCurrent();

    // ---- Objects ----
    /// A new root object in the active scene (or a child of `parent`); outside a build it is
    /// live at once.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// As CreateObject, with a Transform of a derived kind (the interface's RectTransform) made by
    /// the caller; it becomes the object's first component.
    GameObject& CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
    /// A dormant template object built by `recipe`; templates survive scene loads.
    GameObject& CreateTemplate(std::string name, GameObject::Recipe recipe);
    /// Runs the template's recipe into a fresh object named template name + "(Clone)"; its
    /// OnCreate and OnEnable hooks run inside this call.
    GameObject& Instantiate(const GameObject& original, const Vector3& position = Vec3::Zero,
                            const Quaternion& rotation = Identity(), Transform* parent = nullptr);
    /// Removes an object (with its subtree) or a component at the end of the frame, or after
    /// `delay` seconds of game time.
    void Destroy(Object& object, float delay = 0.f);
    /// Keeps a root object (and its subtree) across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // ---- Lookups (loaded scenes, surviving objects included; templates never) ----
    /// Active object by name, or by slash path from a root ("UI/Panel").
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](const GameObject& go) {
            for (const auto& c : go.components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }

    // ---- Scenes ----
    SceneRegistry& sceneRegistry() { return registry_; }
    /// Loads a registered scene at the end of this frame.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads over the next frames, reporting progress; null when the scene is not registered.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene at the end of this frame.
    void UnloadScene(const std::string& name);
    /// Loads a scene at once (start-up and tests); same hooks and notifications as LoadScene.
    void LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* activeScene() const { return activeScene_; }
    Scene* GetSceneByName(const std::string& name) const;
    /// Loaded scenes in load order (not the persistent one).
    std::vector<Scene*> loadedScenes() const;
    /// Raised after a scene's objects ran OnCreate and OnEnable.
    Event<void(Scene&, LoadSceneMode)> sceneLoaded;
    /// Raised after a scene's objects were destroyed.
    Event<void(Scene&)> sceneUnloaded;

    // ---- The frame ----
    /// Runs one frame of `realDeltaSeconds` real time.
    void Frame(float realDeltaSeconds);
    /// Most physics steps one frame may run (enough for the longest counted frame); the rest of a
    /// longer frame is dropped.
    int maxPhysicsStepsPerFrame = 16;
    /// Joins `system` to the frame in each of `slots` (a system may join several phases).
    void AddSystem(WorldSystem& system, std::initializer_list<SystemSlot> slots);
    /// Takes `system` out of every phase; safe while a phase runs.
    void RemoveSystem(WorldSystem& system);
    /// Adds `system` and keeps it until the world ends, after every object is gone, so an area
    /// made on first use (physics) lives exactly as long as the objects that use it.
    template <class T>
    T& AdoptSystem(std::unique_ptr<T> system, std::initializer_list<SystemSlot> slots) {
        T& ref = *system;
        AddSystem(ref, slots);
        ownedSystems_.push_back(std::move(system));
        return ref;
    }
    /// The first added system of type T, or null. Remembered per type until a system joins or
    /// leaves, since areas made on first use (physics, drawing) are asked for on every use.
    template <class T>
    T* FindSystem() const {
        const std::type_info* type = &typeid(T);
        for (const auto& [known, system] : foundSystems_)
            if (known == type) return static_cast<T*>(system);
        T* found = nullptr;
        for (WorldSystem* s : systems_)
            if ((found = dynamic_cast<T*>(s))) break;
        foundSystems_.emplace_back(type, found);
        return found;
    }
    /// The application went to the background (true) or came back (false).
    void ApplicationPause(bool paused);
    void ApplicationQuit();

    /// Calls `name` on every component of `target` that registered it; an unregistered name is
    /// logged and ignored. Returns the number of receivers.
    int SendMessage(GameObject& target, const std::string& name, const MessageArg& arg = {});

  private:
    // Used by GameObject, Component and Transform.
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void OnParentChanged(GameObject& object);
    int RootIndexOf(const GameObject& object) const;
    void AttachComponent(GameObject& object, Component& component);
    void UpdateLive(Component& component);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopRoutines(Component& owner);
    void StopRoutinesOfDestroyed();
    void StopRoutinesOfInactive();
    void CancelInvokesOfDestroyed();
    void ScheduleInvoke(Component& owner, const std::string& name, float delay, float period);
    void CancelInvokes(Component& owner, const std::string* name);
    bool HasInvoke(const Component& owner, const std::string* name) const;
    void ForgetComponent(Component& component);
    void SetActive(GameObject& object, bool active);

    struct RoutineEntry;
    struct InvokeEntry;
    struct DelayedDestroy;
    struct PendingLoad;
    struct Build;

    void VisitObjects(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;
    /// Every object of the loaded scenes in load order, then the surviving ones, in hierarchy
    /// order; `fn` returns false to stop.
    template <class F>
    void ForEachObject(bool includeInactive, F&& fn) const {
        auto scene = [&](const Scene& s) {
            for (std::size_t i = 0; i < s.roots().size(); ++i)
                if (!s.roots()[i]->Walk(includeInactive, fn)) return false;
            return true;
        };
        for (const auto& s : scenes_)
            if (!scene(*s)) return;
        scene(*persistent_);
    }
    GameObject& NewObject(std::string name, Transform* parent, Scene* scene,
                          std::unique_ptr<Transform> transform = nullptr);
    void BeginBuild();
    void EndBuild();
    void RefreshHierarchy(GameObject& object);
    void AssignScene(GameObject& object, Scene* scene);
    void RegisterHooks(Component& c);
    void UnregisterHooks(Component& c);
    void InsertHook(int list, Component& c);
    void RunStarts();
    void RunHook(unsigned hook);
    void CompactHookLists();
    void PhysicsStep();
    void RunPhase(FramePhase phase);
    void CompactPhases();
    void ResumeRoutines(WaitKind phase);
    void RunInvokes();
    void RunDelayedDestroys();
    void ProcessDestroys();
    void DestroyNow(Object& object);
    void DestroyObjectTree(GameObject& object);
    void DestroyTrees(const std::vector<GameObject*>& roots);
    void ProcessSceneLoads();
    void DoLoad(const std::string& name, LoadSceneMode mode, AsyncOperation* op);
    void UnloadNow(Scene& scene);
    void DestroyAll();
    template <class F>
    void SafeCall(Component& c, const char* hook, F&& f);

    SceneRegistry registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<GameObject*> templates_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // owns every object, templates included
    Scene* buildScene_ = nullptr;
    struct HookEntry {
        Component* component;  // null once unregistered, until the lists are compacted
        int order;             // the component's execution order; lists are sorted by it
    };
    std::vector<HookEntry> hookLists_[4];
    std::vector<Component*> pendingHooks_[4];  // registered while a list ran
    bool hookListsDirty_ = false;
    int iteratingHooks_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Object>> pendingDestroys_;
    std::vector<PendingLoad> pendingLoads_;
    std::unique_ptr<Build> build_;
    struct PhaseEntry {
        int order;
        WorldSystem* system;  // null once removed, until the phase table is compacted
    };
    std::vector<PhaseEntry> phases_[kFramePhaseCount];
    int runningPhases_ = 0;
    bool phasesDirty_ = false;
    std::vector<WorldSystem*> systems_;  // in add order
    mutable std::vector<std::pair<const std::type_info*, WorldSystem*>> foundSystems_;
    std::vector<std::unique_ptr<WorldSystem>> ownedSystems_;  // destroyed after DestroyAll
    double accumulator_ = 0.0;
    World* previous_ = nullptr;
};

// ---- Shorthands on the current world ----
inline GameObject& Instantiate(const GameObject& original, const Vector3& position = Vec3::Zero,
                               const Quaternion& rotation = Identity(), Transform* parent = nullptr) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(Object& object, float delay = 0.f) {
    World::Current().Destroy(object, delay);
}
inline void DontDestroyOnLoad(GameObject& object) {
    World::Current().DontDestroyOnLoad(object);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
