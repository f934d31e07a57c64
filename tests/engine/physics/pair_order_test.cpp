/*
 * Checks the order in which the pair cache hands out overlapping pairs, without a physics world.
 * Hand-made proxies with known ids are added and removed directly, and a visitor notes the ids as
 * the cache dispatches them. The expected order is always descending by id, whatever the order of
 * insertion. Further tests count the sorts and check when dropped pairs disappear.
 */
#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/SortedPairCache.h"

namespace physics_test {
namespace {

using engine::SortedPairCache;
using Ids = std::pair<int, int>;
using IdList = std::vector<Ids>;

/// Proxies with the ids 0..9 that pass any filter.
struct Proxies {
    // The cache's pairs point to these proxies, so each test declares them before the cache and
    // they outlive it.
    std::array<btBroadphaseProxy, 10> proxies;
    Proxies() {
        for (std::size_t i = 0; i < proxies.size(); ++i) {
            proxies[i].m_uniqueId = int(i);
            // -1 sets every bit, so group and mask match in both directions for any two proxies.
            proxies[i].m_collisionFilterGroup = -1;
            proxies[i].m_collisionFilterMask = -1;
        }
    }
    btBroadphaseProxy* operator[](int id) { return &proxies[std::size_t(id)]; }
};

/// Notes the pairs in the order they are dispatched; drops the pairs in `drop`.
struct Visitor : btOverlapCallback {
    IdList seen;
    IdList drop;
    bool processOverlap(btBroadphasePair& pair) override {
        // Bullet puts the proxy with the lower id first in a pair. The lists in these tests are
        // written that way too, so they compare directly.
        Ids ids(pair.m_pProxy0->m_uniqueId, pair.m_pProxy1->m_uniqueId);
        seen.push_back(ids);
        // Returning true asks the cache to remove the pair.
        return std::find(drop.begin(), drop.end(), ids) != drop.end();
    }
};

IdList Dispatch(SortedPairCache& cache, Visitor visitor = {}) {
    btDispatcherInfo info;
    info.m_deterministicOverlappingPairs = true;
    cache.processAllOverlappingPairs(&visitor, nullptr, info);
    return visitor.seen;
}

/// Highest ids first.
IdList InDispatchOrder(IdList ids) {
    // Compares the first id, then the second: {3, 4}, {5, 9}, {3, 7} becomes {5, 9}, {3, 7}, {3,
    // 4}.
    std::sort(ids.begin(), ids.end(), std::greater<>());
    return ids;
}

struct PairChange {
    std::string name;
    IdList first;    // added before the first dispatch, in this order
    IdList removed;  // then removed
    IdList added;    // then added
};

// With one pair gone and one new the count stays at four, so the change cannot be noticed from the
// number of pairs alone.
const PairChange kPairChanges[] = {
    {"FoundInAnyOrder", {{3, 7}, {0, 1}, {5, 9}, {1, 2}, {3, 4}}, {}, {}},
    {"OneGone", {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, {{0, 1}}, {}},
    {"OneGoneAndOneNewInOneStep", {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, {{1, 2}}, {{6, 8}}},
    {"OnlyNewOnes", {{4, 5}}, {}, {{0, 9}, {2, 6}}},
    {"AllGone", {{4, 5}, {1, 3}}, {{1, 3}, {4, 5}}, {}},
};

class PairOrder : public ::testing::TestWithParam<PairChange> {};

TEST_P(PairOrder, EveryPairIsDispatchedOnceHighestIdsFirstAfterAnyChange) {
    const PairChange& c = GetParam();
    Proxies p;
    SortedPairCache cache;
    for (auto [a, b] : c.first) cache.addOverlappingPair(p[a], p[b]);
    // This dispatch leaves the cache sorted, so the changes that follow are made to an ordered
    // set.
    ASSERT_EQ(Dispatch(cache), InDispatchOrder(c.first));

    IdList now = c.first;
    for (auto [a, b] : c.removed) {
        cache.removeOverlappingPair(p[a], p[b], nullptr);
        std::erase(now, Ids(a, b));
    }
    for (auto [a, b] : c.added) {
        cache.addOverlappingPair(p[a], p[b]);
        now.emplace_back(a, b);
    }
    EXPECT_EQ(Dispatch(cache), InDispatchOrder(now));
}

INSTANTIATE_TEST_SUITE_P(Changes, PairOrder, ::testing::ValuesIn(kPairChanges),
                         [](const auto& info) { return info.param.name; });

TEST(PairOrderKept, ASteadyPairSetIsSortedOnceThoughTheBroadphaseOffersItsPairsAgain) {
    Proxies p;
    SortedPairCache cache;
    const IdList pairs = {{2, 5}, {0, 3}, {1, 4}};
    for (auto [a, b] : pairs) cache.addOverlappingPair(p[a], p[b]);
    for (int step = 0; step < 5; ++step) {
        // Found again in another order, as the broadphase does for leaves that moved.
        for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
            cache.addOverlappingPair(p[it->first], p[it->second]);
        EXPECT_EQ(Dispatch(cache), InDispatchOrder(pairs));
    }
    // Offering a pair the cache already holds is no change, so five dispatches share one sort. The
    // new pair {7, 8} below forces the second.
    EXPECT_EQ(cache.sortCount(), 1u);
    cache.addOverlappingPair(p[7], p[8]);
    Dispatch(cache);
    EXPECT_EQ(cache.sortCount(), 2u);
}

TEST(PairOrderKept, APairTheCallbackDropsIsRemovedAfterEveryOtherPairWasDispatched) {
    Proxies p;
    SortedPairCache cache;
    const IdList pairs = {{0, 1}, {2, 3}, {4, 5}, {6, 7}};
    for (auto [a, b] : pairs) cache.addOverlappingPair(p[a], p[b]);
    Visitor dropping;
    // {6, 7} comes first in dispatch order and {2, 3} third, so pairs still follow each dropped
    // one. All four must be seen in this pass, and only {4, 5} and {0, 1} in the next.
    dropping.drop = {{6, 7}, {2, 3}};
    EXPECT_EQ(Dispatch(cache, dropping), InDispatchOrder(pairs));
    EXPECT_EQ(Dispatch(cache), InDispatchOrder({{0, 1}, {4, 5}}));
}

}  // namespace
}  // namespace physics_test
