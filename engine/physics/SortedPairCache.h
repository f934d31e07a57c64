#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>
#include <vector>

namespace engine {

/// The broadphase's pair cache, dispatching its pairs in the order of their proxies' ids so the
/// step's outcome does not depend on the order the pairs were found in. The sorted order is kept
/// from step to step and sorted again only when a pair came or went, so a steady scene neither
/// sorts nor allocates in the step.
class SortedPairCache : public btHashedOverlappingPairCache {
  public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& info) override;
    using btHashedOverlappingPairCache::processAllOverlappingPairs;

    /// Times the order was sorted again (for tests and benchmarks).
    std::uint64_t sortCount() const { return sortCount_; }

  private:
    struct Entry {
        int id0 = -1, id1 = -1;
        int index = 0;  // in the pair array
    };
    void Sort();

    std::vector<Entry> order_;
    std::vector<btBroadphasePair> removals_;
    bool stale_ = true;
    std::uint64_t sortCount_ = 0;
};

}  // namespace engine
