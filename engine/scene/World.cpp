/*
 * Runs one world: its lifetime, the per-hook component lists, the per-phase system tables and the
 * frame loop that calls both. Components enter sorted hook lists and systems enter sorted phase
 * lists; removal nulls an entry, and compaction closes the gap once no pass is running. Frame
 * advances the shared clock state first, then spends scaled time in fixed physics steps before the
 * per-frame hooks, phases, routines, destroys and scene loads. OnStart runs ahead of the other
 * hooks, both inside each step and before OnFrame.
 */
#include "engine/scene/World.h"

#include <cmath>
#include <stdexcept>

#include "engine/scene/WorldInternal.h"

namespace engine {

using namespace world_detail;

namespace {

// Worlds nest: the constructor saves this pointer in previous_, and the destructor restores it
// only if the dying world is still current.
World* g_current = nullptr;

// The position here is also the index into kHookNames, hookLists_, pendingHooks_ and a component's
// hookSlot_, so all of them must keep the same order.
constexpr unsigned kHooks[4] = {kPhysicsStepHook, kFrameHook, kLateFrameHook, kGuiHook};
constexpr const char* kHookNames[4] = {"OnPhysicsStep", "OnFrame", "OnLateFrame", "OnGui"};

// A component whose hooks wait for the running pass to end.
constexpr int kPendingHookSlot = -2;

int HookIndex(unsigned hook) {
    for (int i = 0; i < 4; ++i)
        if (kHooks[i] == hook) return i;
    return 0;
}

}  // namespace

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
    // Runs while g_current still points here, so hooks called during destruction can use
    // World::Current().
    DestroyAll();
    // Adopted systems go after every object, whose last hooks may still reach them.
    systems_.clear();
    foundSystems_.clear();
    for (auto& list : phases_) list.clear();
    // The owners go last, after the raw pointers to their systems have been dropped from the
    // tables above.
    ownedSystems_.clear();
    if (g_current == this) g_current = previous_;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("World is not initialized");
    return *g_current;
}

World* World::TryCurrent() {
    return g_current;
}

// ---------------------------------------------------------------- hooks

void World::RegisterHooks(Component& c) {
    for (int i = 0; i < 4; ++i) {
        if (!(c.hooks_ & kHooks[i])) continue;
        if (iteratingHooks_ > 0) {
            // Joins after the pass, so a running list never shifts under its loop.
            c.hookSlot_[i] = kPendingHookSlot;
            pendingHooks_[i].push_back(&c);
            hookListsDirty_ = true;
        } else {
            InsertHook(i, c);
        }
    }
}

// Keeps the list sorted by order, with equal keys in arrival order. Inserting order 0 into keys 0,
// 0, 5 lands at index 2 and moves the 5 to slot 3; a key not below the last one is simply
// appended.
void World::InsertHook(int list, Component& c) {
    auto& entries = hookLists_[list];
    const int order = c.executionOrder_;
    if (entries.empty() || entries.back().order <= order) {
        c.hookSlot_[list] = int(entries.size());
        entries.push_back({&c, order});
        return;
    }
    // Removed entries keep their key, so the list stays sorted for the search.
    auto at = std::upper_bound(entries.begin(), entries.end(), order,
                               [](int key, const HookEntry& e) { return key < e.order; });
    at = entries.insert(at, {&c, order});
    // Everything from the insertion point on has shifted, so each stored slot is rewritten;
    // UnregisterHooks would otherwise null another component's entry.
    for (auto it = at; it != entries.end(); ++it)
        if (it->component) it->component->hookSlot_[list] = int(it - entries.begin());
}

// Nulls the entry instead of erasing it, which keeps the index of a running RunHook and the slots
// of other components valid. With the slot back at -1, a second call does nothing.
void World::UnregisterHooks(Component& c) {
    for (int i = 0; i < 4; ++i) {
        if (c.hookSlot_[i] >= 0) {
            hookLists_[i][size_t(c.hookSlot_[i])].component = nullptr;
            hookListsDirty_ = true;
        } else if (c.hookSlot_[i] == kPendingHookSlot) {
            std::erase(pendingHooks_[i], &c);
        }
        c.hookSlot_[i] = -1;
    }
}

void World::CompactHookLists() {
    if (!hookListsDirty_ || iteratingHooks_ > 0) return;
    for (int i = 0; i < 4; ++i) {
        auto& list = hookLists_[i];
        // Gaps close and slots are renumbered before the waiting components go in, because
        // InsertHook relies on current positions. For A, null, B, the slot of B goes from 2 to 1.
        std::erase_if(list, [](const HookEntry& e) { return e.component == nullptr; });
        for (size_t k = 0; k < list.size(); ++k) list[k].component->hookSlot_[i] = int(k);
        for (Component* c : pendingHooks_[i]) InsertHook(i, *c);
        pendingHooks_[i].clear();
    }
    hookListsDirty_ = false;
}

void World::RunStarts() {
    while (!pendingStarts_.empty()) {
        // The batch keeps its storage from frame to frame; starts queued by OnStart go to the next
        // round.
        startBatch_.swap(pendingStarts_);
        for (auto& ref : startBatch_)
            if (Component* c = ref.Get()) c->pendingStart_ = false;
        // An earlier OnStart may have destroyed or disabled a later entry. One that is not live
        // keeps started_ false, so it can still start if queued again.
        for (auto& ref : startBatch_) {
            Component* c = ref.Get();
            if (!c || !c->live_ || c->started_) continue;
            c->started_ = true;
            SafeCall(*c, "OnStart", [c] { c->OnStart(); });
        }
        startBatch_.clear();
    }
}

void World::RunHook(unsigned hook) {
    int index = HookIndex(hook);
    auto& list = hookLists_[index];
    ++iteratingHooks_;
    // The count holds for the whole pass, since registrations wait in pendingHooks_ while
    // iteratingHooks_ is above zero.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i].component;
        // A component that became live after the last RunStarts is skipped until its OnStart has
        // run.
        if (!c || !c->started_) continue;
        switch (hook) {
            case kPhysicsStepHook:
                SafeCall(*c, kHookNames[index], [c] { c->OnPhysicsStep(); });
                break;
            case kFrameHook:
                SafeCall(*c, kHookNames[index], [c] { c->OnFrame(); });
                break;
            case kLateFrameHook:
                SafeCall(*c, kHookNames[index], [c] { c->OnLateFrame(); });
                break;
            default:
                SafeCall(*c, kHookNames[index], [c] { c->OnGui(); });
                break;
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
    // The cap applies before the scale: 0.5 s real with a cap of 0.3333 and scale 2 gives 0.6667,
    // while unscaledDeltaTime stays 0.5.
    t.deltaTime = std::min(real, t.maximumDeltaTime) * t.timeScale;
    t.gameTime += t.deltaTime;

    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::InterfaceEvents);

    if (t.timeScale > 0.f) {
        accumulator_ += t.deltaTime;
        int steps = 0;
        const double step = t.fixedDeltaTime;
        // The small tolerance lets a step run when rounding leaves the accumulator a hair short of
        // it; the remainder may then dip below zero, hence the clamp after the loop.
        while (accumulator_ + 1e-7 >= step && steps < maxPhysicsStepsPerFrame) {
            accumulator_ -= step;
            PhysicsStep();
            ++steps;
        }
        // Reached when the step limit stopped the loop: whole steps are dropped and the fraction
        // is kept. With 0.6667 s, step 0.02 and 16 steps, 0.3467 remains and becomes about 0.0067.
        if (accumulator_ >= step) accumulator_ = std::fmod(accumulator_, step);
        if (accumulator_ < 0.0) accumulator_ = 0.0;
    }

    // Needed even after physics steps, because a frame may run none and the steps themselves may
    // create components.
    RunStarts();
    RunHook(kFrameHook);
    ResumeRoutines(WaitKind::NextFrame);
    RunInvokes();
    RunDelayedDestroys();
    RunPhase(FramePhase::Navigation);
    RunPhase(FramePhase::Animation);
    RunHook(kLateFrameHook);
    RunPhase(FramePhase::Audio);
    RunPhase(FramePhase::Render);
    RunHook(kGuiHook);
    RunPhase(FramePhase::Present);
    ResumeRoutines(WaitKind::EndOfFrame);
    ProcessDestroys();
    ProcessSceneLoads();
    // Takes the destroys requested while scenes were loading, so they do not wait for the next
    // frame.
    ProcessDestroys();
}

void World::PhysicsStep() {
    Time::State& t = Time::Current();
    // Set before RunStarts, so an OnStart run from here also counts as inside the step.
    t.inPhysicsStep = true;
    t.fixedTime += t.fixedDeltaTime;
    RunStarts();
    RunHook(kPhysicsStepHook);
    RunPhase(FramePhase::PhysicsAnimation);
    RunPhase(FramePhase::PhysicsSimulation);
    ResumeRoutines(WaitKind::NextPhysicsStep);
    t.inPhysicsStep = false;
}

// ---------------------------------------------------------------- systems

void World::AddSystem(WorldSystem& system, std::initializer_list<SystemSlot> slots) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
    // Remembered lookups include null results, which a new system could make wrong.
    foundSystems_.clear();
    for (const SystemSlot& slot : slots) {
        auto& list = phases_[std::size_t(slot.phase)];
        // Equal orders run in the order they were added.
        auto at = std::upper_bound(list.begin(), list.end(), slot.order,
                                   [](int order, const PhaseEntry& e) { return order < e.order; });
        list.insert(at, PhaseEntry{slot.order, &system});
    }
}

void World::RemoveSystem(WorldSystem& system) {
    std::erase(systems_, &system);
    foundSystems_.clear();
    for (auto& list : phases_)
        for (PhaseEntry& e : list)
            if (e.system == &system) {
                // Nulled rather than erased, so the index loop in RunPhase neither skips nor
                // repeats a neighbour.
                e.system = nullptr;
                phasesDirty_ = true;
            }
    if (runningPhases_ == 0) CompactPhases();
}

void World::CompactPhases() {
    if (!phasesDirty_) return;
    for (auto& list : phases_) std::erase_if(list, [](const PhaseEntry& e) { return e.system == nullptr; });
    phasesDirty_ = false;
}

void World::RunPhase(FramePhase phase) {
    auto& list = phases_[std::size_t(phase)];
    ++runningPhases_;
    // By index: a system may join or leave while the phase runs.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (WorldSystem* s = list[i].system) s->RunPhase(phase);
    --runningPhases_;
    // Phases can nest; only the outermost one may compact, when no loop still holds an index.
    if (runningPhases_ == 0) CompactPhases();
}

void World::ApplicationPause(bool paused) {
    // Walks a list gathered beforehand from active objects, so components created by these hooks
    // do not hear this call.
    for (Component* c : FindObjectsOfType<Component>())
        if (c->created_) SafeCall(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void World::ApplicationQuit() {
    for (Component* c : FindObjectsOfType<Component>())
        if (c->created_) SafeCall(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

}  // namespace engine
