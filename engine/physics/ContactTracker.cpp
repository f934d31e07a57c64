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
    current_.clear();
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
            bool swap = ca->HandleKey() > cb->HandleKey();
            if (swap) std::swap(ca, cb);
            Pair& pair = current_[Key(ca->HandleKey(), cb->HandleKey())];
            if (!pair.a) {
                pair.a = ca;
                pair.b = cb;
                pair.trigger = trigger;
            }
            if (trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            Vector3 towardA = bullet::ToGlm(pt.m_normalWorldOnB) * (swap ? -1.f : 1.f);
            Vector3 at =
                0.5f * (bullet::ToGlm(pt.getPositionWorldOnA()) + bullet::ToGlm(pt.getPositionWorldOnB()));
            pair.points.push_back({at, towardA, pt.getDistance(), ca, cb});
            pair.impulseOnA += towardA * pt.getAppliedImpulse();
        }
    }
}

void ContactTracker::Deliver() {
    delivering_ = true;
    for (auto& [key, pair] : current_) Send(pair, previous_.count(key) ? Phase::Stay : Phase::Enter);
    for (auto& [key, pair] : previous_)
        if (!current_.count(key)) Send(pair, Phase::Exit);
    delivering_ = false;
    previous_.swap(current_);
    current_.clear();
    for (std::uint64_t id : forgotten_) Forget(id);
    forgotten_.clear();
}

void ContactTracker::Forget(const Collider& collider) {
    if (delivering_) {
        forgotten_.push_back(collider.HandleKey());
        return;
    }
    Forget(collider.HandleKey());
}

void ContactTracker::Forget(std::uint64_t id) {
    std::erase_if(previous_,
                  [id](const auto& entry) { return entry.first.first == id || entry.first.second == id; });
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
    Contact contact;
    if (!pair.trigger) contact = MakeContact(pair, sideA);
    if (phase == Phase::Exit) contact.contacts.clear();
    std::vector<Ref<GameObject>> targets{&self->gameObject()};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
        targets.emplace_back(&rb->gameObject());
    for (auto& target : targets) {
        std::vector<Ref<Component>> components;
        if (GameObject* go = target.Get())
            for (const auto& c : go->components()) components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            if (!live()) return false;
            if (!c->gameObject().activeInHierarchy()) break;
            int i = int(phase);
            Collider* trigger = pair.trigger ? other.Get() : nullptr;
            Guarded(*c, pair.trigger ? kTriggerNames[i] : kContactNames[i],
                    [&] { Dispatch(*c, i, trigger, contact); });
        }
    }
    return live();
}

Contact ContactTracker::MakeContact(const Pair& pair, bool sideA) {
    Collider* self = sideA ? pair.a.Get() : pair.b.Get();
    Collider* other = sideA ? pair.b.Get() : pair.a.Get();
    Contact c;
    c.collider = other;
    c.thisCollider = self;
    c.rigidbody = other->attachedRigidbody();
    c.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
    c.impulse = sideA ? pair.impulseOnA : -pair.impulseOnA;
    c.contacts.reserve(pair.points.size());
    for (const ContactPoint& p : pair.points) {
        ContactPoint q = p;
        if (!sideA) q.normal = -q.normal;
        q.thisCollider = self;
        q.otherCollider = other;
        c.contacts.push_back(q);
    }
    return c;
}

GameObject* Contact::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

}  // namespace engine
