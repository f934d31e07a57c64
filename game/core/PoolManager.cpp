/*
 * Hands out copies of template objects and takes them back for reuse. A take goes from GetFromPool
 * through InitPoolingPrefab, which makes the pool on first use, to GetFromPoolNotInitable and
 * Take; ReturnToPool undoes it and parks the copy under the pool's holder. Both sides share the
 * vacant lists in storage, the itemsInUse records keyed by PooledObjectKey, and the counters,
 * which must change together. A take that empties a list queues a refill, which AutoFill works off
 * one copy at a time from OnPhysicsStep.
 */
#include "core/PoolManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include "core/GameManager.h"
#include "core/IInitable.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Interface rectangles keep their layout, not their world position, when re-parented.
void Hang(GameObject& object, engine::Transform* parent) {
    object.transform().SetParent(parent, !object.transform().IsRectTransform());
}

// Whether the component's dynamic type is `type` or derives from it. The standard library has
// no base-of test for types known only at run time; the C++ ABI's dynamic cast (the call a
// dynamic_cast from Component compiles to) answers it.
bool IsOfType(const engine::Component& component, const std::type_info& type) {
    if (typeid(component) == type) return true;
    auto* source = dynamic_cast<const abi::__class_type_info*>(&typeid(engine::Component));
    auto* target = dynamic_cast<const abi::__class_type_info*>(&type);
    if (!source || !target) return false;
    // The -1 tells the runtime that nothing is known in advance about where Component sits inside
    // the target type, so it has to search. The call returns null when the component is not of
    // that type.
    return abi::__dynamic_cast(&component, source, target, -1) != nullptr;
}

// Parked copies destroyed from outside must never be handed out.
void DropDestroyed(std::vector<engine::Ref<GameObject>>& vacant) {
    vacant.erase(std::remove_if(vacant.begin(), vacant.end(), [](const auto& ref) { return !ref; }),
                 vacant.end());
}

std::string ToText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void PoolManager::OnCreate() {
    RegisterInstance(*this);
}

void PoolManager::OnDestroy() {
    UnregisterInstance(*this);
}

void PoolManager::OnPhysicsStep() {
    // AutoFill runs only from here, so queued refills wait while no physics steps run.
    slowUpdateProc.ProceedOnFixedUpdate();
    autoFillUpdateProc.ProceedOnFixedUpdate();
}

// ---------------------------------------------------------------- pools

void PoolManager::InitPoolingPrefab(const GameObject& prefab, std::int32_t initialCount) {
    const std::string& name = prefab.name();
    // Pools are matched by name alone: a second template with the same name gets the first one's
    // pool, and the checks below run only for a new name.
    if (poolConfigsByName.contains(name)) return;
    // Copies carry the "(Clone)" suffix and live objects have no recipe to copy: only templates.
    if (!prefab.isTemplate() || name.find("(Clone)") != std::string::npos)
        throw std::logic_error("Prefab based objects are only allowed");

    PoolConfig config;
    config.Prefab = &prefab;
    config.InitialCount = initialCount;
    config.MaximumCount = 100;
    config.poolName = name;
    for (const auto& component : prefab.components())
        if (dynamic_cast<const IInitable*>(component.get()))
            config.InitableComponents.push_back(&typeid(*component));

    GameObject& holder = world().CreateObject(name + "_Pool", &transform());
    holder.transform().SetPosition(engine::Vec3::Zero);
    config.wrapper = &holder;

    VacantList& vacant = storage[name];
    // An unordered_map keeps references to its values valid when it grows, so this pointer and the
    // PoolConfig pointers held by itemsInUse and fillRequests stay good as pools are added.
    config.vacant = &vacant;
    vacant.reserve(std::size_t(std::max(initialCount, 0)));
    for (std::int32_t i = 0; i < initialCount; ++i) MakeCopy(config, vacant);
    poolConfigsByName.emplace(name, std::move(config));
}

bool PoolManager::MakeCopy(PoolConfig& config, VacantList& vacant) {
    const GameObject* prefab = config.Prefab.Get();
    if (!prefab) {
        engine::Log::Error("PoolManager: the template of pool " + config.poolName + " is gone; no copy made");
        return false;
    }
    GameObject& copy = world().Instantiate(*prefab);
    Park(copy, config);
    copy.SetActive(false);
    vacant.emplace_back(&copy);
    ++TotalItemsCount;
    return true;
}

void PoolManager::Park(GameObject& object, const PoolConfig& config) const {
    GameObject* holder = config.Wrapper();
    Hang(object, holder ? &holder->transform() : nullptr);
    object.transform().SetPosition(engine::Vec3::Zero);
}

std::int32_t PoolManager::CompleteFillRequest(PoolFillRequest& request) {
    PoolConfig& config = *request.Config;
    if (config.itemsInUse >= config.MaximumCount) {
        engine::Log::Warning(engine::Format("PoolManager: pool, named {0} exceed maximum object count {1}",
                                            {config.poolName, std::to_string(config.MaximumCount)}));
        return 0;
    }
    // Parked and used copies count together against the cap. At a maximum of 100, 97 in use and 2
    // parked make 99, so one copy is made; 98 and 2 make 100, so the result is 0 without a
    // warning.
    if (std::int32_t(request.VacantObjects->size()) + config.itemsInUse < config.MaximumCount)
        return MakeCopy(config, *request.VacantObjects) ? 1 : 0;
    return 0;
}

void PoolManager::AutoFill() {
    if (fillRequests.empty()) return;
    PoolFillRequest& head = fillRequests.front();
    std::int32_t made = CompleteFillRequest(head);
    // While copies can be made, a request for 3 stays at the front for three calls, going to 2, 1
    // and 0, before the next request gets its turn.
    head.ToFillCount -= made;
    // Copies are never destroyed, so a pool that could not grow now never will: a request kept
    // for it would block every request behind it.
    if (made == 0 || head.ToFillCount <= 0) fillRequests.pop_front();
}

PoolManager::PoolConfig* PoolManager::GetConfig(const std::string& poolName) {
    auto it = poolConfigsByName.find(poolName);
    return it == poolConfigsByName.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- taking

GameObject& PoolManager::GetFromPool(const GameObject& prefab) {
    return GetFromPool(prefab, engine::Vec3::Zero, engine::Identity());
}

GameObject& PoolManager::GetFromPool(const GameObject& prefab, const Vector3& position,
                                     const Quaternion& rotation) {
    InitPoolingPrefab(prefab, 2);
    return GetFromPoolNotInitable(prefab.name(), position, rotation);
}

GameObject& PoolManager::GetFromPoolNotInitable(const std::string& poolName, const Vector3& position,
                                                const Quaternion& rotation) {
    PoolConfig* config = GetConfig(poolName);
    if (!config) throw std::logic_error("No such pool named " + poolName);
    VacantList& vacant = *config->vacant;
    // Take dereferences the last entry unchecked, so destroyed copies must go first. If none
    // remain, one copy is made at once instead of waiting for the background refill.
    DropDestroyed(vacant);
    if (vacant.empty()) {
        PoolFillRequest oneOff{&vacant, config, 1};
        CompleteFillRequest(oneOff);
    }
    if (vacant.empty())
        throw std::runtime_error(engine::Format("Pool named {0} is at its maximum object count {1}",
                                                {poolName, std::to_string(config->MaximumCount)}));
    return Take(*config, position, rotation);
}

GameObject& PoolManager::Take(PoolConfig& config, const Vector3& position, const Quaternion& rotation) {
    VacantList& vacant = *config.vacant;
    GameObject& object = *vacant.back().Get();
    // Detached first, so the copy is its own root when CallInitables looks for components on the
    // root.
    Hang(object, nullptr);
    object.transform().SetPositionAndRotation(position, rotation);
    const std::uint64_t key = object.PooledObjectKey();
    itemsInUse[key] = InUse{&config, &object, ++nextTake, false};
    if (IsDebug) debugItemsInUse[key] = engine::Time::TimeSinceLevelLoad();
    vacant.pop_back();
    // Each take that empties the list queues 3 more copies, even if an earlier request for this
    // pool is still waiting; the cap in CompleteFillRequest limits the total.
    if (vacant.empty()) fillRequests.push_back(PoolFillRequest{&vacant, &config, 3});
    ++config.itemsInUse;
    object.SetActive(true);
    CallInitables(object, config, true);
    ++ItemInUseCount;
    return object;
}

void PoolManager::CallInitables(const GameObject& object, const PoolConfig& config, bool init) {
    if (config.InitableComponents.empty()) return;
    const GameObject& root = object.transform().root().gameObject();
    // Collected first, since Init or DeInit may add components to the object.
    std::vector<std::pair<const engine::Component*, IInitable*>> initables;
    for (const auto& component : root.components())
        if (auto* initable = dynamic_cast<IInitable*>(component.get()))
            initables.emplace_back(component.get(), initable);
    // The recorded types, in the template's component order, drive the calls; a component added
    // later that matches none of them is skipped.
    for (const std::type_info* type : config.InitableComponents)
        for (auto [component, initable] : initables)
            if (IsOfType(*component, *type)) init ? initable->Init() : initable->DeInit();
}

// ---------------------------------------------------------------- giving back

const PoolManager::InUse* PoolManager::FindInUse(const GameObject& object) const {
    auto it = itemsInUse.find(object.PooledObjectKey());
    return it == itemsInUse.end() ? nullptr : &it->second;
}

bool PoolManager::ReturnToPool(GameObject* object) {
    if (!object) return false;
    const std::uint64_t key = object->PooledObjectKey();
    auto it = itemsInUse.find(key);
    // Parked copies hang under holders, which hang under this manager, so an object already given
    // back answers true and one outside this hierarchy answers false.
    if (it == itemsInUse.end()) return object->transform().IsChildOf(transform());
    InUse& use = it->second;  // stays valid while hooks take other objects
    if (use.returning) return true;
    use.returning = true;

    eventProcessor.InvokeBeforeReturnToPoolEvents(*object);
    PoolConfig& config = *use.config;
    object->SetActive(false);
    --config.itemsInUse;
    CallInitables(*object, config, false);
    // The record goes only after DeInit, so a nested return still meets the returning flag. The
    // copy joins the vacant list later still, so a take made by a hook or by DeInit cannot hand it
    // out half returned. From here on use is dangling, while config stays valid.
    itemsInUse.erase(key);
    debugItemsInUse.erase(key);
    config.vacant->emplace_back(object);
    Park(*object, config);
    --ItemInUseCount;
    return true;
}

bool PoolManager::ReturnToPoolWithDelay(GameObject* object, float seconds) {
    const InUse* use = object ? FindInUse(*object) : nullptr;
    if (!use) return false;
    StartRoutine(DelayedReturn(object, use->take, seconds));
    return true;
}

engine::Routine PoolManager::DelayedReturn(engine::Ref<GameObject> object, std::uint64_t take,
                                           float seconds) {
    co_await engine::Wait(seconds);
    GameObject* alive = object.Get();
    // If take 7 is returned early and the copy goes out again as take 8, this routine still holds
    // 7 and does nothing. The Ref is null if the object was destroyed during the wait.
    const InUse* use = alive ? FindInUse(*alive) : nullptr;
    // A return asked for during one use must not end a later use by someone else.
    if (use && use->take == take) ReturnToPool(alive);
}

bool PoolManager::AddBeforeReturnEvent(GameObject* object, PoolEvent poolEvent) {
    // A callback accepted for a parked copy would stay under its key and run at the return of some
    // later use.
    if (!object || !FindInUse(*object)) return false;
    eventProcessor.AddBeforeReturnToPoolEvent(*object, std::move(poolEvent));
    return true;
}

const GameObject* PoolManager::PrefabOf(const GameObject* object) const {
    const InUse* use = object ? FindInUse(*object) : nullptr;
    return use ? use->config->Prefab.Get() : nullptr;
}

// ---------------------------------------------------------------- debug listing

void PoolManager::DebugUpdate() {
    if (!IsDebug) return;
    std::vector<std::pair<std::uint64_t, const InUse*>> uses;
    for (const auto& [key, use] : itemsInUse) uses.emplace_back(key, &use);
    // A hash map has no useful order, so uses are sorted by serial to list the oldest take first.
    std::sort(uses.begin(), uses.end(),
              [](const auto& a, const auto& b) { return a.second->take < b.second->take; });

    DebugArray.clear();
    std::string text;
    for (const auto& [key, use] : uses) {
        DebugArray.push_back(use->object);
        auto time = debugItemsInUse.find(key);
        const GameObject* object = use->object.Get();
        // The time shown is the moment of the take, counted from level load; a dash marks an
        // object taken while IsDebug was off.
        text += (time == debugItemsInUse.end() ? std::string("-") : ToText(time->second)) + " " +
                (object ? object->name() : std::string("null")) + "\n";
    }
    if (GameManager::ShowDebugs) engine::Log::Info(text);
}
