#pragma once
#include <algorithm>
#include <span>
#include <vector>

#include "camera/RayHitComparer.h"
#include "camera/ViewCollision.h"
#include "engine/render/Ray.h"

namespace Game::Character {

/// A view probe that casts one ray or sweep per call and collects all of its hits.
class RayProbe : public ViewCollision {
  public:
    using RayHitComparer = Character::RayHitComparer;
    using ViewCollision::ViewCollision;

    /// The ray of the last call, reused by every call.
    engine::Ray ray;
    /// The hits of the last call, nearest first; its room is kept from call to call.
    std::vector<engine::RaycastHit> hits;
    RayHitComparer rayHitComparer;

  protected:
    /// Room the hits start with: a probe meets a handful of colliders a step.
    static constexpr std::size_t kFirstRoom = 16;

    /// Every hit of `cast` (a query into a buffer that returns how many it wrote) into `hits`, in
    /// the order the query gives. A buffer the query fills may have dropped farther hits, so the
    /// query runs again into twice the room: the kept room grows to the most hits ever met, and
    /// a steady view allocates nothing.
    template <class Cast>
    void CollectHits(Cast&& cast) {
        hits.reserve(std::max(hits.capacity(), kFirstRoom));
        for (;;) {
            hits.resize(hits.capacity());
            const std::size_t count = std::size_t(std::max(cast(std::span<engine::RaycastHit>(hits)), 0));
            if (count < hits.size()) {
                hits.resize(count);
                return;
            }
            hits.reserve(hits.size() * 2);
        }
    }
};

}  // namespace Game::Character
