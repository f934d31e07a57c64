#include "engine/physics/SortedPairCache.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <algorithm>

namespace engine {

btBroadphasePair* SortedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    // The broadphase offers every overlapping pair of a moved leaf again each step; only a pair
    // that is new changes the order.
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() != before) stale_ = true;
    return pair;
}

void* SortedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                             btDispatcher* dispatcher) {
    // A removal moves the last pair into the freed slot, so the kept indices no longer hold.
    const int before = getNumOverlappingPairs();
    void* data = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() != before) stale_ = true;
    return data;
}

void SortedPairCache::Sort() {
    const btBroadphasePairArray& pairs = getOverlappingPairArray();
    order_.resize(std::size_t(pairs.size()));
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& p = pairs[i];
        order_[std::size_t(i)] = {p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1,
                                  p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1, i};
    }
    // Highest ids first, the order Bullet's own deterministic dispatch uses; the id pairs are
    // unique, so the order is total.
    std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
        return a.id0 > b.id0 || (a.id0 == b.id0 && a.id1 > b.id1);
    });
    stale_ = false;
    ++sortCount_;
}

void SortedPairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                                 const btDispatcherInfo& info) {
    if (!info.m_deterministicOverlappingPairs) {
        processAllOverlappingPairs(callback, dispatcher);
        return;
    }
    if (stale_ || order_.size() != std::size_t(getNumOverlappingPairs())) Sort();
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    // A pair the callback drops is removed after the walk, so the kept indices hold during it.
    removals_.clear();
    for (const Entry& e : order_) {
        btBroadphasePair& pair = pairs[e.index];
        if (callback->processOverlap(pair)) removals_.push_back(pair);
    }
    for (const btBroadphasePair& pair : removals_)
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
}

}  // namespace engine
