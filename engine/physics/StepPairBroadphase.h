#pragma once
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <utility>
#include <vector>

class btHashedOverlappingPairCache;

namespace engine {

/// Bullet's bounds-tree broadphase with its pair search held until the step and limited to the
/// leaves that changed. Moving a leaf inside its padded bounds (most moves of a walking
/// character) changes nothing; a leaf that outgrew them, a new one, or one whose pair rules
/// changed (MarkForSearch) is searched against both trees once in the step, however many times
/// it moved before. So a query in the middle of a step never pays for a pair search, and a
/// steady step does not search the whole tree again.
///
/// New pairs join the cache in the order of their proxies' ids, never in the trees' walking
/// order (the trees' shape depends on where their nodes sit in memory), so the pairs and their
/// manifolds come and go in the same order in every run.
class StepPairBroadphase : public btDbvtBroadphase {
  public:
    explicit StepPairBroadphase(btHashedOverlappingPairCache* pairs);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    /// The pairs of `proxy` are searched again in the next step (after its filter group or pair
    /// rules changed, so pairs they now allow are found though the leaf did not move).
    void MarkForSearch(btBroadphaseProxy* proxy);
    /// Every leaf is searched in the next step (after the layer matrix changed).
    void MarkAllForSearch() { searchAll_ = true; }

    /// Leaves searched one by one so far, and whole-tree searches (for tests and benchmarks).
    std::uint64_t searchedLeaves() const { return searchedLeaves_; }
    std::uint64_t wholeTreeSearches() const { return wholeTreeSearches_; }

    /// A pair the search met: not in the cache yet and allowed by its filter.
    void Found(btBroadphaseProxy* a, btBroadphaseProxy* b);

  private:
    /// Searches the whole trees once the marked leaves are at least this share (1 / n) of the
    /// moving ones: one walk of the trees against each other then costs less than a search per
    /// leaf, and finds the same pairs.
    static constexpr std::size_t kWholeTreeShare = 4;

    void SearchMarked();
    void SearchWholeTrees();
    void AddFound();
    void MoveStillLeavesToFixedTree();
    void RebuildMovingTree();

    btHashedOverlappingPairCache* pairs_;
    std::vector<btDbvtProxy*> marked_;
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> found_;
    std::vector<btDbvtProxy*> settling_, staying_;
    std::vector<btDbvtVolume> volumes_;
    std::vector<std::pair<std::uint32_t, btDbvtProxy*>> placed_;
    bool searchAll_ = false;
    std::uint64_t searchedLeaves_ = 0;
    std::uint64_t wholeTreeSearches_ = 0;
};

}  // namespace engine
