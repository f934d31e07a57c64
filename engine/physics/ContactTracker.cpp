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
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* ca = Collider::FromBullet(m->getBody0(), pt.m_index0);
            Collider* cb = Collider::FromBullet(m->getBody1(), pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            bool trigger = ca->isTrigger() || cb->isTrigger();
            if (pt.getDistance() > (trigger ? 0.f : kContactSlop) || !Reports(*ca, *cb, trigger)) continue;
            bool swap = ca->PairKey() > cb->PairKey();
            if (swap) std::swap(ca, cb);
            Key key(ca->PairKey(), cb->PairKey());
            // A trigger pair needs one touch, and a manifold's points come together.
            if (trigger && !touches_.empty() && touches_.back().key == key) continue;
            Touch& t = touches_.emplace_back();
            t.key = key;
            t.order = int(touches_.size());
            t.a = ca;
            t.b = cb;
            t.trigger = trigger;
            if (trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            Vector3 towardA = bullet::ToGlm(pt.m_normalWorldOnB) * (swap ? -1.f : 1.f);
            Vector3 at =
                0.5f * (bullet::ToGlm(pt.getPositionWorldOnA()) + bullet::ToGlm(pt.getPositionWorldOnB()));
            t.point = {at, towardA, pt.getDistance(), ca, cb};
            t.impulse = pt.getAppliedImpulse();
        }
    }
    FormPairs();
}

void ContactTracker::FormPairs() {
    // In place, without a merge buffer: by key, then in reading order.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    current_.clear();
    points_.clear();
    for (const Touch& t : touches_) {
        if (current_.empty() || current_.back().key != t.key) {
            Pair& p = current_.emplace_back();
            p.key = t.key;
            p.a = t.a;
            p.b = t.b;
            p.trigger = t.trigger;
            p.firstPoint = int(points_.size());
        }
        Pair& p = current_.back();
        if (t.trigger) continue;
        points_.push_back(t.point);
        ++p.pointCount;
        p.impulseOnA += t.point.normal * t.impulse;
    }
}

void ContactTracker::Deliver() {
    delivering_ = true;
    // Both lists are sorted by key, so one walk through each tells the new pairs from the kept
    // ones, and another the gone ones.
    std::size_t before = 0;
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
    for (std::uint64_t id : forgotten_) Forget(id);
    forgotten_.clear();
}

void ContactTracker::Forget(const Collider& collider) {
    if (delivering_) {
        forgotten_.push_back(collider.PairKey());
        return;
    }
    Forget(collider.PairKey());
}

void ContactTracker::Forget(std::uint64_t id) {
    std::erase_if(previous_, [id](const Pair& p) { return p.key.first == id || p.key.second == id; });
}

void ContactTracker::Send(const Pair& pair, Phase phase) {
    if (SendSide(pair, true, phase)) SendSide(pair, false, phase);
}

bool ContactTracker::SendSide(const Pair& pair, bool sideA, Phase phase) {
    auto live = [&pair] {
        Collider* a = pair.a.Get();
        Collider* b = pair.b.Get();
        return a && b && a->inWorld() && b->inWorld();
    };
    if (!live()) return false;
    Collider* self = sideA ? pair.a.Get() : pair.b.Get();
    Ref<Collider> other = sideA ? pair.b : pair.a;
    if (!pair.trigger) FillContact(pair, sideA, phase);
    // The receivers are fixed before the first call, so a callback that adds or removes
    // components changes nothing here; a nested delivery stacks its own snapshot above this one.
    const unsigned hooks = pair.trigger ? kTriggerHooks : kContactHooks;
    std::size_t first = receivers_.size();
    Snapshot(self->gameObject(), hooks);
    std::size_t second = receivers_.size();
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
        Snapshot(rb->gameObject(), hooks);
    std::size_t end = receivers_.size();
    Collider* trigger = pair.trigger ? other.Get() : nullptr;
    bool ok = Notify(first, second, phase, trigger, live) && Notify(second, end, phase, trigger, live);
    receivers_.resize(first);
    return ok && live();
}

void ContactTracker::Snapshot(GameObject& object, unsigned hooks) {
    if (!object.MayOverride(hooks)) return;
    for (const auto& c : object.components())
        if (c->Overrides(hooks)) receivers_.emplace_back(c.get());
}

template <class Live>
bool ContactTracker::Notify(std::size_t from, std::size_t to, Phase phase, Collider* trigger, Live& live) {
    int index = int(phase);
    const char* hook = trigger ? kTriggerNames[index] : kContactNames[index];
    for (std::size_t i = from; i < to; ++i) {
        Component* c = receivers_[i].Get();
        if (!c) continue;
        if (!live()) return false;
        if (!c->gameObject().activeInHierarchy()) break;
        Guarded(*c, hook, [&] { Dispatch(*c, index, trigger, contact_); });
    }
    return true;
}

void ContactTracker::FillContact(const Pair& pair, bool sideA, Phase phase) {
    Collider* self = sideA ? pair.a.Get() : pair.b.Get();
    Collider* other = sideA ? pair.b.Get() : pair.a.Get();
    Contact& c = contact_;
    c.collider = other;
    c.thisCollider = self;
    c.rigidbody = other->attachedRigidbody();
    c.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
    c.impulse = sideA ? pair.impulseOnA : -pair.impulseOnA;
    c.contacts.clear();
    if (phase == Phase::Exit) return;
    for (int i = 0; i < pair.pointCount; ++i) {
        ContactPoint q = points_[std::size_t(pair.firstPoint + i)];
        if (!sideA) q.normal = -q.normal;
        q.thisCollider = self;
        q.otherCollider = other;
        c.contacts.push_back(q);
    }
}

GameObject* Contact::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

}  // namespace engine
