/*
 * Turns the manifolds of one physics step into enter, stay and exit calls on components. Points
 * are read into runs, the runs are sorted by key and merged into pairs, and the pairs are compared
 * with those of the step before. Collect has to come before each Deliver, which ends by making the
 * current pairs the previous ones; a second Deliver without a Collect between them would send Exit
 * for every pair still in the world.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// A kinematic body does not count, so a kinematic body against a wall gives no contact callbacks,
// while a trigger still reports it.
bool IsDynamic(const Collider& c) {
    const Rigidbody* rb = c.attachedRigidbody();
    return rb && !rb->isKinematic();
}

Vector3 VelocityOf(const Collider& c) {
    const Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->preStepVelocity : Vector3(0.f);
}

// A pair counts when it can ever report: contacts need a moving body on one side, triggers a
// body of any kind.
bool Reports(const Collider& a, const Collider& b, bool trigger) {
    if (trigger) return a.attachedRigidbody() || b.attachedRigidbody();
    return IsDynamic(a) || IsDynamic(b);
}

// An exception from a callback ends here as a log line, so it cannot skip the other receivers,
// leave delivering_ set or leave entries on the receiver stack.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of '" + c.gameObject().name() + "' (" +
                   TypeName(c) + "): " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + hook + " of '" + c.gameObject().name() + "' (" +
                   TypeName(c) + ")");
    }
}

// Indexed by the phase (enter, stay, exit).
constexpr const char* kTriggerNames[3] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
constexpr const char* kContactNames[3] = {"OnContactEnter", "OnContactStay", "OnContactExit"};

// One hook of `c`: the trigger hook with `trigger` when it is set, else the contact hook.
void Dispatch(Component& c, int phase, Collider* trigger, const Contact& contact) {
    switch (phase) {
        case 0:
            trigger ? c.OnTriggerEnter(*trigger) : c.OnContactEnter(contact);
            break;
        case 1:
            trigger ? c.OnTriggerStay(*trigger) : c.OnContactStay(contact);
            break;
        default:
            trigger ? c.OnTriggerExit(*trigger) : c.OnContactExit(contact);
            break;
    }
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
    touches_.clear();
    runs_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while the bounds of two objects overlap, so one without points
        // is no touch.
        if (m->getNumContacts() > 0) ReadManifold(*m);
    }
    FormPairs();
}

void ContactTracker::ReadManifold(const btPersistentManifold& m) {
    Collider* a = Collider::SoleFromBullet(m.getBody0());
    Collider* b = Collider::SoleFromBullet(m.getBody1());
    // A side made of several colliders names the touching one in each point.
    if (!a || !b) return ReadPointByPoint(m);
    // With a single collider on each side, the order and the trigger state are settled once for
    // the whole manifold.
    bool trigger = false, swapped = false;
    if (!OrderPair(a, b, trigger, swapped)) return;
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        // A gap of 0.004 m counts as touching for solids but not for a trigger; a gap of 0.02 m
        // counts for neither.
        if (pt.getDistance() > (trigger ? 0.f : kContactSlop)) continue;
        // A trigger pair needs one touch.
        if (trigger) return AddTrigger(a, b);
        AddPoint(a, b, pt, swapped);
    }
}

void ContactTracker::ReadPointByPoint(const btPersistentManifold& m) {
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        Collider* a = Collider::FromBullet(m.getBody0(), pt.m_index0);
        Collider* b = Collider::FromBullet(m.getBody1(), pt.m_index1);
        bool trigger = false, swapped = false;
        // Skips only this point, since the next one may belong to another pair of parts.
        if (!OrderPair(a, b, trigger, swapped)) continue;
        if (pt.getDistance() > (trigger ? 0.f : kContactSlop)) continue;
        if (trigger) {
            AddTrigger(a, b);
        } else {
            AddPoint(a, b, pt, swapped);
        }
    }
}

bool ContactTracker::OrderPair(Collider*& a, Collider*& b, bool& trigger, bool& swapped) {
    if (!a || !b || a == b) return false;
    trigger = a->isTrigger() || b->isTrigger();
    if (!Reports(*a, *b, trigger)) return false;
    // Keys 9 and 4 come out as 4 and 9 with `swapped` set, so a pair has one key whichever way
    // round Bullet lists it; AddPoint then flips the normal to match.
    swapped = a->PairKey() > b->PairKey();
    if (swapped) std::swap(a, b);
    return true;
}

ContactTracker::Run& ContactTracker::RunFor(Collider* a, Collider* b, bool trigger) {
    Key key(a->PairKey(), b->PairKey());
    // Only the last run is compared, so a pair met again later gets a second run with the same
    // key, which FormPairs joins. The returned reference holds until another run is added.
    if (!runs_.empty() && runs_.back().key == key) return runs_.back();
    Run& run = runs_.emplace_back();
    run.key = key;
    run.a = a;
    run.b = b;
    run.trigger = trigger;
    run.firstTouch = int(touches_.size());
    return run;
}

void ContactTracker::AddTrigger(Collider* a, Collider* b) {
    RunFor(a, b, true);
}

void ContactTracker::AddPoint(Collider* a, Collider* b, const btManifoldPoint& pt, bool swapped) {
    // The run comes before the touch: a new run takes the current size of touches_ as its first
    // index, and would miss its own first point if the touch were already there.
    ++RunFor(a, b, false).touchCount;
    Touch& t = touches_.emplace_back();
    // Bullet's normal points from body 1 toward body 0.
    Vector3 towardA = bullet::ToGlm(pt.m_normalWorldOnB) * (swapped ? -1.f : 1.f);
    Vector3 at = 0.5f * (bullet::ToGlm(pt.getPositionWorldOnA()) + bullet::ToGlm(pt.getPositionWorldOnB()));
    t.point = {at, towardA, pt.getDistance(), a, b};
    t.impulse = pt.getAppliedImpulse();
}

void ContactTracker::SortRuns() {
    // The dispatcher keeps its manifolds in place from step to step, so the runs mostly come in
    // last step's order and the order found then still holds.
    bool same = sortedKeys_.size() == runs_.size();
    for (std::size_t i = 0; same && i < runs_.size(); ++i) same = sortedKeys_[i] == runs_[i].key;
    if (same) return;
    sortedKeys_.resize(runs_.size());
    order_.resize(runs_.size());
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        // The keys stay in reading order here, entry i belonging to run i, which is what lets the
        // next call compare them directly with its runs.
        sortedKeys_[i] = runs_[i].key;
        order_[i] = std::uint32_t(i);
    }
    // By key, then in reading order.
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t x, std::uint32_t y) {
        const Key& kx = sortedKeys_[x];
        const Key& ky = sortedKeys_[y];
        // The index breaks ties, as std::sort is not stable: keys (3,7), (1,2), (3,7) give the
        // order 1, 0, 2.
        return kx != ky ? kx < ky : x < y;
    });
}

void ContactTracker::FormPairs() {
    SortRuns();
    current_.clear();
    points_.clear();
    for (std::uint32_t index : order_) {
        const Run& run = runs_[index];
        // Equal keys are neighbours by now, so looking at the last pair is enough to merge runs,
        // and the points of a pair lie side by side in points_.
        if (current_.empty() || current_.back().key != run.key) {
            Pair& p = current_.emplace_back();
            p.key = run.key;
            p.a = run.a;
            p.b = run.b;
            p.trigger = run.trigger;
            p.firstPoint = int(points_.size());
        }
        Pair& p = current_.back();
        for (int i = 0; i < run.touchCount; ++i) {
            const Touch& t = touches_[std::size_t(run.firstTouch + i)];
            points_.push_back(t.point);
            ++p.pointCount;
            // The normal faces a, so this sums the push on a: two upward points of 3 and 2
            // newton-seconds give (0, 5, 0).
            p.impulseOnA += t.point.normal * t.impulse;
        }
    }
}

void ContactTracker::Deliver() {
    delivering_ = true;
    // Both lists are sorted by key, so one walk through each tells the new pairs from the kept
    // ones, and another the gone ones.
    std::size_t before = 0;
    // With (1,2), (3,4) before and (3,4), (5,6) now, this loop sends Stay for (3,4) and Enter for
    // (5,6); the second loop sends Exit for (1,2).
    for (const Pair& pair : current_) {
        while (before < previous_.size() && previous_[before].key < pair.key) ++before;
        const bool kept = before < previous_.size() && previous_[before].key == pair.key;
        Send(pair, kept ? Phase::Stay : Phase::Enter);
    }
    std::size_t now = 0;
    for (const Pair& pair : previous_) {
        while (now < current_.size() && current_[now].key < pair.key) ++now;
        if (now == current_.size() || current_[now].key != pair.key) Send(pair, Phase::Exit);
    }
    delivering_ = false;
    previous_.swap(current_);
    current_.clear();
    // Comes after the swap, so the keys are dropped from the list just delivered and the next step
    // finds nothing to send Exit for.
    for (std::uint64_t id : forgotten_) Forget(id);
    forgotten_.clear();
}

void ContactTracker::Forget(const Collider& collider) {
    // Deliver walks previous_ while callbacks run, so erasing now would break its loop. The key is
    // stored rather than the collider, whose key is cleared as it leaves the world; call this
    // before that happens.
    if (delivering_) {
        forgotten_.push_back(collider.PairKey());
        return;
    }
    Forget(collider.PairKey());
}

void ContactTracker::Forget(std::uint64_t id) {
    // Erasing keeps the remaining pairs in order, which the walks in Deliver rely on.
    std::erase_if(previous_, [id](const Pair& p) { return p.key.first == id || p.key.second == id; });
}

void ContactTracker::Send(const Pair& pair, Phase phase) {
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b) return;
    // Side b hears of the pair only if both colliders are still in the world after the callbacks
    // of side a.
    if (SendSide(pair, *a, *b, true, phase)) SendSide(pair, *b, *a, false, phase);
}

bool ContactTracker::SendSide(const Pair& pair, Collider& self, Collider& other, bool sideA, Phase phase) {
    // Nothing is deleted during the delivery; a callback can only take either side out of the
    // world.
    auto live = [&self, &other] { return self.inWorld() && other.inWorld(); };
    if (!live()) return false;
    if (!pair.trigger) FillContact(pair, self, other, sideA, phase);
    // The receivers are fixed before the first call, so a callback that adds or removes
    // components changes nothing here; a nested delivery stacks its own snapshot above this one.
    const unsigned hooks = pair.trigger ? kTriggerHooks : kContactHooks;
    std::size_t first = receivers_.size();
    Snapshot(self.gameObject(), hooks);
    std::size_t second = receivers_.size();
    // The body's object is added only when it differs from the collider's, or its components would
    // be called twice.
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        Snapshot(rb->gameObject(), hooks);
    std::size_t end = receivers_.size();
    Collider* trigger = pair.trigger ? &other : nullptr;
    bool ok = Notify(first, second, phase, trigger, live) && Notify(second, end, phase, trigger, live);
    // Cuts the stack back to where this call found it; clearing it would wipe the receivers of an
    // outer delivery.
    receivers_.resize(first);
    return ok && live();
}

void ContactTracker::Snapshot(GameObject& object, unsigned hooks) {
    if (!object.MayOverride(hooks)) return;
    for (const auto& c : object.components())
        if (c->Overrides(hooks)) receivers_.push_back(c.get());
}

template <class Live>
bool ContactTracker::Notify(std::size_t from, std::size_t to, Phase phase, Collider* trigger, Live& live) {
    int index = int(phase);
    const char* hook = trigger ? kTriggerNames[index] : kContactNames[index];
    for (std::size_t i = from; i < to; ++i) {
        // Read by index each time, because a nested delivery can grow receivers_ and move its
        // storage.
        Component* c = receivers_[i];
        if (!live()) return false;
        // An object switched off by a callback hears no more, yet the result stays true, so the
        // body's object can still get its calls.
        if (!c->gameObject().activeInHierarchy()) break;
        Guarded(*c, hook, [&] { Dispatch(*c, index, trigger, contact_); });
    }
    return true;
}

void ContactTracker::FillContact(const Pair& pair, Collider& self, Collider& other, bool sideA, Phase phase) {
    Contact& c = contact_;
    c.collider = &other;
    c.thisCollider = &self;
    c.rigidbody = other.attachedRigidbody();
    c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    c.impulse = sideA ? pair.impulseOnA : -pair.impulseOnA;
    c.contacts.clear();
    // A pair that has gone holds indices into the points of an earlier step, so they must not be
    // read.
    if (phase == Phase::Exit) return;
    for (int i = 0; i < pair.pointCount; ++i) {
        // Works on a copy, so the stored normal keeps facing a for the other side's turn.
        ContactPoint q = points_[std::size_t(pair.firstPoint + i)];
        if (!sideA) q.normal = -q.normal;
        q.thisCollider = &self;
        q.otherCollider = &other;
        c.contacts.push_back(q);
    }
}

GameObject* Contact::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

}  // namespace engine
