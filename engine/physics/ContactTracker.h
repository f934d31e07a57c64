#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/Contact.h"
#include "engine/scene/Ref.h"

class btDispatcher;

namespace engine {

class Collider;

/// Turns Bullet's contact manifolds into Enter/Stay/Exit callbacks. After each step, Collect
/// gathers the touching collider pairs into a map keyed by the two colliders' handles (so the
/// several manifolds and points of one pair count once); Deliver compares it with the previous
/// step's map. Enter and Stay go out in key order, then Exit. Each side hears it on the collider's
/// object and, when different, on its rigid body's object, every component included (disabled
/// ones too). Both colliders are checked again after every callback, so a callback may deactivate
/// or destroy either side. A collider that leaves the world is forgotten without an Exit.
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
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        std::vector<ContactPoint> points;  // normals toward a
        Vector3 impulseOnA{0.f};
    };
    enum class Phase { Enter, Stay, Exit };

    void Send(const Pair& pair, Phase phase);
    bool SendSide(const Pair& pair, bool sideA, Phase phase);
    void Forget(std::uint64_t id);
    static Contact MakeContact(const Pair& pair, bool sideA);

    std::map<Key, Pair> current_;
    std::map<Key, Pair> previous_;
    std::vector<std::uint64_t> forgotten_;
    bool delivering_ = false;
};

}  // namespace engine
