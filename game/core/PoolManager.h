#pragma once
#include <concepts>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/PoolEventProcessor.h"
#include "core/SceneSingleton.h"
#include "core/SlowUpdateProc.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

/// The scene's object pool. A pool holds inactive copies of one template object and is named
/// after the template; pools are made on first use, refilled in the background (one copy every
/// 0.6 s), capped at a maximum and live until the scene unloads. On every take the components of
/// the copy that implement IInitable get Init(), on every return DeInit().
///
/// Errors: std::logic_error for wiring faults (an unknown pool, pooling a copy instead of a
/// template), std::runtime_error for a take from a pool at its maximum.
class PoolManager : public engine::Component,
                    public Game::Core::SceneSingleton<PoolManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    /// The settings and counters of one pool; owned by the pool manager.
    class PoolConfig {
      public:
        /// The template copies are made from.
        engine::Ref<const engine::GameObject> Prefab;
        /// Copies made when the pool is created; default 2.
        std::int32_t InitialCount = 2;
        /// The cap on parked plus in-use copies that fills respect; default 100.
        std::int32_t MaximumCount = 100;
        /// The exact type of each component on the template's root that implements IInitable,
        /// in component order (a type appears once per such component).
        std::vector<const std::type_info*> InitableComponents;

        /// The holder object parked copies hang under.
        engine::GameObject* Wrapper() const { return wrapper.Get(); }
        /// Copies of this pool handed out and not yet given back.
        std::int32_t ItemsInUse() const { return itemsInUse; }

      private:
        friend class PoolManager;
        std::string poolName;
        std::vector<engine::Ref<engine::GameObject>>* vacant = nullptr;  ///< its list in storage
        engine::Ref<engine::GameObject> wrapper;
        std::int32_t itemsInUse = 0;
    };

    /// A queued refill of one pool.
    struct PoolFillRequest {
        /// The pool's list of parked objects.
        std::vector<engine::Ref<engine::GameObject>>* VacantObjects = nullptr;
        /// The pool's configuration.
        PoolConfig* Config = nullptr;
        /// Copies still to be made.
        std::int32_t ToFillCount = 0;
    };

    using PoolEvent = PoolEventProcessor::PoolEvent;

    static constexpr const char* ClassName = "PoolManager";

    /// Keeps the take time of objects in use and lists them every 10 s (logged only while
    /// GameManager::ShowDebugs is on).
    bool IsDebug = false;
    /// The objects in use at the last debug listing.
    std::vector<engine::Ref<engine::GameObject>> DebugArray;
    /// Copies ever made by this pool manager.
    std::int32_t TotalItemsCount = 0;
    /// Objects handed out and not yet given back, over all pools.
    std::int32_t ItemInUseCount = 0;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    /// Creates the template's pool with `initialCount` copies unless a pool of that name exists
    /// (then the count is ignored). Throws "Prefab based objects are only allowed" for an object
    /// that is not a template or whose name contains "(Clone)".
    void InitPoolingPrefab(const engine::GameObject& prefab, std::int32_t initialCount);
    template <std::derived_from<engine::Component> C>
    void InitPoolingPrefab(const C& prefab, std::int32_t initialCount) {
        InitPoolingPrefab(prefab.gameObject(), initialCount);
    }

    /// Takes a copy of the template at the world origin with no rotation (see below).
    engine::GameObject& GetFromPool(const engine::GameObject& prefab);
    /// Creates the template's pool with 2 copies if needed, then takes from it by name.
    engine::GameObject& GetFromPool(const engine::GameObject& prefab, const engine::Vector3& position,
                                    const engine::Quaternion& rotation);
    /// Takes from the pool of the component's object; the taken object's first T (null if none).
    template <std::derived_from<engine::Component> T>
    T* GetFromPool(const T& prefab, const engine::Vector3& position = engine::Vec3::Zero,
                   const engine::Quaternion& rotation = engine::Identity()) {
        return GetFromPool(prefab.gameObject(), position, rotation).template GetComponent<T>();
    }
    /// Takes through the template's first component of type T; throws std::logic_error when the
    /// template has none.
    template <class T>
    T* GetFromPool(const engine::GameObject& prefab, const engine::Vector3& position = engine::Vec3::Zero,
                   const engine::Quaternion& rotation = engine::Identity()) {
        const T* component = prefab.GetComponent<T>();
        if (!component)
            throw std::logic_error("The template " + prefab.name() + " has no component of the type asked");
        return GetFromPool(*component, position, rotation);
    }

    /// Takes from an existing pool, never creating one. Throws "No such pool named " + name for
    /// an unknown pool, and std::runtime_error when the pool is at its maximum.
    engine::GameObject& GetFromPoolNotInitable(const std::string& poolName, const engine::Vector3& position,
                                               const engine::Quaternion& rotation);
    /// As above; the taken object's first component of type T (null if none).
    template <class T>
    T* GetFromPoolNotInitable(const std::string& poolName, const engine::Vector3& position,
                              const engine::Quaternion& rotation) {
        return GetFromPoolNotInitable(poolName, position, rotation).template GetComponent<T>();
    }

    /// Gives an object back. False for null and for an object that never came from the pool
    /// (callers then destroy it themselves); true for an object already parked, unchanged.
    bool ReturnToPool(engine::GameObject* object);
    template <std::derived_from<engine::Component> C>
    bool ReturnToPool(C* component) {
        return ReturnToPool(component ? &component->gameObject() : nullptr);
    }

    /// Gives the object back after `seconds` of scaled game time; false (nothing changes) when it
    /// is not in use. The return is skipped if the object was given back in the meantime, even if
    /// it was taken again since.
    bool ReturnToPoolWithDelay(engine::GameObject* object, float seconds);
    template <std::derived_from<engine::Component> C>
    bool ReturnToPoolWithDelay(C* component, float seconds) {
        return ReturnToPoolWithDelay(component ? &component->gameObject() : nullptr, seconds);
    }

    /// Registers a one-shot callback for the object's next return (once per equal callback);
    /// false for null and for an object not in use.
    bool AddBeforeReturnEvent(engine::GameObject* object, PoolEvent poolEvent);
    template <std::derived_from<engine::Component> C>
    bool AddBeforeReturnEvent(C* component, PoolEvent poolEvent) {
        return AddBeforeReturnEvent(component ? &component->gameObject() : nullptr, std::move(poolEvent));
    }

    /// The template of an object in use; null for null and for objects not in use.
    const engine::GameObject* PrefabOf(const engine::GameObject* object) const;
    /// The named pool's configuration, or null when there is no such pool.
    PoolConfig* GetConfig(const std::string& poolName);
    /// The configuration of the pool named after the template, or null.
    PoolConfig* GetConfig(const engine::GameObject& prefab) { return GetConfig(prefab.name()); }
    /// Refills still queued for the background, which makes one copy each 0.6 s.
    std::size_t PendingFillRequests() const { return fillRequests.size(); }

  private:
    /// What the pool knows of an object in use.
    struct InUse {
        PoolConfig* config = nullptr;  ///< the pool it was taken from
        engine::Ref<engine::GameObject> object;
        std::uint64_t take = 0;  ///< serial of the take, so a later use is told apart
        bool returning = false;  ///< set while its return runs, so hooks cannot return it twice
    };
    using VacantList = std::vector<engine::Ref<engine::GameObject>>;

    bool MakeCopy(PoolConfig& config, VacantList& vacant);
    std::int32_t CompleteFillRequest(PoolFillRequest& request);
    void AutoFill();
    void DebugUpdate();
    engine::GameObject& Take(PoolConfig& config, const engine::Vector3& position,
                             const engine::Quaternion& rotation);
    void Park(engine::GameObject& object, const PoolConfig& config) const;
    void CallInitables(const engine::GameObject& object, const PoolConfig& config, bool init);
    const InUse* FindInUse(const engine::GameObject& object) const;
    engine::Routine DelayedReturn(engine::Ref<engine::GameObject> object, std::uint64_t take, float seconds);

    std::unordered_map<std::string, VacantList> storage;
    std::unordered_map<std::uint64_t, InUse> itemsInUse;
    std::unordered_map<std::uint64_t, float> debugItemsInUse;
    std::unordered_map<std::string, PoolConfig> poolConfigsByName;
    std::deque<PoolFillRequest> fillRequests;  // a deque keeps references valid while copies are made
    PoolEventProcessor eventProcessor;
    SlowUpdateProc slowUpdateProc{[this] { DebugUpdate(); }, 10.f};
    SlowUpdateProc autoFillUpdateProc{[this] { AutoFill(); }, 0.6f};
    std::uint64_t nextTake = 0;
};
