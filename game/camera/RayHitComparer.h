#pragma once
#include <span>
#include <utility>

#include "engine/physics/RaycastHit.h"

namespace Game::Character {

/// Orders ray hits by increasing hit distance.
struct RayHitComparer {
    bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
        return a.distance < b.distance;
    }
};

/// Sorts hits by `comparer`, keeping the query's order among equals. An insertion sort: a probe
/// meets a handful of hits each step, and a library stable sort would take a heap buffer.
template <class Comparer>
void StableSortHits(std::span<engine::RaycastHit> hits, const Comparer& comparer) {
    for (std::size_t i = 1; i < hits.size(); ++i)
        for (std::size_t k = i; k > 0 && comparer(hits[k], hits[k - 1]); --k) std::swap(hits[k], hits[k - 1]);
}

}  // namespace Game::Character
