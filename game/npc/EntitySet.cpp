/*
 * Pairs a list that keeps the walking order with a hash map from pooled-object key to list
 * position, so adding, finding and removing need no walk. Both must change together, which is why
 * removals go through Erase.
 */
#include "npc/EntitySet.h"

#include "character/HitEntity.h"

namespace Game::Character::Extras {

void EntitySet::Add(HitEntity& entity) {
    std::uint64_t key = entity.PooledObjectKey();
    if (index.contains(key)) return;
    order.emplace_back(key, engine::Ref<HitEntity>(entity));
    index.emplace(key, std::prev(order.end()));
}

void EntitySet::Remove(const HitEntity& entity) {
    auto found = index.find(entity.PooledObjectKey());
    if (found != index.end()) Erase(found->second);
}

bool EntitySet::Contains(const HitEntity& entity) const {
    return index.contains(entity.PooledObjectKey());
}

void EntitySet::PruneGone() {
    for (auto it = order.begin(); it != order.end();) it = it->second ? std::next(it) : Erase(it);
}

EntitySet::Order::iterator EntitySet::Erase(Order::iterator it) {
    // The map entry goes first, because its key is read from the list node that the next line
    // frees.
    index.erase(it->first);
    return order.erase(it);
}

}  // namespace Game::Character::Extras
