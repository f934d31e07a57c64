#include "engine/physics/StepPairBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <algorithm>

namespace engine {
namespace {

/// Hands every pair of leaves the trees' walk meets to the broadphase, as its own search would
/// offer them to the pair cache.
struct LeafPairs : btDbvt::ICollide {
    LeafPairs(StepPairBroadphase& broadphase, btHashedOverlappingPairCache& pairs)
        : broadphase(broadphase), pairs(pairs) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        auto* pa = static_cast<btBroadphaseProxy*>(a->data);
        auto* pb = static_cast<btBroadphaseProxy*>(b->data);
        ++broadphase.m_newpairs;
        if (!pairs.needsBroadphaseCollision(pa, pb) || pairs.findPair(pa, pb)) return;
        broadphase.Found(pa, pb);
    }
    StepPairBroadphase& broadphase;
    btHashedOverlappingPairCache& pairs;
};

bool ByIds(const std::pair<btBroadphaseProxy*, btBroadphaseProxy*>& x,
           const std::pair<btBroadphaseProxy*, btBroadphaseProxy*>& y) {
    if (x.first->m_uniqueId != y.first->m_uniqueId) return x.first->m_uniqueId < y.first->m_uniqueId;
    return x.second->m_uniqueId < y.second->m_uniqueId;
}

}  // namespace

StepPairBroadphase::StepPairBroadphase(btHashedOverlappingPairCache* pairs)
    : btDbvtBroadphase(pairs), pairs_(pairs) {
    m_deferedcollide = true;
}

btBroadphaseProxy* StepPairBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                                   int collisionFilterMask, btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
    MarkForSearch(proxy);
    return proxy;
}

void StepPairBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    std::erase(marked_, static_cast<btDbvtProxy*>(proxy));
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void StepPairBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher) {
    // The base raises the clean-up flag exactly when the leaf outgrew its padded bounds, which
    // is when its pairs can change.
    const bool cleanup = m_needcleanup;
    m_needcleanup = false;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    if (m_needcleanup) MarkForSearch(proxy);
    m_needcleanup = m_needcleanup || cleanup;
}

void StepPairBroadphase::MarkForSearch(btBroadphaseProxy* proxy) {
    if (proxy) marked_.push_back(static_cast<btDbvtProxy*>(proxy));
}

void StepPairBroadphase::Found(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
    found_.emplace_back(a, b);
}

void StepPairBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Each leaf once.
    std::sort(marked_.begin(), marked_.end());
    marked_.erase(std::unique(marked_.begin(), marked_.end()), marked_.end());
    const std::size_t moving = std::size_t(m_sets[DYNAMIC_SET].m_leaves);
    if (searchAll_ || (!marked_.empty() && marked_.size() * kWholeTreeShare >= moving)) {
        SearchWholeTrees();
    } else {
        SearchMarked();
    }
    marked_.clear();
    searchAll_ = false;
    AddFound();
    // Every pair is checked for parted bounds in this step, not a share of them per step, so
    // the narrow phase never runs on a pair whose bounds no longer meet.
    m_newpairs = std::max(m_newpairs, pairs_->getNumOverlappingPairs());
    MoveStillLeavesToFixedTree();
    m_deferedcollide = false;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    m_deferedcollide = true;
}

void StepPairBroadphase::SearchMarked() {
    if (marked_.empty()) return;
    LeafPairs pairs(*this, *pairs_);
    for (btDbvtProxy* proxy : marked_) {
        m_sets[FIXED_SET].collideTTpersistentStack(m_sets[FIXED_SET].m_root, proxy->leaf, pairs);
        m_sets[DYNAMIC_SET].collideTTpersistentStack(m_sets[DYNAMIC_SET].m_root, proxy->leaf, pairs);
    }
    searchedLeaves_ += marked_.size();
    m_needcleanup = true;
}

void StepPairBroadphase::SearchWholeTrees() {
    LeafPairs pairs(*this, *pairs_);
    btDbvt& moving = m_sets[DYNAMIC_SET];
    btDbvt& fixed = m_sets[FIXED_SET];
    moving.collideTTpersistentStack(moving.m_root, fixed.m_root, pairs);
    moving.collideTTpersistentStack(moving.m_root, moving.m_root, pairs);
    // A still trigger and a wall may both sit in the fixed tree: the walk above never meets
    // them, so a changed rule between them is looked for here.
    if (searchAll_) {
        fixed.collideTTpersistentStack(fixed.m_root, fixed.m_root, pairs);
    } else {
        for (btDbvtProxy* proxy : marked_)
            if (proxy->stage == STAGECOUNT) fixed.collideTTpersistentStack(fixed.m_root, proxy->leaf, pairs);
    }
    ++wholeTreeSearches_;
    m_needcleanup = true;
}

namespace {

std::uint32_t ReversedBits(std::uint32_t v) {
    std::uint32_t r = 0;
    for (int i = 0; i < 32; ++i, v >>= 1) r = (r << 1) | (v & 1u);
    return r;
}

// A scattered order that depends only on the order the leaves were made in: by id, then by the
// bit-reversed place (halves before quarters before eighths), so neighbours go in far apart.
void ScatterOrder(std::vector<btDbvtProxy*>& proxies,
                  std::vector<std::pair<std::uint32_t, btDbvtProxy*>>& placed) {
    std::sort(proxies.begin(), proxies.end(),
              [](const btDbvtProxy* a, const btDbvtProxy* b) { return a->m_uniqueId < b->m_uniqueId; });
    placed.resize(proxies.size());
    for (std::size_t i = 0; i < proxies.size(); ++i) placed[i] = {ReversedBits(std::uint32_t(i)), proxies[i]};
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < proxies.size(); ++i) proxies[i] = placed[i].second;
}

void Collect(btDbvtProxy* list, std::vector<btDbvtProxy*>& into) {
    into.clear();
    for (btDbvtProxy* p = list; p; p = p->links[1]) into.push_back(p);
}

}  // namespace

void StepPairBroadphase::MoveStillLeavesToFixedTree() {
    // The base moves the leaves that kept still for a step into the fixed tree, one by one in
    // the order they were made. A city's static colliders all settle in the same step, made row
    // by row, and inserting them in that order grows a tree as deep as a list: a step of a
    // second for 50,000 of them, and slow queries after. Here they go in a scattered order.
    const int settling = (m_stageCurrent + 1) % STAGECOUNT;
    Collect(m_stageRoots[settling], settling_);
    if (settling_.empty()) return;
    m_stageRoots[settling] = nullptr;
    if (settling_.size() * 2 >= std::size_t(m_sets[DYNAMIC_SET].m_leaves)) {
        RebuildMovingTree();
    } else {
        for (btDbvtProxy* p : settling_) m_sets[DYNAMIC_SET].remove(p->leaf);
    }
    ScatterOrder(settling_, placed_);
    for (btDbvtProxy* p : settling_) {
        p->leaf = m_sets[FIXED_SET].insert(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
        p->stage = STAGECOUNT;
        p->links[0] = nullptr;
        p->links[1] = m_stageRoots[STAGECOUNT];
        if (p->links[1]) p->links[1]->links[0] = p;
        m_stageRoots[STAGECOUNT] = p;
    }
    m_fixedleft = m_sets[FIXED_SET].m_leaves;
    m_needcleanup = true;
}

void StepPairBroadphase::RebuildMovingTree() {
    // Most of the tree leaves it (and it may be as deep as a list): build it again from the
    // leaves that stay, with their padded bounds, instead of taking the others out one by one.
    Collect(m_stageRoots[m_stageCurrent], staying_);
    ScatterOrder(staying_, placed_);
    volumes_.clear();
    for (const btDbvtProxy* p : staying_) volumes_.push_back(p->leaf->volume);
    m_sets[DYNAMIC_SET].clear();
    m_sets[DYNAMIC_SET].m_leaves = 0;  // clear() frees the nodes but keeps the count
    for (std::size_t i = 0; i < staying_.size(); ++i)
        staying_[i]->leaf = m_sets[DYNAMIC_SET].insert(volumes_[i], staying_[i]);
}

void StepPairBroadphase::AddFound() {
    if (found_.empty()) return;
    std::sort(found_.begin(), found_.end(), ByIds);
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    for (const auto& [a, b] : found_) pairs_->addOverlappingPair(a, b);
    found_.clear();
}

}  // namespace engine
