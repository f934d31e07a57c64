#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Contact.h"
#include "engine/scene/Ref.h"

class btDispatcher;
class btPersistentManifold;
class btManifoldPoint;

namespace engine {

class Collider;
class Component;
class GameObject;

/// Turns Bullet's contact manifolds into Enter/Stay/Exit callbacks. After each step, Collect
/// gathers the touching collider pairs keyed by the two colliders' handles (so the several
/// manifolds and points of one pair count once); Deliver compares them with the previous step's.
/// Enter and Stay go out in key order, then Exit. Each side hears it on the collider's object and,
/// when different, on its rigid body's object, every component included (disabled ones too). Both
/// colliders are checked again after every callback, so a callback may deactivate or destroy
/// either side. A collider that leaves the world is forgotten without an Exit.
///
/// Every buffer is kept from step to step, so a steady scene delivers without allocating.
class ContactTracker {
  public:
    /// Separation (metres) up to which solid points count as touching, so resting contacts that
    /// hover at Bullet's margin do not flicker; triggers need a real overlap.
    static constexpr float kContactSlop = 0.01f;

    /// Reads every manifold of `dispatcher`.
    void Collect(btDispatcher& dispatcher);
    /// Sends the callbacks of the last Collect.
    void Deliver();
    /// Drops every pair with `collider`, so it gets no Exit.
    void Forget(const Collider& collider);
    /// Number of touching pairs after the last Collect.
    std::size_t pairCount() const { return current_.size(); }

  private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    /// One touching point as read from a manifold.
    struct Touch {
        ContactPoint point;  // normal toward a
        float impulse = 0.f;
    };
    /// Touches read one after another for the same two colliders (mostly one manifold's): the
    /// unit that is put in key order, so a pair's points keep Bullet's reading order.
    struct Run {
        Key key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        int firstTouch = 0, touchCount = 0;  // in touches_; none for triggers
    };
    struct Pair {
        Key key;
        Ref<Collider> a, b;
        bool trigger = false;
        int firstPoint = 0, pointCount = 0;  // in points_, for the current step only
        Vector3 impulseOnA{0.f};
    };
    enum class Phase { Enter, Stay, Exit };

    void ReadManifold(const btPersistentManifold& manifold);
    void ReadPointByPoint(const btPersistentManifold& manifold);
    /// Orders `a` and `b` by handle; false when the pair never reports.
    static bool OrderPair(Collider*& a, Collider*& b, bool& trigger, bool& swapped);
    void AddTrigger(Collider* a, Collider* b);
    void AddPoint(Collider* a, Collider* b, const btManifoldPoint& point, bool swapped);
    Run& RunFor(Collider* a, Collider* b, bool trigger);
    void SortRuns();
    void FormPairs();
    void Send(const Pair& pair, Phase phase);
    bool SendSide(const Pair& pair, Collider& self, Collider& other, bool sideA, Phase phase);
    /// Adds the components of `object` that override `hooks` to receivers_.
    void Snapshot(GameObject& object, unsigned hooks);
    /// Calls the hook on receivers_[from, to) while `live()`; false once a side is gone.
    template <class Live>
    bool Notify(std::size_t from, std::size_t to, Phase phase, Collider* trigger, Live& live);
    void Forget(std::uint64_t id);
    void FillContact(const Pair& pair, Collider& self, Collider& other, bool sideA, Phase phase);

    std::vector<Touch> touches_;
    std::vector<Run> runs_;             // in reading order
    std::vector<Key> sortedKeys_;       // the run keys the order below was made for
    std::vector<std::uint32_t> order_;  // runs_ indices in key order
    std::vector<ContactPoint> points_;
    std::vector<Pair> current_;   // sorted by key
    std::vector<Pair> previous_;  // sorted by key
    std::vector<std::uint64_t> forgotten_;
    // A stack of snapshots, one per SendSide in progress. Nothing is deleted before the frame
    // ends, so plain pointers hold for a delivery.
    std::vector<Component*> receivers_;
    Contact contact_;  // the one being delivered
    bool delivering_ = false;
};

}  // namespace engine
