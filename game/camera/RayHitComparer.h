#pragma once
#include "engine/physics/RaycastHit.h"

namespace Game::Character {

/// Orders ray hits by increasing hit distance.
struct RayHitComparer {
    bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
        return a.distance < b.distance;
    }
};

}  // namespace Game::Character
