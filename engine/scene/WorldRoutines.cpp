/*
 * Runs coroutines and calls by name on behalf of components. StartRoutine runs a routine to its
 * first wait and keeps it in routines_; ResumeRoutines, called once per phase, continues those
 * whose wait is over. ScheduleInvoke fills invokes_, which RunInvokes works through by game time.
 * Stopping and cancelling leave the entries in their lists, because a loop further up the call
 * stack may be walking them; ResumeRoutines and RunInvokes erase the dead ones when their loops
 * end.
 */
#include "engine/scene/World.h"

#include "engine/scene/WorldInternal.h"

namespace engine {

using namespace world_detail;

namespace {

// A pass counter so a routine never resumes in the pass that suspended it.
std::uint64_t g_pass = 1;

}  // namespace

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    // Ownership of the coroutine frame passes to this function, so a path that does not store the
    // handle must destroy it.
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
    // While running is true, the stop functions set stopped and leave the frame alone, since
    // destroying a coroutine that is not suspended is undefined. The code after resume then
    // destroys it.
    e->running = false;
    e->suspendFrame = Time::Current().frameCount;
    // A routine started from inside a resume pass carries that pass's number, so the pass skips
    // it.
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
    // Routines started during this pass land beyond count and are not visited.
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e->handle || e->running || e->suspendPass >= pass) continue;
        WaitSpec& w = e->handle.promise().wait;
        bool due = false;
        bool frameWait = phase == WaitKind::NextFrame;
        // The pass number alone is not enough: a routine suspended earlier in frame 10 has an
        // older pass but must wait for frame 11. Timed and conditional waits are checked in the
        // NextFrame phase too; other phases resume just the waits of their own kind.
        if (frameWait && e->suspendFrame < t.frameCount) {
            switch (w.kind) {
                case WaitKind::None:
                case WaitKind::NextFrame:
                    due = true;
                    break;
                case WaitKind::Seconds:
                    // With until at 0.1 and gameTime at 0.099995, the margin gives 0.100005, so
                    // the wait is over.
                    due = t.gameTime + kTimeEpsilon >= w.until;
                    break;
                case WaitKind::Realtime:
                    due = t.realTime + kTimeEpsilon >= w.until;
                    break;
                case WaitKind::Until: {
                    Component* owner = e->owner.Get();
                    try {
                        due = !w.predicate || w.predicate();
                    } catch (const std::exception& ex) {
                        Log::Error("Exception in a routine's wait condition of " +
                                   (owner ? Describe(*owner) : std::string("a destroyed component")) + ": " +
                                   ex.what());
                        e->stopped = true;
                    }
                    break;
                }
                default:
                    break;
            }
        } else if (!frameWait) {
            due = w.kind == phase;
        }
        // A wait condition that threw has set stopped, so the routine ends here without being
        // resumed.
        if (e->stopped && !e->running) {
            e->handle.destroy();
            e->handle = {};
            continue;
        }
        if (!due) continue;
        // The routine may destroy its owner while it runs; the Ref then reads empty and the error
        // message does without a name.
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
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->handle; }),
        routines_.end());
}

// The owner must match as well as the id, so a component cannot stop another's routine with its
// handle.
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

// Tests the activity of the object, not of the component. RefreshHierarchy calls this after
// settling the flags and before OnDisable, and reactivation does not bring the routines back.
void World::StopRoutinesOfInactive() {
    for (auto& r : routines_) {
        // A stopped entry may outlive its object until its routine returns; it is not read.
        if (!r->handle || r->stopped || r->object->activeInHierarchy_) continue;
        r->stopped = true;
        if (!r->running) {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

void World::StopRoutinesOfDestroyed() {
    // Reads destroying_ through a plain pointer, so DestroyTrees must call this before it releases
    // the objects.
    for (auto& r : routines_) {
        if (!r->handle || r->stopped || !r->object->destroying_) continue;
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
        Log::Warning("Invoke: '" + name + "' is not a method " + Describe(owner) +
                     " allows to be called by name");
        return;
    }
    auto e = std::make_unique<InvokeEntry>();
    e->owner = Ref<Component>(&owner);
    e->name = name;
    // A negative delay counts as 0. At game time 3 with delay 0.5 and period 2, the calls fall due
    // at 3.5, 5.5 and 7.5.
    e->next = Time::Current().gameTime + std::max(delay, 0.f);
    e->period = period;
    invokes_.push_back(std::move(e));
}

// A null name cancels all calls of the owner.
void World::CancelInvokes(Component& owner, const std::string* name) {
    for (auto& e : invokes_)
        if (e->owner.Get() == &owner && (!name || e->name == *name)) e->cancelled = true;
}

void World::CancelInvokesOfDestroyed() {
    for (auto& e : invokes_) {
        if (e->cancelled) continue;
        Component* c = e->owner.Get();
        if (!c || c->destroying_) e->cancelled = true;
    }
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
        // An empty owner has just set cancelled, so c is not dereferenced. A due call on an
        // inactive object stays queued with next unchanged and runs once the object is active
        // again.
        if (e->cancelled || now + kTimeEpsilon < e->next || !c->gameObject().activeInHierarchy_) continue;
        if (e->period > 0.f) {
            // Steps from the planned time, not from now, so late frames cause no drift. With next
            // at 5, period 1 and now at 8, this run makes one call and sets 6; later runs catch up
            // one call each.
            e->next += e->period;
        } else {
            e->cancelled = true;
        }
        std::string name = e->name;
        SafeCall(*c, "Invoke", [c, &name] { c->CallByName(name); });
    }
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& e) { return e->cancelled; }),
        invokes_.end());
}

int World::SendMessage(GameObject& target, const std::string& name, const MessageArg& arg) {
    // Held as Refs, since a receiver may destroy components that come after it. A receiver that
    // throws still counts, as the count rises before the call.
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

}  // namespace engine
