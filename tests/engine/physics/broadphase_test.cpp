#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/StepPairBroadphase.h"

namespace physics_test {
namespace {

using engine::StepPairBroadphase;
using Ids = std::pair<int, int>;

/// The broadphase alone, with unit boxes as leaves that pair with anything they overlap.
struct Broadphase {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btHashedOverlappingPairCache pairs;
    StepPairBroadphase tree{&pairs};
    std::vector<btBroadphaseProxy*> leaves;

    ~Broadphase() {
        for (btBroadphaseProxy* p : leaves) tree.destroyProxy(p, &dispatcher);
    }
    btBroadphaseProxy* Box(const btVector3& at) {
        const btVector3 half(0.5f, 0.5f, 0.5f);
        leaves.push_back(
            tree.createProxy(at - half, at + half, BOX_SHAPE_PROXYTYPE, nullptr, -1, -1, &dispatcher));
        return leaves.back();
    }
    void Move(btBroadphaseProxy* leaf, const btVector3& to) {
        const btVector3 half(0.5f, 0.5f, 0.5f);
        tree.setAabb(leaf, to - half, to + half, &dispatcher);
    }
    void Step() { tree.calculateOverlappingPairs(&dispatcher); }
    std::vector<Ids> PairIds() {
        std::vector<Ids> ids;
        const btBroadphasePairArray& all = pairs.getOverlappingPairArray();
        for (int i = 0; i < all.size(); ++i)
            ids.emplace_back(all[i].m_pProxy0->m_uniqueId, all[i].m_pProxy1->m_uniqueId);
        return ids;
    }
};

/// Leaves made along x in `order` (positions 0..7 on a line, touching neighbours and the
/// leaf two along), so the trees' walk meets their pairs in an order of its own.
struct MadeOrder {
    const char* name;
    std::vector<int> order;
};

const MadeOrder kMadeOrders[] = {
    {"LeftToRight", {0, 1, 2, 3, 4, 5, 6, 7}},
    {"RightToLeft", {7, 6, 5, 4, 3, 2, 1, 0}},
    {"Interleaved", {0, 7, 1, 6, 2, 5, 3, 4}},
    {"OutsideIn", {3, 4, 2, 5, 1, 6, 0, 7}},
};

class NewPairs : public ::testing::TestWithParam<MadeOrder> {};

TEST_P(NewPairs, JoinTheCacheInTheOrderOfTheirIdsWhateverTheTreesShape) {
    Broadphase b;
    for (int x : GetParam().order) b.Box(btVector3(0.45f * float(x), 0.f, 0.f));
    b.Step();
    const std::vector<Ids> found = b.PairIds();
    ASSERT_FALSE(found.empty());
    std::vector<Ids> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(found, sorted);
    EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) << "a pair twice";
}

INSTANTIATE_TEST_SUITE_P(Orders, NewPairs, ::testing::ValuesIn(kMadeOrders),
                         [](const auto& info) { return std::string(info.param.name); });

// A city's worth of static leaves made row by row, and two that keep moving: once the statics
// settle into the fixed tree, that tree stays shallow and both trees count their leaves right.
TEST(SettlingLeaves, ARowByRowGridSettlesIntoAShallowFixedTree) {
    constexpr int kSide = 64;
    Broadphase b;
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x) b.Box(btVector3(3.f * float(x), 0.f, 3.f * float(z)));
    btBroadphaseProxy* walkers[] = {b.Box(btVector3(1.5f, 0.f, 1.5f)), b.Box(btVector3(4.5f, 0.f, 1.5f))};
    for (int step = 0; step < 4; ++step) {
        for (btBroadphaseProxy* w : walkers) b.Move(w, btVector3(1.5f + float(step), 0.f, 1.5f));
        b.Step();
    }
    const btDbvt& moving = b.tree.m_sets[btDbvtBroadphase::DYNAMIC_SET];
    const btDbvt& fixed = b.tree.m_sets[btDbvtBroadphase::FIXED_SET];
    EXPECT_EQ(fixed.m_leaves, kSide * kSide);
    EXPECT_EQ(btDbvt::countLeaves(fixed.m_root), fixed.m_leaves);
    EXPECT_EQ(moving.m_leaves, 2);
    EXPECT_EQ(btDbvt::countLeaves(moving.m_root), moving.m_leaves);
    // log2(4096) is 12; a tree grown in the grid's order is hundreds deep.
    EXPECT_LE(btDbvt::maxdepth(fixed.m_root), 40);
}

// Moves inside a leaf's padded bounds need no new search; a leaf that moved out of them (or was
// marked after its pair rules changed) is searched in the next step, once however often it moved.
TEST(LeafSearch, OnlyLeavesThatOutgrewTheirBoundsAreSearchedOncePerStep) {
    Broadphase b;
    btBroadphaseProxy* still = b.Box(btVector3(0.f, 0.f, 0.f));
    btBroadphaseProxy* walker = b.Box(btVector3(5.f, 0.f, 0.f));
    b.Step();
    EXPECT_GE(b.tree.searchedLeaves() + b.tree.wholeTreeSearches(), 1u) << "new leaves are searched";
    // A new leaf's bounds are tight; its first move pads them.
    b.Move(walker, btVector3(5.01f, 0.f, 0.f));
    b.Step();
    const std::uint64_t made = b.tree.searchedLeaves() + b.tree.wholeTreeSearches();
    for (float x : {5.02f, 5.03f, 5.02f}) {
        b.Move(walker, btVector3(x, 0.f, 0.f));
        b.Step();
    }
    EXPECT_EQ(b.tree.searchedLeaves() + b.tree.wholeTreeSearches(), made) << "moved inside its padding";

    for (float x = 4.f; x >= 0.6f; x -= 0.85f) b.Move(walker, btVector3(x, 0.f, 0.f));
    b.tree.MarkForSearch(walker);
    b.Step();
    EXPECT_EQ(b.tree.searchedLeaves() + b.tree.wholeTreeSearches(), made + 1);
    EXPECT_EQ(b.PairIds(), (std::vector<Ids>{{still->m_uniqueId, walker->m_uniqueId}}));
}

}  // namespace
}  // namespace physics_test
