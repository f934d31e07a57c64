#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "engine/scene/Ref.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::Character::Extras {

/// A set of entities held weakly, walked in the order they were first added, so that queries
/// and alarms do the same thing on every run. Entries whose object is gone are never handed out
/// and are dropped as they are met.
class EntitySet {
  public:
    /// Adds the entity; one already in the set keeps its place.
    void Add(HitEntity& entity);
    void Remove(const HitEntity& entity);
    bool Contains(const HitEntity& entity) const;
    /// Entries, gone ones included.
    std::size_t Size() const { return order.size(); }
    /// Drops the entries whose object is gone.
    void PruneGone();

    /// Calls `visit(HitEntity&)` for each live entry in order; `visit` must not change the set.
    template <class Visit>
    void ForEachLive(Visit&& visit) {
        for (auto it = order.begin(); it != order.end();) {
            HitEntity* entity = it->second.Get();
            if (!entity) {
                it = Erase(it);
                continue;
            }
            visit(*entity);
            ++it;
        }
    }

  private:
    using Entry = std::pair<std::uint64_t, engine::Ref<HitEntity>>;
    using Order = std::list<Entry>;
    Order::iterator Erase(Order::iterator it);

    Order order;
    std::unordered_map<std::uint64_t, Order::iterator> index;
};

}  // namespace Game::Character::Extras
