#pragma once

namespace Game::Character {

/// Where a body is relative to ground and water; all false at first.
struct SurfaceStatePack {
    bool AboveGround = false;
    bool AboveWater = false;
    bool InWater = false;
};

}  // namespace Game::Character
